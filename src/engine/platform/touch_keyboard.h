#pragma once

namespace engine {

/// The keyboard that a device without keys shows on its screen.
struct TouchKeyboard {
    bool available = false;
};

}  // namespace engine
