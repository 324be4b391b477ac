/*
 * Holds the handles' two failure paths: one ends the process, the other tells a destroyed target
 * from an empty handle.
 */
#include "engine/core/ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/error.h"

namespace engine {

void AbortOffMainThread() {
    std::fputs("a handle to an object was made off the main thread\n", stderr);
    std::abort();
}

void ThrowBadRef(bool destroyed) {
    if (destroyed) throw DestroyedError("a destroyed object was used");
    throw Error("an empty reference was used");
}

}  // namespace engine
