/*
 * Registers the components of the debug headers with the engine's registry, one call for each
 * group of related types. `EditorEffectReceiver` is not among them, because `BattleEffectsTest`
 * adds it to the attacker in code.
 */
#include "app/components.h"

#include "debug/draw_grid.h"
#include "debug/draw_line.h"
#include "debug/dynamical_setup.h"
#include "debug/effect_rig.h"
#include "debug/gm_tool.h"
#include "debug/login.h"
#include "debug/movement_demos.h"
#include "debug/pointer_demos.h"
#include "engine/scene/registry.h"

namespace torvi {

void RegisterDebug(engine::Registry& registry) {
    registry.Add<GMTool>();
    registry.Add<BattleEffectsTest, TestEffect, DrawCubeByMeshRender, SplineProjectileTest>();
    registry.Add<DrawGrid, DrawLine>();
    registry.Add<Login, LogoUI>();
    registry.Add<BearControl, RopeController, DynamicalSetup>();
    // `Test` and `test` are two different types, told apart only by case.
    registry.Add<BodyController, Test, test, Demo02Camera, RolePoint, RoleTouch, Demo>();
}

}  // namespace torvi
