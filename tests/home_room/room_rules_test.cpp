/*
 * Checks the rules of the room one at a time, often with a table of a few rows, by driving roles,
 * queue, timeline players and positions directly. The fixture writes the rows as content before
 * the scene starts, replaces the room's lists of roles and steps once so that the roles exist. A
 * test then sets fields or calls methods, steps the game and reads the state back, taking the
 * errors it expects with TakeError. The tests of the table, the head and the face start no room.
 */
#include <set>

#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "home_room/action_behaviours.h"
#include "home_room/action_time_line.h"
#include "home_room/archivement_value.h"
#include "home_room/hako_role.h"
#include "home_room/hako_room.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::Ref;
using engine::Vec3;
using ::testing::ElementsAre;
using enum ActionStateID;

// Builds a row in memory for code that takes one directly, without the table. Each loop adds
// waitValue to the progress.
ActionData Activity(int loopMin, int loopMax, int waitValue) {
    return {.actionId = "",
            .actionStateId = STATE_SIT_QUIET,
            .loopMin = loopMin,
            .loopMax = loopMax,
            .waitValue = waitValue};
}

/// The shipped room, with a table of the test's own.
class RoomRules : public support::GameDriver {
protected:
    // The action serves as both ActionId and PlayAnim, positions are joined by underscores as in
    // "7_8", and numbers are written as strings. LoopMin is fixed at 1, and the default LoopMax of
    // 0 makes the activity endless.
    static std::string Row(std::string_view role, std::string_view positions, std::string_view action, int loopMax = 0,
                           int waitValue = 0) {
        return fmt::format(R"({{"RoleId": "{0}", "PosId": "{1}", "ActionId": "{2}", "PlayAnim": "{2}", "LoopMin": "1",
            "LoopMax": "{3}", "WaitValue": "{4}"}})",
                           role, positions, action, loopMax, waitValue);
    }

    // The opening bracket comes with the first row, so at least one row is needed.
    void WriteTable(const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& row : rows) text += (text.empty() ? "[" : ",") + row;
        WriteContent("Datas/HakoRoom/HakoRoomDatas.json", text + "]");
    }

    // The order matters: the table must be written before the scene starts, and the lists must be
    // replaced before the first step, which fills the room from them. Only roles present after
    // that step get a walk-off probability of 0; those that join later keep their own.
    void StartRoom(const std::vector<std::string>& rows, std::vector<std::string> roles,
                   std::vector<std::string> newcomers = {}) {
        WriteTable(rows);
        GetEngine().Start("HomeRoom");
        room_ = engine::FindComponent<HakoRoom>();
        room_->initialHakoRoles = std::move(roles);
        room_->hakoRolePrefabNames = std::move(newcomers);
        Step();
        for (const Ref<HakoRole>& role : room_->hakoRoles) role->archivementValue->walkOffProbability = 0;
    }

    // The index is looked up afresh on each call, so it can mean another role once one has left.
    // Keep a Ref to follow one role across a departure.
    HakoRole& Role(int index) const { return *room_->hakoRoles.at(index); }

    Ref<HakoRoom> room_;
};

