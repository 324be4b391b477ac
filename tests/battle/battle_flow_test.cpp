#include "battle/rules/battle_calculator.h"
#include "story/torvi_user_data.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

using BattleFlow = support::BattleDriver;

TEST_F(BattleFlow, First) {
    PlanBattle();
    LoadBattle();
    WaitForOrders();
    Step(40);
    Screenshot("battle_opening");
    SetAutoMode(true);
    Step(45);
    Screenshot("battle_hit");
    WaitForEnd();
    EXPECT_EQ(Battle().isPlayerWin, 1);
    Step(120);
    Screenshot("battle_end");
}

}  // namespace
}  // namespace torvi
