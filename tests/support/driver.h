#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace support {

/// The folder that holds the built game, its content and the test fixtures.
std::filesystem::path BuildFolder();

/// A folder of its own for one test, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Takes what the process writes to its standard error stream, from libraries too, for as long as it lives.
class ErrorStreamCapture {
public:
    ErrorStreamCapture();
    ~ErrorStreamCapture();
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    /// What was written so far.
    std::string Text() const;

private:
    TemporaryFolder folder_;
    int original_ = -1;
};

/// An object of the interface, given as itself, as one of its components, or as a name or path for `FindUi`.
struct UiTarget {
    UiTarget(const char* nameOrPath) : path(nameOrPath) {}
    UiTarget(std::string nameOrPath) : path(std::move(nameOrPath)) {}
    UiTarget(engine::Ref<engine::Object> target) : object(std::move(target)) {}
    UiTarget(engine::Object& target) : object(&target) {}
    template <std::derived_from<engine::Component> T>
    UiTarget(const engine::Ref<T>& component) : object(component ? &component->Owner() : nullptr) {}

    std::string path;
    engine::Ref<engine::Object> object;
};

/// The fixture of every test that needs an engine. It runs one headless, on a stepped clock, with a pinned date, zone,
/// language and seed, in a data folder of its own, and acts on it as a player does.
///
/// Any error in the log fails the test, unless the test takes it with `TakeError`. Setting TORVI_TEST_LOG shows the
/// log.
class Driver : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60;

    Driver();
    ~Driver() override;

    /// Starts the engine with an empty scene.
    void SetUp() override { Restart(); }
    /// Shuts the engine down and starts a new one on the same data folder, with `environment` and `screen`.
    void Restart();

    /// Puts a file where the engine finds it before the fixtures and the game's own content.
    void WriteContent(std::string_view fileName, std::string_view bytes);
    /// Instantiates a template given as text.
    engine::Ref<engine::Object> SpawnJson(std::string_view json, const engine::Ref<engine::Object>& parent = nullptr);

    void Step(int frames = 1, double frameSeconds = kFrame);
    /// Steps through that much real time. For when the time itself is under test; otherwise use `WaitUntil`.
    void StepSeconds(double seconds);
    /// Steps until the condition holds. Throws, which ends the test, when it does not within the limit.
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, int frameLimit = 3600);
    /// The same for what other threads or processes bring about: it yields between frames, and its limit is real time.
    void WaitForPeer(std::string_view what, const std::function<bool()>& condition);

    /// Positions are in screen pixels from the lower left corner. Each of these steps the frames that it needs.
    void PressAt(engine::Vec2 position);
    void MoveTo(engine::Vec2 position);
    void Release();
    void TapAt(engine::Vec2 position);
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 8);
    void PressKey(engine::Key key);
    void Type(std::string text);
    void Resize(int width, int height);

    /// The object of that name, or whose path ends in those steps, as in "Frame/Ok". Of several, one that a player can
    /// tap comes first, then an active one, then the last in the tree. Empty when there is none.
    engine::Ref<engine::Object> FindUi(std::string_view nameOrPath);
    /// Taps the control on that object, or else the first under it or the nearest above it, through the real touch
    /// test. Throws, which ends the test, when it is hidden or wholly covered.
    void Tap(const UiTarget& target);
    bool CanTap(const UiTarget& target);
    /// Waits until it can be tapped, then taps it.
    void TapWhenReady(const UiTarget& target);
    /// Of the centre of its touch area or its widget.
    engine::Vec2 ScreenPositionOf(const UiTarget& target);
    /// The pixels that its widget covers, before any clip, also for one that floats in the world.
    engine::Rect DrawnRectOf(const UiTarget& target);
    /// The texts, without colour codes, of the labels that are on screen and not faded out, covered or not.
    std::vector<std::string> VisibleTexts();
    bool ShowsText(std::string_view part);
    /// One line for each of those labels that overflows its box or lacks a glyph.
    std::vector<std::string> TextFaults();
    /// One line for each fault that a player would see on the screen as it stands: those of `TextFaults`; a text that
    /// leaves the screen, or the sized widget that it lies on; a picture or a sprite that could not be found; one
    /// stretched over a letterboxed screen that leaves the bars bare; a text that `isStringId` takes for a string id
    /// shown raw; and an enabled control under `front` that a touch cannot reach, unless a scroll view has only
    /// scrolled it out of sight.
    std::vector<std::string> LookFaults(const UiTarget& front,
                                        const std::function<bool(std::string_view)>& isStringId = {});

    /// Draws the scene as it stands and saves it as build/screens/<name>.png.
    engine::Image Screenshot(std::string_view name);

    /// Whether an error containing `part` was logged. Those errors no longer fail the test.
    bool TakeError(std::string_view part);
    /// Whether a line of any level contains `part`.
    bool Logged(std::string_view part) const;
    /// Forgets the lines logged so far, but for the errors, so that a long run does not hold them all.
    void ForgetLog();

    engine::Engine& GetEngine() { return *engine_; }

    engine::Environment environment;
    engine::Screen screen;

protected:
    /// Called on every start, for a fixture to add its component classes and stand-ins.
    virtual void Prepare(engine::Registry&) {}

private:
    void Record(engine::LogLevel level, std::string_view text);
    engine::Ref<engine::Object> Resolve(const UiTarget& target);
    void PostPointer(engine::Input::PointerEvent::Kind kind, engine::Vec2 position);

    TemporaryFolder folder_;
    mutable std::mutex logMutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    engine::LogCapture capture_;
    std::unique_ptr<engine::Engine> engine_;
    int spawned_ = 0;
};

}  // namespace support
