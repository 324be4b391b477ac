#pragma once

#include <functional>

#include "battle/hits/shake_type.h"
#include "engine/scene/fields.h"

namespace torvi {

/// Shakes any one number for a while: at full strength for the first half, then fading out. Several shakes can run at
/// once, and each leaves its small last offset behind.
class CameraShakeEffect : public engine::Component {
public:
    using ShakeType = torvi::ShakeType;

    /// `OnGetOriginal` is called once, inside this call; `OnShake` then gets the shaken value in every frame.
    void Shake(float magnitude, float speed, float duration, const std::function<float()>& OnGetOriginal,
               engine::Callback<float> OnShake, ShakeType shakeType, engine::Callback<> OnComplete = nullptr);
    /// These shake its own object's place in the world.
    void ShakePositionX(float magnitude, float speed, float duration, ShakeType shakeType,
                        engine::Callback<> OnComplete = nullptr);
    void ShakePositionY(float magnitude, float speed, float duration, ShakeType shakeType,
                        engine::Callback<> OnComplete = nullptr);

private:
    engine::Callback<float> CoordinateWriter(int axis);
};

}  // namespace torvi
