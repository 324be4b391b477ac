/*
 * Runs the HomeRoom scene for long stretches and checks what must hold whatever the random draws
 * bring. The fixture starts the room and finds roles by animator state or by their distance to a
 * sitter. One parameterised test steps through an hour of game time per seed and compares each
 * round with maps it keeps by role id and position id. The other two wait for a given moment, aim
 * the main camera at the role and take a screenshot. StartRoom sets the shared room_, so it has to
 * run before either helper.
 */
#include <set>

#include "battle_view/visuals/alpha_controller.h"
#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/render/camera.h"
#include "home_room/action_time_line.h"
#include "home_room/hako_role.h"
#include "home_room/hako_room.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::Ref;

class RoomLife : public support::GameDriver {
protected:
    void StartRoom() {
        StartGame("HomeRoom");
        room_ = engine::FindComponent<HakoRoom>();
    }

    /// The first role whose animator is at least that far into a state.
    Ref<HakoRole> RoleIn(std::string_view state, float share) const {
        // A share above 1 asks for a state that has run past its own length, such as 2.1 for the
        // stairs, so normalizedTime must not be wrapped to between 0 and 1.
        for (const Ref<HakoRole>& role : room_->hakoRoles) {
            const engine::StateInfo current = role->animator->CurrentState();
            if (current.IsName(state) && current.normalizedTime >= share) return role;
        }
        return nullptr;
    }

    bool IsTreadingOnASitter(const HakoRole& role) const {
        // The role itself is left out by address: its distance to itself is 0, so a sitting role
        // would otherwise report itself. Two walkers that pass each other closely do not count,
        // since the other one has to be sitting.
        return std::ranges::any_of(room_->hakoRoles, [&](const Ref<HakoRole>& other) {
            return other != &role && IsSitting(other->actionStateId) &&
                   glm::distance(other->Owner().Position(), role.Owner().Position()) < 0.35f;
        });
    }

    Ref<HakoRoom> room_;
};

class RoomHour : public RoomLife, public ::testing::WithParamInterface<int> {};

TEST_P(RoomHour, PassesWithNobodyStuckAndNothingLeftBehind) {
    constexpr float kLongestPause = 45;
    // A stay fills its progress in well under a minute, and the queue lets its move go soon after.
    constexpr float kLongestStay = 90;
    environment.randomSeed = GetParam();
    Restart();
    StartRoom();
    StepSeconds(1);
    // The count is taken after one second, once the room has filled. The check at the end measures
    // leftovers against it.
    const int fullRoomObjects = engine::Shared<engine::SceneGraph>().ObjectCount();

    struct Watch {
        ActionStateID state;
        float since;
    };
    std::map<std::string, Watch> watches;
    std::set<ActionStateID> seenStates;
    std::set<std::string> seenRoles;
    int exits = 0;
    struct Hold {
        std::string roleId;
        float since;
    };
    std::map<std::string, Hold> holds;
    // The four frames last 10, 40, 70 and 100 ms, so the checks below run once per 0.22 s of game
    // time, some 16,000 times in the hour. A state that comes and goes between two rounds is not
    // seen.
    while (engine::Time().Game() < 3600) {
        // Uneven frames, from 10 to 100 ms.
        for (int frame = 0; frame < 4; ++frame) Step(1, 0.01 + 0.03 * frame);
        const float now = engine::Time().Game();
        // A watched role that is no longer in the room counts as one exit. Its watch must go too:
        // if the same id came back in the same state, the old start time would make it look stuck.
        exits += std::erase_if(watches, [this](const auto& entry) {
            return std::ranges::none_of(room_->hakoRoles,
                                        [&](const auto& role) { return role->roleId == entry.first; });
        });
        for (const Ref<HakoRole>& role : room_->hakoRoles) {
            // try_emplace leaves an existing watch as it is, so its start time survives from round
            // to round until the state changes. A state first seen at 100 s passes at 144.9 s and
            // fails at 145 s.
            Watch& watch = watches.try_emplace(role->roleId, Watch{role->actionStateId, now}).first->second;
            if (watch.state != role->actionStateId) watch = {role->actionStateId, now};
            ASSERT_LT(now - watch.since, kLongestPause) << role->roleId << " is stuck in " << NameOf(watch.state);
            seenStates.insert(role->actionStateId);
            seenRoles.insert(role->roleId);
            ASSERT_FALSE(IsTreadingOnASitter(*role)) << role->roleId;
        }
        std::size_t reservations = 0;
        for (const Ref<EventPos>& position : room_->Owner().GetAllInChildren<EventPos>()) {
            // The foot of the stairs is only passed through: a newcomer may start down before the last has left it.
            const std::size_t places = position->posType == POS_TYPE::POS_DOWNSTAIR ? 2 : 1;
            ASSERT_LE(position->currentRoles.size(), places) << position->EventPosId();
            reservations += position->currentRoles.size();
            // Only the first role in the list is timed, and an empty name stands for a free
            // position, which may stay free for any time. Where two are allowed, the second is
            // timed from when it becomes the first.
            const std::string holder = position->currentRoles.empty() ? "" : position->currentRoles[0]->roleId;
            Hold& hold = holds.try_emplace(position->EventPosId(), Hold{holder, now}).first->second;
            if (hold.roleId != holder) hold = {holder, now};
            ASSERT_TRUE(holder.empty() || now - hold.since < kLongestStay)
                << holder << " keeps " << position->EventPosId();
        }
        // In sum there may be one reservation and one request per role. A role that left without
        // giving up its position would push the total towards this bound.
        ASSERT_LE(reservations, room_->hakoRoles.size());
        ASSERT_LE(room_->manager.requests.size(), room_->hakoRoles.size());
    }

    EXPECT_EQ(seenStates.size(), EnumNames(ActionStateID{}).size() - 1) << "every state but STATE_NONE occurs";
    EXPECT_EQ(seenRoles.size(), 5u);
    EXPECT_GT(exits, 15);
    EXPECT_FALSE(Logged("finds no way"));
    // A player can hold props while it plays, so the counts below mean something only once every
    // player is EMPTY.
    WaitUntil("a moment without props", [] {
        const auto isFree = [](const auto& player) {
            return player->directState == ActionTimeLine::DIRECT_STATE::EMPTY;
        };
        return std::ranges::all_of(ActionTimeLineController::Instance()->timelines, isFree);
    });
    // The search includes inactive items, so a hidden leftover phone would be counted as well. The
    // plain search that follows finds the same item, which shows that the bottle is active.
    const auto props = engine::FindComponents<InteractionItem>(engine::Search::IncludeInactive);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(engine::FindComponent<InteractionItem>(), props[0]) << "the bottle is still to be seen";
    Step();
    EXPECT_EQ(props[0]->Owner().LocalPosition(), engine::Vec3(2.02f, 0.71f, -0.2f));
    // Besides a full room there are only the pool and a player for each role.
    EXPECT_LE(engine::Shared<engine::SceneGraph>().ObjectCount(), fullRoomObjects + 1 + room_->hakoRoleMax);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoomHour, ::testing::Values(1, 2, 3));

