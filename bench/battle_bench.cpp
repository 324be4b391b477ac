#include <GLES3/gl3.h>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "live_heap.h"
#include "measuring.h"
#include "support/battle_driver.h"

namespace {

using Battle = bench::Running<support::BattleDriver>;

constexpr int kFramesPerSecond = 60;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// Three against three in auto mode, all too healthy to fall, so that the fight lasts as long as it is measured.
void StartEndless(Battle& battle) {
    constexpr int kHealth = 10'000'000;
    battle.StartBattle({.enemyList = "1_1:103_1|105_1|201_1"});
    for (int slot = 0; slot < torvi::BattleGround::kTeamSize; ++slot) {
        battle.SetHealth(battle.Member(slot), kHealth);
        battle.SetHealth(battle.Enemy(slot), kHealth);
    }
    battle.SetAutoMode(true);
}

/// The software renderer works on threads of its own, so drawing is timed by the wall clock, until it has finished.
template <class Draw>
double MillisecondsToDraw(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The least that a frame can cost: one textured, blended quad over the whole screen, the median of many, since other
/// work on the machine stretches a few of them. It spoils the engine's GL state.
double MillisecondsOfOneQuad() {
    constexpr int kRepeats = 1000;
    const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, R"(#version 300 es
            out vec2 uv;
            void main() { uv = vec2(gl_VertexID & 1, gl_VertexID >> 1); gl_Position = vec4(uv * 2. - 1., 0, 1); })"},
                                                     {GL_FRAGMENT_SHADER, R"(#version 300 es
            precision mediump float;
            uniform sampler2D picture;
            in vec2 uv;
            out vec4 color;
            void main() { color = texture(picture, uv) * .5; })"}};
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] : stages) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    const engine::Texture picture(kWidth, kHeight);
    picture.Bind();
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    for (const GLenum test : {GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE}) glDisable(test);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const auto drawQuad = [] { glDrawArrays(GL_TRIANGLE_STRIP, 0, 4); };
    MillisecondsToDraw(drawQuad);
    std::vector<double> quads(kRepeats);
    for (double& milliseconds : quads) milliseconds = MillisecondsToDraw(drawQuad);
    std::ranges::nth_element(quads, quads.begin() + kRepeats / 2);
    return quads[kRepeats / 2];
}

/// Each iteration is one frame.
void BattleHeadless(benchmark::State& state) {
    Battle battle;
    StartEndless(battle);
    std::vector<double> frames;
    for ([[maybe_unused]] const auto frame : state) frames.push_back(bench::MillisecondsOf([&] { battle.Step(); }));
    std::ranges::sort(frames);
    const double playedSeconds = static_cast<double>(frames.size()) / kFramesPerSecond;
    state.counters["x real time"] = benchmark::Counter(playedSeconds, benchmark::Counter::kIsRate);
    state.counters["99th percentile ms"] = frames[frames.size() * 99 / 100];
}

/// Each iteration is one frame, stepped and drawn. The figures are milliseconds.
void BattleDrawn(benchmark::State& state) {
    Battle battle;
    StartEndless(battle);
    battle.Resize(kWidth, kHeight);
    battle.GetEngine().Draw();
    double total = 0;
    int mostCalls = 0;
    for ([[maybe_unused]] const auto frame : state) {
        total += MillisecondsToDraw([&] {
            battle.Step();
            battle.GetEngine().Draw();
        });
        mostCalls = std::max(mostCalls, engine::Shared<engine::RenderSystem>().Stats().drawCalls);
    }
    state.counters["most draw calls"] = mostCalls;
    bench::Compare(state, total / state.iterations(), MillisecondsOfOneQuad());
}

/// Each iteration loads a battle and plays it out. What is alive as the last opens is set against the second, since
/// the first battle fills the caches: the objects, the textures, and the blocks and bytes that the process holds once
/// the drawing is done, counted as they are allocated and freed. The figures are megabytes.
void BattlesInARow(benchmark::State& state) {
    struct Census {
        int objects, textures;
        bench::LiveHeap heap;
    };
    std::vector<Census> counts;
    Battle battle;
    for ([[maybe_unused]] const auto round : state) {
        battle.PlanBattle();
        battle.LoadBattle();
        battle.WaitForOrders();
        battle.GetEngine().Draw();
        glFinish();
        counts.push_back({static_cast<int>(engine::Shared<engine::SceneGraph>().ObjectCount()),
                          engine::Texture::LiveCount(), bench::LiveHeap::Now()});
        battle.SetAutoMode(true);
        battle.WaitForEnd();
        torvi::BattleGround::DisposeBattle();
        // The driver keeps every line of the log for the tests to read, where the game writes them to its file.
        battle.ForgetLog();
    }
    const Census &last = counts.back(), &second = counts.at(1);
    state.counters["more objects"] = last.objects - second.objects;
    state.counters["more textures"] = last.textures - second.textures;
    state.counters["more allocations"] = static_cast<double>(last.heap.blocks - second.heap.blocks);
    state.counters["battles"] = static_cast<double>(counts.size() - 2);
    bench::Compare(state, last.heap.bytes / 1e6, second.heap.bytes / 1e6);
}

BENCHMARK(BattleHeadless)->Iterations(300 * kFramesPerSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleDrawn)->Iterations(20 * kFramesPerSecond)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattlesInARow)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace
