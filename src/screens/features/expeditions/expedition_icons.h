#pragma once

#include "controllers/features/expedition_records.h"
#include "engine/scene/object.h"

namespace engine {
class Grid;
class Label;
class Picture;
}  // namespace engine

namespace torvi {

class RewardItem;

std::string AbilityIconPath(int kind);
std::string PortraitPath(int characterId);

/// Shows the icon and the grade of that ability of the character, or of the strongest for `kAllAbilities`.
void ShowAbilityOf(ExpeditionRoleInfo& role, int kind, engine::Picture& icon, engine::Picture& grade);
/// Moves the strip to the end of a post's name, and adds an icon for each number.
void ShowAbilityStrip(engine::Grid& strip, const engine::Label& name, const std::vector<int>& iconNumbers);
/// Adds an icon for each reward of a post's reward text.
std::vector<engine::Ref<RewardItem>> AddRewardIcons(engine::Grid& grid, std::string_view rewards);

/// The icon of an ability that a post asks for.
class ExpediAbilityItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpediAbilityItem";

    static void Describe(engine::Schema<ExpediAbilityItem>& schema);

    void SetAbiId(int id) { abilityId = id; }
    void ShowItem();

    engine::Ref<engine::Picture> icon;
    /// The ability's kind less 1.
    int abilityId = 0;
};

/// One of the four places for a member in a post's row.
class CharaInExpeditionItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionTeamCharaItem";

    static void Describe(engine::Schema<CharaInExpeditionItem>& schema);

    /// Null for an empty place.
    void SetData(std::shared_ptr<ExpeditionRoleInfo> info) { _info = std::move(info); }
    void ShowItem();

    engine::Ref<engine::Picture> store, NoneChara, charaIcon;
    std::shared_ptr<ExpeditionRoleInfo> _info;
};

}  // namespace torvi
