#include "engine/modules.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wind_zone.h"
#include "engine/scene/registry.h"

namespace engine {

void StartPhysics(Registry& registry) {
    registry.Add<BoxCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<RigidBody>();
    registry.Add<SphereCollider>();
    registry.Add<TerrainCollider>();
    registry.Add<WindZone>();
}

}  // namespace engine
