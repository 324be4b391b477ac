#pragma once

#include <memory>

namespace engine {

class Atlas;
class AudioClip;
class Font;

/// What widgets use unless they are told otherwise: the entry "ui" of `theme.json`.
struct UiTheme {
    /// A missing font or atlas is a `FatalError`.
    UiTheme();

    std::shared_ptr<Font> font;
    std::shared_ptr<Atlas> atlas;
    std::shared_ptr<AudioClip> clickSound;
};

}  // namespace engine
