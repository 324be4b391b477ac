/*
 * Adds fading noise to a base value and hands the sum to a callback, frame by frame, in a
 * coroutine. The position shakes supply a callback that writes one world coordinate of the owner.
 * The base is read only once, at the start, so whatever else moves that coordinate during the
 * shake is overwritten.
 */
#include "battle_view/camera/camera_shake_effect.h"

#include "engine/core/random.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

using ShakeType = CameraShakeEffect::ShakeType;

constexpr float kLargestPhase = 1234.5f;
constexpr int kX = 0, kY = 1;

float Noise(ShakeType type, float phase) {
    switch (type) {
        case ShakeType::Random: return 2 * engine::Shared<engine::Random>().Value() - 1;
        // The sum of the two waves reaches about 1.41 either way, so this type swings beyond the
        // magnitude, while Random stays within it.
        case ShakeType::Periodic: return std::sin(phase) + std::cos(phase);
        case ShakeType::PerlinNoise: return engine::PerlinNoise(phase, phase);
    }
    return 0;
}

engine::Task ShakeValue(float magnitude, float speed, float duration, float base, engine::Callback<float> onShake,
                        ShakeType type, engine::Callback<> onComplete) {
    // A random start keeps shakes that begin together from moving in step.
    const float startPhase = engine::Shared<engine::Random>().Range(-kLargestPhase, kLargestPhase);
    // A duration of zero or less skips the loop, and with it the division: nothing is shaken and
    // the completion follows directly.
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += engine::Time().Delta();
        const float percent = elapsed / duration;
        // At 0.75 of the time the strength is 0.5. The last step may overshoot the end: at 1.05 it
        // is -0.1, a slight offset with its sign turned.
        const float strength = percent < 0.5f ? 1 : (1 - percent) * 2;
        // The phase covers the whole speed over the full duration, so a speed of 10 over 2 seconds
        // advances it by 5 a second; a longer shake is also a slower one.
        onShake(base + strength * Noise(type, startPhase + percent * speed) * magnitude);
        co_await engine::NextFrame();
    }
    onComplete();
}

}  // namespace

void CameraShakeEffect::Shake(float magnitude, float speed, float duration, const std::function<float()>& OnGetOriginal,
                              engine::Callback<float> OnShake, ShakeType shakeType, engine::Callback<> OnComplete) {
    Run(ShakeValue(magnitude, speed, duration, OnGetOriginal(), std::move(OnShake), shakeType, std::move(OnComplete)));
}

void CameraShakeEffect::ShakePositionX(float magnitude, float speed, float duration, ShakeType shakeType,
                                       engine::Callback<> OnComplete) {
    const auto read = [this] { return Owner().Position().x; };
    Shake(magnitude, speed, duration, read, CoordinateWriter(kX), shakeType, std::move(OnComplete));
}

void CameraShakeEffect::ShakePositionY(float magnitude, float speed, float duration, ShakeType shakeType,
                                       engine::Callback<> OnComplete) {
    const auto read = [this] { return Owner().Position().y; };
    Shake(magnitude, speed, duration, read, CoordinateWriter(kY), shakeType, std::move(OnComplete));
}

engine::Callback<float> CameraShakeEffect::CoordinateWriter(int axis) {
    return {this, [this, axis](float value) {
                // The position is read anew for each write and only one axis replaced, so an X and
                // a Y shake can run together without undoing each other.
                engine::Vec3 position = Owner().Position();
                position[axis] = value;
                Owner().SetPosition(position);
            }};
}

}  // namespace torvi
