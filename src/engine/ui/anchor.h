#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/side.h"

namespace engine {

/// Holds its object at a side or corner of the screen or of a target, for as long as it is enabled.
class Anchor : public Follower {
public:
    static void Describe(Schema<Anchor>& schema);

    bool Arrange() override;

    Side side = Side::Center;
    /// From that point, in the units of its parent.
    Vec2 offset{0};
};

}  // namespace engine