TEST_F(RoomRules, TheTableListsIdsOnceSkipsBadRowsAndLetsTheLastRowWin) {
    // Role A names "1_2_1" and "3_1", which gives 1, 2, 3 with the repeat dropped. Rows are
    // counted from 1 in the errors: row 2 has an unknown action, so its position 9 is missing, and
    // row 3 is empty. Activities are kept by action id alone, so B's row replaces the loopMax of 3
    // from A's row with 7.
    WriteTable({Row("A", "1_2_1", "STATE_SIT_QUIET", 3), Row("A", "9", "STATE_DANCE"), "{}",
                Row("A", "3_1", "STATE_SIT_STRETCH"), Row("B", "4", "STATE_SIT_QUIET", 7)});
    HakoRoomDataChecker& table = HakoRoomDataChecker::Instance();
    table.init();
    EXPECT_TRUE(TakeError("row 2") && TakeError("row 3"));
    EXPECT_THAT(table.getPosIds("A"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(table.getActionIds("A", "1"), ElementsAre("STATE_SIT_QUIET", "STATE_SIT_STRETCH"));
    EXPECT_EQ(table.getActionData("STATE_SIT_QUIET")->loopMax, 7);
}

TEST_F(RoomRules, LoopsFollowTheRowAndEachLoopRaisesTheProgressUntilATriggerEndsIt) {
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET")}, {"Pella"});
    HakoRole& role = Role(0);
    ArchivementValue& progress = *role.archivementValue;
    engine::Animator& animator = *role.animator;
    struct Case {
        int loopMin, loopMax;
        std::set<int> loops;
    };
    // The bound is never drawn, a bound that is not above the least gives the least, and 0 makes it endless.
    const Case cases[] = {{3, 3, {3}}, {4, 2, {4}}, {1, 3, {1, 2}}, {5, 0, {1}}};
    for (const auto& [loopMin, loopMax, loops] : cases) {
        std::set<int> drawn;
        // With even odds, thirty draws miss one of the two values of the case 1 to 3 about twice
        // in a billion runs.
        for (int draw = 0; draw < 30; ++draw) {
            role.setLoopCountForThisAction(Activity(loopMin, loopMax, 7));
            drawn.insert(progress.actionLoopCount);
            EXPECT_EQ(animator.GetInteger("loopCount"), progress.currentLoopCount);
        }
        EXPECT_EQ(drawn, loops) << loopMin << " to " << loopMax;
        EXPECT_EQ(progress.isLoopInfinite, loopMax == 0);
    }

    struct Run {
        ActionData row;
        int loops;
        std::vector<float> values;
        const char* trigger;
        int loopsLeft;
    };
    // The cap comes with the last loop due: only its trigger is set, and the count is kept.
    const Run runs[] = {{Activity(3, 3, 7), 3, {7, 14, 20}, "ArchivementValueMax", 1},
                        {Activity(2, 2, 1), 2, {1, 2}, "LoopCountMax", 0},
                        {Activity(0, 1, 1), 1, {1}, "LoopCountMax", 0},
                        {Activity(1, 0, 0), 40, std::vector<float>(40, 0), nullptr, 1}};
    ActionLoopBehaviour loop;
    // With 7 a loop, the progress goes 7, 14 and then 20 instead of 21, because it is capped. The
    // count falls from 3 to 2 to 1 and stays there, as the third loop sets the cap's trigger
    // instead of lowering it. With 1 a loop, two loops take the count to 0 and set LoopCountMax.
    // The endless row keeps its count at 1 through forty loops.
    for (const auto& [row, loops, values, trigger, loopsLeft] : runs) {
        // All runs share one animator and one progress, so a trigger left over from the run before
        // would fail the first check in the loop.
        animator.ResetTriggers();
        progress.resetValue();
        role.setLoopCountForThisAction(row);
        std::vector<float> seen;
        for (int i = 0; i < loops; ++i) {
            EXPECT_FALSE(animator.GetBool("ArchivementValueMax") || animator.GetBool("LoopCountMax")) << i;
            loop.OnStateEnter(animator, {});
            seen.push_back(progress.currentValue);
        }
        EXPECT_EQ(seen, values);
        for (const char* name : {"ArchivementValueMax", "LoopCountMax"}) {
            EXPECT_EQ(animator.GetBool(name), trigger && std::string_view(trigger) == name) << name;
        }
        EXPECT_EQ(progress.currentLoopCount, loopsLeft);
        EXPECT_EQ(animator.GetInteger("loopCount"), loopsLeft);
    }
}

TEST_F(RoomRules, TheQueueLetsOneMoveGoAtATimeInOrderAndCountsAfreshOnceEmpty) {
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET"), Row("Joss", "2", "STATE_SIT_QUIET")}, {"Pella", "Joss"});
    HakoRoom::ActionRequestManger& queue = room_->manager;
    const Ref<EventPos> taken = room_->getEventPos("1"), free = room_->getEventPos("3");
    ASSERT_TRUE(taken->hasRoleWaiting);
    // The two requests block each other on purpose. Joss wants the position where Pella sits, and
    // Pella's own move is second in line, so it cannot make room although its goal is free. The
    // ids are 0 and 1.
    queue.addActionRequest({queue.getNextId(), &Role(1), taken, STATE_SIT_QUIET});
    queue.addActionRequest({queue.getNextId(), &Role(0), free, STATE_SIT_QUIET});
    EXPECT_EQ(queue.requests.back().requestId, 1);

    StepSeconds(3);
    EXPECT_EQ(queue.requests.size(), 2u) << "the head waits for the one still at its position, and holds back the rest";
    // The flag is cleared by hand to release the head. The size must then be exactly 1, which
    // shows that the second move did not go in the same step.
    taken->hasRoleWaiting = false;
    WaitUntil("the head to go", [&] { return queue.requests.size() < 2; });
    EXPECT_EQ(queue.requests.size(), 1u);
    EXPECT_EQ(Role(1).targetEventPos, taken);
    WaitUntil("the queue to empty", [&] { return queue.requests.empty(); });
    EXPECT_EQ(queue.getNextId(), 0);
}

TEST_F(RoomRules, PlayersArePooledAndEveryPlayGetsAPhoneOfItsOwn) {
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET"), Row("Joss", "2", "STATE_SIT_QUIET")}, {"Pella", "Joss"});
    ActionTimeLineController& pool = *ActionTimeLineController::Instance();
    const auto propCount = [] {
        return engine::FindComponents<InteractionItem>(engine::Search::IncludeInactive).size();
    };
    const std::size_t sceneProps = propCount();
    for (const Ref<HakoRole>& role : room_->hakoRoles) {
        pool.playTimeLine(role, "Pella_PlayPhone", {"0_Iphone"}, {role->rightHand});
    }
    // The third play begins while two players are busy, so the pool has to grow to three. It also
    // gives the first role two players at once and passes no hand.
    pool.playTimeLine(&Role(0), "Pella_PlayPhone", {"2_Iphone"}, {});
    ASSERT_EQ(pool.timelines.size(), 3u);
    EXPECT_EQ(propCount(), sceneProps + 2);
    for (const Ref<ActionTimeLine>& player : pool.timelines) {
        EXPECT_EQ(player->directState, ActionTimeLine::DIRECT_STATE::PLAYING);
    }
    EXPECT_EQ(pool.timelines[2]->Owner().ChildCount(), 0) << "an item of another kind brings no prop";
    StepSeconds(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(glm::distance(pool.timelines[i]->Owner().GetInChildren<InteractionItem>()->Owner().Position(),
                                Role(i).rightHand->Position()),
                  0.08f);
    }

    WaitUntil("the plays to end", [&] {
        return std::ranges::all_of(pool.timelines, [](const Ref<ActionTimeLine>& player) {
            return player->directState == ActionTimeLine::DIRECT_STATE::EMPTY;
        });
    });
    // One more frame passes before the count, so that phones removed at the end of a play are
    // really gone.
    Step();
    EXPECT_EQ(propCount(), sceneProps);
    // The freed players are used again from the front, with no fourth one made.
    EXPECT_EQ(pool.getEmptyTimeLine(), pool.timelines[0]);
}

TEST_F(RoomRules, ARoleWithNowhereElseToGoStaysAndBlocksNobody) {
    // A waitValue of 20 fills the progress in a single loop, so both roles soon look for another
    // position. Joss has 7 and 8 to choose from, Pella only 1. "Nobody" brings an error and no
    // role, which makes Joss index 1.
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET", 0, 20), Row("Joss", "7_8", "STATE_STAND_QUIET", 0, 20)},
              {"Pella", "Nobody", "Joss"});
    EXPECT_TRUE(TakeError("Nobody"));
    for (int move = 0; move < 3; ++move) {
        const Ref<EventPos> before = Role(1).currentEventPos;
        WaitUntil("the next move", [&] { return Role(1).currentEventPos != before; });
    }
    EXPECT_TRUE(Logged("Pella(Clone) 在当前地点1执行STATE_SIT_QUIET"));

    HakoRole& pella = Role(0);
    // A full progress is what normally leads to a move. With no other position to take, the call
    // resets the stay in place and queues nothing, so the queue is not held up for others.
    pella.archivementValue->currentValue = pella.archivementValue->archivementValueMax;
    room_->changeRolePosAndAction(pella);
    EXPECT_EQ(pella.archivementValue->currentValue, 0) << "its stay starts again where it is";
    EXPECT_TRUE(room_->manager.requests.empty());
    EXPECT_EQ(pella.currentEventPos, room_->getEventPos("1"));
}

TEST_F(RoomRules, ANewcomerWaitsBelowTheStairsUntilAPositionIsFree) {
    // Both roles know only position 1 and Pella's activity is endless, so Joss has to stay at the
    // foot of the stairs and keep it reserved.
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET"), Row("Joss", "1", "STATE_SIT_QUIET")}, {"Pella"},
              {"Pella", "Joss"});
    EXPECT_EQ(Role(1).walkingPriority, 2) << "its own model's number counts as held";
    StepSeconds(40);
    EXPECT_EQ(Role(1).actionStateId, STATE_STAND_IDLE);
    EXPECT_TRUE(room_->Special(POS_TYPE::POS_DOWNSTAIR)->hasHakoRoleOccupied());

    // Held in its seat by a way that cannot be found, the leaver keeps it from the newcomer, who would walk into it.
    const Ref<EventPos> seat = room_->getEventPos("1");
    engine::FindObject("Graphs")->SetActive(false);
    Role(0).keepIdle();
    Role(0).animator->Play("Sit_Idle");
    room_->startOverlookingHakoRoom(Role(0));
    StepSeconds(5);
    // The two marks part here: the reservation is given up as soon as the leaver is sent off,
    // while hasRoleWaiting stays until it has really left the seat. A newcomer has to heed both.
    EXPECT_TRUE(seat->hasRoleWaiting);
    EXPECT_FALSE(seat->hasHakoRoleOccupied());
    engine::Shared<engine::SceneGraph>().Root().Find("Graphs")->SetActive(true);
    // A Ref is held because the index of the newcomer changes once the leaver is gone from the
    // list.
    const Ref<HakoRole> newcomer = room_->hakoRoles[1];
    WaitUntil("it to sit down", [&] { return newcomer->actionStateId == STATE_SIT_QUIET; });
    EXPECT_FALSE(room_->Special(POS_TYPE::POS_DOWNSTAIR)->hasHakoRoleOccupied());
}

