/*
 * Opens the game's SDL window with an OpenGL ES 3.0 context, turns SDL's events into the game's
 * input events, and shows an error box that needs no such window. Poll drains SDL's queue into
 * Input and then writes the drawable size and reads the sleep wish in Screen, which the pointer
 * code uses to place events in pixels with y upwards. Present swaps the drawn frame in, so
 * ReadPixels must come before it. The alert stands apart: it forks a process for the box and waits
 * for it with signals blocked.
 */
#include "engine/platform/window.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/shared.h"
#include "engine/platform/touch_keyboard.h"

namespace engine {
namespace {

using PointerKind = Input::PointerEvent::Kind;

// The same mask is given to the start and to the end of the subsystems, as SDL counts them
// separately.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;

constexpr std::pair<int, Key> kNamedKeys[] = {
    {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_BACKQUOTE, Key::BackQuote},
};

constexpr std::pair<int, Key> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::PadA},
    {SDL_CONTROLLER_BUTTON_B, Key::PadB},
    {SDL_CONTROLLER_BUTTON_X, Key::PadX},
    {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightShoulder},
    {SDL_CONTROLLER_BUTTON_BACK, Key::PadBack},
    {SDL_CONTROLLER_BUTTON_START, Key::PadStart},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
};

/// The signals that end the game in order, but for one that it was started to take no notice of, as by nohup.
sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        // A null new action above only reads the present one, so asking changes nothing.
        if (sigaction(number, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) sigaddset(&signals, number);
    }
    return signals;
}

bool IsSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// A code that is not in the table gives nothing, which PostKey then drops.
std::optional<Key> Lookup(std::span<const std::pair<int, Key>> table, int code) {
    const auto found = std::ranges::find(table, code, &std::pair<int, Key>::first);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

// Counts on Key holding its letters and its digits in unbroken runs, in order: SDLK_c is two past
// SDLK_a, so it gives Key::A + 2.
std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + code - SDLK_0);
    return Lookup(kNamedKeys, code);
}

void PostKey(Input& input, std::optional<Key> key, bool down) {
    if (key) input.Post(Input::KeyEvent{*key, down});
}

void PostStick(Input& input, const SDL_ControllerAxisEvent& event) {
    constexpr float kDeadZone = 0.2f;
    // The axes after the right stick's are the triggers, which are no stick.
    if (event.axis > SDL_CONTROLLER_AXIS_RIGHTY) return;
    const bool vertical = event.axis == SDL_CONTROLLER_AXIS_LEFTY || event.axis == SDL_CONTROLLER_AXIS_RIGHTY;
    // The raw range is lopsided: -32768 / 32767 falls just below -1 and is held at -1. SDL counts
    // downwards as positive, so the vertical axes are turned over to make up positive.
    const float value = std::max(event.value / float{SDL_JOYSTICK_AXIS_MAX}, -1.0f) * (vertical ? -1 : 1);
    // The cast needs Input::Stick to number its axes as SDL does. Values inside the dead zone
    // become 0 and the rest pass unscaled: a raw 6000 is about 0.18 and gives 0, while 7000 gives
    // about 0.21.
    input.Post(Input::StickEvent{static_cast<Input::Stick>(event.axis), std::abs(value) < kDeadZone ? 0 : value});
}

}  // namespace

