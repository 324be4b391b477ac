#pragma once

#include <string_view>

namespace torvi {

/// The controller's keys. LB, RB, LT and RT are the alter keys, which form chords with the others.
enum class XboxKeyCode { A, B, X, Y, LB, RB, MENU, HELP, LT, RT, UP, DOWN, LEFT, RIGHT, Count };

/// Also the name of the key's sprite.
constexpr std::string_view NameOf(XboxKeyCode key) {
    constexpr std::string_view kNames[] = {"A",  "B",  "X",  "Y",    "LB",   "RB",    "MENU", "HELP",
                                           "LT", "RT", "UP", "DOWN", "LEFT", "RIGHT", "Count"};
    return kNames[static_cast<int>(key)];
}

struct KeyEvent {
    XboxKeyCode key;
    bool pressDown;
};

}  // namespace torvi
