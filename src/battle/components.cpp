/*
 * Makes the battle's types known to the engine: components go into the registry passed in,
 * animation state listeners into the shared table of state behaviours.
 */
#include "app/components.h"

#include "battle/field/battle_ground.h"
#include "battle/field/test_battle_starter.h"
#include "battle/hits/attacked.h"
#include "battle/hits/battle_data.h"
#include "battle/hits/hit_collider.h"
#include "battle/units/state_listeners.h"
#include "engine/scene/registry.h"

namespace torvi {

void RegisterBattle(engine::Registry& registry) {
    registry.Add<Attacked, BattleData, HitCollider>();
    registry.Add<BattleGround, TestBattleStarter>();
    registry.Add<Character, Character1>();

    // This table is separate from `registry`, so a new state listener is added here and not above.
    engine::StateBehaviours& behaviours = engine::Shared<engine::StateBehaviours>();
    behaviours.Add<AnimSpeedController>();
    behaviours.Add<AnimStateListener>();
    behaviours.Add<AttackStateListener>();
    behaviours.Add<MoveStateListener>();
}

}  // namespace torvi
