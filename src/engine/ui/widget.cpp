/*
 * Sizes, fades and measures widgets, and keeps their meshes. Setters that shape the rectangle only
 * mark the mesh stale, and `Mesh` makes it again when it is next asked for. Measuring walks down
 * the objects with a matrix that leads from each one to the space asked for, and gathers the boxes
 * there.
 */
#include "engine/ui/widget.h"

#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/ui/geometry.h"
#include "engine/ui/paint/ui_tree.h"
#include "engine/ui/paint/widget_mesh.h"
#include "engine/ui/panel.h"

namespace engine {
namespace {

/// A size of nothing, as opposed to no size.
constexpr float kLeastSize = 1e-6f;

Mat4 LocalMatrixOf(const Object& object) {
    return ComposeMatrix(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
}

void Include(std::optional<Bounds>& bounds, const Rect& rect, const Mat4& toSpace) {
    const Bounds added = BoundsOf(rect, [&toSpace](Vec3 corner) { return TransformPoint(toSpace, corner); });
    // The first box starts the bounds, and including its own corners again changes nothing.
    if (!bounds) bounds = added;
    bounds->Include(added.min);
    bounds->Include(added.max);
}

/// The first widget and the first panel of an object. No component is both, so one look at each finds them.
struct Parts {
    const Widget* widget = nullptr;
    const Panel* panel = nullptr;
};

Parts PartsOf(const Object& object) {
    Parts parts;
    object.ForEachComponent([&parts](const Component& component) {
        if (!parts.widget && (parts.widget = dynamic_cast<const Widget*>(&component))) return;
        if (!parts.panel) parts.panel = dynamic_cast<const Panel*>(&component);
    });
    return parts;
}

void IncludeTree(std::optional<Bounds>& bounds, const Object& object, const Widget* widget, const Mat4& toSpace) {
    // A disabled widget is left out, but its children still count. An inactive child drops out
    // with its whole branch.
    if (widget && widget->IsEnabled()) Include(bounds, widget->LocalRect(), toSpace);
    object.ForEachChild([&](const Object& child) {
        if (!child.IsActiveSelf()) return;
        const Mat4 childToSpace = toSpace * LocalMatrixOf(child);
        const Parts parts = PartsOf(child);
        parts.panel&& parts.panel->Clips() ? Include(bounds, parts.panel->ClipRect(), childToSpace)
                                           : IncludeTree(bounds, child, parts.widget, childToSpace);
    });
}

Bounds MeasureTree(const Object& content, const Mat4& toSpace) {
    std::optional<Bounds> bounds;
    // Only the widget of `content` is passed on, so a clipping panel on `content` itself does not
    // limit the result.
    IncludeTree(bounds, content, PartsOf(content).widget, toSpace);
    // The fourth column is the translation, which is where the origin of `content` lands.
    return bounds.value_or(Bounds{toSpace[3], toSpace[3]});
}

/// From the space of `object` to that of `space`. Up the tree it is exact; the way through world space is not.
Mat4 MatrixBetween(const Object& object, const Object& space) {
    if (&object == &space) return Mat4(1);
    if (const Ref<Object> parent = object.Parent(); parent && parent->IsUnder(space)) {
        return MatrixBetween(*parent, space) * LocalMatrixOf(object);
    }
    return glm::inverse(space.WorldMatrix()) * object.WorldMatrix();
}

}  // namespace

void Widget::Describe(Schema<Widget>& schema) {
    schema.Optional("size", &Widget::size_)
        .Optional("pivot", &Widget::pivot_)
        .Optional("color", &Widget::color_)
        .Optional("depth", &Widget::depth_)
        .Optional("bleed", &Widget::bleed_)
        .Optional("material", &Widget::material_)
        .Check(&Widget::CheckAlone);
}

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::MaterialField::Read(const Json& json, Object* owner) {
    own = std::make_shared<Material>(Shader::kUiPlain);
    own->Read(json, owner);
}

void Widget::MaterialField::CopyFrom(const MaterialField& original, const CopyMap&) {
    // Each copy gets its own material, so a change to one instance does not show on the others.
    own = original.own ? std::make_shared<Material>(*original.own) : nullptr;
}

void Widget::CheckAlone() const {
    // Every widget other than the one that `Get` finds fails here.
    if (Get<Widget>() != this) throw Error("an object can have only one widget");
}

Vec2 Widget::Size() const {
    if (size_.x > 0 && size_.y > 0) return size_;
    const Vec2 content = ContentSize();
    // Each axis decides for itself: a given size of 200 by 0 over content of 80 by 30 comes to 200
    // by 30.
    return {size_.x > 0 ? size_.x : content.x, size_.y > 0 ? size_.y : content.y};
}

void Widget::SetSize(Vec2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

void Widget::SetWidth(float width) {
    // A stored 0 would mean "follow the content", so a width of 0 or less becomes the least size
    // instead.
    SetGivenSize({std::max(kLeastSize, width), size_.y});
}

void Widget::SetHeight(float height) {
    SetGivenSize({size_.x, std::max(kLeastSize, height)});
}

void Widget::SetGivenSize(Vec2 size) {
    // Setting the same size again costs no new mesh.
    if (std::exchange(size_, size) != size) InvalidateMesh();
}

void Widget::SetPivot(Side pivot) {
    if (std::exchange(pivot_, pivot) != pivot) InvalidateMesh();
}

Rect Widget::LocalRect() const {
    const Vec2 size = Size();
    // The pivot lands on the origin: 200 by 100 with a central pivot starts at (-100, -50).
    const Vec2 min = -size * FractionOf(pivot_);
    return {min.x, min.y, size.x, size.y};
}

float Widget::FinalAlpha() const {
    if (!Owner().IsActive()) return 0;
    float alpha = 1;
    // Goes up to the root on each call and stores nothing, so a fade higher up counts at once.
    for (Ref<Object> object = &Owner(); object; object = object->Parent()) {
        alpha *= AlphaOf(object->Get<Widget>().Get(), object->Get<Panel>().Get());
    }
    return alpha;
}

bool Widget::IsVisible() const {
    return IsRunning() && FinalAlpha() >= kLeastVisibleAlpha;
}

void Widget::SetDepth(int depth) {
    // Depth alters the order and not the shape, so the shared tree is invalidated and the mesh is
    // kept.
    if (std::exchange(depth_, depth) != depth) Shared<UiTree>().Invalidate();
}

const WidgetMesh& Widget::Mesh(float pixelsPerUnit) {
    if (!mesh_) mesh_ = std::make_unique<WidgetMesh>();
    // Must come before the test, since it may mark the mesh stale for this very draw.
    PrepareToDraw(pixelsPerUnit);
    // The mark is cleared before `Tessellate`, so an `InvalidateMesh` made during it holds for the
    // next call.
    if (std::exchange(meshStale_, false)) {
        mesh_->Clear();
        Tessellate(*mesh_);
        ++Shared<UiStatistics>().tessellations;
    }
    return *mesh_;
}

Bounds WidgetBounds(Object& content, const Object& space) {
    return MeasureTree(content, MatrixBetween(content, space));
}

Bounds WorldWidgetBounds(Object& content) {
    return MeasureTree(content, content.WorldMatrix());
}

}  // namespace engine
