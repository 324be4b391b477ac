/*
 * Runs the engine inside a test, one frame at a time, and feeds it touches, keys and text as a
 * player would. Input is posted and then followed by a frame, so the game sees each event before
 * the next one. Log lines arrive through Record, and errors that no test has taken by the end
 * become test failures. Restart builds the engine from environment and screen, and must have run
 * before anything steps it.
 */
#include "support/driver.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"

namespace support {
namespace {

using PointerKind = engine::Input::PointerEvent::Kind;
using namespace std::chrono_literals;

constexpr auto kPeerPatience = 30s;
/// An error that repeats every frame would bury the first.
constexpr std::size_t kErrorsShown = 8;

}  // namespace

std::filesystem::path BuildFolder() {
    // The program sits one folder below the build folder, so /build/tests/run gives /build.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

TemporaryFolder::TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "torvi-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the name must be a string that can be written to.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error code keeps remove_all from throwing out of a destructor.
    std::filesystem::remove_all(path_, ignored);
}

ErrorStreamCapture::ErrorStreamCapture() : original_(dup(STDERR_FILENO)) {
    // Flushed before the switch, so text already buffered still goes to the original stream.
    std::fflush(stderr);
    const int file = open((folder_.Path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (original_ < 0 || file < 0 || dup2(file, STDERR_FILENO) < 0) throw std::runtime_error("cannot take stderr");
    // Descriptor 2 now refers to the file as well, so this one is no longer needed.
    close(file);
}

ErrorStreamCapture::~ErrorStreamCapture() {
    // Flushed while stderr still points at the file, so captured text does not spill into the
    // original.
    std::fflush(stderr);
    dup2(original_, STDERR_FILENO);
    close(original_);
}

std::string ErrorStreamCapture::Text() const {
    std::fflush(stderr);
    return engine::ReadFile(folder_.Path() / "stderr").value_or("");
}

Driver::Driver() : capture_([this](engine::LogLevel level, std::string_view text) { Record(level, text); }) {
    environment.contentFolders = {folder_.Path() / "content", BuildFolder() / "fixtures", BuildFolder() / "content"};
    environment.dataFolder = folder_.Path() / "data";
    environment.systemLanguage = "English";
    // Start time, offset and seed are fixed so that runs can be repeated: 4:00 UTC with eight
    // hours added is noon for the game.
    environment.wallClockStart = std::chrono::sys_days(std::chrono::year(2024) / 3 / 10) + 4h;
    environment.utcOffset = 8h;
    environment.randomSeed = 1;
}

Driver::~Driver() {
    // The engine goes first, so errors it logs while shutting down are counted too.
    engine_.reset();
    errors_.resize(std::min(errors_.size(), kErrorsShown));
    for (const std::string& error : errors_) ADD_FAILURE() << "logged error: " << error;
}

void Driver::Restart() {
    // The old engine is gone before the new one is built, so the two never overlap. The data
    // folder stays the same, so what the game saved there is still present after a restart.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(environment, screen, std::nullopt);
    Prepare(engine::Shared<engine::Registry>());
}

void Driver::WriteContent(std::string_view fileName, std::string_view bytes) {
    engine::WriteFile(folder_.Path() / "content" / fileName, bytes);
}

engine::Ref<engine::Object> Driver::SpawnJson(std::string_view json, const engine::Ref<engine::Object>& parent) {
    // The counter gives each call its own file, so an earlier object's JSON is not overwritten.
    const std::string path = fmt::format("Spawned{}", ++spawned_);
    WriteContent(path + ".object.json", json);
    return engine::Spawn(path, parent);
}

void Driver::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) engine_->Step(frameSeconds);
}

void Driver::StepSeconds(double seconds) {
    Step(engine::RoundToInt(seconds / kFrame));
}

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, int frameLimit) {
    // The condition is tested before the first step, so one that already holds costs no frame. A
    // limit of 3 allows three steps and four tests.
    for (int frame = 0; !condition(); ++frame) {
        if (frame == frameLimit) throw engine::Error("waited {} frames in vain for {}", frameLimit, what);
        Step();
    }
}

