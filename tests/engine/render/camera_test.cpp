/*
 * Checks a camera's conversions between world, viewport and screen against each other, worked
 * numbers and a drawn picture, and which cameras are listed or main.
 */
#include "stage.h"

namespace engine {
namespace {

using Cameras = support::Stage;

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 0.01f;
}

TEST_F(Cameras, ConversionsAgreeWithEachOtherAndWithThePicture) {
    const Vec3 point{1.4f, 0.7f, 0.5f};
    AddMesh("Sphere", point, Shader::kUnlit, support::kRed)->Owner().SetLocalScale(Vec3(0.2f));
    camera->Owner().SetEuler({-5, 12, 20});
    camera->Owner().SetLocalScale(Vec3(0.01f));
    camera->viewport = {0.25f, 0.4f, 0.75f, 0.6f};

    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vec3 onScreen = camera->WorldToScreen(point);
        EXPECT_THAT(camera->ScreenToWorld(onScreen), IsNear(point));
        const Ray ray = camera->ScreenRay(onScreen);
        // The distance leads back to the point only if the ray advances one unit for each unit
        // asked.
        EXPECT_THAT(ray.At(glm::distance(ray.origin, point)), IsNear(point));
        Draw();
        // Screen y counts up from the bottom, the picture's rows down from the top.
        EXPECT_THAT(picture.At(FloorToInt(onScreen.x), FloorToInt(kSide - onScreen.y)),
                    support::LooksLike(support::kRed));
    }
}

TEST_F(Cameras, XRunsRightAndYUpFromTheLowerLeftCorner) {
    camera->orthographic = false;
    camera->fieldOfView = 90;
    Resize(400, 200);
    // At depth 5 the view reaches 5 up and, twice as wide, 10 sideways: 5 of 10 is 0.75.
    EXPECT_THAT(camera->WorldToViewport({5, 5, 0}), IsNear(Vec3(0.75f, 1, 5)));
    EXPECT_THAT(camera->WorldToScreen({-10, -2.5f, 0}), IsNear(Vec3(0, 50, 5)));
}

TEST_F(Cameras, OnlyRunningCamerasAreListedOrCanBeMain) {
    const auto first = SpawnJson(R"({"Camera": {"depth": -1, "main": true}})")->Get<Camera>();
    EXPECT_THAT(Camera::All(), testing::ElementsAre(first, camera));
    EXPECT_EQ(Camera::Main(), first);
    first->Owner().SetActive(false);
    // The camera still running is not marked main and does not step in.
    EXPECT_FALSE(Camera::Main());
    camera->Owner().DestroyNow();
    EXPECT_TRUE(Camera::All().empty());
}

}  // namespace
}  // namespace engine
