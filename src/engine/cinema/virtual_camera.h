#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace engine {

class SplinePath;
class VirtualCamera;

/// Where a camera is and how wide it sees.
struct Shot {
    Vec3 position{0};
    Quat rotation = kNoRotation;
    float fieldOfView = 0;
};

/// Moves the virtual camera on its object. A virtual camera without one stays wherever it is put.
class CameraBody : public Component {
public:
    /// Its place in the world for this frame, on a screen of that aspect.
    virtual Vec3 Place(const VirtualCamera& camera, float aspect) = 0;
};

/// A point of view that draws nothing itself. A `CameraBrain` gives the real camera the view of one of them.
class VirtualCamera : public Component {
public:
    static void Describe(Schema<VirtualCamera>& schema);

    /// Lets its body move it, and turns it to `lookAt`.
    Shot Update(float aspect);
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }

    /// The running one of the highest priority is shown; of equals, the one that was enabled last.
    int priority = 0;
    float fieldOfView = 40;
    /// How long the brain takes to come over from another camera. 0 is a cut.
    float blendSeconds = 0;
    Ref<Object> lookAt;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Keeps its camera at an offset from an object. When that object is a `TargetGroup`, it follows the middle of the
/// group and backs away as far as it takes to show it all.
class FollowTransposer : public CameraBody {
public:
    static void Describe(Schema<FollowTransposer>& schema);

    Vec3 Place(const VirtualCamera& camera, float aspect) override;

    /// In the world. It is not smoothed, so shaking it shakes the picture.
    Vec3 followOffset{0, 0, -10};

private:
    /// A restarted camera starts in place.
    void OnEnable() override { settled_ = false; }
    float RetreatFor(Bounds bounds, Vec3 from, const VirtualCamera& camera, float aspect) const;

    Ref<Object> follow_;
    /// About how many seconds it takes to catch up.
    float damping_ = 0;
    /// The part of the viewport that a group must fit into. It holds the centre.
    Rect frame_{0, 0, 1, 1};
    /// Moves the box of a group, for members that mark the feet of what they stand for.
    Vec3 groupOffset_{0};
    /// A height that the box always reaches down to, so that the ground stays in view under a group in the air.
    std::optional<float> floor_;

    Vec3 anchor_{0};
    Vec3 velocity_{0};
    bool settled_ = false;
};

/// Holds its camera on a path.
class CameraDolly : public CameraBody {
public:
    static void Describe(Schema<CameraDolly>& schema);

    Vec3 Place(const VirtualCamera& camera, float aspect) override;

    /// From 0 at the start of the path to 1 at its end.
    float pathPosition = 0;

private:
    Ref<SplinePath> path_;
};

}  // namespace engine
