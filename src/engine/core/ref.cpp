#include "engine/core/ref.h"

#include "engine/core/error.h"

namespace engine {

void ThrowBadRef(bool destroyed) {
    if (destroyed) throw DestroyedError("a destroyed object was used");
    throw Error("an empty reference was used");
}

}  // namespace engine
