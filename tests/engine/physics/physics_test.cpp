/*
 * Runs small scenes through the physics world and checks what game code sees of it: trigger and
 * collision calls, ray hits, closest points and the motion of a body. Scenes are spawned from
 * JSON, the driver steps the frames, and a listening component gathers the calls as text, so that
 * one string comparison covers which calls came, how many and in what order.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/allocation_counter.h"
#include "support/driver.h"

namespace engine {
namespace {

// Writes down the calls it gets as one string: "+name" for a trigger entered, "-name" for one left
// and "bump" for a collision.
class Sentry : public Component, public TriggerListener, public CollisionListener {
public:
    void OnTriggerEnter(const Ref<Collider>& other) override { heard += "+" + other->Owner().Name(); }
    void OnTriggerExit(const Ref<Collider>& other) override { heard += "-" + other->Owner().Name(); }
    void OnCollisionEnter(const Ref<Collider>&) override { heard += "bump"; }

    std::string heard;
};

class Colliders : public support::Driver {
protected:
    void Prepare(Registry& registry) override { registry.Add<Sentry>(); }

    // Steps three frames so that pending contacts are reported, then returns the text and empties
    // it, so the next call tells only what is new.
    std::string Heard(const Ref<Object>& object) {
        Step(3);
        return std::exchange(object->Get<Sentry>()->heard, "");
    }
};

TEST_F(Colliders, ATriggerReportsEachVisitOnceAndEveryReopeningAsANewOne) {
    const Ref<Object> body = SpawnJson(R"({"CapsuleCollider": {}, "Sentry": {}, "position": [5, 0, 0]})");
    body->SetName("body");
    // The sides come to 0.2 * 10 = 2, so the box reaches 1 from its centre; the negative scale
    // mirrors it and must not turn it inside out.
    const Ref<Object> gate = SpawnJson(R"({"Sentry": {}, "children": [
        {"name": "box", "scale": [-10, 10, 10], "BoxCollider": {"isTrigger": true, "size": [0.2, 0.2, 0.2]}}]})");
    EXPECT_EQ(Heard(gate), "");

    // The corner at (1, 1) is about 0.57 from the capsule's axis, more than its radius of 0.5,
    // while the bounds reach in to 0.9.
    body->SetPosition({1.4f, 0, 1.4f});
    EXPECT_EQ(Heard(gate), "") << "only their bounds meet at the corner";
    body->SetPosition({1.4f, 0, 0});
    EXPECT_EQ(Heard(gate), "+body");
    EXPECT_EQ(Heard(body), "+box");
    // Activating what is already active must not count as a reopening, and a visit that goes on
    // must allocate nothing.
    gate->SetActive(true);
    const std::size_t allocations = support::AllocationCount();
    EXPECT_EQ(Heard(gate), "");
    EXPECT_EQ(support::AllocationCount(), allocations);

    body->SetPosition(Vec3(0));
    // A volume may be closed and opened again within one frame, or closed for a physics step in between.
    for (const int stepsClosed : {0, 1}) {
        for (const Ref<Collider>& collider : {gate->GetInChildren<Collider>(), body->Get<Collider>()}) {
            collider->SetEnabled(false);
            Step(stepsClosed, 0.03);
            collider->SetEnabled(true);
            // Closing either side tells no exit: otherwise "-body" would stand before "+body"
            // here.
            EXPECT_EQ(Heard(gate), "+body") << stepsClosed;
        }
    }
    // The capsule's lower end is now at 1.1, just above the box's top at 1.
    body->SetPosition({0, 2.1f, 0});
    EXPECT_EQ(Heard(gate), "-body");
}

TEST_F(Colliders, RaysFindTheNearestRunningColliderOfTheirLayers) {
    SpawnJson(R"({"layer": "Ground", "position": [0, -0.5, 0], "BoxCollider": {"size": [200, 1, 200]}})");
    SpawnJson(R"({"layer": "World", "position": [0, 1, 0],
                  "TerrainCollider": {"size": [4, 4], "heights": [0, 2, 0, 2]}})");
    const Ref<Object> ball = SpawnJson(R"({"position": [1, 5, 2], "scale": 2, "SphereCollider": {}})");
    // The direction is not of unit length, yet distances are in world units: the ground below is
    // 50 away, not a third of that.
    const Ray down{{1, 50, 2}, {0, -3, 0}};

    EXPECT_NEAR(Physics().Raycast(down, 9999)->point.y, 6, 0.02f);
    EXPECT_NEAR(Physics().Raycast(down, 9999, Layer("Ground"))->distance, 50, 0.02f);
    // The ball's top is 44 below the origin.
    EXPECT_FALSE(Physics().Raycast(down, 43));
    // Inside the ball's bounds but past its surface: 0.9 off on both axes is about 1.27, and the
    // radius is 1.
    EXPECT_FALSE(ball->Get<Collider>()->Raycast({{1.9f, 50, 2.9f}, -kUp}, 100));
    ball->Get<Collider>()->SetEnabled(false);
    // The terrain rises from 0 to 2 over 4 units of x, so at x = 1 it is 0.5 above its base at 1.
    EXPECT_NEAR(Physics().Raycast(down, 9999)->point.y, 1.5f, 0.02f);
}

TEST_F(Colliders, TheClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    const Ref<Collider> capsule =
        SpawnJson(R"({"position": [3, 0, 0], "CapsuleCollider": {"center": [0, 1, 0]}})")->Get<Collider>();
    for (const auto& [point, closest] : {std::pair(Vec3(9, 1.2f, 0), Vec3(3.5f, 1.2f, 0)),
                                         {Vec3(3, 7, 0), Vec3(3, 2, 0)},
                                         {Vec3(3, 1, 0), Vec3(3, 1, 0)}}) {
        EXPECT_LT(glm::distance(capsule->ClosestPoint(point), closest), 0.001f);
    }
}

TEST_F(Colliders, AThrownBodyReachesItsApexAndComesToRestOnTheGround) {
    SpawnJson(R"({"position": [0, -0.5, 0], "BoxCollider": {"size": [20, 1, 20]}})");
    const Ref<Object> ball = SpawnJson(
        R"({"position": [0, 0.6, 0], "SphereCollider": {}, "RigidBody": {"velocity": [0, 9.81, 0]}, "Sentry": {}})");
    StepSeconds(1);
    // At 9.81 upwards the apex comes after one second, 9.81 / 2 above the start.
    EXPECT_NEAR(ball->Position().y, 0.6f + 9.81f / 2, 0.01f);
    StepSeconds(3);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.01f);
    // The ball starts 0.1 clear of the ground, so the landing is its only contact.
    EXPECT_EQ(Heard(ball), "bump");
}

}  // namespace
}  // namespace engine
