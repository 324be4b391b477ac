#pragma once

#include <optional>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// Several things for a camera to keep in view at once.
class TargetGroup : public Component {
public:
    struct Member {
        static void Describe(Schema<Member>& schema);

        Ref<Object> target;
        /// A member of weight 0 does not count; lighter ones count as lying nearer to the others.
        float weight = 1;
        float radius = 1;
    };

    static void Describe(Schema<TargetGroup>& schema);

    /// The box around the members that exist, in the world; none without any.
    std::optional<Bounds> GetBounds() const;

    std::vector<Member> members;
};

}  // namespace engine
