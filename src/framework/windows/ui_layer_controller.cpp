/*
 * Turns the controller's sticks and buttons into selection moves and button events for a UI layer.
 * UpdateJoystickInput reads both sticks first and then the buttons. A stick push passes through
 * the timing of StickRepeat before it reaches a move handler. Button states live in one shared set
 * of flags, so KeyDown gives the state from the latest ProcessJoystickButton, whichever layer ran
 * it. In the editor, keyboard keys stand in for the buttons.
 */
#include <bitset>
#include <limits>

#include "engine/input/input.h"
#include "engine/platform/environment.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widget.h"
#include "framework/debug_log.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

using engine::Key;

// The order of `kKeyboardKeys` must follow the values of XboxKeyCode, because the same index is
// used for both.
constexpr int kKeyCount = static_cast<int>(XboxKeyCode::Count);
/// What stands in for each of the controller's keys in the editor.
constexpr Key kKeyboardKeys[kKeyCount] = {Key::K,      Key::L,      Key::O,      Key::P,      Key::Digit2,
                                          Key::Digit9, Key::Digit6, Key::Digit7, Key::Digit1, Key::Digit0,
                                          Key::T,      Key::G,      Key::F,      Key::H};
constexpr XboxKeyCode kAlterKeys[] = {XboxKeyCode::LB, XboxKeyCode::RB, XboxKeyCode::LT, XboxKeyCode::RT};

struct Keys {
    std::bitset<kKeyCount> XboxKeyFlags;
};

bool ReadsKeyboard() {
    return engine::Shared<engine::Environment>().inEditor;
}

bool IsAlterKeyHeld() {
    return std::ranges::any_of(kAlterKeys, UILayer::KeyDown);
}

engine::Vec2 ReadStick(std::string_view horizontal, std::string_view vertical) {
    const engine::Input& input = engine::Shared<engine::Input>();
    return {input.Axis(horizontal), input.Axis(vertical)};
}

/// Where a button is, on the plane that the stick moves in: the ground in the world, the screen elsewhere.
engine::Vec3 PlaceOf(engine::Object& button) {
    const auto area = button.Get<engine::TouchArea>();
    const engine::Vec3 center =
        area ? button.ToWorld({area->LocalRect().Center(), 0}) : engine::WorldWidgetBounds(button).Center();
    return {center.x, button.GetLayer() == engine::Layer("World") ? center.z : center.y, 0};
}

}  // namespace

bool UILayer::KeyDown(XboxKeyCode key) {
    return engine::Shared<Keys>().XboxKeyFlags.test(static_cast<std::size_t>(key));
}

void UILayer::UpdateJoystickInput() {
    // While a text field has the focus in the editor, typed letters would otherwise count as
    // buttons.
    if (ReadsKeyboard() && engine::Shared<engine::UiInput>().FocusedInput()) return;
    ProcessLAxis();
    ProcessRAxis();
    ProcessJoystickButton();
}

// The first push steps at once, the next step comes after 0.5 s and later ones after 0.15 s. A
// stick held from 0 s steps at about 0, 0.5, 0.65 and 0.8 s. Both axes back within 0.1 clears the
// flags, so the next push steps at once again.
bool UILayer::StickRepeat::Steps(engine::Vec2 push) {
    constexpr float kDeadZone = 0.1f, kFirstRepeat = 0.5f, kLaterRepeats = 0.15f;
    if (std::abs(push.x) <= kDeadZone && std::abs(push.y) <= kDeadZone) return firstBlood = secondBlood = false;

    const float now = engine::Time().Real();
    if (firstBlood && now - startAxis < (secondBlood ? kLaterRepeats : kFirstRepeat)) return false;
    secondBlood = std::exchange(firstBlood, true);
    startAxis = now;
    return true;
}

bool UILayer::AcceptsStep(StickRepeat stick, engine::Vec2 push, std::string_view name) {
    // Steps runs before the type test, so the repeat timing goes on for a window too, although no
    // move comes of it.
    if (!stick.Steps(push) || type() == Type::Window) return false;
    DebugLog::Log(fmt::format("{} {}:({:.1f}, {:.1f})", Owner().Name(), name, push.x, push.y));
    return true;
}

