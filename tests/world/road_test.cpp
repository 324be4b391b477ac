#include "engine/core/clock.h"
#include "engine/platform/environment.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_graph.h"
#include "support/game_driver.h"
#include "world/map_site_info.h"
#include "world/player_role.h"
#include "world/road_path.h"

namespace torvi {
namespace {

using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

/// A square of four points, with a marker on the road 2-4, and a fifth point that no road reaches:
///
///     3 --- 4        5
///     |     |
///     1 --- 2
class RoadTest : public support::GameDriver {
protected:
    void SetUp() override {
        GameDriver::SetUp();
        network = SpawnJson(R"({"name": "Roads", "RoadPath": {}, "PlayerRole": {}, "children": [
            {"name": "PathRoad", "children": [
                {"name": "1-2"}, {"name": "3-1"}, {"name": "2-4", "children": [{"name": "2", "position": [1, 0, 0.5]}]},
                {"name": "4-3"}, {"name": "x-2"}, {"name": "2-9"}
            ]},
            {"name": "NodeRoad", "children": [
                {"name": "1", "position": [0, 0, 0], "MapSiteInfo": {"siteId": 10101}},
                {"name": "2", "position": [1, 0, 0], "MapSiteInfo": {"siteId": 10102}},
                {"name": "3", "position": [0, 0, 1], "MapSiteInfo": {"siteId": 10103}},
                {"name": "4", "position": [1, 0, 1], "MapSiteInfo": {"siteId": 10104}},
                {"name": "5", "position": [9, 0, 9], "MapSiteInfo": {"siteId": 10105}}
            ]}
        ]})");
        avatar = SpawnJson(R"({"name": "Player", "Role": {}})");
        Step(2);
        road = network->Get<RoadPath>();
        planner = network->Get<PlayerRole>();
        TakeError("without a stay");
    }

    /// The path texts from node number `from`, by node index.
    std::vector<std::string> PathsFrom(int from) {
        road->Clear();
        std::vector<std::string> texts;
        std::vector<float> lengths(5);
        EXPECT_TRUE(road->FindWay(from, texts, lengths));
        distances = lengths;
        return texts;
    }

    static std::vector<std::string> Names(const PlayerRole::Objects& objects) {
        std::vector<std::string> names;
        for (const auto& object : objects) names.push_back(object->Name());
        return names;
    }

    engine::Ref<engine::Object> network, avatar;
    engine::Ref<RoadPath> road;
    engine::Ref<PlayerRole> planner;
    std::vector<float> distances;
};

TEST_F(RoadTest, FindsTheShortestPathsAndKeepsTheFirstOfEqualOnes) {
    // Both ways round the square to 4 are 2 long: the one through 2, the lower index, is found first and stays.
    EXPECT_THAT(PathsFrom(1), ElementsAre("0", "0-1", "0-2", "0-1-3", "0-4"));
    EXPECT_THAT(distances, ElementsAre(0, 1, 1, 2, 999999));
    EXPECT_THAT(PathsFrom(4), ElementsAre("3-1-0", "3-1", "3-2", "3", "3-4"));
    EXPECT_EQ(road->GetXYPath(0, 4), nullptr);
    ASSERT_NE(road->GetXYPath(1, 0), nullptr);
    EXPECT_THAT(Names(*road->GetXYPath(1, 0)), ElementsAre("1"));
    // Roads that name no two nodes of the network are left out.
    EXPECT_TRUE(Logged("the road x-2 does not join") && Logged("the road 2-9 does not join"));
}

TEST_F(RoadTest, EditsOneDirectionOfAnEdge) {
    road->Clear();
    EXPECT_TRUE(road->IsEdge(0, 1) && !road->IsEdge(0, 3));
    road->DelEdge(0, 1);
    EXPECT_TRUE(!road->IsEdge(0, 1) && road->IsEdge(1, 0));
    road->SetEdge(0, 3, 5);
    EXPECT_EQ(road->GetMetro(0, 3), 5);
    EXPECT_FALSE(road->IsEdge(0, 7));
    EXPECT_TRUE(Logged("Node is not Exist!"));
    EXPECT_EQ(road->GetIndex(7), 5);
}

