#pragma once

#include "battle/field/battle_ground.h"

namespace torvi {

/// Starts a battle by itself, in the scene that developers try battles in.
class TestBattleStarter : public engine::Component {
private:
    // A frame late, so that the root object has read the tables.
    void OnFirstFrame() override {
        After(0, [] { BattleGround::CreateBattle()->startBattle(); });
    }
};

}  // namespace torvi