void UILayer::ProcessLAxis() {
    const engine::Vec2 push = ReadStick("Horizontal", "Vertical");
    if (AcceptsStep({firstBlood_l, secondBlood_l, startAxis_l}, push, "ProcessLAxis")) OnLAxisMove(push);
}

void UILayer::ProcessRAxis() {
    const engine::Vec2 push = ReadStick("Horizontal_r", "Vertical_r");
    if (AcceptsStep({firstBlood_r, secondBlood_r, startAxis_r}, push, "ProcessRAxis")) OnRAxisMove(push);
}

void UILayer::ProcessJoystickButton() {
    auto& flags = engine::Shared<Keys>().XboxKeyFlags;
    const auto previous = flags;
    const engine::Input& input = engine::Shared<engine::Input>();
    // All flags are refreshed before any event goes out, so a handler that calls KeyDown sees the
    // whole new state.
    for (int i = 0; i < kKeyCount; ++i) flags[i] = ReadsKeyboard() && input.IsHeld(kKeyboardKeys[i]);

    for (int i = 0; i < kKeyCount; ++i) {
        if (flags[i] == previous[i]) continue;
        const KeyEvent event{static_cast<XboxKeyCode>(i), flags[i]};
        const bool isAlterKey = std::ranges::count(kAlterKeys, event.key) > 0;
        if (event.pressDown) {
            // The order matters: an alter key pressed alone does not make a chord, but any key
            // pressed after it does. For LB down, A down, LB up, the A press sets
            // anyKeyDownInAlter and the release of LB is dropped.
            anyKeyDownInAlter |= anyAlterKeyDown;
            anyAlterKeyDown |= isAlterKey;
        } else if (isAlterKey && anyKeyDownInAlter) {
            continue;  // it was part of a chord, so letting it go means nothing
        }
        engine::LogInfo("按键 {} 被{}", NameOf(event.key), event.pressDown ? "按下" : "弹起");
        if (!UISystem::Instance().inLoading() && isTopLayer()) OnXboxKey(event);
    }
    // Cleared after the loop, so the release of the last alter key can still be recognised as the
    // end of a chord.
    if (!IsAlterKeyHeld()) anyAlterKeyDown = anyKeyDownInAlter = false;
}

void UILayer::OnLAxisMove(engine::Vec2 delta) {
    constexpr float kLeastAlignment = 0.5f;  // 60 degrees off the push
    if (!m_pobjSelected || IsAlterKeyHeld()) return;
    const engine::Vec3 direction = engine::Normalized({delta, 0});
    const engine::Vec3 origin = PlaceOf(*m_pobjSelected);
    const auto view = m_pobjSelected->GetInParents<engine::ScrollView>();

    // A button in the selection's own scroll view beats every one outside it; after that, the lower score wins.
    engine::Ref<engine::Object> best;
    std::pair bestRank{true, std::numeric_limits<float>::infinity()};
    for (const engine::Ref<engine::Object>& button : FindButtons()) {
        const engine::Vec3 way = PlaceOf(*button) - origin;
        const float alignment = glm::dot(direction, engine::Normalized(way));
        if (button == m_pobjSelected || alignment < kLeastAlignment) continue;
        // Straight ahead divides the distance by 10, 60 degrees off by about 3.16. So 300 units
        // ahead scores 30 and beats 100 units at 60 degrees, which scores 31.6.
        const std::pair rank{!view || !button->IsUnder(view->Owner()), glm::length(way) / std::pow(10.0f, alignment)};
        if (rank < bestRank) {
            best = button;
            bestRank = rank;
        }
    }
    if (best) setSelected(best);
}

void UILayer::OnXboxKey(const KeyEvent& event) {
    if (!event.pressDown) return;
    if (event.key == XboxKeyCode::B && type() == Type::Window) UISystem::Instance().Backward();
    if (event.key == XboxKeyCode::A && m_pobjSelected) engine::UiInput::Click(m_pobjSelected);
}

}  // namespace torvi