TEST_F(RoadTest, PlansTheRouteOfSiteIdsWithoutTheStart) {
    const auto waypoints = planner->FindNode({0, 0, 0}, {1, 0, 1});
    ASSERT_TRUE(waypoints);
    EXPECT_THAT(Names(*waypoints), ElementsAre("2", "4"));
    EXPECT_THAT(planner->pathIndexList, ElementsAre("10102", "10104"));
    EXPECT_FALSE(planner->isCanMove);

    // A marker reads as the node of its name, and adds the far end of its road as the last waypoint.
    const auto toMarker = planner->FindNode({0, 0, 0}, {1, 0, 0.55f});
    EXPECT_THAT(Names(*toMarker), ElementsAre("2", "4"));
    EXPECT_THAT(planner->pathIndexList, ElementsAre("10102"));

    // The point where the avatar stands: one node, no route.
    EXPECT_THAT(Names(*planner->FindNode({0, 0, 0}, {0.1f, 0, 0})), ElementsAre("1"));
    EXPECT_THAT(planner->pathIndexList, IsEmpty());
}

TEST_F(RoadTest, ATargetThatNoRoadReachesGivesNoRoute) {
    const auto waypoints = planner->FindNode({0, 0, 0}, {9, 0, 9});
    ASSERT_TRUE(waypoints);
    EXPECT_THAT(*waypoints, IsEmpty());
    EXPECT_THAT(planner->pathIndexList, IsEmpty());
}

TEST_F(RoadTest, TheAvatarWalksAFixedStepEachFrameOnlyWhileTheGateIsOpen) {
    const auto role = avatar->Get<Role>();
    role->StartFind(avatar->Position(), {1, 0, 1});
    Step(10);
    EXPECT_EQ(avatar->Position(), Vec3(0));

    planner->SetIsCanMove(true);
    Step(1);
    // Speed 2 x frame time, moved by the physics step's length rather than the frame's.
    EXPECT_NEAR(avatar->Position().x, 2 * kFrame * engine::Clock::kPhysicsStep, 1e-6);
    WaitUntil("the avatar arrives", [&] { return role->currentWayPoint == 2; });
    EXPECT_LT(glm::distance(avatar->Position(), Vec3(1, 0, 1)), 0.05f);
    EXPECT_EQ(role->startSpeed, 2);
    Step(1);
    EXPECT_EQ(role->startSpeed, 0);

    // A new plan closes the gate at once: the avatar stands.
    const Vec3 before = avatar->Position();
    role->StartFind(avatar->Position(), {0, 0, 0});
    Step(5);
    EXPECT_EQ(avatar->Position(), before);
}

TEST_F(RoadTest, AMalformedNetworkRefusesTheWalkAndLeavesTheAvatar) {
    const auto bare =
        SpawnJson(R"({"name": "Bare", "children": [{"name": "PathRoad"}, {"name": "NodeRoad", "children": [
        {"name": "one", "MapSiteInfo": {"siteId": 1}}]}]})");
    const auto lonely = bare->Add<RoadPath>();
    const auto plans = bare->Add<PlayerRole>();
    plans->m_path = bare;
    EXPECT_FALSE(plans->FindNode({0, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(Logged("names no node of the road network"));
    EXPECT_THAT(plans->pathIndexList, IsEmpty());
    static_cast<void>(lonely);
}

TEST_F(RoadTest, TheEditorDrawsEachRoadBetweenTheNodesItNames) {
    const auto drawn = [] {
        std::vector<std::pair<Vec3, Vec3>> lines;
        for (const auto& line : engine::FindComponents<engine::LineRenderer>()) {
            if (!line->IsEnabled() || line->positions.size() != 2) continue;
            EXPECT_EQ(line->GetMaterial().MainColor(), engine::Color(1, 0, 0, 1));
            lines.emplace_back(line->positions[0], line->positions[1]);
        }
        return lines;
    };
    // Outside the editor nothing is drawn.
    Step(1);
    EXPECT_THAT(drawn(), IsEmpty());

    engine::Shared<engine::Environment>().inEditor = true;
    // The nodes are found by the names in the road's name, not by their places among the holder's children.
    SpawnJson(R"({"name": "Drawn", "position": [0, 0, 5], "RoadPath": {}, "children": [
        {"name": "PathRoad", "children": [{"name": "2-1"}, {"name": "1-7"}, {"name": "-1"}]},
        {"name": "NodeRoad", "children": [{"name": "2", "position": [3, 0, 0]}, {"name": "1"}]}]})");
    Step(1);
    EXPECT_THAT(drawn(), ElementsAre(std::pair{Vec3(3, 0, 5), Vec3(0, 0, 5)}));
}

}  // namespace
}  // namespace torvi
