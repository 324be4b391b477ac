/*
 * Runs effects for a known time on the stage and checks either how many particles live or the
 * colour at a place in the picture. Effects are spawned from JSON, Step or StepSeconds advances
 * them, and Draw must follow the last change, because At reads only the picture that Draw took. A
 * plain Step is a sixtieth of a second.
 */
#include "engine/render/particle_system.h"
#include "engine/render/trails.h"
#include "stage.h"

namespace engine {
namespace {

using support::kGreen, support::kRed, support::LooksLike;

class Effects : public support::Stage {
protected:
    Ref<ParticleSystem> AddParticles(std::string_view fields) {
        return SpawnJson(fmt::format(R"({{"ParticleSystem": {{{}}}}})", fields))->Get<ParticleSystem>();
    }
};

TEST_F(Effects, BirthsFollowTheTimetableWhateverTheFrameLength) {
    // The first case bursts at 0, 0.3, 0.6 and 0.9 seconds, so 4 × 3 = 12. A rate of 10 over a
    // duration of 0.55 gives births from 0 to 0.5, so 6. The large negative delay puts the system
    // long under way, where it holds 10 × 2 = 20.
    const struct {
        std::string_view fields;
        int aliveAfterASecond;
    } kCases[] = {
        {R"("burst": 3, "lifetime": 5, "duration": 0.3, "loop": true)", 12},
        {R"("bursts": [{"time": 0.5, "count": 2}, {"time": 1.5, "count": 9}], "duration": 2)", 2},
        {R"("rate": 10, "duration": 0.55, "lifetime": 5)", 6},
        {R"("rate": 10, "loop": true, "lifetime": 5, "startDelay": 0.75)", 3},
        {R"("rate": 10, "loop": true, "lifetime": 2, "startDelay": -1000.05)", 20},
        {R"("rate": 10, "loop": true, "lifetime": 5, "simulationSpeed": 0.25)", 3},
        {R"("burst": 500, "lifetime": 5, "maxParticles": 7)", 7},
        {R"("burst": 5, "lifetime": 0.9)", 0},
    };
    for (const auto& [fields, alive] : kCases) {
        for (const int frames : {4, 60}) {
            const auto system = AddParticles(fields);
            Step(frames, 1.0 / frames);
            EXPECT_EQ(system->ParticleCount(), alive) << fields << " in " << frames << " frames";
        }
    }
}

TEST_F(Effects, ASystemStopsWithItsLastChildAndRestartsWhenActivated) {
    // A copy of the shared generator: had the particles drawn from the shared one, the next bits
    // compared at the end would differ.
    const Random untouched = Shared<Random>();
    const auto effect = SpawnJson(R"({"ParticleSystem": {"burst": 1, "lifetime": 0.1},
        "children": [{"ParticleSystem": {"burst": 1, "lifetime": 0.5, "startDelay": 9}}]})");
    const auto root = effect->Get<ParticleSystem>(), child = effect->Child(0)->Get<ParticleSystem>();
    // Leaves a delay of 0.2, so the child's particle lives from 0.2 to 0.7 seconds and outlasts
    // the root's, which is gone at 0.1.
    child->startDelay -= 8.8f;
    EXPECT_FALSE(root->HasStopped(false));
    StepSeconds(0.6);
    EXPECT_TRUE(root->HasStopped(false));
    EXPECT_FALSE(root->HasStopped());

    child->simulationSpeed = 0;
    StepSeconds(1);
    EXPECT_EQ(child->ParticleCount(), 1);
    child->simulationSpeed = 1;
    StepSeconds(0.2);
    EXPECT_TRUE(root->HasStopped());

