/*
 * Builds a spring-bone test scene once its tagged objects exist. Each frame repeats the search
 * until all three are found; then the manager is created, and the hair, the sphere's collider and
 * the wind zone are set up in that same frame.
 */
#include "debug/dynamical_setup.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "framework/spring_bones/physical_bone.h"
#include "framework/spring_bones/physical_bone_collider.h"
#include "framework/spring_bones/physical_bone_wind_zone.h"

namespace torvi {

void DynamicalSetup::OnFrame() {
    // The manager doubles as the mark that the setup is done.
    if (manager) return;
    const engine::Ref<engine::Object> hair = engine::FindObjectWithTag("HairTest");
    sphere = engine::FindObjectWithTag("Sphere");
    wind = engine::FindObjectWithTag("Wind");
    // Nothing has been added up to here, so an incomplete search leaves no half-built setup
    // behind.
    if (!hair || !sphere || !wind) return;

    // The manager comes first because the hair root and the sphere's collider are both handed to
    // it.
    manager = Owner().Add<PhysicalBoneManager>();
    SetUpHair(*hair);
    sphereCollider = sphere->Add<engine::SphereCollider>();
    sphereCollider->radius = 0.5f;
    spherePhyCollider = sphere->Add<PhysicalBoneCollider>();
    manager->addGlobalCollider(spherePhyCollider);
    wind->Add<PhysicalBoneWindZone>();
}

void DynamicalSetup::SetUpHair(engine::Object& hair) {
    constexpr std::string_view kFrozenBone = "hairPlait_L";
    hairRoot = hair.Add<PhysicalBone>();
    hairRoot->Initialize();
    manager->addBoneRoot(hairRoot);
    hairRoot->stiffness = 10;
    hairRoot->airFriction = 14;
    hairRoot->radius = 0.04f;

    attribute = hairRoot->getBoneAttribute(kFrozenBone);
    // The bone may have no attribute yet. An existing one is reused, so its other settings are
    // kept.
    if (!attribute) attribute = std::make_shared<BoneAttribute>();
    attribute->freezed = true;
    hairRoot->setBoneAttribute(kFrozenBone, attribute);
}

}  // namespace torvi
