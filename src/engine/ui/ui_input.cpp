/*
 * Turns each frame's pointers into listener calls. Polls run first, then each pointer goes through
 * hover, press, move and release, and the wheel comes last. A press that hits an object opens a
 * `Gesture`, and later moves go to its target even when the pointer has left it. Hooks may destroy
 * objects, so references are tested again before use.
 */
#include "engine/ui/ui_input.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/drag_scroll.h"
#include "engine/ui/paint/hit_test.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_camera.h"

namespace engine {
namespace {

/// How far a pointer must move to be dragging, as a share of the view's height.
constexpr float kDragThreshold = 0.015f;
constexpr double kDoubleClickSeconds = 0.35;

/// Calls one hook of each running listener on `object`, as a boundary. Any of them may destroy the object.
template <class... Parameters, class... Arguments>
void Notify(const Ref<Object>& object, void (PointerListener::*hook)(Parameters...), const Arguments&... arguments) {
    if (!object) return;
    for (const Ref<Component>& component : object->GetAll<Component>()) {
        const Ref<PointerListener> listener = component.As<PointerListener>();
        // Checked right before each call, since the hook of an earlier listener may have stopped
        // this one.
        if (listener && component->IsRunning()) component->Guarded([&] { (listener.Get()->*hook)(arguments...); });
    }
}

bool KeepsDrags(const Object& object) {
    return std::ranges::any_of(object.GetAll<Component>(), [](const Ref<Component>& component) {
        const Ref<PointerListener> listener = component.As<PointerListener>();
        return listener && component->IsRunning() && listener->KeepsDrags();
    });
}

// A running handle with a view of its own goes before the nearest view above. A chosen view that
// is not running counts as none, and no other is sought.
Ref<ScrollView> ScrollViewFor(const Object& object) {
    const Ref<DragScroll> handle = object.Get<DragScroll>();
    const bool isBound = handle && handle->IsRunning() && handle->scrollView;
    const Ref<ScrollView> view = isBound ? handle->scrollView : object.GetInParents<ScrollView>();
    return view && view->IsRunning() ? view : nullptr;
}

}  // namespace

Ref<Object> UiInput::HitAt(Vec2 screenPoint) const {
    return HitTest(screenPoint).object;
}

bool UiInput::IsPointerOverUi() const {
    return static_cast<bool>(HitAt(Shared<Input>().PrimaryPointer().position));
}

void UiInput::Click(const Ref<Object>& object) {
    Notify(object, &PointerListener::OnPointerClick);
}

void UiInput::OnInput() {
    std::erase_if(polls_, [](const Callback<>& poll) { return !poll; });
    // A poll may add another and so move the vector's storage. Hence the index, and the copy that
    // keeps the running callback intact. A poll added here still runs in this frame.
    for (std::size_t i = 0; i < polls_.size(); ++i) Guard("a pointer poll", Callback<>(polls_[i]));

    const Input& input = Shared<Input>();
    for (const Pointer& pointer : input.Pointers()) {
        if (pointer.id == Pointer::kPrimary && (pointer.wentDown || pointer.delta != Vec2(0))) Hover(pointer);
        // Comes before the search, so a pointer that went down and is no longer held gets its
        // press and release in this one turn.
        if (pointer.wentDown) Press(pointer);

        const auto gesture =
            std::ranges::find(gestures_, pointer.id, [](const Gesture& g) { return g.touch.pointerId; });
        if (gesture == gestures_.end()) continue;
        Move(*gesture, pointer.position);
        if (pointer.held) continue;
        // Copied because erasing ends the iterator. The gesture is off the list before its last
        // events go out.
        const Gesture ended = *gesture;
        gestures_.erase(gesture);
        Release(ended);
    }
    if (input.Wheel() != 0) TurnWheel(input.PrimaryPointer().position, input.Wheel());
}

void UiInput::Hover(const Pointer& pointer) {
    const Hit hit = HitTest(pointer.position);
    // While a gesture is open, the last ray belongs to it and hovering leaves it alone.
    if (hit.camera && gestures_.empty()) lastRay_ = hit.camera->ScreenRay(pointer.position);
    if (hit.object == hovered_) return;
    // `hovered_` changes before the old object hears of it, so a listener that asks `IsHovered`
    // gets the new answer.
    Notify(std::exchange(hovered_, hit.object), &PointerListener::OnPointerHover, false);
    Notify(hit.object, &PointerListener::OnPointerHover, true);
}

void UiInput::Press(const Pointer& pointer) {
    const Hit hit = HitTest(pointer.position);
    // A press on empty space takes the focus away too.
    if (focused_ && hit.object != &focused_->Owner()) focused_ = nullptr;
    if (!hit.object) return;

    lastRay_ = hit.camera->ScreenRay(pointer.position);
    const Touch touch{pointer.id, pointer.position, Vec2(0), pointer.position, lastRay_};
    gestures_.push_back({touch, hit.object, hit.camera, nullptr});
    Notify(hit.object, &PointerListener::OnPointerPress, true, touch);
}

void UiInput::Move(Gesture& gesture, Vec2 position) {
    Touch& touch = gesture.touch;
    if (!gesture.camera || position == touch.position) return;
    const Touch before = touch;
    touch.delta = position - std::exchange(touch.position, position);
    touch.ray = lastRay_ = gesture.camera->ScreenRay(position);

    if (!gesture.dragging) {
        // On a view 1000 high the threshold is 15: a move of 10 from the press is still a click,
        // one of 20 is a drag.
        if (glm::distance(position, touch.pressPosition) < kDragThreshold * gesture.camera->PixelRect().height) return;
        gesture.dragging = true;
        // The first delta covers the whole way from the press, so the threshold swallows nothing.
        // Pressed at x = 100 and moved to 110, then 120, the pointer starts its drag with 20 and
        // not 10.
        touch.delta = position - touch.pressPosition;
        const Ref<ScrollView> view =
            gesture.target && !KeepsDrags(*gesture.target) ? ScrollViewFor(*gesture.target) : nullptr;
        // A view that is already being dragged is not taken over by a second pointer. Otherwise it
        // begins with the touch as it was before this move, and `Drag` below brings the new one.
        if (view && !view->IsDragging()) {
            gesture.scrollView = view;
            view->BeginDrag(before);
        }
        Notify(gesture.target, &PointerListener::OnPointerDragStart, touch);
    }
    // The list goes on following the finger even when the row under it has been recycled or destroyed.
    if (gesture.scrollView) gesture.scrollView->Drag(touch);
    Notify(gesture.target, &PointerListener::OnPointerDrag, touch);
}

void UiInput::Release(const Gesture& gesture) {
    if (gesture.scrollView) gesture.scrollView->EndDrag();
    if (gesture.dragging) Notify(gesture.target, &PointerListener::OnPointerDragEnd, gesture.touch);
    // A box that has opened over the target since the press takes the click away.
    const bool clicks = !gesture.dragging && gesture.target && !IsCovered(*gesture.target, gesture.touch.position);
    Notify(gesture.target, &PointerListener::OnPointerPress, false, gesture.touch);
    if (!clicks) return;

    const double now = Time().ExactReal();
    const bool isSecond = lastClicked_ == gesture.target && now - lastClickTime_ < kDoubleClickSeconds;
    // Forgotten after a double click, so that a third quick click starts anew. Clicks at 0, 0.2
    // and 0.4 seconds give one double click, at 0.2.
    lastClicked_ = isSecond ? nullptr : gesture.target;
    lastClickTime_ = now;
    Click(gesture.target);
    if (isSecond) Notify(gesture.target, &PointerListener::OnPointerDoubleClick);
}

void UiInput::TurnWheel(Vec2 position, float notches) const {
    const Ref<Object> object = HitAt(position);
    if (const Ref<ScrollView> view = object ? ScrollViewFor(*object) : nullptr) view->TurnWheel(notches);
}

Ref<Camera> UiCameraOf(const Object& object) {
    if (const Ref<UiCamera> above = object.GetInParents<UiCamera>()) return above->GetCamera();
    Layer layer;
    // An object on the default layer goes by the nearest one above it that has another layer.
    for (const Object* step = &object; step && layer == Layer(); step = step->Parent().Get()) layer = step->GetLayer();

    // Of the cameras that see it, the frontmost that takes touches, or else the frontmost.
    Ref<Camera> found;
    for (Camera* camera : Camera::InDrawOrder()) {
        if (!camera->cullingMask.Contains(layer)) continue;
        // A later camera replaces the one found unless that one takes touches and the later one
        // does not.
        if (!found || camera->Get<UiCamera>() || !found->Get<UiCamera>()) found = camera;
    }
    return found;
}

std::optional<Vec2> PointOnPlane(const Object& object, const Ray& ray) {
    const Mat4& toWorld = object.WorldMatrix();
    // The normal need not have length 1, as its length cancels out in the division below. For a
    // plane at z = 0 and a ray from z = -5 along +z, the distance is 5.
    const Vec3 normal = glm::cross(Vec3(toWorld[0]), Vec3(toWorld[1]));
    const float approach = glm::dot(ray.direction, normal);
    // The ray runs parallel to the plane. A negative distance, below, means that the plane lies
    // behind the ray's origin.
    if (approach == 0) return std::nullopt;
    const float distance = glm::dot(object.Position() - ray.origin, normal) / approach;
    if (distance < 0) return std::nullopt;
    return object.ToLocal(ray.At(distance));
}

}  // namespace engine
