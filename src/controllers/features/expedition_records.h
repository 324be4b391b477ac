#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/table.h"

namespace torvi {

enum class CharaAbility { All, Observer, Create, Fight, Perception, Construction, Appetency, Percipient };

/// A character's value in one ability.
struct AbilityInfo {
    bool operator==(const AbilityInfo&) const = default;

    int abId = 0;  ///< a `CharaAbility`
    int num = 0;
};

/// A character of the expedition pool. A member of a team under way has only its id and abilities, and one of a
/// finished team only its id.
struct ExpeditionRoleInfo {
    /// Picks the greatest ability, the first of equal ones. Without abilities nothing changes.
    void SetPowerAbility();

    int id = 0;
    int level = 0;
    std::vector<AbilityInfo> ability;
    std::vector<int> skill;
    bool expedtion = false;  ///< the character is out
    std::optional<AbilityInfo> powerAbility;
};

/// By character id.
using ExpeditionRoles = Table<int, ExpeditionRoleInfo>;

/// What an expedition post has in each of its three states.
struct ExpeditionPost {
    /// Takes the level from the post table, when that has the post.
    void SetLevel();

    int postId = 0;
    std::int64_t postTime = 0;
    std::string postContent;  ///< "x_nameId_descriptionId", with ids of the post text table
    int level = 0;
};

/// A post that waits for a team.
struct AwaitExpeditionPostInfo : ExpeditionPost {};

/// A post whose team is under way.
struct GoingExpeditionPostInfo : ExpeditionPost {
    ExpeditionRoles teamRoleDic;
    std::int64_t startTime = 0;  ///< in Unix seconds
    std::int64_t totalTime = 0;  ///< in seconds
};

/// A post whose team is back. Its level comes from the server.
struct CompletedPostInfo : ExpeditionPost {
    std::int64_t startTime = 0;
    int totalTime = 0;
    int grades = 0;
    bool receive = false;  ///< the rewards were taken
    ExpeditionRoles teamRoleDic;
};

/// The player's expedition level and total experience.
struct ExpeditionPlayerInfo {
    int level = 0;
    int exp = 0;
};

/// The same two numbers, as one reply gave them.
struct ExpeditionProerty {
    ExpeditionProerty(int level, int exp) : level(level), exp(exp) {}

    int level;
    int exp;
};

}  // namespace torvi
