/*
 * Plays two kinds of banner as chains of tweens, in which the end of one step starts the next. An
 * announcement runs from show() through FadeTextIn and CloseAnnouncement to Finish; a wave runs
 * from showEnemyNumInfo through HoldWave and WithdrawWave to Finish. Both start in Begin, which
 * clears away whatever was playing, and then fill the shared sprite references that the later
 * steps use. Finish hides the object and reports the end.
 */
#include "battle_view/hud/middle_info_effect.h"

#include "battle_view/hud/widget_effects.h"
#include "engine/animation/pose_tweens.h"
#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/stretch.h"
#include "framework/audio_system.h"

namespace torvi {
namespace {

/// The names of an announcement's sprites; empty for one that it lacks.
struct Parts {
    // In show(), txtBg and flag may be missing and are tested before use; bg and txt are used
    // untested, so both must exist for each type.
    std::string_view bg, txt, txtBg, flag;
};

/// By type.
constexpr Parts kAnnouncements[] = {
    {"battleStartAnimation_bg", "battleStartAnimation_txt", "", ""},
    {"myRoundAnimation_bg", "myRoundAnimation_txt", "myRoundAnimation_txtBg", "rotationFlag_blackRect"},
    {"enemyRoundAnimation_bg", "enemyRoundAnimation_txt", "enemyRoundAnimation_txtBg", "rotationFlag_blackRect"},
    {"battleStartAnimation_bg", "battleStartAnimation_txt2", "", ""},
};

constexpr float kFlagSeconds = 0.5f;
constexpr float kTextOutSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
constexpr float kWaveHoldSeconds = 1;
// Full width but no height, so a background scaled from here opens out of a flat line and closes
// back into it.
constexpr engine::Vec3 kClosed{1, 0, 1};

}  // namespace

void MiddleInfoEffect::Describe(engine::Schema<MiddleInfoEffect>& schema) {
    schema.Optional("bg_duration", &MiddleInfoEffect::bg_duration)
        .Optional("txt_duration", &MiddleInfoEffect::txt_duration)
        .Optional("txtBg_duration", &MiddleInfoEffect::txtBg_duration)
        .Optional("enemyNumInfoDuration", &MiddleInfoEffect::enemyNumInfoDuration)
        .Optional("textCurve", &MiddleInfoEffect::textCurve_)
        .Optional("sound", &MiddleInfoEffect::sound_);
}

engine::Ref<engine::Object> MiddleInfoEffect::FindPart(std::string_view name) const {
    engine::Ref<engine::Object> found;
    // Inactive children are searched too, as a part may be switched off when it is looked up. The
    // visitor reports true once it has a match.
    Owner().Visit(engine::Search::IncludeInactive, [&](engine::Object& part) {
        if (part.Name() == name) found = &part;
        return static_cast<bool>(found);
    });
    return found;
}

engine::Ref<engine::Sprite> MiddleInfoEffect::FindSprite(std::string_view name) const {
    const engine::Ref<engine::Object> part = FindPart(name);
    return part ? part->Get<engine::Sprite>() : nullptr;
}

// Resets the object for a new banner. It must run before the caller reassigns bg and txtBg,
// because these still refer to the interrupted banner's bars, which may have to be put back.
void MiddleInfoEffect::Begin(engine::Callback<> onFinished) {
    Owner().SetActive(true);
    StopTasks();
    for (const auto& tween : Owner().GetAllInChildren<engine::Tween>()) tween->Stop();
    // A wave cut short leaves its bars somewhere on their way. Without this, the next wave would
    // record that place as their rest position. The tweens are stopped first, or they would go on
    // moving the bars.
    if (std::exchange(barsAway_, false)) {
        bg->Owner().SetLocalPosition(enemyNumInfoBgUpPos);
        txtBg->Owner().SetLocalPosition(enemyNumInfoBgDownPos);
    }
    for (const auto& sprite : Owner().GetAllInChildren<engine::Sprite>()) sprite->SetAlpha(0);
    onFinished_ = std::move(onFinished);
    engine::PlaySound(sound_, AudioSystem::SFXVolume());
}

// The callback comes last, so that it can start another banner without having it deactivated here.
// By now a wave's bars are back at rest, so Begin has nothing to restore.
void MiddleInfoEffect::Finish() {
    barsAway_ = false;
    Owner().SetActive(false);
    onFinished_.CallOnce();
}

void MiddleInfoEffect::show(int type, engine::Callback<> onFinished) {
    // Tested before Begin, so a bad type leaves the running banner untouched. Valid types are 0 to
    // 3, the indices of kAnnouncements.
    if (type < 0 || type >= std::ssize(kAnnouncements)) throw engine::Error("there is no banner of type {}", type);
    Begin(std::move(onFinished));
    for (const auto& stretch : Owner().GetAllInChildren<engine::Stretch>()) stretch->SetEnabled(false);
    const Parts& parts = kAnnouncements[type];
    bg = FindSprite(parts.bg);
    txt = FindSprite(parts.txt);
    txtBg = FindSprite(parts.txtBg);
    rotationFlag = FindSprite(parts.flag);

    bg->SetAlpha(1);
    bg->Owner().SetLocalScale(kClosed);
    engine::TweenScale::Begin(&bg->Owner(), bg_duration, engine::Vec3(1))
        ->onFinished.Add({this, &MiddleInfoEffect::FadeTextIn});
    if (rotationFlag) EaseAlpha(rotationFlag->Owner(), kFlagSeconds, 1, engine::Tween::Repeat::PingPong);
}

void MiddleInfoEffect::FadeTextIn() {
    // Begin has set every sprite's alpha to 0, so the text's backing appears here at once, in the
    // background's colour, while the text itself fades in.
    if (txtBg) txtBg->SetColor(bg->GetColor().WithAlpha(1));
    const auto fade = engine::TweenAlpha::Begin(&txt->Owner(), txt_duration, 1);
    // Closing starts when this fade ends, so txt_duration covers the reading time as well as the
    // fade.
    fade->curve = textCurve_;
    fade->onFinished.Add({this, &MiddleInfoEffect::CloseAnnouncement});
}

void MiddleInfoEffect::CloseAnnouncement() {
    if (rotationFlag) EaseAlpha(rotationFlag->Owner(), kFlagSeconds, 0);
    // Finish hangs on the text's 0.3 seconds because the background closes sooner, in 0.2. The
    // flag's fade of 0.5 seconds is still running when Finish deactivates the object.
    engine::TweenAlpha::Begin(&txt->Owner(), kTextOutSeconds, 0)->onFinished.Add({this, &MiddleInfoEffect::Finish});
    engine::TweenScale::Begin(&bg->Owner(), kCloseSeconds, kClosed);
    if (txtBg) engine::TweenAlpha::Begin(&txtBg->Owner(), kTextOutSeconds, 0);
}

void MiddleInfoEffect::showEnemyNumInfo(std::string_view enemyBatchInfo, engine::Callback<> onFinished) {
    const std::vector<std::string> numbers = engine::Split(enemyBatchInfo, '/');
    const auto wave = engine::TryParseInt(numbers.front());
    // "2/3" gives wave 2 of 3. "2" has no second number, so the call returns before Begin: a
    // running banner plays on, and onFinished is not called.
    const auto waves = numbers.size() > 1 ? engine::TryParseInt(numbers[1]) : std::nullopt;
    if (!wave || !waves) return engine::LogWarning("\"{}\" names no wave", enemyBatchInfo);
    showEnemyNumInfo(*wave, *waves, std::move(onFinished));
}

void MiddleInfoEffect::showEnemyNumInfo(int curIdx, int enemyBatchNum, engine::Callback<> onFinished) {
    Begin(std::move(onFinished));
    bg = FindSprite("enemyRoundAnimation_txtBg2");
    txt = FindSprite("enemyRoundAnimation_txt2");
    txtBg = FindSprite("enemyRoundAnimation_rect");
    rotationFlag = FindSprite("rotationFlag");
    line1 = FindSprite("enemyRoundAnimation_line1");
    line2 = FindSprite("enemyRoundAnimation_line2");
    FindPart("enemyRoundAnimation_num")->Get<engine::Label>()->SetText(fmt::format("{}/{}", curIdx, enemyBatchNum));
    for (const auto& sprite : {line1, line2, bg, txtBg, txt}) sprite->SetAlpha(1);

    // Begin has already put the bars back, so these are true rest positions. The bars slide to x =
    // 0 and keep their own y and z: one resting at (-900, 40, 0) goes to (0, 40, 0).
    const engine::Vec3 up = enemyNumInfoBgUpPos = bg->Owner().LocalPosition();
    const engine::Vec3 down = enemyNumInfoBgDownPos = txtBg->Owner().LocalPosition();
    barsAway_ = true;
    SlideBars({0, up.y, up.z}, {0, down.y, down.z}, {this, &MiddleInfoEffect::HoldWave});
    EaseAlpha(rotationFlag->Owner(), kFlagSeconds, 1, engine::Tween::Repeat::PingPong);
}

void MiddleInfoEffect::SlideBars(engine::Vec3 upper, engine::Vec3 lower, engine::Callback<> onArrived) {
    engine::TweenPosition::Begin(&bg->Owner(), enemyNumInfoDuration, upper);
    // Both bars take the same time, so one callback, on the lower bar, stands for the arrival of
    // both.
    engine::TweenPosition::Begin(&txtBg->Owner(), enemyNumInfoDuration, lower)->onFinished.Add(std::move(onArrived));
}

void MiddleInfoEffect::HoldWave() {
    if (const auto turn = rotationFlag->Get<engine::TweenRotation>()) {
        // Rewound first, so that the flag's turn plays from its start for every wave. A flag
        // without a TweenRotation just stays as it is.
        turn->SetProgress(0);
        turn->PlayForward();
    }
    After(kWaveHoldSeconds, {this, &MiddleInfoEffect::WithdrawWave});
}

void MiddleInfoEffect::WithdrawWave() {
    engine::TweenAlpha::Begin(&rotationFlag->Owner(), kFlagSeconds, 0);
    // The way back ends in Finish. With the default duration a wave takes 0.5 seconds in, 1 second
    // of hold and 0.5 seconds out.
    SlideBars(enemyNumInfoBgUpPos, enemyNumInfoBgDownPos, {this, &MiddleInfoEffect::Finish});
}

}  // namespace torvi
