#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace engine {
class SphereCollider;
}

namespace torvi {

struct BoneAttribute;
class PhysicalBone;
class PhysicalBoneCollider;
class PhysicalBoneManager;

/// Sets spring bones up at run time, on the objects tagged "HairTest", "Sphere" and "Wind". It waits until all three
/// are there.
class DynamicalSetup : public engine::Component {
public:
    engine::Ref<PhysicalBoneManager> manager;
    engine::Ref<PhysicalBone> hairRoot;
    std::shared_ptr<BoneAttribute> attribute;
    engine::Ref<engine::Object> sphere;
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<PhysicalBoneCollider> spherePhyCollider;
    engine::Ref<engine::Object> wind;

private:
    void OnFrame() override;
    void SetUpHair(engine::Object& hair);
};

}  // namespace torvi
