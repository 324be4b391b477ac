#include <gmock/gmock.h>

#include "engine/platform/environment.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "seen_through.h"
#include "support/game_driver.h"
#include "world/city.h"
#include "world/player_role.h"

namespace torvi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The pieces of a district that its scenes may call but the game itself does not.
class DistrictPieces : public support::GameDriver {};

TEST_F(DistrictPieces, EachRenderingModeSetsItsBlendDepthKeywordsAndQueue) {
    using Mode = Build::RenderingMode;
    const struct {
        Mode mode;
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    } cases[] = {
        {Mode::Opaque, 1, 0, 1, false, false, false, -1},
        {Mode::Cutout, 1, 0, 1, true, false, false, 2450},
        {Mode::Fade, 5, 10, 0, false, true, false, 3000},
        {Mode::Transparent, 1, 10, 0, false, false, true, 3000},
    };
    for (const auto& expected : cases) {
        // From a material of another mode, so that every value has to change.
        engine::Material material;
        Build::SetMaterialRenderingMode(material, expected.mode == Mode::Fade ? Mode::Cutout : Mode::Fade);
        Build::SetMaterialRenderingMode(material, expected.mode);
        const int mode = static_cast<int>(expected.mode);
        EXPECT_EQ(material.GetInt("_SrcBlend"), expected.src) << mode;
        EXPECT_EQ(material.GetInt("_DstBlend"), expected.dst) << mode;
        EXPECT_EQ(material.GetInt("_ZWrite"), expected.zWrite) << mode;
        EXPECT_EQ(material.HasKeyword("_ALPHATEST_ON"), expected.alphaTest) << mode;
        EXPECT_EQ(material.HasKeyword("_ALPHABLEND_ON"), expected.alphaBlend) << mode;
        EXPECT_EQ(material.HasKeyword("_ALPHAPREMULTIPLY_ON"), expected.premultiply) << mode;
        EXPECT_EQ(material.renderQueue, expected.queue) << mode;
    }
    engine::Material untouched;
    Build::SetMaterialRenderingMode(untouched, static_cast<Mode>(4));
    EXPECT_FALSE(untouched.HasProperty("_SrcBlend"));
    EXPECT_EQ(untouched.renderQueue, engine::Material::kShaderQueue);
}

TEST_F(DistrictPieces, BuildingsOfANameFadeAndTheHelpersOfTheCameraAndThePlannerReckonAsTheySay) {
    // No frame runs: the city's start would open the district's window.
    const auto city = SpawnJson(R"({"name": "City", "children": [{"name": "Builds", "children": [
        {"name": "HouseNorth", "MeshRenderer": {}}, {"name": "Tower", "MeshRenderer": {}},
        {"name": "HouseSouth", "MeshRenderer": {}}]}]})");
    const auto builds = city->Find("Builds");
    const auto colour = [&](int child) {
        return builds->Child(child)->Get<engine::MeshRenderer>()->GetMaterial().MainColor();
    };
    builds->Child(0)->Get<engine::MeshRenderer>()->GetMaterial().SetMainColor({0.5f, 0.25f, 1, 1});
    city->Add<City>()->changeBuildAlpha("House");
    EXPECT_EQ(colour(0), engine::Color(0.5f, 0.25f, 1, 0.2f));
    EXPECT_EQ(colour(1).a, 1);
    EXPECT_EQ(colour(2).a, 0.2f);

    // Turned 60 degrees down, an orthographic size of 2 sees 4 x the screen's aspect across and 8 deep, whatever
    // part of the screen the main camera draws.
    engine::Shared<engine::Screen>() = {.width = 1000, .height = 500};
    SpawnJson(R"({"name": "Lens", "Camera": {"main": true}})")->Get<engine::Camera>()->viewport = {0, 0, 0.5f, 1};
    ASSERT_EQ(engine::Camera::Main()->Aspect(), 1);
    const float across = 8;
    const engine::Rect edge = CameraFollow::OrthographicCameraEdge(60, 2, 1, 30, 20);
    EXPECT_FLOAT_EQ(edge.x, across / 2);
    EXPECT_FLOAT_EQ(edge.y, 3);
    EXPECT_FLOAT_EQ(edge.width, 30 - across);
    EXPECT_FLOAT_EQ(edge.height, 12);

    const auto parent = SpawnJson(R"({"name": "Line", "children": [
        {"name": "c0"}, {"name": "c1"}, {"name": "c2"}, {"name": "c3"}, {"name": "c4"}]})");
    const auto x = SpawnJson(R"({"name": "x"})");
    const auto y = SpawnJson(R"({"name": "y"})");
    const auto names = [](const PlayerRole::Objects& objects) {
        std::vector<std::string> seen;
        for (const auto& object : objects) seen.push_back(object->Name());
        return seen;
    };
    PlayerRole::Objects first, second;
    PlayerRole::SetList(first, second, 1, 4, *parent, x, y);
    EXPECT_THAT(names(first), ElementsAre(x->Name(), "c0", "c1"));
    EXPECT_THAT(names(second), ElementsAre(y->Name(), "c3", "c2"));
    PlayerRole::Objects none, neither;
    PlayerRole::SetList(none, neither, 3, 3, *parent, x, y);
    EXPECT_THAT(none, IsEmpty());
    EXPECT_THAT(neither, IsEmpty());
    EXPECT_TRUE(PlayerRole::CompareXY(2, 5, 5) && PlayerRole::CompareXY(2, 5, 2) && !PlayerRole::CompareXY(2, 5, 3));
}

