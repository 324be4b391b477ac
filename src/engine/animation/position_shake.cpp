#include "engine/animation/position_shake.h"

#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class ShakeSystem : public System {
public:
    ShakeSystem() : System(SystemOrder::Tweens) {}

    void OnInput() override {
        shaking.ForEach([](PositionShake& shake) { shake.Restore(); });
    }
    void OnLayout() override {
        shaking.ForEach([](PositionShake& shake) { shake.Displace(); });
    }

    ActiveSet<PositionShake> shaking;
    /// Its own, because it is drawn from once a frame and play must not depend on the frame rate.
    Random random{1};
};

}  // namespace

void PositionShake::Begin(const Ref<Object>& object, float seconds, float amplitude) {
    const Ref<PositionShake> shake = object->GetOrAdd<PositionShake>();
    shake->duration_ = shake->left_ = seconds;
    shake->amplitude_ = amplitude;
    shake->SetEnabled(true);
}

void PositionShake::Displace() {
    left_ -= Time().Delta();
    if (left_ <= 0) return SetEnabled(false);
    if (Time().Delta() > 0) offset_ = Shared<ShakeSystem>().random.Range(-1, 1) * amplitude_ * left_ / duration_;

    const Vec3 rest = Owner().LocalPosition();
    displacement_ = {rest, rest + kRight * offset_};
    Owner().SetLocalPosition(displacement_->shown);
}

void PositionShake::Restore() {
    // Whoever placed the object in between has the last word.
    if (displacement_ && Owner().LocalPosition() == displacement_->shown) Owner().SetLocalPosition(displacement_->rest);
    displacement_.reset();
}

void PositionShake::OnEnable() {
    Shared<ShakeSystem>().shaking.Add(this);
}

void PositionShake::OnDisable() {
    Restore();
    Shared<ShakeSystem>().shaking.Remove(this);
}

}  // namespace engine