TEST_F(RoomRules, WithoutItsFourSpecialPositionsTheRoomStaysEmpty) {
    GetEngine().Start("HomeRoom");
    room_ = engine::FindComponent<HakoRoom>();
    // The position is removed before the first step, in which the room would otherwise be filled.
    room_->particularPoses.pop_back();
    StepSeconds(5);
    EXPECT_TRUE(TakeError("four special positions"));
    EXPECT_TRUE(room_->hakoRoles.empty());
}

TEST_F(RoomRules, AMoveWhoseActivityIsUnknownStillFreesTheOldPosition) {
    StartRoom({Row("Pella", "8", "STATE_STAND_QUIET")}, {"Pella"});
    const Ref<EventPos> start = Role(0).currentEventPos, goal = room_->getEventPos("7");
    // The table has no row for this activity, so the error comes up only when the move is carried
    // out. The role still arrives, takes the goal as its position and falls back to standing idle.
    room_->manager.addActionRequest({0, &Role(0), goal, STATE_SIT_STRETCH});
    StepSeconds(30);
    EXPECT_TRUE(TakeError("no activity STATE_SIT_STRETCH"));
    EXPECT_FALSE(start->hasRoleWaiting);
    EXPECT_EQ(Role(0).currentEventPos, goal);
    EXPECT_EQ(Role(0).actionStateId, STATE_STAND_IDLE);
}

