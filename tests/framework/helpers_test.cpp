#include <sstream>

#include "engine/physics/rigid_body.h"
#include "framework/framework_fixture.h"
#include "framework/helpers/air_wall.h"
#include "framework/helpers/common.h"
#include "framework/helpers/frame_manager.h"
#include "framework/helpers/html_parser.h"
#include "framework/helpers/md5.h"
#include "framework/helpers/notification_center.h"
#include "framework/helpers/object_motions.h"
#include "framework/helpers/sort_list.h"

namespace torvi {
namespace {

using ::testing::ElementsAre;
using Helpers = support::GameDriver;

TEST_F(Helpers, TextsAreFilledFormattedAndDigested) {
    EXPECT_EQ(Common::FillString("$0 has $1, $5 $x$0$", {"$1", "b"}), "$1 has b, $5 $x$1$");
    EXPECT_EQ(Common::SecondToStrTime(25 * 3600 + 125), "01:02:05");
    EXPECT_EQ(Common::SecondToStrTime(-5), "00:00:00");
    EXPECT_THAT(Common::RandomString(500), ::testing::MatchesRegex("[a-z1-9]*9[a-z1-9]*"));
    EXPECT_EQ(MD5::GetMd5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    std::istringstream stream(std::string(10000, 'x'));
    EXPECT_EQ(MD5().ComputeHash(stream), MD5().ComputeHash(stream.str()));
}

TEST_F(Helpers, ASortListInsertsInEitherOrder) {
    SortList<int> up(std::minus<int>{}), down(std::minus<int>{});
    down.Reverse = true;
    for (const int value : {5, 1, 3, 3}) {
        up.Add(value);
        down.Add(value);
    }
    EXPECT_THAT(std::vector<int>(up), ElementsAre(1, 3, 3, 5));
    EXPECT_THAT(std::vector<int>(down), ElementsAre(5, 3, 3, 1));
}

TEST_F(Helpers, ListenersAreRemovedOneOccurrenceAtATime) {
    struct Ear {
        void Hear(const Notification& note) { sum += dynamic_cast<EventArgsTest&>(*note.param).id; }
        int sum = 0;
    } ear;
    NotificationCenter& center = NotificationCenter::Get();
    center.AddEventListener(7, {&ear, &Ear::Hear});
    center.AddEventListener(7, {&ear, &Ear::Hear});
    for (const int id : {1, 10, 100}) {
        center.PostDispatchEvent(7, std::make_shared<EventArgsTest>(id, ""));
        center.RemoveEventListener(7, {&ear, &Ear::Hear});
    }
    EXPECT_EQ(ear.sum, 12);
    EXPECT_FALSE(center.HasEventListener(7));
}

TEST_F(Helpers, TheFrameSchedulerDropsAnOwnerThatLeavesBeforeItsFirstRun) {
    int early = 0, late = 0;
    FrameManager::Register(&early, [&early] { ++early; });
    FrameManager::UnRegister(&early);
    FrameManager::Register(&late, [&late] {
        if (++late == 2) FrameManager::UnRegister(&late);
    });
    for (int i = 0; i < 4; ++i) FrameManager::Run();
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 2);
}

TEST_F(Helpers, TheTagCheckerFindsTheFirstBalancedElement) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"<a href='>'>text</a> more", 20, "text"},
        {"<u><font x>a</u></font>b</u>", 28, "a</u>b"},
        {"<b>x", 0, "<b>x"},
        {"<a>open", 0, "open"},
        {"</a>x", 0, "</a>x"},
        {"plain", 0, "</a>x"},
    };
    for (const auto& [text, end, content] : cases) {
        EXPECT_EQ(HTMLParser::CheckTag(text), end) << text;
        EXPECT_EQ(HTMLParser::GetString(), content);
    }
}

TEST_F(Helpers, SceneHelpersFollowTheirTargets) {
    const auto scene = SpawnJson(R"({"children": [
        {"name": "Eye", "Camera": {}},
        {"name": "Backdrop", "BackgroundMove": {}},
        {"name": "Wheel", "AutoRotation": {"m_fASpeed": 60}},
        {"name": "Player", "position": [5, 0, -0.5], "RigidBody": {"useGravity": false, "velocity": [0, 0, 9]}},
        {"name": "Wall", "AirWall": {"m_player": "../Player", "m_triggerValue": 2}},
        {"name": "Bear", "Attach": {"ropeEnd": "../Eye", "bear": ".", "offset": [0, 1, 0]}}]})");
    Step();
    for (const auto& [offset, turn] : {std::pair{0.1f, 0.0f}, {0.2f, 0.6f}, {-15.0f, 330.0f}}) {
        scene->Find("Eye")->SetLocalPosition({offset, 0, 0});
        Step(3);
        EXPECT_NEAR(scene->Find("Backdrop")->LocalEuler().y, turn, 1e-3);
    }
    EXPECT_NEAR(scene->Find("Wheel")->LocalEuler().y, 10, 1e-2);
    EXPECT_EQ(scene->Find("Bear")->Position(), engine::Vec3(-15, 1, 0));
    EXPECT_EQ(scene->Find("Wall")->Get<AirWall>()->m_flexible, 1.5f);
}

}  // namespace
}  // namespace torvi