TEST_F(DistrictPieces, OnlyABuildingOnTheLineFromTheCameraToTheAvatarTurnsSeeThrough) {
    // The district's camera over a lane of houses: one in the way, one beside it, one behind the avatar and one beside
    // the camera's foot.
    std::string lane = R"({"name": "Lane", "children": [{"name": "Player", "position": [0, 0, 5]},
        {"name": "m_CityCamera", "position": [0, 8.5, -4], "rotation": [40, 0, 0], "Camera": {"fieldOfView": 42}})";
    for (const auto& [name, x, z] :
         {std::tuple("InTheWay", 0.0f, 3.6f), {"Beside", 2.6f, 3.6f}, {"Behind", 0.0f, 6.6f}, {"Near", -2.6f, 1.0f}}) {
        lane += fmt::format(R"(, {{"name": "{}", "position": [{}, 0, {}], "model": "Models/Meshes/District/House",
            "BuildTransparent": {{"m_playerCircle": "../Player"}}}})",
                            name, x, z);
    }
    const auto district = SpawnJson(lane + "]}");
    const auto avatar = district->Find("Player");
    const auto camera = district->Find("m_CityCamera")->Get<engine::Camera>();
    Step(2);
    EXPECT_THAT(SeenThrough(*camera), ElementsAre("InTheWay"));

    // Walked on behind the one beside: now that one stands in the way, and the others hide nothing.
    avatar->SetPosition({2.6f, 0, 5});
    Step(2);
    EXPECT_THAT(SeenThrough(*camera), ElementsAre("Beside"));

    // In the open before them all, nothing fades.
    avatar->SetPosition({1.3f, 0, 1.6f});
    Step(2);
    EXPECT_THAT(SeenThrough(*camera), IsEmpty());
}

TEST_F(DistrictPieces, WhatStandsBeforeAnyPartOfTheAvatarTurnsSeeThroughThoughItsFeetAreInSight) {
    // Boards at the height of the avatar's body as the camera sees it, but above the line of sight to its feet: an
    // eave before it, one a little beside it and one behind it.
    std::string lane = R"({"name": "Lane", "children": [
        {"name": "Player", "position": [0, 0, 5], "children": [
            {"name": "Figure", "scale": 0.6, "model": "Models/Meshes/Fighters/Kaia"}]},
        {"name": "m_CityCamera", "position": [0, 8.5, -4], "rotation": [40, 0, 0], "Camera": {"fieldOfView": 42}})";
    for (const auto& [name, x, z] : {std::tuple("Eave", 0.0f, 3.6f), {"Beside", 1.3f, 3.6f}, {"Behind", 0.0f, 6.4f}}) {
        lane += fmt::format(R"(, {{"name": "{}", "position": [{}, 2, {}], "MeshRenderer": {{"mesh": "Quad"}},
            "BuildTransparent": {{"m_playerCircle": "../Player"}}}})",
                            name, x, z);
    }
    const auto district = SpawnJson(lane + "]}");
    const auto camera = district->Find("m_CityCamera")->Get<engine::Camera>();
    Step(2);
    const engine::Vec3 eye = camera->Owner().Position(), feet = district->Find("Player")->Position();
    ASSERT_FALSE(district->Find("Eave")->Get<engine::MeshRenderer>()->Crosses(eye, glm::mix(eye, feet, 0.98f)))
        << "the eave must leave the feet in sight";
    EXPECT_THAT(SeenThrough(*camera), ElementsAre("Eave"));

    // Walked out from under it, nothing hides the avatar.
    district->Find("Player")->SetPosition({-1.6f, 0, 5});
    Step(2);
    EXPECT_THAT(SeenThrough(*camera), IsEmpty());
}

}  // namespace
}  // namespace torvi
