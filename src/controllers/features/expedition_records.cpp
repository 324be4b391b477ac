/*
 * Derives a member's strongest ability and a post's level.
 */
#include "controllers/features/expedition_records.h"

#include <algorithm>

#include "data/tables/post_tables.h"

namespace torvi {

void ExpeditionRoleInfo::SetPowerAbility() {
    // On a tie the first one wins: of 4, 9 and 9, the second entry is taken.
    if (!ability.empty()) powerAbility = *std::ranges::max_element(ability, {}, &AbilityInfo::num);
}

void ExpeditionPost::SetLevel() {
    // An id without a row leaves the level unchanged.
    if (const auto row = PostQuestMgr::GetInfoById(postId)) level = row->PostQuestLevel;
}

}  // namespace torvi
