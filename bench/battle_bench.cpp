#include <benchmark/benchmark.h>

#include "engine/render/render_system.h"
#include "support/battle_driver.h"

namespace {

constexpr int kFramesPerSecond = 60;

/// Three against three in auto mode, all too healthy to fall, so that the fight lasts as long as it is measured.
class EndlessBattle : public support::BattleDriver {
public:
    EndlessBattle() {
        SetUp();
        StartBattle({.enemyList = "1_1:103_1|105_1|201_1"});
        for (int slot = 0; slot < torvi::BattleGround::kTeamSize; ++slot) {
            SetHealth(Member(slot), kHealth);
            SetHealth(Enemy(slot), kHealth);
        }
        SetAutoMode(true);
    }

private:
    static constexpr int kHealth = 10'000'000;

    void TestBody() override {}
};

/// Each iteration is one second of the battle, so the rate is its speed against real time.
void BattleHeadless(benchmark::State& state) {
    EndlessBattle battle;
    for ([[maybe_unused]] const auto second : state) battle.Step(kFramesPerSecond);
    state.counters["x real time"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    state.counters["rounds"] = torvi::BattleGround::NRound();
}

/// Each iteration is one frame, stepped, drawn and read back, which waits for the drawing to finish.
void BattleDrawn(benchmark::State& state) {
    EndlessBattle battle;
    battle.Resize(1280, 720);
    double calls = 0, mostCalls = 0;
    for ([[maybe_unused]] const auto frame : state) {
        battle.Step();
        benchmark::DoNotOptimize(battle.GetEngine().Capture());
        const double now = engine::Shared<engine::RenderSystem>().Stats().drawCalls;
        calls += now;
        mostCalls = std::max(mostCalls, now);
    }
    state.counters["draw calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
    state.counters["most draw calls"] = mostCalls;
}

BENCHMARK(BattleHeadless)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleDrawn)->Iterations(20 * kFramesPerSecond)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
