#include <ctime>

#include <benchmark/benchmark.h>

#include "support/game_driver.h"

namespace {

class LivingRoom : public support::GameDriver {
public:
    LivingRoom() {
        SetUp();
        StartGame("HomeRoom");
        Step();
    }

private:
    void TestBody() override {}
};

/// Unlike the wall clock, this leaves out the time in which other programs had the processor.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// Each iteration is one frame. The worst are those in which a walk is foretold or a newcomer is made.
void RoomFrame(benchmark::State& state) {
    LivingRoom room;
    double worst = 0;
    for ([[maybe_unused]] const auto frame : state) {
        const double start = ThreadMilliseconds();
        room.Step();
        worst = std::max(worst, ThreadMilliseconds() - start);
    }
    state.counters["worst ms"] = worst;
}

constexpr int kHalfAnHour = 30 * 60 * 60;
BENCHMARK(RoomFrame)->Iterations(kHalfAnHour)->Unit(benchmark::kMicrosecond);

}  // namespace
