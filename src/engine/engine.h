#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/image.h"
#include "engine/core/shared.h"
#include "engine/platform/environment.h"
#include "engine/platform/window.h"

namespace engine {

/// Lets the game end the run.
struct Application {
    /// The run ends after this frame.
    void Quit() { quitting = true; }

    bool quitting = false;
};

/// One run of a game: it owns all shared state and turns the frame loop. Destroying it and making another is a true
/// restart. Without a window it is headless: the same loop, but for drawing and sound.
class Engine {
public:
    /// Raises a `FatalError` when the run cannot start.
    Engine(Environment environment, Screen screen, std::optional<WindowMode> window);
    ~Engine();

    /// Loads the first scene; by default the project's start scene.
    void Start(std::string_view scene = {});
    /// Steps at the target frame rate until the game quits or the window is closed.
    void Run();
    /// One frame of the given real length.
    void Step(double seconds);

    /// Draws the scene as it stands. A headless run gets an invisible context for it, and stays headless.
    void Draw();
    Image Capture();

private:
    void PollWindow();

    // Before the state, so that the GL context outlives everything that holds GL objects.
    std::unique_ptr<Window> window_;
    SharedState state_;
    const bool headless_;
};

}  // namespace engine
