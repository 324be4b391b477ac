#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "engine/ui/side.h"

namespace engine {

class Material;
struct WidgetMesh;

/// A rectangle of the interface, and the base of all that is drawn in one. On its own it draws nothing, but groups,
/// fades and measures. Its alpha and its depth carry down to the widgets under it.
class Widget : public Component {
public:
    static void Describe(Schema<Widget>& schema);

    Widget();
    ~Widget() override;

    /// An axis that was never given a size has the size of the content: the text, the sprite or the picture.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSize(Vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    /// The point of the rectangle that lies at its object's position.
    Side Pivot() const { return pivot_; }
    void SetPivot(Side pivot);
    /// In its object's space.
    Rect LocalRect() const;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = Clamp01(alpha); }
    /// Its alpha times those of the widgets and panels above it; 0 while its object is inactive.
    float FinalAlpha() const;
    bool IsVisible() const;

    /// Added to the depth of the nearest widget above it in its panel. Equal depths go by tree order.
    int Depth() const { return depth_; }
    void SetDepth(int depth);

    /// Whether it is drawn out past a letterboxed camera's viewport to the edges of the screen, as a shade or a
    /// backdrop must be so that the bars beside the view are covered too. A `Stretch` without a target then fits it
    /// to the whole screen. In the bars it is all that takes touches, so that a shade holds back what lies behind.
    bool Bleeds() const { return bleed_; }

    /// Null for the plain look. A template's `material` is copied for each instance.
    const std::shared_ptr<Material>& GetMaterial() const { return material_.own; }
    void SetMaterial(std::shared_ptr<Material> material) { material_.own = std::move(material); }

    /// How a control shows its state without touching what the game has set. It is seen on this widget and all under
    /// it, and changes neither their colours nor their poses.
    struct Emphasis {
        Color tint = kWhite;
        float scale = 1;
    };
    Emphasis emphasis;

    /// For the painter: its triangles, made again only when something that shapes them has changed.
    const WidgetMesh& Mesh(float pixelsPerUnit);

protected:
    /// 0 along an axis that follows the content.
    Vec2 GivenSize() const { return size_; }
    void SetGivenSize(Vec2 size);
    void InvalidateMesh() { meshStale_ = true; }

private:
    struct MaterialField {
        void Read(const Json& json, Object* owner);
        void CopyFrom(const MaterialField& original, const CopyMap&);

        std::shared_ptr<Material> own;
    };

    void CheckAlone() const;
    virtual Vec2 ContentSize() const { return Vec2(0); }
    /// The chance to call `InvalidateMesh` for what only shows when it is about to be drawn.
    virtual void PrepareToDraw(float /*pixelsPerUnit*/) {}
    virtual void Tessellate(WidgetMesh&) {}

    Vec2 size_{0};
    Side pivot_ = Side::Center;
    Color color_ = kWhite;
    int depth_ = 0;
    bool bleed_ = false;
    MaterialField material_;
    std::unique_ptr<WidgetMesh> mesh_;
    bool meshStale_ = true;
};

/// The box around the enabled widgets on `content` and its active descendants, in the space of `space`. A clipping
/// panel under `content` counts as its clip. Without widgets it is the point where `content` is.
Bounds WidgetBounds(Object& content, const Object& space);
Bounds WorldWidgetBounds(Object& content);

}  // namespace engine
