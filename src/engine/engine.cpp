#include "engine/engine.h"

#include <chrono>
#include <random>
#include <thread>

#include "engine/assets/project.h"
#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/modules.h"
#include "engine/platform/key_store.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

std::uint64_t FreshSeed() {
    std::random_device device;
    return std::uint64_t{device()} << 32 | device();
}

}  // namespace

Engine::Engine(Environment environment, Screen screen, std::optional<WindowMode> window) : headless_(!window) {
    // What everything else leans on is made first, so that it is destroyed last.
    state_.Create<SystemList>();
    state_.Create<Clock>();
    state_.Create<Screen>(screen);
    state_.Create<Random>(environment.randomSeed ? *environment.randomSeed : FreshSeed());
    state_.Create<TaskScheduler>();
    state_.Create<SceneGraph>();
    state_.Create<Environment>(environment);
    state_.Create<Resources>(environment.contentFolders);
    const Project& project = state_.Create<Project>();

    if (window) {
        window_ = std::make_unique<Window>(project.title, screen, *window);
        PollWindow();
    }
    StartModules(Shared<Registry>(), headless_);
    // A damaged key is found now, so that the player is told of it with any damage to the store.
    Shared<KeyStore>().CheckKey();
}

Engine::~Engine() {
    Shared<SceneGraph>().ShutDown();
}

void Engine::Start(std::string_view scene) {
    try {
        Shared<Scenes>().LoadNow(scene.empty() ? Shared<Project>().scenes.front() : scene);
    } catch (const ContentError& error) {
        throw FatalError(error.what());
    }
}

void Engine::Run() {
    using Steady = std::chrono::steady_clock;
    const auto frameLength = [] {
        return std::chrono::nanoseconds(std::chrono::seconds(1)) / Time().TargetFrameRate();
    };

    Steady::time_point due = Steady::now();
    Steady::time_point last = due - frameLength();
    while (!Shared<Application>().quitting) {
        const Steady::time_point now = Steady::now();
        Step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
        // The monitor's own pace cannot be relied on: it may be faster than the target, or not be waited for at all.
        due = std::max(due + frameLength(), Steady::now());
        std::this_thread::sleep_until(due);
    }
}

void Engine::Step(double seconds) {
    SceneGraph& scene = Shared<SceneGraph>();
    SystemList& systems = Shared<SystemList>();
    TaskScheduler& tasks = Shared<TaskScheduler>();

    Time().BeginFrame(seconds);
    Shared<Scenes>().Advance();
    if (!headless_) PollWindow();
    Shared<Input>().BeginFrame();
    systems.Run(&System::OnInput);

    scene.RunFirstFrames();
    while (Time().NextPhysicsStep()) {
        scene.RunPhysicsStep();
        systems.Run(&System::OnPhysicsStep);
    }
    scene.RunFrame();
    tasks.ResumeDue();
    systems.Run(&System::OnAnimate);
    scene.RunLateFrame();
    systems.Run(&System::OnLayout);

    if (!headless_) {
        Draw();
        window_->Present();
    }
    tasks.ResumeAtFrameEnd();
    scene.FinishFrame();
    systems.Run(&System::OnFrameEnd);
}

void Engine::PollWindow() {
    const Window::News news = window_->Poll(Shared<Input>(), Shared<Screen>());
    if (news.closed) Shared<Application>().Quit();
    if (news.resumed) Shared<SceneGraph>().RunResume();
}

void Engine::Draw() {
    // An invisible surface is the screen's size, as a player's window is, so that clearing the screen is the driver's
    // quick clear. It grows when a later screen does not fit, and never shrinks, since clears keep to the screen.
    const Screen& screen = Shared<Screen>();
    if (!window_) {
        window_ = std::make_unique<Window>(Shared<Project>().title, screen, WindowMode::Offscreen);
    } else if (headless_) {
        window_->Fit(screen);
    }
    Shared<SystemList>().Run(&System::OnDraw);
}

Image Engine::Capture() {
    Draw();
    return window_->ReadPixels(Shared<Screen>());
}

}  // namespace engine
