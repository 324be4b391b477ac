/*
 * Calls a phase on the systems in sorted order; one made during a phase waits in `joining_` until
 * the next `Run`, so the running loop's list does not grow.
 */
#include "engine/core/system.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/shared.h"

namespace engine {

System::System(SystemOrder order) : order_(order) {
    Shared<SystemList>().joining_.push_back(this);
}

System::~System() {
    SystemList& list = Shared<SystemList>();
    std::erase(list.systems_, this);
    std::erase(list.joining_, this);
}

void SystemList::Run(void (System::*phase)()) {
    for (System* system : joining_) {
        // The upper bound keeps systems of equal order as they joined.
        systems_.insert(std::ranges::upper_bound(systems_, system->order_, {}, &System::order_), system);
    }
    joining_.clear();
    for (System* system : systems_) Guard("engine", [&] { (system->*phase)(); });
}

}  // namespace engine
