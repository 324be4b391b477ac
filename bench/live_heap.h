#pragma once

namespace bench {

/// What every thread of the process has allocated and not yet freed, counted as the allocator hands it out. Unlike
/// the allocator's own figures, it leaves out what the allocator keeps for reuse, which varies with the threads'
/// timing.
struct LiveHeap {
    long long bytes = 0;
    long long blocks = 0;

    static LiveHeap Now();
};

}  // namespace bench
