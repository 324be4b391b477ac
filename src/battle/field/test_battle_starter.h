#pragma once

#include "battle/field/battle_ground.h"
#include "battle/field/battle_source.h"

namespace torvi {

/// Starts a battle by itself, in the scene that developers try battles in.
class TestBattleStarter : public engine::Component {
private:
    // A frame late, so that the root object has read the tables.
    void OnFirstFrame() override {
        After(0, [this] {
            engine::Ref<BattleGround> battle;
            Guarded([&] { battle = BattleGround::CreateBattle(); });
            battle ? battle->startBattle() : AbandonBattle();
        });
    }
};

}  // namespace torvi
