#include "measuring.h"
#include "support/game_driver.h"

namespace {

/// Each iteration is one frame. The worst are those in which a walk is foretold or a newcomer is made.
void RoomFrame(benchmark::State& state) {
    bench::Running<support::GameDriver> room;
    room.StartGame("HomeRoom");
    room.Step();
    double worst = 0;
    for ([[maybe_unused]] const auto frame : state)
        worst = std::max(worst, bench::MillisecondsOf([&] { room.Step(); }));
    state.counters["worst ms"] = worst;
}

constexpr int kHalfAnHour = 30 * 60 * 60;
BENCHMARK(RoomFrame)->Iterations(kHalfAnHour)->Unit(benchmark::kMicrosecond);

}  // namespace
