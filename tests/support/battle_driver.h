#pragma once

#include <string>
#include <vector>

#include "battle/field/battle_ground.h"
#include "battle/units/character.h"
#include "support/game_driver.h"

namespace support {

/// A story battle to play.
struct BattlePlan {
    /// The first has the tutorial, whose pictures stop the game until they are closed.
    int stageId = 2;
    /// Character ids, by slot.
    std::vector<int> party{1010, 1009, 1011};
    /// When set, these enemies stand in for the stage's own.
    std::string enemyList{};
};

/// A `GameDriver` that starts any stage with any party, and plays it. The framework runs, with no window open.
class BattleDriver : public GameDriver {
public:
    void SetUp() override;

    /// Brings the story's save to that stage, with a fresh party, which a test may then change.
    void PlanBattle(const BattlePlan& plan = {});
    /// Sets the planned battle up on its scenery and opens it, without the loading screen.
    void OpenBattle();
    /// The same the way the story does it, through the preload and the fades. It returns once the battle is set up.
    void LoadBattle();
    /// Plans, opens, and waits for the first order to be possible.
    void StartBattle(const BattlePlan& plan = {});

    torvi::BattleGround& Battle() const { return *battle; }
    torvi::Character& Member(int index) const { return *battle->playerTeam.at(index); }
    torvi::Character& Enemy(int index) const { return *battle->enemyTeam.at(index); }

    /// Until the party may act and all of it stands at home.
    void WaitForOrders();
    /// Until a unit has finished what it is doing, come home, and stopped reeling.
    void WaitUntilAtRest(torvi::Character& unit);
    /// Until the victory or the defeat panel is open.
    void WaitForEnd();
    bool HasEnded() const;
    void SetAutoMode(bool on);

    /// For battles that must be short, or must not end: gives a unit that much HP, all of it full.
    static void SetHealth(torvi::Character& unit, int hp);

    engine::Ref<torvi::BattleGround> battle;
};

}  // namespace support
