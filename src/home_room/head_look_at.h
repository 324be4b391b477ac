#pragma once

#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class Gizmos;
}

namespace torvi {

/// Turns a role's head towards a point of interest while that lies in a wedge before it, by driving the weight of the
/// head's aim constraint. Its timers count a physics step for each frame.
class HeadLookAt : public engine::Component {
public:
    static void Describe(engine::Schema<HeadLookAt>& schema);

    void updateHeadRotation();
    void draw(engine::Gizmos& gizmos) const;
    /// Seen from above.
    static bool isINTriangle(engine::Vec3 point, engine::Vec3 v0, engine::Vec3 v1, engine::Vec3 v2);
    static float triangleArea(float v0x, float v0y, float v1x, float v1y, float v2x, float v2y);

    /// The wedge's reach, and the reach of the part of it that is too near.
    float distance = 5;
    float dontResponseDistance = 1;
    /// To either side, in degrees.
    float roleHeadAngleLimit = 65;
    /// The weight over the time inside the wedge, ending at 1, and outside it, ending at 0.
    engine::Curve inCurce;
    engine::Curve outCurce;
    engine::Ref<engine::Object> roleHead;
    engine::Ref<engine::Object> aim;

private:
    struct Wedge {
        bool Contains(engine::Vec3 point) const;
        void Draw(engine::Gizmos& gizmos, engine::Color color) const;

        engine::Vec3 tip{0}, left{0}, ahead{0}, right{0};
    };

    void OnFrame() override { updateHeadRotation(); }
    Wedge WedgeOf(float reach) const;

    Wedge far_, near_;
    float totalInDeltaTime = 0;
    float totalOutDeltaTime = 0;
};

}  // namespace torvi
