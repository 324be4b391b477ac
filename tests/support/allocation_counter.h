#pragma once

#include <cstddef>

namespace support {

/// How often this thread has called `operator new` so far.
std::size_t AllocationCount();

}  // namespace support
