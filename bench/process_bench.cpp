// The game as a whole process, beside a bare window. These need a display.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "measuring.h"
#include "support/driver.h"

namespace {

struct Cost {
    double milliseconds;
    double megabytes;
};

/// Runs one of the programs beside this one to its end.
Cost CostOf(benchmark::State& state, const char* program, const char* moment = "") {
    // The folder of the running executable, so that the programs and ../content are found whatever
    // the working directory is.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const support::TemporaryFolder data;
    // These strings own the characters that the argument list points into, so they must outlive
    // the spawn. With the program's own name they make the four arguments that game_window insists
    // on; bare_window reads none.
    std::string words[] = {folder / program, moment, folder / "../content", data.Path()};
    char* const arguments[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // Stays at -1 if the child never starts, so the one test below catches that as well as a
    // failing exit or a fatal signal.
    int status = -1;
    rusage usage{};
    // wait4 reports the usage of this child alone, so an earlier, larger child cannot raise the
    // peak.
    if (posix_spawn(&child, arguments[0], &quiet, nullptr, arguments, environ) == 0) wait4(child, &status, 0, &usage);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&quiet);
    if (status != 0) state.SkipWithError("no window could be opened");
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200.
    return {elapsed.count(), usage.ru_maxrss / 1024.0};
}

/// The figures are the best times, in milliseconds.
void StartToTitle(benchmark::State& state) {
    double game = HUGE_VAL, bare = HUGE_VAL;
    for ([[maybe_unused]] const auto attempt : state) {
        // The two programs take turns, so a slow spell of the machine is likelier to touch both.
        game = std::min(game, CostOf(state, "game_window", "title").milliseconds);
        bare = std::min(bare, CostOf(state, "bare_window").milliseconds);
    }
    bench::Compare(state, game, bare);
}

/// The figures are megabytes.
void PeakMemoryInBattle(benchmark::State& state) {
    for ([[maybe_unused]] const auto attempt : state) {
        bench::Compare(state, CostOf(state, "game_window", "battle").megabytes, CostOf(state, "bare_window").megabytes);
    }
}

BENCHMARK(StartToTitle)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemoryInBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
