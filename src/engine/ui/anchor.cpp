/*
 * Places the object at a chosen point of the target's rectangle plus an offset; without a
 * rectangle, Arrange returns false and moves nothing.
 */
#include "engine/ui/anchor.h"

#include "engine/scene/scene.h"

namespace engine {

void Anchor::Describe(Schema<Anchor>& schema) {
    schema.Extends<Follower>().Optional("side", &Anchor::side).Optional("offset", &Anchor::offset);
}

bool Anchor::Arrange() {
    const std::optional<Rect> target = TargetRect();
    return target && MoveTo(PointOf(*target, side) + offset);
}

}  // namespace engine
