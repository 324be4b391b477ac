#include "engine/core/shared.h"

#include <atomic>
#include <thread>

#include "engine/core/error.h"

namespace engine {
namespace {

/// The table never grows, so that another thread may look up an instance that was made before the thread started.
constexpr std::size_t kSlotCount = 1024;

SharedState* current = nullptr;
/// Apart from `current`, since other threads read it while the engine starts and stops.
std::atomic<std::thread::id> mainThread{};

}  // namespace

SharedState::SharedState() : slots_(kSlotCount) {
    if (current) throw FatalError("only one engine can run at a time");
    current = this;
    mainThread = std::this_thread::get_id();
}

SharedState::~SharedState() {
    // A destructor may still ask for another instance, even make one, so the list is not walked but drained.
    while (!owned_.empty()) {
        Owned last = std::move(owned_.back());
        owned_.pop_back();
        const void* address = last.instance.get();
        last.instance.reset();
        if (slots_[last.slot] == address) slots_[last.slot] = nullptr;
    }
    mainThread = std::thread::id();
    current = nullptr;
}

SharedState& SharedState::Current() {
    if (!current) throw FatalError("no engine is running");
    return *current;
}

std::size_t SharedState::NewSlot() {
    static std::atomic<std::size_t> count = 0;
    return count++;
}

void* SharedState::Store(std::size_t slot, std::shared_ptr<void> instance) {
    slots_.at(slot) = instance.get();
    owned_.push_back({slot, std::move(instance)});
    return slots_[slot];
}

bool OnMainThread() {
    const std::thread::id main = mainThread.load(std::memory_order_relaxed);
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void ThrowMissingService(const char* typeName) {
    throw Error("the service {} has not been started", typeName);
}

}  // namespace engine