TEST_F(RoomRules, AWalkIsForetoldWithoutMovingAndOutlastsFailedSearches) {
    StartRoom({Row("Pella", "8", "STATE_STAND_QUIET")}, {"Pella"});
    HakoRole& role = Role(0);
    EventPos& goal = *room_->getEventPos("7");
    goal.Owner().SetEuler({0, 0.5f, 0});
    const Vec3 start = role.Owner().Position();
    // Without the graphs each search fails. The walk asked for, here twice over, has to stay
    // pending until they are back.
    engine::FindObject("Graphs")->SetActive(false);
    role.isPreCalculatePath = true;
    role.moveTo(goal);
    role.moveTo(goal);
    StepSeconds(2);
    EXPECT_TRUE(Logged("finds no way"));

    engine::Shared<engine::SceneGraph>().Root().Find("Graphs")->SetActive(true);
    WaitUntil("the walk foretold", [&] { return !role.movingWayPointPosList.empty(); });
    EXPECT_EQ(role.Owner().Position(), start);
    // The list is copied because the role may change its own list while it walks, which would
    // break the loop. Each entry is the place after one more physics step, beginning with the
    // present one, so the frames must have exactly that length.
    for (const Vec3& foretold : std::vector(role.movingWayPointPosList)) {
        ASSERT_LT(glm::distance(role.Owner().Position(), foretold), 1e-3f);
        Step(1, engine::Clock::kPhysicsStep);
    }
    // From 340 degrees to the goal's 0.5 is a turn of 20.5 by way of 0. Comparing the plain
    // numbers would give 339.5 and a turn the long way round.
    role.Owner().SetEuler({0, 340, 0});
    WaitUntil(
        "the turn across north", [&] { return goal.hasRoleWaiting; }, 30);

    // No distance is ever as small as -1, so the forecast cannot end by arriving. It has to stop
    // at its limit of 6000 entries.
    role.endReachedDistance = -1;
    role.preCalculateMovement();
    EXPECT_EQ(role.movingWayPointPosList.size(), 6000u);
}