TEST_F(RoomLife, RolesFadeInAndOutAtTheDoor) {
    StartRoom();
    const engine::Vec3 door = room_->Special(POS_TYPE::POS_SUBSTITUTION)->Owner().Position();
    for (const bool coming : {true, false}) {
        Ref<HakoRole> fading;
        const auto isHalfway = [&](const Ref<HakoRole>& role) {
            // The window runs from 0.4 to 0.6 without its ends. The flags tell the two directions
            // apart, because the alpha value passes 0.5 in both.
            const AlphaController& fade = *role->Get<AlphaController>();
            return (coming ? fade.opaqueing : fade.transparenting) && std::abs(fade.currentAlphaValue - 0.5f) < 0.1f;
        };
        WaitUntil(
            coming ? "a newcomer" : "a leaver",
            [&] {
                // The condition also stores the role it finds. While nobody matches, the first
                // half is false and the end iterator is not read.
                const auto found = std::ranges::find_if(room_->hakoRoles, isHalfway);
                return found != room_->hakoRoles.end() && (fading = *found);
            },
            60 * 900);
        EXPECT_LT(glm::distance(fading->Owner().Position(), door), 0.1f);
        const engine::Vec3 feet = fading->Owner().Position();
        engine::Object& camera = engine::Camera::Main()->Owner();
        camera.SetPosition(feet + engine::Vec3(-1, 1.5f, -3.5f));
        camera.LookAt(feet + engine::Vec3(0, 0.75f, 0));
        Screenshot(coming ? "home_room/FadeIn" : "home_room/FadeOut");
    }
}

TEST_F(RoomLife, FeetStayOnTheStairsAndPropsInHands) {
    StartRoom();
    StepSeconds(2);
    Screenshot("home_room/room");
    engine::Object& camera = engine::Camera::Main()->Owner();
    const std::pair<const char*, float> moments[] = {{"Downstairs", 2.1f}, {"Walk", 1},       {"Phone", 0.3f},
                                                     {"Drink", 0.5f},      {"Stretch", 0.5f}, {"Muse", 0.4f},
                                                     {"Doze", 0.5f},       {"Upstairs", 2.1f}};
    for (const auto& [state, share] : moments) {
        Ref<HakoRole> role;
        WaitUntil(
            state, [&] { return static_cast<bool>(role = RoleIn(state, share)); }, 60 * 900);
        const engine::Vec3 feet = role->Owner().Position();
        // The camera stands on the side of the role that faces x = 0.
        camera.SetPosition(feet + engine::Vec3(feet.x < 0 ? 1 : -1, 2, -4));
        camera.LookAt(feet + engine::Vec3(0, 0.75f, 0));
        Screenshot(fmt::format("home_room/{}", state));

        const std::string_view name = state;
        if (name.ends_with("stairs")) {
            // The stairs are a straight ramp: x = -4 gives height 0 and x = -0.8 gives 2.2. The
            // feet may be 0.02 off it.
            EXPECT_NEAR(feet.y, (feet.x + 4) * 2.2f / 3.2f, 0.02f);
        }
        if (name == "Phone" || name == "Drink") {
            const auto inHand = [&](const Ref<InteractionItem>& prop) {
                return glm::distance(prop->Owner().Position(), role->rightHand->Position()) < 0.08f;
            };
            EXPECT_TRUE(std::ranges::any_of(engine::FindComponents<InteractionItem>(), inHand)) << state;
        }
    }
}

}  // namespace
}  // namespace torvi
