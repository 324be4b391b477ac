/*
 * Scrolls one line of text across a clipped bar. OnLoad hides the notice and puts the label at
 * half the clip width, Show starts a short delay, Begin measures the text and starts the tween,
 * and Finish hands over to the next notice through UISystem.
 */
#include "framework/windows/ui_notice.h"

#include "data/language/string_id_label.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

/// The caller sets the text after `Show`, so it is measured a little later.
constexpr float kMeasureDelay = 0.05f;
constexpr float kPauseBetweenNotices = 0.5f;

}  // namespace

void UINotice::Describe(engine::Schema<UINotice>& schema) {
    schema.Required("m_pobjNoticeLabel", &UINotice::m_pobjNoticeLabel).Optional("fSpeed", &UINotice::fSpeed);
}

void UINotice::Init(const std::string& stringId, const std::vector<std::string>& values) {
    if (std::exchange(inited, true)) return;
    m_pobjNoticeLabel->setStringID(stringId);
    m_pobjNoticeLabel->Format(values);
}

void UINotice::Init(const std::string& text) {
    if (std::exchange(inited, true)) return;
    m_pobjNoticeLabel->setStringID("");
    m_pobjNoticeLabel->setText(text);
}

void UINotice::OnLoad() {
    Owner().SetActive(false);
    labelClipPanel = m_pobjNoticeLabel->GetInParents<engine::Panel>();
    m_pobjNoticeLabel->Owner().SetLocalPosition({labelClipPanel->ClipRect().width / 2, 0, 0});
}

void UINotice::Show() {
    Owner().SetActive(true);
    After(kMeasureDelay, {this, &UINotice::Begin});
}

void UINotice::Begin() {
    engine::Object& label = m_pobjNoticeLabel->Owner();
    const float length = engine::WidgetBounds(label, label).Size().x;
    engine::LogInfo("label length {}", length);
    const float clipWidth = labelClipPanel->ClipRect().width;
    // The text travels its own length plus the clip width. With a clip of 600, a length of 200 and
    // fSpeed 100, x goes from 300 to -500 in 8 s.
    const float distance = length + clipWidth;
    engine::TweenPosition::Begin(&label, distance / fSpeed, {clipWidth / 2 - distance, 0, 0})
        ->onFinished.Add({this, &UINotice::Finish});
}

void UINotice::Finish() {
    // Hidden but still at the head of the queue during the pause, so a notice created meanwhile
    // waits its turn.
    Owner().SetActive(false);
    GameClient::Instance()->NextTick({this, [this] { UISystem::Instance().DestroyNotice(this); }},
                                     kPauseBetweenNotices);
}

}  // namespace torvi
