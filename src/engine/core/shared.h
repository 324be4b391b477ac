#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Holds the one instance of each class that is shared within a run: the engine's services and the game's singletons
/// and class-wide state. The engine owns one, so a new engine starts from nothing. Main thread only.
class SharedState {
public:
    /// Becomes the current state. Only one may exist at a time.
    SharedState();
    /// Destroys the instances, the youngest first.
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    static SharedState& Current();

    template <class T>
    T* Find() const {
        const std::size_t slot = SlotOf<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

    /// Makes the instance of a class whose constructor needs arguments.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        return Install<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }

    /// Sets the instance of `T`, which may be of a derived class. This is how tests put in a stand-in.
    template <class T>
    T& Install(std::shared_ptr<T> instance) {
        return *static_cast<T*>(Store(SlotOf<T>(), std::move(instance)));
    }

private:
    struct Owned {
        std::size_t slot;
        std::shared_ptr<void> instance;
    };

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    static std::size_t NewSlot();
    void* Store(std::size_t slot, std::shared_ptr<void> instance);

    std::vector<void*> slots_;
    std::vector<Owned> owned_;
};

[[noreturn]] void ThrowMissingService(const char* typeName);

/// Whether the caller runs on the thread that made the running engine's state. True while no engine runs.
bool OnMainThread();

/// The running engine's instance of `T`, made on first use. `T`'s constructor must not ask for `T`.
template <class T>
T& Shared() {
    SharedState& state = SharedState::Current();
    if (T* instance = state.Find<T>()) return *instance;
    if constexpr (std::is_default_constructible_v<T>) {
        return state.Create<T>();
    } else {
        ThrowMissingService(typeid(T).name());
    }
}

}  // namespace engine
