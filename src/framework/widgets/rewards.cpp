/*
 * Builds reward icons and the box that lists them. ShowReward spawns an icon for each reward and
 * hands its kind, id and count to SetData, which asks LookOf for a picture, a rank and whether the
 * count matters. The icon then fills its widgets from that answer and from its own _count and
 * _rank.
 */
#include "framework/widgets/rewards.h"

#include <optional>

#include "data/tables/equipment_tables.h"
#include "data/tables/item_tables.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

struct Look {
    std::string picture;
    int rank;
    bool counted;
};

// A template, because the item tables are tried with one lookup each and their rows need only
// share id and rank.
template <class Row>
Look ItemLook(const Row& row) {
    return {fmt::format("Imgs/Item/ItemIcon_{}", row.id), row.rank, true};
}

std::optional<Look> LookOf(int kind, int id) {
    switch (kind) {
        case RewardInfo::kItem:
            // The tables are tried in this order, and the first that knows the id decides.
            if (const auto row = ItemMgr::GetNorInfoById(id)) return ItemLook(*row);
            if (const auto row = ItemMgr::GetExpInfoById(id)) return ItemLook(*row);
            if (const auto row = ItemMgr::GetUnInfoById(id)) return ItemLook(*row);
            break;
        case RewardInfo::kOrder:
            if (const auto row = EquipMgr::GetInfoById(id)) {
                return Look{fmt::format("Imgs/Order/OrderIcon_{}", row->orderID), row->orderRank, false};
            }
            break;
        case RewardInfo::kCard:
            if (const auto row = CardMgr::GetInfoById(id)) {
                return Look{fmt::format("Imgs/CMDCard/CMDCardIcon_{}", row->cmdCardID), row->cmdCardRank, false};
            }
            break;
        // Experience and gold have a fixed picture and rank, so the id is not used.
        case RewardItem::kExperience: return Look{"Imgs/Comoon/jingyan_icon", 1, true};
        case RewardItem::kGold: return Look{"Imgs/Comoon/jinbi_icon", 1, true};
        default: break;
    }
    return std::nullopt;
}

}  // namespace

void RewardItem::Describe(engine::Schema<RewardItem>& schema) {
    schema.Required("itemicon", &RewardItem::itemicon)
        .Required("numLabel", &RewardItem::numLabel)
        .Required("numBg", &RewardItem::numBg)
        .Required("store_Quality", &RewardItem::store_Quality);
}

void RewardItem::SetData(int kind, int id, int count) {
    const std::optional<Look> look = LookOf(kind, id);
    // What the look does not supply keeps its earlier value, which is 1 in a new icon; an order
    // therefore shows no number there. An item of rank 4 with count 3 shows "3" and loads
    // "Imgs/ItemStore/rank_4".
    if (look) _rank = look->rank;
    if (look && look->counted) _count = count;
    itemicon->LoadTexture(look ? look->picture : "");

    numLabel->SetText(std::to_string(_count));
    numLabel->Owner().SetActive(_count > 1);
    numBg->Owner().SetActive(_count > 1);
    store_Quality->LoadTexture(fmt::format("Imgs/ItemStore/rank_{}", _rank));
}

void RewardItem::SetScale(int size) {
    // The size is the side of a square, not a factor.
    Get<engine::Picture>()->SetSize(engine::Vec2(static_cast<float>(size)));
}

void ReceiveRewardUI::Describe(engine::Schema<ReceiveRewardUI>& schema) {
    schema.Extends<UIMessageBox>()
        .Required("rewardGrid", &ReceiveRewardUI::rewardGrid)
        .Operation("HideUI", &ReceiveRewardUI::HideUI);
}

void ReceiveRewardUI::ShowReward(const std::vector<RewardInfo>& rewards) {
    for (const RewardInfo& reward : rewards) {
        const engine::Ref<engine::Object> icon = engine::Spawn(RewardItem::kTemplate, &rewardGrid->Owner());
        icon->Get<RewardItem>()->SetData(reward._type, reward._id, reward._count);
    }
    // Once is enough, after all the icons are in the grid.
    rewardGrid->Reposition();
}

void ReceiveRewardUI::HideUI() {
    UISystem::Instance().DestroyMessageBox(this);
}

}  // namespace torvi
