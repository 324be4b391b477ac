#include "app/components.h"

#include "battle_view/camera/battle_camera_controller.h"
#include "battle_view/camera/camera_shake_effect.h"
#include "battle_view/camera/feature_action_controller.h"
#include "battle_view/camera/time_line_entity.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/flight_prop.h"
#include "battle_view/visuals/alpha_controller.h"
#include "battle_view/visuals/inverted_effect.h"
#include "battle_view/visuals/ranged_action.h"
#include "battle_view/visuals/toon_light_dir.h"
#include "engine/scene/registry.h"

namespace torvi {

void RegisterBattleView(engine::Registry& registry) {
    registry.Add<BattleEffect, Effect, Effect_FloatNumber, EffectManager, FlightProp>();
    registry.Add<BattleCameraController, CameraShakeEffect, FeatureActionController, TimeLineEntity>();
    registry.Add<AlphaController, InvertedEffect, RangedAction, ToonLightDir>();
}

}  // namespace torvi
