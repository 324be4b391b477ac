#pragma once

#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "story/torvi_user_data.h"
#include "support/battle_driver.h"

namespace torvi {

/// A `BattleDriver` with short ways to the HUD and to the story's save. Slots count from 1.
class HudFixture : public support::BattleDriver {
protected:
    static constexpr int kKaia = 1010, kBram = 1009, kSuvi = 1011;

    static TorviUserData& Save() { return TorviUserData::Instance(); }
    static CharacterData& Record(int slot) { return *Save().Members().at(slot - 1).data; }

    /// The save as a restart would find it.
    static TorviUserData Stored() {
        TorviUserData stored;
        stored.InitPlayerInfo();
        return stored;
    }

    /// A party at full health and without SP, before one of the stages that both routes share.
    void SetStory(int stage, std::vector<int> party) {
        PlanBattle({.stageId = stage, .party = std::move(party)});
        Save().SetGameState(GameState::HaveContinue);
        for (const PartyMember& member : Save().Members()) member.data->CurrentSP = 0;
    }

    /// Sets the battle up without opening it, so that nothing moves but what the test drives.
    void ShowStillBattle() {
        battle = BattleGround::CreateBattle();
        Hud().playDynamicEffect();
        WaitForSlideIn();
    }

    void WaitForSlideIn() {
        WaitUntil("the HUD is in", [] { return !Hud().isPlayingDynamicEffect; });
    }

    static BattleUI& Hud() { return *engine::FindComponent<BattleUI>(); }
    static CharacterButton& Button(int slot) { return *Hud().charaButtons.at(slot - 1); }
    static bool IsShown(const auto& component) { return component->Owner().IsActive(); }

    /// Drags from a button's centre by that many pixels upwards.
    void DragButton(int slot, float rise, int frames = 8) {
        const engine::Vec2 from = ScreenPositionOf(Button(slot).Owner().Name());
        Drag(from, from + engine::Vec2(0, rise), frames);
    }
};

}  // namespace torvi
