/*
 * Plays the login menu's motion: the buttons slide in one after another, decorations pulse and a
 * button can flash. The entrance and the flash are tasks that wait for frames by themselves, while
 * BlingUI makes one step per call and so needs a call in each frame. The directions of its pulses
 * live in members, which lets a step go on from the last one.
 */
#include "engine/scene/scene.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/widget.h"
#include "story/windows/torvi_login_ui.h"

namespace torvi {
namespace {

constexpr float kFlashSeconds = 0.3f;

}  // namespace

engine::Task TorviLoginUI::DoActUI() {
    float timer = 0;
    for (int started = 0; started < std::ssize(m_btns);) {
        if (started == 0) {
            for (const auto& button : m_btns) button->SetLocalPosition({offset_X, button->LocalPosition().y, 0});
        }
        timer += engine::Time().Delta();
        // Starts at most one button per frame and carries the rest of the time over: with delta
        // 0.1 and a frame of 0.25, one starts now and the next in the following frame.
        if (timer >= delta) {
            timer -= delta;
            MoveBtn(started++);
        }
        co_await engine::EndOfFrame();
    }
}

void TorviLoginUI::MoveBtn(int i) {
    const engine::Ref<engine::Object>& button = m_btns.at(i);
    Run(BtnACT(button, {0, button->LocalPosition().y, 0}));
}

engine::Task TorviLoginUI::BtnACT(engine::Ref<engine::Object> go, engine::Vec3 pos) {
    constexpr float kCloseEnough = 0.5f;
    // m_durationTime is the share of the remaining way covered in a frame: at 0.5, x goes 100, 50,
    // 25 and on, and the task ends at 0.39.
    while (glm::distance(go->LocalPosition(), pos) > kCloseEnough) {
        go->SetLocalPosition(engine::Lerp(go->LocalPosition(), pos, m_durationTime));
        co_await engine::EndOfFrame();
    }
}

void TorviLoginUI::BlingUI() {
    PulseAlpha({&*m_objRTDelta, &*m_objLBDelta}, minAlpha, maxAlpha, tweenAlpha_d);
    PulseAlpha({&*m_objLogo}, 0, 1, tweenAlpha_l);
    BreatheBackground();
}

// The first of the objects decides when the pulse turns.
void TorviLoginUI::PulseAlpha(std::initializer_list<engine::Object*> objects, float low, float high,
                              bool& falling) const {
    const engine::Widget& leader = *(*objects.begin())->Get<engine::Widget>();
    if (falling ? leader.Alpha() > high : leader.Alpha() < low) return;
    // Starting from rest in every step is what makes the pulse slow.
    float velocity = 0;
    for (engine::Object* object : objects) {
        engine::Widget& widget = *object->Get<engine::Widget>();
        widget.SetAlpha(
            engine::SmoothDamp(widget.Alpha(), falling ? low : high, velocity, tweenTimer, engine::Time().Delta()));
    }
    // SmoothDamp nears its target ever more slowly, so the turn comes offset_alpha early: between
    // 0 and 1 with 0.05, at 0.95 and 0.05.
    if (falling ? leader.Alpha() <= low + offset_alpha : leader.Alpha() >= high - offset_alpha) falling = !falling;
}

void TorviLoginUI::BreatheBackground() {
    const float step = tweenBackground ? engine::Time().Delta() : -engine::Time().Delta();
    m_objBackground->SetLocalScale(m_objBackground->LocalScale() + step * tweenSpeed);
    scaleTimerCount = std::clamp(scaleTimerCount + step, 0.0f, tweenScaleTime);
    // The exact comparison works because clamp returns the bound itself.
    if (scaleTimerCount == (tweenBackground ? tweenScaleTime : 0)) tweenBackground = !tweenBackground;
}

void TorviLoginUI::BlingBtn(const engine::Ref<engine::Object>& obj) {
    const engine::Ref<engine::Object> flash = obj->Find("SelectBG");
    if (!flash) return;
    engine::TweenAlpha::Begin(flash, kFlashSeconds, 1);
    Run(BlingBtnEnumerator(flash));
}

engine::Task TorviLoginUI::BlingBtnEnumerator(engine::Ref<engine::Object> texture) {
    constexpr float kPeakAlpha = 0.9f;
    do {
        co_await engine::EndOfFrame();
    } while (texture->Get<engine::Widget>()->Alpha() <= kPeakAlpha);
    engine::TweenAlpha::Begin(texture, kFlashSeconds, 0);
}

}  // namespace torvi
