// How a fighter fades out of the way, or out of the battle, and back.

#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/visuals/model_alpha.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

constexpr std::string_view kBodyCollider = "Capsule";
/// How long the dead lie before they fade.
constexpr float kDeathFadeDelay = 0.7f;

}  // namespace

// Brings the fade in line with `shouldBeTransparent`. A dead unit is left alone, since the branch
// for visible units would otherwise turn back the fade that `FadeWhenFallen` started.
void Character::checkTransparentStatus() {
    if (IsDead()) return;
    if (shouldBeTransparent) {
        if (!isTransparent && currentAlphaValue > 0) beTransparent();
    } else if (currentAlphaValue != alphaMax || transparenting) {
        beOpaque();
    }
}

void Character::StepIntoView() {
    shouldBeTransparent = false;
    checkTransparentStatus();
}

// Does nothing while a fade-out is running or once the unit is fully gone, so repeated calls do
// not start the fade over.
void Character::beTransparent() {
    if (!transparenting && !(isTransparent && currentAlphaValue == 0)) beTransparent(alphaChangeDuration);
}

void Character::beOpaque() {
    // A fade-out that has only just begun has not moved the alpha yet, and is turned back all the same: else the unit
    // would fade out for good while it is asked to be seen.
    const bool opaque = !isTransparent && !transparenting && currentAlphaValue == alphaMax;
    if (!opaqueing && !opaque) beOpaque(alphaChangeDuration);
}

// Exactly one of the two flags is up after this, and `updateCharacterAlpha` plays the curve from
// the time kept here. The curve spans the whole range whatever the present alpha is: with
// `alphaMax` 1, a fade-in runs from 0 to 1.
void Character::StartFade(bool out, float duration) {
    transparenting = out;
    opaqueing = !out;
    startChangeAlphaTime = engine::Time().Fixed();
    alphaValueCurve = engine::Curve::EaseInOut(0, out ? alphaMax : 0, duration, out ? 0 : alphaMax);
}

void Character::updateCharacterAlpha() {
    if (!transparenting && !opaqueing) return;
    currentAlphaValue = alphaValueCurve.Evaluate(engine::Time().Fixed() - startChangeAlphaTime);
    setCharacterAlpha(currentAlphaValue);
    // The flags stay up until the sampled alpha equals the end of the curve, so the steps below
    // run once for a fade.
    if (currentAlphaValue != alphaValueCurve.LastValue()) return;

    // `transparenting` still tells which way the fade went, so it has to be read before both flags
    // are cleared.
    isTransparent = transparenting;
    if (opaqueing) resetCharacterShaders();
    transparenting = opaqueing = false;
}

// Can be called repeatedly: a fade that is done or running, or a delay still counting, keeps a
// second one from starting.
void Character::FadeWhenFallen() {
    if (isTransparent || transparenting || !IsDead() || !IsInState(anim::kLying) || deathFade_.IsRunning()) return;
    // The unit may be revived during the delay, so death is checked again when the delay is over.
    const auto fadeUnlessRevived = [this] {
        if (IsDead()) beTransparent();
    };
    deathFade_ = After(kDeathFadeDelay, {this, fadeUnlessRevived});
}

void Character::setCharacterAlpha(float alpha) {
    ApplyModelAlpha(Owner(), alpha, materialShaderNames);
    setAlpha(alpha);
}

void Character::resetCharacterShaders() {
    RestoreModelShaders(Owner(), materialShaderNames);
}

void Character::setAlpha(float alpha) {
    for (const auto& renderer : Owner().GetAllInChildren<engine::Renderer>()) {
        // The mesh of the body collider is not part of the model's look. `showCollider` alone
        // switches it here.
        if (renderer->Owner().Name() == kBodyCollider) continue;
        for (engine::Material& material : renderer->Materials()) {
            material.SetMainColor(material.MainColor().WithAlpha(alpha));
        }
        renderer->SetEnabled(alpha > 0);
    }
}

void Character::showCollider(bool visible) {
    for (const auto& capsule : Owner().GetAllInChildren<engine::CapsuleCollider>()) {
        const auto mesh = capsule->Get<engine::MeshRenderer>();
        if (mesh && capsule->Owner().Name() == kBodyCollider) mesh->SetEnabled(visible);
    }
}

// Unlike `setAlpha`, this changes the mesh of the body collider as well.
void Character::setQuene(int renderQueue) {
    for (const auto& renderer : Owner().GetAllInChildren<engine::Renderer>()) {
        for (engine::Material& material : renderer->Materials()) {
            material.renderQueue = renderQueue;
            engine::LogInfo("{}_{}_renderQueue:{}", Owner().Name(), material.name, renderQueue);
        }
    }
}

void Character::debugInfo(std::string_view text) const {
    engine::LogInfo("charactor:{} ------ {}", Owner().Name(), text);
}

}  // namespace torvi
