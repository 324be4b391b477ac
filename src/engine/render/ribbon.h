#pragma once

#include "engine/render/geometry.h"

namespace engine {

struct View;

/// Joins cross lines into a strip of triangles. The texture's x runs along the strip and its y across.
class Ribbon {
public:
    explicit Ribbon(Geometry& geometry) : geometry_(geometry) {}

    /// Adds a cross line between two points, each with its colour.
    void Add(Vec3 top, Vec3 bottom, float along, Color topColor, Color bottomColor);
    /// Adds a cross line that faces the eye, at a point where the strip runs along `direction`.
    void AddFacing(const View& view, Vec3 point, Vec3 direction, float width, float along, Color color);

private:
    Geometry& geometry_;
    bool started_ = false;
};

}  // namespace engine