TEST_F(RoomRules, ARoleWaitsForWalkersAndForTheLastStandingOneThatOutranksIt) {
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET"), Row("Joss", "2", "STATE_SIT_QUIET"),
               Row("Wren", "3", "STATE_SIT_QUIET")},
              {"Pella", "Joss", "Wren"});
    const auto foretell = [this](int index, Vec3 second) {
        // Entries with the same index stand for the same moment, so two paths clash only where
        // equal indices lie close together. The first entry is the role's own seat, the second the
        // point under test.
        Role(index).movingWayPointPosList = {Role(index).Owner().Position(), second};
    };
    // The limit of 0.8 itself counts as a collision, and 0.8001 does not.
    const Vec3 crossing(0, 0, 20), touching(0.8f, 0, 20), clear(0.8001f, 0, 20);
    foretell(0, crossing);
    foretell(1, touching);
    EXPECT_TRUE(room_->ifCollideWithAllRoles(Role(0)));
    EXPECT_EQ(Role(0).colliderPosIdx, 1);
    EXPECT_FALSE(room_->ifCollideWithAllRoles(Role(1)));
    // Joss's path still touches Pella's, but Wren is examined after Joss and overwrites the result
    // with false. Once Joss is walking, the clash counts whoever comes last.
    foretell(2, clear);
    EXPECT_FALSE(room_->ifCollideWithAllRoles(Role(0))) << "only the last role examined sets the mark";
    Role(1).actionStateId = STATE_MOVE_WALKING;
    EXPECT_TRUE(room_->ifCollideWithAllRoles(Role(0)));
}

TEST_F(RoomRules, TheBottleGoesToWhoeverDrinksAndAFailedSetUpLeavesNothing) {
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET"), Row("Joss", "2", "STATE_SIT_QUIET")}, {"Pella", "Joss"});
    ActionTimeLineController& pool = *ActionTimeLineController::Instance();
    const auto bottle = engine::FindObject("InteractionItems/Bottle");
    for (const Ref<HakoRole>& role : room_->hakoRoles) {
        pool.playTimeLine(role, "Pella_DrinkWater", {"1_Bottle"}, {role->rightHand});
        StepSeconds(2);
        EXPECT_LT(glm::distance(bottle->Position(), role->rightHand->Position()), 0.08f);
        // Two seconds show the bottle in the hand, and four more let the play end. The second role
        // therefore gets the same player, which is why the pool holds only one below.
        StepSeconds(4);
    }

    // This timeline has no tracks, so the set-up fails after the items have been named. The player
    // must come out EMPTY and without a child, ready for the next play.
    WriteContent("Timelines/HakoRoom/Endless.timeline.json", R"({"tracks": []})");
    pool.playTimeLine(&Role(0), "Endless", {"0_Iphone", "2_Nothing"}, {});
    EXPECT_TRUE(TakeError("MyPlayableTrack"));
    EXPECT_EQ(pool.timelines.size(), 1u);
    EXPECT_EQ(pool.timelines[0]->Owner().ChildCount(), 0);
    EXPECT_EQ(pool.timelines[0]->directState, ActionTimeLine::DIRECT_STATE::EMPTY);
}

