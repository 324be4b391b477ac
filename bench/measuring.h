#pragma once

#include <ctime>

#include <benchmark/benchmark.h>

namespace bench {

/// A test driver that runs outside any test.
template <class Driver>
class Running : public Driver {
public:
    Running() { this->SetUp(); }

private:
    void TestBody() override {}
};

/// The processor time that the work takes on this thread, which leaves out whatever else the machine is doing.
template <class Work>
double MillisecondsOf(Work&& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

/// Prints a figure beside its floor, and their ratio.
inline void Compare(benchmark::State& state, double figure, double floor) {
    state.counters["figure"] = figure;
    state.counters["floor"] = floor;
    state.counters["x floor"] = figure / floor;
}

}  // namespace bench
