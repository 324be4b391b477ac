// libFuzzer's way into the target that TORVI_FUZZ_TARGET names. Run it with tools/fuzz.sh.

#include <cstdio>
#include <cstdlib>

#include <sanitizer/lsan_interface.h>

#include "fuzz/targets.h"

namespace {

/// What the inputs leave behind, such as open boxes, is cleared by starting anew after this long.
constexpr std::chrono::seconds kRunLength{10};

class Run : public support::OnlineDriver {
public:
    explicit Run(const fuzz::Target& target) {
        SetUp();
        target.prepare(*this);
    }
    ~Run() override {
        Restart();
        TakeError("");
    }

    const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + kRunLength;

private:
    void TestBody() override {}
};

const fuzz::Target& ChosenTarget() {
    const char* name = std::getenv("TORVI_FUZZ_TARGET");
    const auto target = std::ranges::find(fuzz::Targets(), name ? name : "", &fuzz::Target::name);
    if (target == fuzz::Targets().end()) throw engine::Error("TORVI_FUZZ_TARGET names no target");
    return *target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target& target = ChosenTarget();
    // Never destroyed at exit, when the engine's own statics may have gone before it.
    static std::optional<Run>& run = *new std::optional<Run>;
    if (!run || std::chrono::steady_clock::now() > run->end) {
        run.reset();
        // A game keeps what its inputs leave, so leaks are looked for once it is gone, not after each input.
        if (__lsan_do_recoverable_leak_check() != 0) {
            std::fprintf(stderr, "memory leaked in the game that the inputs of the last %lld seconds were fed to\n",
                         static_cast<long long>(kRunLength.count()));
            std::abort();
        }
        run.emplace(target);
    }

    const engine::LogCapture silence([](engine::LogLevel, std::string_view) {});
    target.feed(*run, {reinterpret_cast<const char*>(data), size});
    return 0;
}
