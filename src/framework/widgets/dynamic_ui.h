#pragma once

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class Anchor;
class Sprite;
}  // namespace engine

namespace torvi {

/// Animates its object from curves: the offset of its anchor, its scale, and the alpha of the widgets under it; and,
/// apart from those, the fill of its sprite. It runs on physics steps, so a time scale of 0 holds it.
class DynamicUI : public engine::Component {
public:
    static constexpr int kIdle = 0, kForward = 1, kBackward = -1;

    static void Describe(engine::Schema<DynamicUI>& schema);

    /// Both snap to the start and play after their delay. They are ignored, callback and all, while a play runs; during
    /// the delay it still counts as idle.
    void play(engine::Callback<> callback = {}) { Begin(kForward, playStartTime, std::move(callback)); }
    void reverse(engine::Callback<> callback = {}) { Begin(kBackward, reverseStartTime, std::move(callback)); }
    /// Stops the play where it is, without its callback.
    void resetStatus() { playStatus = kIdle; }
    int PlayStatus() const { return playStatus; }

    void setAlpha(float alpha) { setGameObjAlpha(Owner(), alpha); }
    /// Of every label, picture and sprite at or under the object.
    static void setGameObjAlpha(engine::Object& object, float alpha,
                                engine::Search search = engine::Search::ActiveOnly);
    static void setGameObjScale(engine::Object& object, float scale) { object.SetLocalScale(engine::Vec3(scale)); }

    /// Eases the fill to the target. The callback of a fill that is still running is dropped.
    void playDynamicOfFillAmount(float target, float duration, engine::Callback<> callback = {});
    /// For a bar that only grows: asked for less than it shows, it runs up to full and stops, and from full it starts
    /// again at empty. The callback of a fill that is still running is called first.
    void playDynamicOfFillAmountCircle(float target, float duration, engine::Callback<> callback = {});

    engine::Curve tweenMoveXCurve;
    engine::Curve tweenMoveYCurve;
    engine::Curve tweenScaleYCurve;
    engine::Curve tweenScaleCurve;
    engine::Curve tweenAlphaCurve;
    engine::Curve tweenFillAmountCurve;
    float playStartTime = 0;
    float reverseStartTime = 0;
    bool isDynamicFillAmount = false;

private:
    enum class Channel { MoveX, MoveY, ScaleY, Scale, Alpha };
    static constexpr Channel kChannels[] = {Channel::MoveX, Channel::MoveY, Channel::ScaleY, Channel::Scale,
                                            Channel::Alpha};

    void OnPhysicsStep() override;
    void Begin(int direction, float delay, engine::Callback<> callback);
    void BeginFill(float from, float to, float duration, engine::Callback<> callback);
    void StepCurves();
    void StepFill();
    /// Null when the channel takes no part.
    const engine::Curve* CurveOf(Channel channel) const;
    bool HasEnded(Channel channel, const engine::Curve& curve) const;
    void Apply(Channel channel, float value);

    engine::Ref<engine::Anchor> anchor_;
    engine::Ref<engine::Sprite> sprite_;
    int playStatus = kIdle;
    engine::FixedTime dynamicTime;
    engine::FixedTime dynamicFillAmountTime;
    engine::Callback<> allDynamicUIPlayFinished;
    engine::Callback<> fillAmountDynamicUIPlayFinished;
};

/// Plays every `DynamicUI` under an object together, and calls back when all are idle.
class DynamicUIPlayer : public engine::Component {
public:
    using AllDynamicUIFinished = engine::Callback<>;

    void playDynamic(engine::Object& object, bool reverse);
    void resetDynamicUI();

    /// Set it before starting. It is called once.
    AllDynamicUIFinished onFinished;
    std::vector<engine::Ref<DynamicUI>> dynamicArray;
    bool isPlaying = false;

private:
    void OnFrame() override;
};

}  // namespace torvi
