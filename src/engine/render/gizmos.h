#pragma once

#include <span>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"

namespace engine {

class LineRenderer;
class MeshRenderer;

/// Lines and shapes for developers, in world space on the default layer. Each lasts one frame, and none is drawn
/// outside the editor. Reach it with `Shared<Gizmos>()`.
class Gizmos : public System {
public:
    Gizmos() : System(SystemOrder::Effects) {}

    /// Calls `draw` late in every frame in which `source` is running.
    void AddSource(const Ref<Component>& source, Callback<Gizmos&> draw);

    void Line(Vec3 from, Vec3 to, Color color);
    void Polyline(std::span<const Vec3> points, Color color);
    /// In the horizontal plane.
    void Circle(Vec3 center, float radius, Color color);
    /// Unlit, in its own vertex colours.
    void Shape(MeshShape shape);

private:
    struct Source {
        Ref<Component> component;
        Callback<Gizmos&> draw;
    };

    /// Renderers that are used again from frame to frame.
    template <class T>
    struct Pool {
        T& Take();
        void HideUnused();

        std::vector<Ref<T>> renderers;
        std::size_t used = 0;
    };

    void OnLayout() override;

    std::vector<Source> sources_;
    Pool<LineRenderer> lines_;
    Pool<MeshRenderer> shapes_;
};

}  // namespace engine