// True when the box was shown and closed, or was taken down by an ending signal; false when there
// is no display for it or SDL could not show it, so that the caller can tell the user in another
// way.
bool ShowAlert(const std::string& title, const std::string& text) {
    // SDL's box goes to the display even where the game is told to draw offscreen.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool windowless = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (windowless || (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))) return false;
    const auto show = [&] {
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
    };
    // SDL may show the box from a process of its own, which a signal to end this one would leave on the screen. So the
    // box is shown from a process group of its own, which such a signal, or the end of this process however it comes,
    // takes down whole.
    sigset_t waited = EndingSignals(), previous;
    sigaddset(&waited, SIGCHLD);
    // Blocked before the fork, so that a box that ends at once leaves its SIGCHLD pending for
    // sigwaitinfo instead of being missed.
    pthread_sigmask(SIG_BLOCK, &waited, &previous);
    const pid_t parent = getpid(), box = fork();
    if (box == 0) {
        // Parent and child both set the group, since either may run first: the group must exist
        // before the parent signals it by -box.
        setpgid(0, 0);
        // The mask inherited from the parent still holds these signals back, so one that comes
        // early waits until its handler stands. The handler kills the whole group, with any helper
        // that SDL started.
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) std::signal(number, [](int) { kill(0, SIGKILL); });
        // The death of the parent comes as SIGTERM and not SIGKILL, so that the handler runs and
        // takes the group along; SIGKILL would end this process alone.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        // A parent that died before the prctl call sends no signal any more, but its child has by
        // then been given another parent.
        if (getppid() != parent) kill(0, SIGKILL);
        // Leaves without the exit handlers and static destructors copied from the parent, whose
        // display and files they could disturb.
        _exit(show() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    // Without a second process the box is shown from this one, under the signal mask it had
    // before.
    if (box < 0) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return show();
    }
    setpgid(box, box);
    int status = 0;
    bool ended = false;
    for (siginfo_t signal{}; !ended;) {
        // Takes the signal off the queue, so an ending signal handled here does not reach this
        // process again once the mask is restored. A failed wait gives -1 and goes round again.
        const int number = sigwaitinfo(&waited, &signal);
        // Where children are reaped for this process, as when it was started to take no notice of them, there is
        // nothing to wait for.
        const pid_t reaped = number == SIGCHLD ? waitpid(box, &status, WNOHANG) : 0;
        // SIGCHLD may also come from another child, for which waitpid gives 0 and the wait goes
        // on. With ECHILD the status stays 0, which reads below as a successful exit.
        if (reaped == box || (reaped < 0 && errno == ECHILD)) break;
        if (number > 0 && number != SIGCHLD) {
            // The negative number names the group, not the process. The wait after it then reaps
            // the box, so that no zombie stays behind.
            kill(-box, SIGKILL);
            waitpid(box, &status, 0);
            ended = true;
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ended || (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
}

// The order matters: SDL reads the driver hint when video starts, and the GL attributes when the
// window and its context are made.
Window::Window(const std::string& title, const Screen& screen, WindowMode mode) {
    const bool offscreen = mode == WindowMode::Offscreen;
    // The override priority wins even over a driver named in the environment. It also makes the
    // hint count as chosen below, so an offscreen run needs no display.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // With SDL's handlers on, SIGINT and SIGTERM become SDL_QUIT, which Poll reports as closed;
    // offscreen they keep their usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Otherwise a touch would arrive twice, as a finger and as a made-up mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a display SDL would fall back to its invisible driver, which nobody could play with.
    const bool driverChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        throw FatalError("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // SDL tries the drivers in the order listed, so Wayland is used only where X11 cannot be
    // reached.
    if (!driverChosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(kSubsystems) != 0) Fail("cannot reach the display");
    Shared<TouchKeyboard>().available = SDL_HasScreenKeyboardSupport();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr part : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(part, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                               screen.height, flags);
    if (!window_ || !(context_ = SDL_GL_CreateContext(window_))) Fail("cannot open an OpenGL ES 3.0 window");
    if (!offscreen) SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
    // An offscreen run does not wait for a screen's refresh, so it draws as fast as it can.
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
}

Window::~Window() {
    Close();
}

// The message is built first, as the calls in Close may replace SDL's last error. The constructor
// needs the Close here, because a constructor that throws never gets its destructor run.
void Window::Fail(std::string_view what) {
    const std::string message = fmt::format("{}: {}", what, SDL_GetError());
    Close();
    throw FatalError(message);
}

// Goes backwards through what was made, the context before its window and both before the
// subsystems, and skips what a failed start never made.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

Window::News Window::Poll(Input& input, Screen& screen) {
    News news;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: news.closed = true; break;
            case SDL_APP_DIDENTERFOREGROUND: news.resumed = true; break;
            // Joined with what is already known, so that a later window event does not wipe out an
            // earlier return.
            case SDL_WINDOWEVENT: news.resumed |= event.window.event == SDL_WINDOWEVENT_RESTORED; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Only erasing text repeats.
                if (event.key.repeat && event.key.keysym.sym != SDLK_BACKSPACE) break;
                PostKey(input, KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: input.Post(Input::TextEvent{event.text.text}); break;
            case SDL_MOUSEWHEEL: input.Post(Input::WheelEvent{event.wheel.preciseY}); break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: PostMouse(event, input, screen); break;
            case SDL_FINGERMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: PostFinger(event, input, screen); break;
            // SDL sends the buttons and axes of opened controllers only. It announces those
            // already plugged in at the start too, so they are opened here as well.
            case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); break;
            case SDL_CONTROLLERAXISMOTION: PostStick(input, event.caxis); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                PostKey(input, Lookup(kPadButtons, event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default: break;
        }
    }

    SDL_GL_GetDrawableSize(window_, &screen.width, &screen.height);
    // A size of at least one pixel keeps later divisions by it, as for an aspect ratio, from
    // dividing by zero.
    screen.width = std::max(screen.width, 1);
    screen.height = std::max(screen.height, 1);
    // Stores the new wish and compares it with the old, so that SDL is called only when it
    // changes.
    if (std::exchange(neverSleep_, screen.neverSleep) != screen.neverSleep) {
        neverSleep_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    return news;
}

void Window::PostMouse(const SDL_Event& event, Input& input, const Screen& screen) const {
    const bool moved = event.type == SDL_MOUSEMOTION;
    if (!moved && event.button.button != SDL_BUTTON_LEFT) return;
    // The mouse is reported in the window's units, which on a dense display are larger than pixels.
    int width = 1, height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    const Vec2 units = moved ? Vec2(event.motion.x, event.motion.y) : Vec2(event.button.x, event.button.y);
    // SDL counts y from the top, the game from the bottom. In a window of 800 x 600 units with
    // 1600 x 1200 pixels, the mouse at (200, 150) becomes (200, 450) and then (400, 900).
    const Vec2 pixels = Vec2(units.x, height - units.y) * Vec2(screen.width, screen.height) / Vec2(width, height);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    input.Post(Input::PointerEvent{moved ? PointerKind::Move : down ? PointerKind::Down : PointerKind::Up, pixels});
}

// SDL's finger ids can be any number, so each touch gets the lowest free one from kPrimary up.
// When the first of two fingers lifts, the second keeps kPrimary + 1 and the next to land becomes
// kPrimary.
void Window::PostFinger(const SDL_Event& event, Input& input, const Screen& screen) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (event.type == SDL_FINGERDOWN) {
        int id = Pointer::kPrimary;
        while (std::ranges::any_of(fingers_, [&id](const auto& entry) { return entry.second == id; })) ++id;
        fingers_[finger.fingerId] = id;
    }
    const auto known = fingers_.find(finger.fingerId);
    // A finger whose landing was not seen has no number, so its moves and its lift are dropped.
    if (known == fingers_.end()) return;

    const bool up = event.type == SDL_FINGERUP;
    const PointerKind kind = up                             ? PointerKind::Up
                             : event.type == SDL_FINGERDOWN ? PointerKind::Down
                                                            : PointerKind::Move;
    // A finger's place is a fraction of the window, so it needs no scaling from units: y 0.25 from
    // the top of 1200 pixels gives 900.
    input.Post(
        Input::PointerEvent{kind, Vec2(finger.x * screen.width, (1 - finger.y) * screen.height), known->second, true});
    // Only after the post, which still reads the number through this entry.
    if (up) fingers_.erase(known);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

// Only ever grows, each side by itself: a window of 800 x 600 asked for 600 x 1000 becomes 800 x
// 1000. The context is carried over, so textures and buffers made in it stay valid.
void Window::Fit(const Screen& screen) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (screen.width <= width && screen.height <= height) return;
    SDL_Window* larger = SDL_CreateWindow(SDL_GetWindowTitle(window_), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(width, screen.width), std::max(height, screen.height),
                                          SDL_GetWindowFlags(window_) & (SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
    if (!larger) Fail("cannot make a larger invisible window");
    // The context moves to the new window before the old one goes. The outcome is judged only once
    // window_ names the new window, so that Fail closes that one.
    const bool current = SDL_GL_MakeCurrent(larger, context_) == 0;
    SDL_DestroyWindow(window_);
    window_ = larger;
    if (!current) Fail("cannot draw into a larger invisible window");
}

Image Window::ReadPixels(const Screen& screen) const {
    const std::size_t rowBytes = static_cast<std::size_t>(screen.width) * Image::kPixelBytes;
    std::vector<std::uint8_t> bottomUp(rowBytes * screen.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

    Image image{screen.width, screen.height, {}};
    // OpenGL gives the bottom row first and the image wants the top one, so whole rows are taken
    // from the end: with three rows of 8 bytes, bytes 16 to 23, then 8 to 15, then 0 to 7.
    for (auto end = bottomUp.end(); end != bottomUp.begin(); end -= rowBytes) {
        image.pixels.insert(image.pixels.end(), end - rowBytes, end);
    }
    // What blending left in the alpha channel would make the saved picture partly see-through.
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += Image::kPixelBytes) image.pixels[alpha] = 255;
    return image;
}

}  // namespace engine
