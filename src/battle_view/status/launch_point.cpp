/*
 * Switches a mark between its looks by swapping two icons and looping one tween on the whole
 * object. Each look goes through Reset first, which ends the previous loop and restores full alpha
 * and normal size.
 */
#include "battle_view/status/launch_point.h"

#include "battle_view/hud/widget_effects.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/sprite.h"

namespace torvi {
namespace {

constexpr int kIconDepth = 99;
constexpr float kBeatSeconds = 0.6f;
constexpr engine::Vec3 kSwollen{2, 2, 1};

}  // namespace

void LaunchPoint::Describe(engine::Schema<LaunchPoint>& schema) {
    schema.Required("disactivedIcon", &LaunchPoint::disactivedIcon).Required("activedIcon", &LaunchPoint::activedIcon);
}

// ta and ts are empty until their look has first been played. Exactly one of the two icons is
// active afterwards.
void LaunchPoint::Reset(bool lit) {
    // At once, so that a look that follows starts from rest and not from the middle of the last beat.
    if (ta) {
        ta->Stop();
        ta->SetValue(1);
    }
    if (ts) {
        ts->Stop();
        ts->SetValue(engine::Vec3(1));
    }
    activedIcon->Owner().SetActive(lit);
    disactivedIcon->Owner().SetActive(!lit);
}

void LaunchPoint::init() {
    Reset(true);
    // Both icons can share a depth because they are never shown together.
    activedIcon->SetDepth(kIconDepth);
    disactivedIcon->SetDepth(kIconDepth);
}

void LaunchPoint::showLaunchPointAnimation() {
    Reset(true);
    // Goes from 1 to 0 and back, 0.6 seconds each way, without ending by itself. It is kept in ta
    // so that the next Reset can stop it.
    ta = EaseAlpha(Owner(), kBeatSeconds, 0, engine::Tween::Repeat::PingPong).As<engine::TweenAlpha>();
}

void LaunchPoint::activeLaunchPoint() {
    Reset(true);
    // Swells to twice the width and height and back; the depth scale stays at 1.
    ts = engine::TweenScale::Begin(&Owner(), kBeatSeconds, kSwollen);
    ts->repeat = engine::Tween::Repeat::PingPong;
}

}  // namespace torvi
