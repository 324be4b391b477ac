/*
 * Hands the component types of the battle view to the engine's registry, in one function that
 * keeps no state of its own. The types travel as template arguments, which is why their headers
 * are included here although no object is made.
 */
#include "app/components.h"

#include "battle_view/camera/battle_camera_controller.h"
#include "battle_view/camera/camera_shake_effect.h"
#include "battle_view/camera/feature_action_controller.h"
#include "battle_view/camera/time_line_entity.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/flight_prop.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/hud/middle_info_effect.h"
#include "battle_view/hud/score_progress_bar.h"
#include "battle_view/hud/skill_info_bar.h"
#include "battle_view/panels/attribute_info.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/battle_setting_interface.h"
#include "battle_view/panels/battle_ui_language.h"
#include "battle_view/panels/guide_ui.h"
#include "battle_view/panels/player_info.h"
#include "battle_view/status/character_value_info.h"
#include "battle_view/status/figure_effect_info.h"
#include "battle_view/status/launch_point.h"
#include "battle_view/timing/stiff.h"
#include "battle_view/timing/straight.h"
#include "battle_view/timing/time_slow.h"
#include "battle_view/visuals/alpha_controller.h"
#include "battle_view/visuals/inverted_effect.h"
#include "battle_view/visuals/ranged_action.h"
#include "battle_view/visuals/toon_light_dir.h"
#include "engine/scene/registry.h"

namespace torvi {

// A new component of the battle view joins one of these lists and brings its header along. The
// lists follow the folders of the headers: effects, camera, visuals, hud, panels, status and
// timing, with the hud and the panels spread over two calls.
void RegisterBattleView(engine::Registry& registry) {
    // `Effect_FloatNumber` shares a header with `Effect`, whose schema its own extends.
    registry.Add<BattleEffect, Effect, Effect_FloatNumber, EffectManager, FlightProp>();
    // A type may be listed without declaring a `Describe`, as `FeatureActionController` shows.
    registry.Add<BattleCameraController, CameraShakeEffect, FeatureActionController, TimeLineEntity>();
    registry.Add<AlphaController, InvertedEffect, RangedAction, ToonLightDir>();
    registry.Add<BattleUI, CharacterButton, CountDownProgressBar, MiddleInfoEffect>();
    registry.Add<ScoreProgressBar, SkillInfoBar>();
    registry.Add<AttributeInfo, BattleResult, BattleSettingInterface, BattleUILanguage>();
    registry.Add<GuideUI, PlayerInfo>();
    registry.Add<CharacterValueInfo, FigureEffectInfo, LaunchPoint>();
    registry.Add<Stiff, Straight, TimeSlow>();
}

}  // namespace torvi
