#pragma once

#include <array>
#include <bitset>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/maths.h"

namespace engine {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Tab, Return, Escape, Backspace, BackQuote, Left, Right, Up, Down,
    PadA, PadB, PadX, PadY, PadLeftShoulder, PadRightShoulder, PadBack, PadStart, PadLeft, PadRight, PadUp, PadDown,
    Count
};
// clang-format on

/// A finger, or the mouse acting as one. Positions are in screen pixels from the lower left corner.
struct Pointer {
    /// The mouse, and the first finger down.
    static constexpr int kPrimary = 0;

    int id = kPrimary;
    Vec2 position{0};
    Vec2 delta{0};  ///< since the last frame
    bool held = false;
    bool wentDown = false;  ///< in this frame
    bool wentUp = false;    ///< in this frame
    /// A finger rather than the mouse.
    bool touch = false;
};

/// The state of keys, pointers and sticks in this frame. The window, or a test, posts events to it.
class Input {
public:
    enum class Stick { LeftX, LeftY, RightX, RightY };

    struct KeyEvent {
        Key key;
        bool down;
    };
    struct PointerEvent {
        enum class Kind { Move, Down, Up } kind;
        Vec2 position;
        int id = Pointer::kPrimary;
        bool touch = false;
    };
    struct StickEvent {
        Stick stick;
        float value;  ///< from -1 to 1, positive to the right and up
    };
    struct WheelEvent {
        float notches;
    };
    struct TextEvent {
        std::string text;
    };
    using Event = std::variant<KeyEvent, PointerEvent, StickEvent, WheelEvent, TextEvent>;

    bool IsHeld(Key key) const { return held_[static_cast<int>(key)]; }
    bool WentDown(Key key) const { return wentDown_[static_cast<int>(key)]; }
    bool WentUp(Key key) const { return wentUp_[static_cast<int>(key)]; }

    /// "Horizontal" and "Vertical" (the left stick, the arrows, WASD), "Horizontal_r" and "Vertical_r" (the right
    /// stick), each from -1 to 1; "Mouse X" and "Mouse Y" (a tenth of the pointer's movement in pixels).
    float Axis(std::string_view name) const;

    const Pointer& PrimaryPointer() const { return pointers_.front(); }
    /// The primary pointer, then every other finger that is down or was just lifted.
    std::span<const Pointer> Pointers() const { return pointers_; }
    /// The first finger that is down or was just lifted; null when no finger touches the screen.
    const Pointer* FirstTouch() const;
    /// The wheel's turn in this frame, positive away from the user.
    float Wheel() const { return wheel_; }
    /// What was typed in this frame.
    const std::string& TypedText() const { return typed_; }

    // Built in place: moving a whole variant makes GCC 12 warn of the text event's string as maybe uninitialised.
    template <class T>
    requires std::constructible_from<Event, T>
    void Post(T&& event) { queue_.emplace_back(std::forward<T>(event)); }
    /// Applies the posted events. A press or release ends the batch, so that however short a tap is, one frame sees
    /// it go down at its own place and a later one sees it go up.
    void BeginFrame();

private:
    using Keys = std::bitset<static_cast<int>(Key::Count)>;

    /// Each returns whether the frame takes further events.
    bool Apply(const KeyEvent& event);
    bool Apply(const PointerEvent& event);
    bool Apply(const StickEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const TextEvent& event);
    float Direction(Key negative, Key positive) const;

    std::vector<Event> queue_;
    Keys held_, wentDown_, wentUp_;
    std::vector<Pointer> pointers_{1};
    std::array<float, 4> sticks_{};
    float wheel_ = 0;
    std::string typed_;
};

}  // namespace engine
