#pragma once

#include "battle/field/battle_ground.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "data/tables/character_tables.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "story/torvi_user_data.h"
#include "support/game_driver.h"

namespace torvi {

/// The started game with a story in progress, and the ways into its battle's HUD.
class HudFixture : public support::GameDriver {
protected:
    static constexpr int kKaia = 1010, kBram = 1009, kSuvi = 1011;

    void SetUp() override {
        GameDriver::SetUp();
        StartGame("Bare");
    }

    static TorviUserData& Save() { return TorviUserData::Instance(); }
    static CharacterData& Member(int slot) { return *Save().Members().at(slot - 1).data; }

    /// A party at full health, without SP.
    static void SetStory(int progress, std::initializer_list<int> party) {
        Save().stageProgress = progress;
        Save().SetGameState(GameState::HaveContinue);
        Save().clearCharacterDatas();
        int slot = 0;
        for (const int id : party) {
            const auto stats = CharacterInfoMgr::getCharacterData(id);
            stats->CurrentHP = stats->MaxHP();
            stats->CurrentSP = 0;
            Save().AddCharacterInfo(PartyMember::Key(++slot, id), stats);
        }
    }

    /// Sets the battle up without opening it, so that nothing moves but what the test drives.
    void ShowStillBattle() {
        BattleGround::CreateBattle();
        Hud().playDynamicEffect();
        WaitForSlideIn();
    }

    void WaitForSlideIn() {
        WaitUntil("the HUD is in", [] { return !Hud().isPlayingDynamicEffect; });
    }

    static BattleGround& Battle() { return *engine::FindComponent<BattleGround>(); }
    static BattleUI& Hud() { return *Battle().battleUI; }
    static CharacterButton& Button(int slot) { return *Hud().charaButtons.at(slot - 1); }
    static bool IsShown(const auto& component) { return component->Owner().IsActive(); }

    /// Drags from a button's centre by that many pixels upwards.
    void DragButton(int slot, float rise, int frames = 8) {
        const engine::Vec2 from = ScreenPositionOf(Button(slot).Owner().Name());
        Drag(from, from + engine::Vec2(0, rise), frames);
    }

    /// The save as a restart would find it.
    static TorviUserData Stored() {
        TorviUserData stored;
        stored.InitPlayerInfo();
        return stored;
    }
};

}  // namespace torvi
