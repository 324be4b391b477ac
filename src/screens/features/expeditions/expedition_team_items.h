#pragma once

#include "engine/scene/object.h"
#include "screens/features/expeditions/expedition_rules.h"

namespace engine {
class Button;
class Label;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

class ExpeditionTeamUI;

/// Whether a character of the pool is in the team.
enum class RoleExpeditionState { Await = 0, Selected = 1 };

/// Marks the rows under `pool` whose characters are among the ids, and unmarks the rest. Without ids it does nothing.
void MarkTeamInPool(engine::Object& pool, const std::vector<int>& memberIds);

/// One character of the pool.
class ExpeditionRoleItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionRoleItem";

    static void Describe(engine::Schema<ExpeditionRoleItem>& schema);

    void SetData(std::shared_ptr<ExpeditionRoleInfo> info, int ability);
    void SetState(RoleExpeditionState state) { expeditions = state; }
    void ShowItem();
    void RefreshRolePool();
    /// Puts the character into the selected slot, whoever is there, or takes it out of the team again.
    void OnSelectClick();

    engine::Ref<engine::Object> abilityBg;
    engine::Ref<engine::Sprite> selectSpr;
    engine::Ref<engine::Picture> headIcon, protertyIcon, protertyLevel;
    engine::Ref<engine::Sprite> maskBg;
    engine::Ref<engine::Object> goingState;
    std::vector<int> roleIdList;
    std::shared_ptr<ExpeditionRoleInfo> _info;
    RoleExpeditionState expeditions = RoleExpeditionState::Await;
    /// The ability that the row shows.
    int currAbility = kAllAbilities;
    engine::Ref<engine::Object> parentGrid;

private:
    void OnFirstFrame() override { parentGrid = Owner().Parent(); }
    void Join(ExpeditionTeamUI& window);
    void Leave(ExpeditionTeamUI& window);
};

/// One of the team's four slots. It always shows its character's strongest ability.
class ExpeditionTeamRoleItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionTeamRoleItem";

    static void Describe(engine::Schema<ExpeditionTeamRoleItem>& schema);

    void SetData(std::shared_ptr<ExpeditionRoleInfo> info) { _info = std::move(info); }
    /// A member who is under way cannot be removed.
    void ShowItem(bool isGoing);
    /// Makes this the slot that the next pick fills.
    void OnSelectClick();
    void RemoveCharacter();
    /// Empties the slot and selects it.
    void Vacate();

    engine::Ref<engine::Object> abilityBg;
    engine::Ref<engine::Sprite> selectSpr;
    engine::Ref<engine::Picture> headIcon, protertyIcon, protertyLevel;
    engine::Ref<engine::Button> removeCharaBtn;
    std::shared_ptr<ExpeditionRoleInfo> _info;
    engine::Ref<engine::Object> parentGrid;
    engine::Ref<ExpeditionTeamUI> window;

private:
    void OnFirstFrame() override;
};

/// One entry of the filter that sorts the pool by an ability.
class CharaAbilityItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/AbilityItem";

    static void Describe(engine::Schema<CharaAbilityItem>& schema);

    void SetData(int type) { abilityType = type; }
    void ShowItem();
    void OnBtnClick();

    engine::Ref<engine::Picture> icon;
    engine::Ref<engine::Sprite> abilityBg;
    engine::Ref<engine::Label> abilityName;
    /// The mark of the present filter, and the band on every other entry.
    engine::Ref<engine::Sprite> bgBlue, bgBlack;
    int abilityType = kAllAbilities;
};

/// Marks a condition's row, whose own picture tells whether it is met and whose first child is its text.
class ExpeditionConditionItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionConditionItem";
};

}  // namespace torvi
