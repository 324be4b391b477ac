/*
 * Once per animation step, a brain picks the leading virtual camera, asks it for a shot and writes
 * that to its own object and cameras. The running brains and the solo camera live in one shared
 * system, while the candidates come from the shared set of active virtual cameras. A change of
 * leader starts a blend from the last shot written, which is why that shot is kept after every
 * step that gets this far.
 */
#include "engine/cinema/camera_brain.h"

#include "engine/core/system.h"
#include "engine/render/camera.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {

/// Steps the running brains.
class CameraBrains : public System {
public:
    CameraBrains() : System(SystemOrder::Cameras) {}

    ActiveSet<CameraBrain> running;
    Ref<VirtualCamera> solo;

private:
    void OnAnimate() override {
        running.ForEach([](CameraBrain& brain) { brain.Step(); });
    }
};

void CameraBrain::SetSoloCamera(const Ref<VirtualCamera>& camera) {
    Shared<CameraBrains>().solo = camera;
}

Ref<VirtualCamera> CameraBrain::SoloCamera() {
    return Shared<CameraBrains>().solo;
}

Ref<VirtualCamera> CameraBrain::ActiveCamera() const {
    if (const Ref<VirtualCamera> solo = SoloCamera(); solo && solo->IsRunning()) return solo;
    Ref<VirtualCamera> best;
    Shared<ActiveSet<VirtualCamera>>().ForEach([&best](VirtualCamera& camera) {
        // With equal priorities the camera visited later wins, because of the `>=`.
        if (!best || camera.priority >= best->priority) best = &camera;
    });
    return best;
}

void CameraBrain::OnEnable() {
    // Without a last shot, a new leader is cut to at once: its blend gets 0 seconds.
    last_.reset();
    Shared<CameraBrains>().running.Add(this);
}

void CameraBrain::OnDisable() {
    Shared<CameraBrains>().running.Remove(this);
}

void CameraBrain::Step() {
    const Ref<VirtualCamera> leader = ActiveCamera();
    const Ref<Camera> camera = Get<Camera>();
    if (!leader || !camera) return;

    Shot shot = leader->Update(camera->Aspect());
    if (leader != shown_) {
        shown_ = leader;
        // The last shot is already a mixture if a blend was under way, so a leader that changes
        // halfway through one causes no jump.
        blendFrom_ = last_.value_or(shot);
        blendSeconds_ = last_ ? leader->blendSeconds : 0;
        blendElapsed_ = 0;
    }
    blendElapsed_ += Time().Delta();
    if (blendElapsed_ < blendSeconds_) {
        const float share = SmoothStep(blendElapsed_ / blendSeconds_);
        shot = {Lerp(blendFrom_.position, shot.position, share), Slerp(blendFrom_.rotation, shot.rotation, share),
                Lerp(blendFrom_.fieldOfView, shot.fieldOfView, share)};
    }
    last_ = shot;

    Owner().SetPosition(shot.position);
    Owner().SetRotation(shot.rotation);
    Owner().Visit(Search::ActiveOnly, [&shot](const Object& object) {
        if (const Ref<Camera> lens = object.Get<Camera>()) lens->fieldOfView = shot.fieldOfView;
        return false;
    });
}

}  // namespace engine
