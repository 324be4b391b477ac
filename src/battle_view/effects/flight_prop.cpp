/*
 * Flies a projectile along its own copy of a named path. `init` sets the waiting place, copies the
 * path and builds the speed curve; `appear` turns path and projectile towards the target and
 * starts the follower, whose speed each physics step then reads from the curve. The stages share
 * `cs`: it is null when no template has the wanted name, and `appear` then does nothing.
 */
#include "battle_view/effects/flight_prop.h"

#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect_manager.h"
#include "engine/cinema/path_follower.h"
#include "engine/cinema/spline_path.h"
#include "engine/scene/scene.h"

namespace torvi {

using engine::Object;
using engine::PathFollower;
using engine::Ref;
using engine::Vec3;

void FlightProp::Describe(engine::Schema<FlightProp>& schema) {
    schema.Optional("cs", &FlightProp::cs)
        .Optional("defaultPos", &FlightProp::defaultPos)
        .Optional("startAnimPos", &FlightProp::startAnimPos)
        .Optional("propSpeed", &FlightProp::propSpeed)
        .Optional("directionByZasis", &FlightProp::directionByZasis)
        .Optional("prepareDuration", &FlightProp::prepareDuration)
        .Optional("splineId", &FlightProp::splineId)
        .Optional("accelerationTime", &FlightProp::accelerationTime);
}

void FlightProp::OnFirstFrame() {
    if (const Ref<PathFollower> follower = Get<PathFollower>()) follower->ignoreDirection = false;
}

void FlightProp::init() {
    const Ref<Object> attacker = Owner().Parent();
    const Ref<Character> fighter = attacker ? attacker->Get<Character>() : nullptr;
    // Changes the field itself, so `init` must run once per projectile: an x of 1.5 becomes -1.5,
    // and a second run would turn it back.
    if (fighter && fighter->bIsControlSide) defaultPos.x = -defaultPos.x;
    Owner().SetLocalPosition(defaultPos);
    CopyPath(attacker);
    curve = engine::Curve::EaseInOut(0, 0, accelerationTime, propSpeed);
}

void FlightProp::CopyPath(const Ref<Object>& attacker) {
    const Ref<EffectManager> manager = EffectManager::Instance();
    const auto named = [this](const Ref<engine::SplinePath>& path) { return path && path->Owner().Name() == splineId; };
    const auto original = std::ranges::find_if(manager->pathTemplates, named);
    if (original == manager->pathTemplates.end()) {
        cs = nullptr;
        return engine::LogWarning("{}: there is no path \"{}\" to fly along", Owner().Name(), splineId);
    }
    // The copy starts under the attacker so that the position and roll below are read in the
    // attacker's space. It then moves to the manager, and the attacker's later movement no longer
    // carries it along.
    const Ref<Object> path = engine::Instantiate(&(*original)->Owner(), attacker);
    path->SetLocalPosition(startAnimPos);
    path->SetLocalEuler({0, 0, -directionByZasis});
    path->SetParent(&manager->Owner());
    cs = path->Get<engine::SplinePath>();
}

void FlightProp::appear(const Ref<Object>& target) {
    if (!cs || !target) return;
    PathFollower& follower = engine::Require(Get<PathFollower>(), "the projectile's PathFollower");
    Owner().SetPosition(cs->ControlPoint(0));

    // The yaw that points the negative x axis at the target.
    const Vec3 way = target->Position() - cs->Owner().Position();
    // A target straight along negative x gives a yaw of 0, one along positive z gives 90. The
    // height difference is left out, so the path is not pitched.
    const Vec3 angles(0, glm::degrees(std::atan2(way.z, -way.x)), directionByZasis);
    Owner().SetEuler(angles);
    cs->Owner().SetEuler(angles);

    follower.path = cs;
    follower.speed = propSpeed;
    follower.orientation = PathFollower::Orientation::None;
    follower.Prepare();
    follower.Play();
    isPlaying = true;
}

void FlightProp::OnPhysicsStep() {
    if (!isPlaying) return;
    // Counted before the curve is read, so the first step already evaluates one step past the
    // launch.
    ++time;
    // A projectile that was launched without `init` has no curve, and keeps its speed.
    if (!curve.IsEmpty()) Get<PathFollower>()->speed = curve.Evaluate(time.Seconds());

    const Ref<BattleEffect> carrier = Get<BattleEffect>();
    // The visual stays untouched until the path is initialised.
    if (cs && cs->IsInitialised() && carrier && carrier->effect) carrier->effect->SetActive(true);
}

void FlightProp::dispose() {
    // The follower stops before its path goes. Clearing `cs` makes a repeated call harmless to the
    // path.
    if (const Ref<PathFollower> follower = Get<PathFollower>()) follower->Stop();
    if (cs) cs->Owner().DestroyAtFrameEnd();
    cs = nullptr;
}

}  // namespace torvi
