/*
 * Finds the object's `TouchArea` or adds it, so repeated calls share one.
 */
#include "engine/ui/control.h"

#include "engine/scene/scene.h"

namespace engine {

Ref<TouchArea> Control::Area() const {
    return Owner().GetOrAdd<TouchArea>();
}

}  // namespace engine