    root->Play();
    EXPECT_FALSE(child->HasStopped());
    StepSeconds(0.3);
    effect->SetActive(false);
    effect->SetActive(true);
    // Activation starts the timetable over: the child waits out its delay again, although its
    // particle was alive before.
    Step();
    EXPECT_EQ(root->ParticleCount(), 1);
    EXPECT_EQ(child->ParticleCount(), 0);
    EXPECT_EQ(Shared<Random>().NextBits(), Random(untouched).NextBits());
}

TEST_F(Effects, ParticlesFlyFallAndAreLeftBehindOnlyInWorldSpace) {
    const auto local =
        AddParticles(R"("burst": 1, "lifetime": 9, "color": "#ff0000", "velocity": [0.5, 0, 0], "gravity": 1)");
    const auto world = AddParticles(
        R"("burst": 1, "lifetime": 9, "color": "#00ff00", "velocity": [0, 5, 0], "drag": 10, "worldSpace": true)");
    // After a second the falling particle is at (0.5, -0.5), and the mirrored owner turns its x to
    // -0.5. Drag 10 brings the other to rest after about 5 / 10 = 0.5.
    Step(60);
    local->Owner().SetLocalScale({-1, 1, 1});
    world->Owner().SetPosition({0.5f, 0, 0});
    Draw();
    EXPECT_THAT(At(-0.5f, -0.5f), LooksLike(kRed));
    EXPECT_THAT(At(0, 0.5f), LooksLike(kGreen));
}

TEST_F(Effects, AWeaponTrailCoversTheSweepWhileItIsOnAndThenFades) {
    const auto blade = SpawnJson(R"({"WeaponTrail": {"base": ".", "tip": "Tip", "seconds": 1, "color": "#ff0000"},
        "children": [{"name": "Tip", "position": [0.9, 0]}]})");
    const auto swing = [&] {
        for (int frame = 0; frame < 6; ++frame) {
            blade->Rotate({0, 0, 30});
            Step();
        }
    };
    // Half a turn over the top with the trail off; the second swing goes underneath with it on.
    swing();
    blade->Get<WeaponTrail>()->SetEmitting(true);
    swing();
    Draw();
    EXPECT_THAT(At(0, 0.8f), LooksLike(kBlack));
    // This is radius 0.88 at 285 degrees, midway between two frames, where a straight chord would
    // reach only 0.9 × cos 15° = 0.87.
    EXPECT_GT(At(0.23f, -0.85f).r, 0.8f) << "the arc between two frames is round";

    blade->Get<WeaponTrail>()->SetEmitting(false);
    StepSeconds(1.1);
    Draw();
    EXPECT_EQ(Stats().drawCalls, 0);
}

TEST_F(Effects, RibbonsAndLinesFaceTheCameraAndShadowsLieOnTheGround) {
    const auto comet = SpawnJson(R"({"position": [-0.9, 0.5], "TrailRenderer": {"seconds": 2, "color": "#ff0000"}})");
    SpawnJson(R"({"LineRenderer": {"positions": [[-1, -0.5], [1, -0.5]], "startWidth": 0.2, "color": "#00ff00"}})");
    for (int frame = 0; frame < 9; ++frame) {
        comet->Translate({0.2f, 0, 0});
        Step();
    }
    Draw();
    EXPECT_GT(At(0, 0.56f).r, 0.9f);
    EXPECT_THAT(At(0, -0.42f), LooksLike(kGreen));
    EXPECT_THAT(At(0, -0.38f), LooksLike(kBlack));

    camera->background = kWhite;
    camera->Owner().SetPosition({0, 5, 0});
    camera->Owner().SetEuler({90, 0, 0});
    // Seen from above, world z is height in the picture; z = 0.5 keeps the shadow clear of the
    // trail and the line, which lie at z = 0.
    const auto figure = SpawnJson(R"({"position": [0, 0, 0.5], "BlobShadow": {"radius": 0.3, "ground": 0}})");
    Draw();
    const float standing = At(0, 0.5f).g;
    figure->Translate({0, 9, 0});
    Draw();
    EXPECT_LT(standing, 0.6f);
    EXPECT_THAT(At(0, 0.5f).g, testing::AllOf(testing::Gt(standing + 0.2f), testing::Lt(0.95f)));
}

}  // namespace
}  // namespace engine
