#pragma once

#include <list>
#include <optional>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/ui/paint/batcher.h"
#include "engine/ui/paint/ui_tree.h"

namespace engine {

struct WidgetMesh;

/// Hands the renderer the widgets that a camera sees.
class WidgetPainter : public CanvasSource {
public:
    void CollectBatches(const Camera& camera, std::vector<CanvasBatch>& batches) override;

private:
    /// What a node inherits from those above it, with its own share applied.
    struct Look {
        Color tint = kWhite;
        float zoom = 1;  // the emphasis of controls, as a scaling and a shift of world space
        Vec3 shift{0};
        int clip = UiTree::kNone;
    };

    struct Clip {
        CanvasClip area;
        Mat4 toWorld;
        Rect onScreen;
    };

    /// One widget, ready to be drawn.
    struct Stamp {
        const WidgetMesh* mesh;
        Mat4 toWorld;
        Color color;
        Color tint;
    };

    void InheritLooks(std::span<const UiTree::Node> nodes);
    int AddClip(const Panel& panel, int outer);
    void AddStamp(Widget& widget, const Look& look, bool depthTested);
    Geometry& GeometryOf(const Camera& camera);
    std::optional<Vec2> ToScreen(Vec3 world) const;
    Rect ToScreen(const Rect& rect, const Mat4& toWorld) const;

    Mat4 worldToView_{1};
    Rect viewport_, surface_;
    std::vector<Look> looks_;
    std::vector<Clip> clips_;
    std::vector<Stamp> stamps_;
    Batcher batcher_;
    std::list<std::pair<Ref<const Camera>, Geometry>> geometries_;
};

}  // namespace engine