TEST_F(RoomRules, APlayFinishesOnceAndNotAtAllWhenTheRoomGoes) {
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET")}, {"Pella"});
    ActionTimeLine& player = *ActionTimeLineController::Instance()->getEmptyTimeLine();
    int finished = 0;
    const auto play = [&] {
        // The set-up is repeated before each play, since a player that has finished is EMPTY
        // again.
        player.initAssetsAndTracks();
        player.play([&finished] { ++finished; });
    };
    play();
    WaitUntil("its end", [&] { return player.directState == ActionTimeLine::DIRECT_STATE::EMPTY; });
    play();
    Step(5);
    engine::Shared<engine::Scenes>().Load("DrawingDemo");
    // The Ref turns false when the room is destroyed. The player goes with the scene, so its
    // reference must not be used after this; only the counter, a local of the test, is still read.
    WaitUntil("the room has gone", [this] { return !room_; });
    EXPECT_EQ(finished, 1);
}

TEST_F(RoomRules, APositionShowsItsNumberTurnedToTheCameraAtOneSizeOnScreen) {
    StartRoom({Row("Pella", "1", "STATE_SIT_QUIET")}, {"Pella"});
    const engine::Label& number = *room_->getEventPos("4")->posIdText;
    const Vec3 shownAt = number.Owner().Position();
    EXPECT_EQ(number.Text(), "4");
    engine::Object& camera = engine::Camera::Main()->Owner();
    std::vector<float> sizes;
    // The offsets are 10 and 5 long, so the scales must be two to one. Only the camera's position
    // changes and not its rotation, so the number has to turn by where the camera is. Its forward
    // points away from the camera.
    for (const Vec3& offset : {Vec3(0, 6, -8), Vec3(-3, 4, 0)}) {
        camera.SetPosition(shownAt + offset);
        Step();
        EXPECT_LT(engine::AngleBetween(number.Owner().Forward(), -offset), 0.01f);
        sizes.push_back(number.Owner().LocalScale().x);
    }
    EXPECT_NEAR(sizes[0], 2 * sizes[1], 1e-6f) << "twice as far, twice as large";
}

TEST_F(RoomRules, TheHeadFollowsOnlyWhatLiesInItsWedge) {
    const auto role = SpawnJson(R"({
        "HeadLookAt": {"roleHead": "Head", "aim": "Aim", "inCurce": [[0, 0], [0.2, 1]], "outCurce": [[0, 1], [0.2, 0]]},
        "children": [{"name": "Aim"}, {"name": "Head", "AimConstraint": {"source": "../Aim"}}]})");
    // The first target is 9 up and still followed, so height does not rule it out. The second and
    // fourth lie nearly straight ahead but are too near at about 0.5 and too far at about 6. The
    // last is 3 away, a distance between those of the two followed ones, but about 70 degrees to
    // the side.
    const std::pair<Vec3, bool> cases[] = {{{1, 9, 3}, true},
                                           {{0.1f, 0, 0.5f}, false},
                                           {{-2, 0, 2}, true},
                                           {{0.1f, 0, 6}, false},
                                           {{2.82f, 0, 1.03f}, false}};
    for (const auto& [place, looks] : cases) {
        role->Find("Aim")->SetPosition(place);
        // Twelve frames give the blend curves, 0.2 long, time to run out, so that the head is
        // fully turned or fully at rest when its angle is compared.
        Step(12);
        EXPECT_LT(engine::AngleBetween(role->Find("Head")->Forward(), looks ? place : engine::kForward), 0.01f)
            << place.x;
    }
}

TEST_F(RoomRules, AnExpressionPlaysForthAndBackAndRests) {
    const auto face = SpawnJson(R"({"MeshRenderer": {"mesh": "Quad"}, "ExpressionUV": {"endColId": 2}})");
    SpawnJson(R"({"MeshRenderer": {"mesh": "Quad"}, "ExpressionUV": {"fps": 0}})");
    std::vector<int> thirds;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const int cell =
            engine::RoundToInt(3 * face->Get<engine::Renderer>()->GetMaterial().GetTextureOffset("_MainTex").x);
        // Only changes are recorded, so the frames spent on one cell count once. The five entries
        // are the way from -1 to 1 and back, and a second round within the 300 frames would add
        // more.
        if (thirds.empty() || thirds.back() != cell) thirds.push_back(cell);
    }
    EXPECT_THAT(thirds, ElementsAre(-1, 0, 1, 0, -1));
    EXPECT_TRUE(TakeError("an expression needs"));
}

}  // namespace
}  // namespace torvi
