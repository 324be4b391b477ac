#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace engine {

/// Where an object takes touches, keeping them from all that lies behind it. The `PointerListener`s on the object hear
/// of them. It takes none while it is disabled, clipped away or faded out.
class TouchArea : public Component {
public:
    static void Describe(Schema<TouchArea>& schema);

    /// In its object's space. Until it is given a size, it is that of the object's widget, or of its panel's clip.
    Rect LocalRect() const;
    void SetSize(Vec2 size) { size_ = size; }
    /// Counts only together with a size.
    void SetCenter(Vec2 center) { center_ = center; }

private:
    std::optional<Vec2> size_;
    Vec2 center_{0};
    float padding_ = 0;
};

}  // namespace engine
