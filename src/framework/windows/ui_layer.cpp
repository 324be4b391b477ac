/*
 * Runs the common life of a layer and keeps one clickable object selected. Create resets the
 * state, lets OnLoad fill in its requests and then opens the loading box if asked. UpdateSelected
 * keeps a selection that can still be clicked, or takes the one FindDefaultButton picks from what
 * FindButtons collects. Changes go through setSelected, which scrolls to the new selection and
 * tells both objects.
 */
#include "framework/windows/ui_layer.h"

#include <limits>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/click_message.h"
#include "engine/ui/drag_scroll.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/widget.h"
#include "framework/widgets/key_discription.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

using ObjectRef = engine::Ref<engine::Object>;

bool SendsClicks(const ObjectRef& object) {
    const auto message = object ? object->Get<engine::ClickMessage>() : nullptr;
    return message && message->IsRunning();
}

void TellSelected(const ObjectRef& object, bool selected) {
    if (object) object->Send("OnCursorSelected", {.value = selected});
}

}  // namespace

bool UILayer::isTopLayer() const {
    return UISystem::Instance().TopLayer() == this;
}

void UILayer::Create() {
    setLoaded(false);
    setHide(true);
    // The emplace throws away the requests of an earlier Create, so OnLoad starts from the
    // defaults; startLoading means something only after it returns.
    OnLoad(loadOp.emplace());
    if (loadOp->startLoading) UISystem::Instance().CreateLoadingBox();
}

void UILayer::FinishLoading() {
    UISystem::Instance().DestroyLoadingBox();
}

void UILayer::OnEscape() {
    UISystem::Instance().Backward();
}

void UILayer::setSelected(const ObjectRef& button) {
    if (button == m_pobjSelected) return;
    // Swapped before the calls below, because ProcessDraggablePanel scrolls to m_pobjSelected.
    lastSelected = std::exchange(m_pobjSelected, button);
    ProcessDraggablePanel();
    TellSelected(lastSelected, false);
    TellSelected(m_pobjSelected, true);
    OnSelectChange();
}

void UILayer::UpdateSelected() {
    if (SendsClicks(m_pobjSelected)) return;
    // Most layers have nothing to select, and should not be searched again in every frame.
    const std::uint64_t version = engine::Shared<engine::SceneGraph>().Version();
    if (version == buttonlessVersion_) return;
    // The walk for the default button also tells whether there is anything to select at all, so one walk does.
    walkMetClickMessage_.reset();
    const ObjectRef button = FindDefaultButton();
    // An override of FindDefaultButton may not call FindButtons; the flag is then unset and a
    // separate search decides. A click message that is not running still counts, so the layer is
    // searched again next frame and its button is found once usable.
    const bool buttonless = walkMetClickMessage_ ? !*walkMetClickMessage_ : !GetInChildren<engine::ClickMessage>();
    if (buttonless) buttonlessVersion_ = version;
    setSelected(button);
}

std::vector<ObjectRef> UILayer::FindButtons() {
    const auto currentView = m_pobjSelected ? m_pobjSelected->GetInParents<engine::ScrollView>() : nullptr;
    const std::vector<engine::Ref<engine::ClickMessage>> messages = Owner().GetAllInChildren<engine::ClickMessage>();
    walkMetClickMessage_ = !messages.empty();
    std::vector<ObjectRef> buttons;
    // The rows of a list share their parent, and so the scroll view above it.
    ObjectRef lastParent;
    engine::Ref<engine::ScrollView> parentView;
    for (const auto& message : messages) {
        const auto button = message->Get<engine::Button>();
        if (!message->IsRunning() || (button && !(button->IsEnabled() && button->IsInteractable()))) continue;
        engine::Object& owner = message->Owner();
        auto view = owner.Get<engine::ScrollView>();
        if (!view) {
            ObjectRef parent = owner.Parent();
            if (!parent || parent != lastParent) {
                parentView = parent ? parent->GetInParents<engine::ScrollView>() : nullptr;
                lastParent = std::move(parent);
            }
            view = parentView;
        }
        // Buttons in the selection's own scroll view count even when out of sight, since selecting
        // one can scroll to it; in other views they must be visible.
        if (!view || view == currentView || IsVisible(*view->GetPanel(), owner)) {
            buttons.emplace_back(&message->Owner());
        }
    }
    return buttons;
}

ObjectRef UILayer::FindDefaultButton() {
    ObjectRef best;
    // The worst possible centre, so the first button replaces it. Of centres (3, 5), (1, 5) and
    // (0, 2) the second wins: equal height, further left. Without buttons the result is null.
    engine::Vec2 bestCenter{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const ObjectRef& button : FindButtons()) {
        const engine::Vec2 center(engine::WorldWidgetBounds(*button).Center());
        if (center.y > bestCenter.y || (center.y == bestCenter.y && center.x < bestCenter.x)) {
            best = button;
            bestCenter = center;
        }
    }
    return best;
}

bool UILayer::IsVisible(const engine::Panel& panel, engine::Object& target) {
    const engine::Bounds bounds = engine::WidgetBounds(target, panel.Owner());
    // The shift that would bring the target inside. A target 100 wide that sticks out by 40
    // passes, as 40 < 50; by 50 it fails, and so does one without width or height.
    const engine::Vec3 outside = glm::abs(panel.ConstrainOffset(bounds));
    return outside.x < bounds.Size().x / 2 && outside.y < bounds.Size().y / 2;
}

void UILayer::ProcessDraggablePanel() {
    constexpr float kSpringStrength = 13;
    const auto view = m_pobjSelected ? m_pobjSelected->GetInParents<engine::ScrollView>() : nullptr;
    if (!view || view->movement == engine::Axes::Both) return;

    const auto handle = m_pobjSelected->GetInParents<engine::DragScroll>();
    // Under a drag handle, the handle's object is scrolled into view in place of the button alone.
    engine::Object& target = handle ? handle->Owner() : *m_pobjSelected;
    engine::Bounds bounds = engine::WidgetBounds(target, view->Owner());
    if (const auto area = target.Get<engine::TouchArea>()) {
        for (const engine::Vec2& corner : {area->LocalRect().Min(), area->LocalRect().Max()}) {
            bounds.Include(view->Owner().ToLocal(target.ToWorld({corner, 0})));
        }
    }
    const engine::Vec3 axis = view->movement == engine::Axes::Horizontal ? engine::kRight : engine::kUp;
    // The axis masks the shift: (30, -12) in a vertical view becomes (0, -12).
    const engine::Vec3 shift = view->GetPanel()->ConstrainOffset(bounds) * axis;
    if (shift != engine::Vec3(0)) view->SpringTo(view->Owner().LocalPosition() + shift, kSpringStrength);
}

void UILayer::CreateCursor() {
    cursor = engine::Spawn("GUI_Console/Cursor/Cursor")->Get<engine::Component>();
}

void UILayer::CreateKeyDiscription() {
    const ObjectRef bar = engine::Spawn("GUI_Console/CommonWindows/KeyDiscription", &Owner());
    bar->ResetLocalPose();
    keyDiscription = bar->Get<KeyDiscription>();
    keyDiscription->Init(*this);
}

}  // namespace torvi
