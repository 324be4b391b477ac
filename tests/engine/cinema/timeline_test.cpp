/*
 * Plays timelines written as JSON and checks what they do to objects and in which order a custom
 * clip is called. The fixture writes the tracks to a content file and spawns a player for it; a
 * test then supplies the bindings or references that the file leaves open, and plays. The custom
 * clip writes a word for each call into a shared diary, and clears its own player while it is
 * being destroyed, which tests that teardown can be re-entered.
 */
#include "engine/cinema/timeline_player.h"
#include "support/driver.h"

namespace engine {
namespace {

struct Diary {
    std::string text;
};

/// A custom clip that notes its calls and, as the game's do, clears its player when it is destroyed.
class NotingClip : public PlayableAsset {
public:
    static void Describe(Schema<NotingClip>& schema) { schema.Required("role", &NotingClip::role_); }

    // The role is looked up among the player's references when the playable is created, so the
    // reference has to be set before Play. The object's name becomes the first word of each run.
    std::unique_ptr<PlayableBehaviour> CreatePlayable(TimelinePlayer& player) override {
        Note(player.Reference(role_)->Name());
        return std::make_unique<Behaviour>(player);
    }

private:
    static void Note(std::string_view word) { (Shared<Diary>().text += word) += ' '; }

    struct Behaviour : PlayableBehaviour {
        explicit Behaviour(TimelinePlayer& owner) : player(&owner) {}
        void OnGraphStart() override { Note("start"); }
        void OnBehaviourPlay() override { Note("play"); }
        void PrepareFrame() override { Note("prepare"); }
        void ProcessFrame() override { Note("process"); }
        void OnBehaviourPause() override { Note("pause"); }
        void OnGraphStop() override { Note("stop"); }
        void OnPlayableDestroy() override {
            Note("destroy");
            // Called from within the player's own teardown; a player that tore down again here
            // would write the closing words twice.
            player->SetTimeline(nullptr);
        }

        Ref<TimelinePlayer> player;
    };

    std::string role_;
};

class Timelines : public support::Driver {
protected:
    // The registered name is the key that holds the clip's data in the JSON.
    void Prepare(Registry&) override { Shared<PlayableAssets>().Add<NotingClip>(); }

    // Overwrites the same content file at each call. The child Lamp is there for tracks that name
    // it as their target.
    Ref<TimelinePlayer> PlayerOf(std::string_view tracks) {
        WriteContent("Test.timeline.json", fmt::format(R"({{"tracks": {}}})", tracks));
        return SpawnJson(R"({"TimelinePlayer": {"timeline": "Test"}, "children": [{"name": "Lamp"}]})")
            ->Get<TimelinePlayer>();
    }
};

TEST_F(Timelines, TracksDriveTheirObjectsAndAHoldingPlayerLetsGo) {
    const Ref<TimelinePlayer> player = PlayerOf(R"([
        {"name": "Move", "kind": "Animation", "offset": {"position": [5, 0, 0], "eulerAngles": [0, 90, 0]}, "clips": [
            {"clip": {"tracks": [{"position": [[0, [0, 0, 0]], [1, [0, 0, 2]]]}]}},
            {"start": 1.5, "clip": {"tracks": [{"position": [[0, [0, 7, 0]], [0.5, [0, 8, 0]]]}]}}]},
        {"name": "Light", "kind": "Activation", "target": "Lamp", "clips": [{"start": 0.5, "duration": 0.5}]}])");
    const Ref<Object> prop = Object::Create(), lamp = player->Owner().Find("Lamp");
    // The Move track names no target in the file, so its output is bound from code.
    player->Bind(player->GetTimeline()->Outputs().at(0), prop);
    player->hold = true;
    player->Play();
    // The lamp's clip starts at 0.5 s, so Play itself already switches it off, before a step has
    // run.
    EXPECT_FALSE(lamp->IsActive());

    // The time, where the prop is then, and whether the lamp is on.
    const std::tuple<double, Vec3, bool> moments[] = {
        {0.75, {6.5f, 0, 0}, true}, {1.25, {7, 0, 0}, false}, {1.75, {5, 7.5f, 0}, false}, {2, {5, 8, 0}, false}};
    // The moments must ascend, since the player is only stepped forward. The yaw of 90 degrees
    // turns the clip's z into x: at 0.75 s z is 1.5, so x = 5 + 1.5. At 1.25 s, between the clips,
    // the first one's end is held.
    for (const auto& [time, place, lit] : moments) {
        while (player->GetTime() < time) Step(1, 0.25);
        EXPECT_LT(glm::distance(prop->Position(), place), 0.001f) << time;
        EXPECT_NEAR(prop->Euler().y, 90, 0.01f) << time;
        EXPECT_EQ(lamp->IsActive(), lit) << time;
    }
    // At its end the holding player keeps its time but no longer writes to the prop, so a position
    // set by hand stays.
    prop->SetPosition(Vec3(0));
    Step(3);
    EXPECT_EQ(player->GetTime(), player->Duration());
    EXPECT_EQ(prop->Position(), Vec3(0));
}

TEST_F(Timelines, ACustomClipHearsEachStepOnceAlsoWhenItStopsItsOwnPlayer) {
    const Ref<TimelinePlayer> player = PlayerOf(R"([{"name": "Custom", "kind": "Playable", "clips": [
        {"start": 0.25, "duration": 0.25, "NotingClip": {"role": "Actor"}}]}])");
    // Keeps the timeline for the second run, because the clip takes it away from the player when
    // it is destroyed.
    const std::shared_ptr<Timeline> timeline = player->GetTimeline();
    player->SetReference("Actor", Object::Create("Kaia"));
    player->Play();
    Step(3, 0.25);
    EXPECT_EQ(std::exchange(Shared<Diary>().text, ""), "Kaia start play prepare process pause stop destroy ");
    EXPECT_FALSE(player->IsPlaying());

    // The player has no timeline by now, and stopping it must do no harm.
    player->Stop();
    player->SetTimeline(timeline);
    player->Play();
    // This step enters the clip at 0.25 s and Stop ends it there, yet the closing calls are the
    // same as at a natural end. The reference to the actor has outlived the change of timeline.
    Step(1, 0.25);
    player->Stop();
    EXPECT_EQ(Shared<Diary>().text, "Kaia start play prepare process pause stop destroy ");
}

TEST_F(Timelines, ABrokenFileIsRefused) {
    // A clip without content, one of an unknown type and one of no length. The error has to come
    // while the player is made, since Play is never called.
    for (const char* clips : {R"([{"duration": 1}])", R"([{"duration": 1, "Unknown": {}}])",
                              R"([{"duration": 0, "NotingClip": {"role": ""}}])"}) {
        EXPECT_THROW(PlayerOf(fmt::format(R"([{{"name": "T", "kind": "Playable", "clips": {}}}])", clips)), Error);
    }
}

}  // namespace
}  // namespace engine
