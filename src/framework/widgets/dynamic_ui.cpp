/*
 * Drives the curve animations of a UI object, the separate easing of its sprite's fill, and groups
 * of such objects. Begin snaps each channel that has a curve to its starting value and sets
 * playStatus, at once or after a delay; StepCurves then moves the channels on each physics step
 * until all have ended, and the callback runs. The fill has its own curve, clock and callback, so
 * it can run alongside. DynamicUIPlayer starts the parts under an object and polls their
 * PlayStatus each frame.
 */
#include "framework/widgets/dynamic_ui.h"

#include "engine/scene/scene.h"
#include "engine/ui/anchor.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/game_client.h"

namespace torvi {

void DynamicUI::Describe(engine::Schema<DynamicUI>& schema) {
    schema.Optional("tweenMoveXCurve", &DynamicUI::tweenMoveXCurve)
        .Optional("tweenMoveYCurve", &DynamicUI::tweenMoveYCurve)
        .Optional("tweenScaleYCurve", &DynamicUI::tweenScaleYCurve)
        .Optional("tweenScaleCurve", &DynamicUI::tweenScaleCurve)
        .Optional("tweenAlphaCurve", &DynamicUI::tweenAlphaCurve)
        .Optional("playStartTime", &DynamicUI::playStartTime)
        .Optional("reverseStartTime", &DynamicUI::reverseStartTime);
}

void DynamicUI::setGameObjAlpha(engine::Object& object, float alpha, engine::Search search) {
    object.Visit(search, [alpha](engine::Object& part) {
        const engine::Ref<engine::Widget> widget = part.Get<engine::Widget>();
        if (widget.As<engine::Label>() || widget.As<engine::Graphic>()) widget->SetAlpha(alpha);
        return false;
    });
}

// The array must keep the order of Channel, which indexes it. Without an anchor both move channels
// come back null, which is what lets Apply and HasEnded use anchor_ without a check.
const engine::Curve* DynamicUI::CurveOf(Channel channel) const {
    const engine::Curve* const curves[] = {anchor_ ? &tweenMoveXCurve : nullptr, anchor_ ? &tweenMoveYCurve : nullptr,
                                           &tweenScaleYCurve, &tweenScaleCurve, &tweenAlphaCurve};
    const engine::Curve* curve = curves[static_cast<int>(channel)];
    return curve && !curve->IsEmpty() ? curve : nullptr;
}

void DynamicUI::Apply(Channel channel, float value) {
    const engine::Vec3 scale = Owner().LocalScale();
    switch (channel) {
        case Channel::MoveX: anchor_->offset.x = value; break;
        case Channel::MoveY: anchor_->offset.y = value; break;
        case Channel::ScaleY: Owner().SetLocalScale({scale.x, value, scale.z}); break;
        case Channel::Scale: setGameObjScale(Owner(), value); break;
        case Channel::Alpha: setAlpha(value); break;
    }
}

// The first three channels end when they stand at their last value, the other two when their time is up.
bool DynamicUI::HasEnded(Channel channel, const engine::Curve& curve) const {
    const float target = playStatus == kForward ? curve.LastValue() : curve.FirstValue();
    switch (channel) {
        case Channel::MoveX: return anchor_->offset.x == target;
        case Channel::MoveY: return anchor_->offset.y == target;
        case Channel::ScaleY: return Owner().LocalScale().y == target;
        case Channel::Scale:
        case Channel::Alpha: break;
    }
    return dynamicTime.Seconds() > curve.Duration();
}

void DynamicUI::Begin(int direction, float delay, engine::Callback<> callback) {
    if (playStatus != kIdle) return;
    allDynamicUIPlayFinished = std::move(callback);
    anchor_ = Get<engine::Anchor>();
    for (const Channel channel : kChannels) {
        const engine::Curve* curve = CurveOf(channel);
        if (curve) Apply(channel, direction == kForward ? curve->FirstValue() : curve->LastValue());
    }

    const auto start = [this, direction] {
        playStatus = direction;
        dynamicTime = {};
    };
    // With no delay the status changes before Begin returns, so a DynamicUIPlayer finds the part
    // playing when it next polls.
    if (delay == 0) return start();
    GameClient::Instance()->NextTick({this, start}, delay);
}

void DynamicUI::OnPhysicsStep() {
    if (playStatus != kIdle) StepCurves();
    if (isDynamicFillAmount) StepFill();
}

void DynamicUI::StepCurves() {
    bool ended = true;
    for (const Channel channel : kChannels) {
        const engine::Curve* curve = CurveOf(channel);
        if (!curve) continue;
        const bool byTime = channel == Channel::Scale || channel == Channel::Alpha;
        const bool channelEnded = HasEnded(channel, *curve);
        ended &= channelEnded;
        // The steps seldom fall exactly on the curve's end, so the step that passes it writes the last value.
        const bool justEnded = byTime && dynamicTime - engine::FixedTime::OfSteps(1) <= curve->Duration();
        // With steps of 0.02 s and an alpha curve of 0.05 s, the step at 0.06 s has ended, but the
        // one before it had not, so it still writes; from 0.08 s on the channel is left alone
        // while longer ones finish.
        if (channelEnded && !justEnded) continue;
        const float time = dynamicTime.Seconds();
        Apply(channel, curve->Evaluate(playStatus == kForward ? time : curve->Duration() - time));
    }
    if (!ended) {
        ++dynamicTime;
        return;
    }
    // The status goes idle before the callback, because Begin ignores a play while one runs; this
    // way the callback can start the next.
    playStatus = kIdle;
    dynamicTime = {};
    allDynamicUIPlayFinished.CallOnce();
}

void DynamicUI::playDynamicOfFillAmount(float target, float duration, engine::Callback<> callback) {
    if ((sprite_ = Get<engine::Sprite>())) BeginFill(sprite_->FillAmount(), target, duration, std::move(callback));
}

void DynamicUI::playDynamicOfFillAmountCircle(float target, float duration, engine::Callback<> callback) {
    if (!(sprite_ = Get<engine::Sprite>())) return;
    // Called before the fill is read, so that a change the old callback makes to it counts below.
    fillAmountDynamicUIPlayFinished.CallOnce();
    const float fill = sprite_->FillAmount();
    // At 0.75 and asked for 0.25, the fill goes on to 1 and stops; a second call with 0.25, for
    // instance from the callback, finds it full and eases from 0 to 0.25.
    if (fill <= target) {
        BeginFill(fill, target, duration, std::move(callback));
    } else if (fill < 1) {
        const float toFull = duration > 0 ? ((1 - fill) + target) / duration * (1 - fill) : 0;
        BeginFill(fill, 1, toFull, std::move(callback));
    } else {
        sprite_->SetFillAmount(0);
        BeginFill(0, target, duration, std::move(callback));
    }
}

void DynamicUI::BeginFill(float from, float to, float duration, engine::Callback<> callback) {
    tweenFillAmountCurve = engine::Curve::EaseInOut(0, from, duration, to);
    fillAmountDynamicUIPlayFinished = std::move(callback);
    const auto start = [this] {
        dynamicFillAmountTime = {};
        isDynamicFillAmount = true;
    };
    if (playStartTime <= 0) return start();
    GameClient::Instance()->NextTick({this, start}, playStartTime);
}

void DynamicUI::StepFill() {
    // Written before the end is tested, so the step that passes the duration still leaves the fill
    // at its end value.
    sprite_->SetFillAmount(tweenFillAmountCurve.Evaluate(dynamicFillAmountTime.Seconds()));
    if (dynamicFillAmountTime.Seconds() > tweenFillAmountCurve.Duration()) {
        // Cleared before the callback, which may begin another fill and set the flag again.
        isDynamicFillAmount = false;
        dynamicFillAmountTime = {};
        fillAmountDynamicUIPlayFinished.CallOnce();
    }
    ++dynamicFillAmountTime;
}

// Disabled parts are collected but not started. If no part is playing afterwards, the next OnFrame
// calls onFinished.
void DynamicUIPlayer::playDynamic(engine::Object& object, bool reverse) {
    dynamicArray = object.GetAllInChildren<DynamicUI>();
    isPlaying = true;
    for (const engine::Ref<DynamicUI>& part : dynamicArray) {
        if (part->IsEnabled()) reverse ? part->reverse() : part->play();
    }
}

// isPlaying stays set, so once the parts are idle the next OnFrame still calls onFinished.
void DynamicUIPlayer::resetDynamicUI() {
    for (const engine::Ref<DynamicUI>& part : dynamicArray) {
        if (part) part->resetStatus();
    }
}

void DynamicUIPlayer::OnFrame() {
    if (!isPlaying) return;
    isPlaying = std::ranges::any_of(dynamicArray, [](const engine::Ref<DynamicUI>& part) {
        return part && part->PlayStatus() != DynamicUI::kIdle;
    });
    if (!isPlaying) onFinished.CallOnce();
}

}  // namespace torvi