void Driver::WaitForPeer(std::string_view what, const std::function<bool()>& condition) {
    // The limit is in real time, since the peer does not run on the game's clock.
    const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) throw engine::Error("waited in vain for {}", what);
        // Game time must not race ahead of the peer, or the game's own time-outs would fire.
        constexpr auto kPause = 1ms;
        std::this_thread::sleep_for(kPause);
        Step(1, std::chrono::duration<double>(kPause).count());
    }
}

void Driver::PostPointer(PointerKind kind, engine::Vec2 position) {
    engine::Shared<engine::Input>().Post(engine::Input::PointerEvent{kind, position});
    Step();
}

void Driver::PressAt(engine::Vec2 position) {
    PostPointer(PointerKind::Down, position);
}

void Driver::MoveTo(engine::Vec2 position) {
    PostPointer(PointerKind::Move, position);
}

void Driver::Release() {
    // The pointer is lifted where it last was, so a release never adds a move of its own.
    PostPointer(PointerKind::Up, engine::Shared<engine::Input>().PrimaryPointer().position);
}

void Driver::TapAt(engine::Vec2 position) {
    PressAt(position);
    Release();
}

void Driver::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    PressAt(from);
    // Counting from 1 makes the last move land exactly on the target. Three frames give a third,
    // two thirds and the whole way, between one frame for the press and one for the release.
    for (int i = 1; i <= frames; ++i) MoveTo(engine::Lerp(from, to, static_cast<float>(i) / frames));
    Release();
}

void Driver::PressKey(engine::Key key) {
    for (const bool down : {true, false}) {
        engine::Shared<engine::Input>().Post(engine::Input::KeyEvent{key, down});
        Step();
    }
}

void Driver::Type(std::string text) {
    engine::Shared<engine::Input>().Post(engine::Input::TextEvent{std::move(text)});
    Step();
}

void Driver::Resize(int width, int height) {
    engine::Screen& live = engine::Shared<engine::Screen>();
    // Both are set: the live screen for the running engine, and the driver's own for the next
    // Restart.
    screen.width = live.width = width;
    screen.height = live.height = height;
    Step();
}

engine::Image Driver::Screenshot(std::string_view name) {
    engine::Image image = engine_->Capture();
    engine::WriteFile(BuildFolder().parent_path() / "screens" / fmt::format("{}.png", name), image.ToPng());
    return image;
}

void Driver::Record(engine::LogLevel level, std::string_view text) {
    if (std::getenv("TORVI_TEST_LOG")) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    // The lock guards both lists, as a line may be logged from another thread.
    const std::lock_guard lock(logMutex_);
    lines_.emplace_back(text);
    if (level == engine::LogLevel::Error) errors_.emplace_back(text);
}

bool Driver::TakeError(std::string_view part) {
    const std::lock_guard lock(logMutex_);
    // Takes out every error that contains the part, so these no longer fail the test; Logged can
    // still find their lines.
    return std::erase_if(errors_, [part](const std::string& error) { return engine::Contains(error, part); }) > 0;
}

bool Driver::Logged(std::string_view part) const {
    const std::lock_guard lock(logMutex_);
    return std::ranges::any_of(lines_, [part](const std::string& line) { return engine::Contains(line, part); });
}

void Driver::ForgetLog() {
    const std::lock_guard lock(logMutex_);
    // Only the lines go. Errors stay, and still fail the test unless taken.
    lines_.clear();
    lines_.shrink_to_fit();
}

}  // namespace support

#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps memory in its globals, which would count as leaked once it was unloaded; so it never is.
extern "C" int dlclose(void*) noexcept {
    // Zero reports success to the caller, though the library stays loaded.
    return 0;
}
#endif
