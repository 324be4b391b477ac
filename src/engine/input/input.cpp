/*
 * Turns posted events into the state that one frame sees. BeginFrame clears what lasts a single
 * frame, then feeds the queue to the Apply overloads until one of them ends the batch; what is
 * left waits for the next call. The const queries only read that state, so their answers hold
 * until BeginFrame runs again.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/error.h"

namespace engine {

float Input::Axis(std::string_view name) const {
    constexpr float kMouseUnitsPerPixel = 0.1f;
    const auto stick = [this](Stick which) { return sticks_[static_cast<int>(which)]; };
    if (name == "Horizontal") {
        // The sources add up before the clamp: a stick at 0.6 with D held makes 1.6, which becomes
        // 1.
        return std::clamp(stick(Stick::LeftX) + Direction(Key::Left, Key::Right) + Direction(Key::A, Key::D), -1.f,
                          1.f);
    }
    if (name == "Vertical") {
        return std::clamp(stick(Stick::LeftY) + Direction(Key::Down, Key::Up) + Direction(Key::S, Key::W), -1.f, 1.f);
    }
    if (name == "Horizontal_r") return stick(Stick::RightX);
    if (name == "Vertical_r") return stick(Stick::RightY);
    if (name == "Mouse X") return PrimaryPointer().delta.x * kMouseUnitsPerPixel;
    if (name == "Mouse Y") return PrimaryPointer().delta.y * kMouseUnitsPerPixel;
    throw Error("there is no input axis \"{}\"", name);
}

const Pointer* Input::FirstTouch() const {
    const auto first =
        std::ranges::find_if(pointers_, [](const Pointer& p) { return p.touch && (p.held || p.wentUp); });
    return first == pointers_.end() ? nullptr : &*first;
}

float Input::Direction(Key negative, Key positive) const {
    // Both keys held cancel out to 0.
    return static_cast<float>(IsHeld(positive) - IsHeld(negative));
}

void Input::BeginFrame() {
    wentDown_.reset();
    wentUp_.reset();
    wheel_ = 0;
    typed_.clear();
    // A lifted finger stays for the frame that reports wentUp and goes here. The primary pointer
    // stays even when it is up, because PrimaryPointer reads the front element.
    std::erase_if(pointers_, [](const Pointer& pointer) { return pointer.id != Pointer::kPrimary && !pointer.held; });
    for (Pointer& pointer : pointers_) {
        pointer.delta = Vec2(0);
        pointer.wentDown = pointer.wentUp = false;
    }

    auto next = queue_.begin();
    for (bool more = true; more && next != queue_.end(); ++next) {
        more = std::visit([this](const auto& event) { return Apply(event); }, *next);
    }
    // `next` is already past the event that ended the batch, so that one goes too and is not
    // applied twice.
    queue_.erase(queue_.begin(), next);
}

bool Input::Apply(const KeyEvent& event) {
    const int key = static_cast<int>(event.key);
    // Keys do not end the batch, so a quick tap may set both wentDown_ and wentUp_ while held_ is
    // already false.
    held_[key] = event.down;
    (event.down ? wentDown_ : wentUp_)[key] = true;
    return true;
}

bool Input::Apply(const PointerEvent& event) {
    auto pointer = std::ranges::find(pointers_, event.id, &Pointer::id);
    // A new pointer starts at the event's own position, which makes its first delta zero. It goes
    // to the end, so the primary stays in front.
    if (pointer == pointers_.end()) pointer = pointers_.insert(pointer, {.id = event.id, .position = event.position});
    pointer->delta += event.position - pointer->position;
    pointer->position = event.position;
    pointer->touch = event.touch;

    const bool down = event.kind == PointerEvent::Kind::Down;
    if (event.kind == PointerEvent::Kind::Move || pointer->held == down) return true;
    pointer->held = pointer->wentDown = down;
    pointer->wentUp = !down;
    // The jump from where the pointer was last seen to where it is pressed is no drag.
    if (down) pointer->delta = Vec2(0);
    return false;
}

bool Input::Apply(const StickEvent& event) {
    sticks_[static_cast<int>(event.stick)] = event.value;
    return true;
}

bool Input::Apply(const WheelEvent& event) {
    wheel_ += event.notches;
    return true;
}

bool Input::Apply(const TextEvent& event) {
    typed_ += event.text;
    return true;
}

}  // namespace engine
