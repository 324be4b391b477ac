#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/image.h"
#include "engine/input/input.h"
#include "engine/platform/environment.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

enum class WindowMode { Windowed, Fullscreen, Offscreen };

/// The desktop window with its OpenGL ES 3.0 context, and the source of input events.
class Window {
public:
    /// What happened to the window itself since the last poll.
    struct News {
        bool closed = false;
        bool resumed = false;
    };

    /// Raises a `FatalError` when there is no display or no suitable context.
    Window(const std::string& title, const Screen& screen, WindowMode mode);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Posts the waiting events to `input` and brings `screen` up to date.
    News Poll(Input& input, Screen& screen);
    void Present();
    /// Makes an invisible window at least as large as `screen`. Its surface cannot be resized, so a larger one is made
    /// for the same context, which keeps every GL object.
    void Fit(const Screen& screen);
    /// What has been drawn since the last `Present`.
    Image ReadPixels(const Screen& screen) const;

private:
    [[noreturn]] void Fail(std::string_view what);
    void Close();
    void PostMouse(const SDL_Event& event, Input& input, const Screen& screen) const;
    void PostFinger(const SDL_Event& event, Input& input, const Screen& screen);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::map<std::int64_t, int> fingers_;  // the system's finger ids to ours, which start at 0
    bool neverSleep_ = false;
};

/// Tells the player something in a box of the system's own, for when the game cannot open its window at all, and waits
/// until it is closed, or until a signal to end the game (SIGTERM, SIGINT, SIGHUP) takes it off the screen. Shows
/// nothing, and gives false, where the game would have no window to show. Meant for the start, before the game has
/// threads of its own, as the box is shown from a process of its own.
bool ShowAlert(const std::string& title, const std::string& text);

}  // namespace engine
