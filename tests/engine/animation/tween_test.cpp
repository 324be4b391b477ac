/*
 * Checks tweens and the position shake by stepping game time and reading the object's local
 * transform. Beginning a tween on an object that already has one of that type takes over from it,
 * and several tests rest on this. Times are chosen so that the expected value can be worked out
 * from duration, delay and direction.
 */
#include "engine/animation/pose_tweens.h"
#include "engine/animation/position_shake.h"
#include "support/driver.h"

namespace engine {
namespace {

using Tweens = support::Driver;

TEST_F(Tweens, ANewTweenStartsFromThePresentValueEndsExactlyAndDropsTheOldCallback) {
    const Ref<Object> object = Object::Create();
    std::string finished;
    TweenPosition::Begin(object, 1, {10, 0, 0})->onFinished.Add([&] { finished += "old"; });
    StepSeconds(0.5);
    const Vec3 halfway = object->LocalPosition();
    EXPECT_NEAR(halfway.x, 5, 0.2f);

    // Begun midway, so it starts from about x = 5. The old handler must not run, and the object
    // must still hold a single tween. The end is compared exactly, without tolerance.
    const Ref<TweenPosition> tween = TweenPosition::Begin(object, 0.3f, {0.1f, 0.7f, 0});
    tween->onFinished.Add([&] { finished += "new"; });
    EXPECT_EQ(tween->from, halfway);
    StepSeconds(1);
    EXPECT_EQ(object->LocalPosition(), Vec3(0.1f, 0.7f, 0));
    EXPECT_EQ(finished, "new");
    EXPECT_EQ(object->GetAll<Tween>().size(), 1u);
}

TEST_F(Tweens, APositionTweenRewritesEveryAxisInEachFrame) {
    const Ref<Object> object = Object::Create();
    TweenPosition::Begin(object, 1, {10, 0, 0});
    StepSeconds(0.25);
    // The tween goes from y = 0 to y = 0, and still writes y, so the shift of 20 is gone after one
    // step.
    object->Translate({0, 20, 0});
    Step();
    EXPECT_EQ(object->LocalPosition().y, 0);
    EXPECT_GT(object->LocalPosition().x, 2.5f);
}

TEST_F(Tweens, AFinishHandlerCanStartTheNextLeg) {
    const Ref<Object> object = Object::Create();
    // The handler begins a tween of the same type while the finished one is still calling it.
    // Beginning drops the old handlers, so the second leg doesn't start a third. A duration of 0
    // must finish as well.
    TweenScale::Begin(object, 0, Vec3(2))->onFinished.Add([object] { TweenScale::Begin(object, 0.1f, Vec3(3)); });
    StepSeconds(0.5);
    EXPECT_EQ(object->LocalScale(), Vec3(3));
}

TEST_F(Tweens, AFinishedTweenRunsAgainOnlyBackwardsOrWithNewEnds) {
    const Ref<Object> object = SpawnJson(
        R"({"TweenPosition": {"to": [8, 0], "duration": 0.5, "delay": 0.25, "progress": 1, "enabled": false}})");
    const Ref<TweenPosition> tween = object->Get<TweenPosition>();
    // The comma runs the steps first and then reads x.
    const auto xAfter = [&](double seconds) { return StepSeconds(seconds), object->LocalPosition().x; };

    tween->PlayReverse();
    // The delay of 0.25 s still holds at 0.2 s. At 0.5 s, 0.25 s of the 0.5 s duration has run,
    // which is half way back: 4.
    EXPECT_EQ(xAfter(0.2), 8);
    EXPECT_NEAR(xAfter(0.3), 4, 0.6f);
    tween->PlayForward();
    EXPECT_EQ(xAfter(1), 8);
    tween->PlayForward();
    EXPECT_EQ(xAfter(0.5), 8);

    // New ends make the finished tween run again: after the delay it is half way from 8 to 16, at
    // 12.
    tween->from = {8, 0, 0};
    tween->to = {16, 0, 0};
    tween->PlayForward();
    EXPECT_NEAR(xAfter(0.5), 12, 0.6f);
}

TEST_F(Tweens, PingPongTurnsAndOnlyRealTimeTweensIgnoreTheTimeScale) {
    const Ref<Object> real = SpawnJson(R"({"TweenPosition": {"to": [1, 0], "repeat": "PingPong"}})");
    const Ref<Object> game = SpawnJson(R"({"TweenPosition": {"to": [1, 0], "realTime": false}})");
    Time().SetScale(0);
    // One second forth and 0.75 s back leave x at 0.25.
    StepSeconds(1.75);
    EXPECT_NEAR(real->LocalPosition().x, 0.25f, 0.03f);
    EXPECT_EQ(game->LocalPosition().x, 0);
}

TEST_F(Tweens, AShakeIsSeenButNeverThrowsAMovementOff) {
    const Ref<Object> object = Object::Create();
    const Ref<Component> host = object->Add<Component>();
    PositionShake::Begin(object, 0.5f, 1);
    // The position is read in the middle of the shake. Ending exactly at kUp shows that the
    // shake's offset is not part of what is read.
    host->After(0.1f, [object] { TweenPosition::Begin(object, 0.1f, object->LocalPosition() + kUp); });
    Step(2);
    EXPECT_NE(object->LocalPosition().x, 0);
    StepSeconds(1);
    EXPECT_EQ(object->LocalPosition(), kUp);
}

}  // namespace
}  // namespace engine
