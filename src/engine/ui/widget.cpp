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

/// Measures a tree in one space, or in the world when that is null.
class BoundsCollector {
public:
    explicit BoundsCollector(const Object* space) : space_(space) {}

    Bounds Measure(Object& content) {
        AddTree(content);
        const Vec3 origin = InSpace(content, Vec3(0));
        return bounds_.value_or(Bounds{origin, origin});
    }

private:
    Vec3 InSpace(const Object& object, Vec3 point) const {
        if (&object == space_) return point;
        return space_ ? space_->ToLocal(object.ToWorld(point)) : object.ToWorld(point);
    }

    void AddTree(const Object& object) {
        if (const Ref<Widget> widget = object.Get<Widget>(); widget && widget->IsEnabled()) {
            Add(object, widget->LocalRect());
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            const Object& child = *object.Child(i);
            if (!child.IsActiveSelf()) continue;
            const Ref<Panel> panel = child.Get<Panel>();
            panel && panel->Clips() ? Add(child, panel->ClipRect()) : AddTree(child);
        }
    }

    void Add(const Object& object, const Rect& rect) {
        const Bounds added = BoundsOf(rect, [&](Vec3 corner) { return InSpace(object, corner); });
        if (!bounds_) bounds_ = added;
        bounds_->Include(added.min);
        bounds_->Include(added.max);
    }

    const Object* space_;
    std::optional<Bounds> bounds_;
};

}  // namespace

void Widget::Describe(Schema<Widget>& schema) {
    schema.Optional("size", &Widget::size_)
        .Optional("pivot", &Widget::pivot_)
        .Optional("color", &Widget::color_)
        .Optional("depth", &Widget::depth_)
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
    own = original.own ? std::make_shared<Material>(*original.own) : nullptr;
}

void Widget::CheckAlone() const {
    if (Get<Widget>() != this) throw Error("an object can have only one widget");
}

Vec2 Widget::Size() const {
    if (size_.x > 0 && size_.y > 0) return size_;
    const Vec2 content = ContentSize();
    return {size_.x > 0 ? size_.x : content.x, size_.y > 0 ? size_.y : content.y};
}

void Widget::SetSize(Vec2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

void Widget::SetWidth(float width) {
    SetGivenSize({std::max(kLeastSize, width), size_.y});
}

void Widget::SetHeight(float height) {
    SetGivenSize({size_.x, std::max(kLeastSize, height)});
}

void Widget::SetGivenSize(Vec2 size) {
    if (std::exchange(size_, size) != size) InvalidateMesh();
}

void Widget::SetPivot(Side pivot) {
    if (std::exchange(pivot_, pivot) != pivot) InvalidateMesh();
}

Rect Widget::LocalRect() const {
    const Vec2 size = Size();
    const Vec2 min = -size * FractionOf(pivot_);
    return {min.x, min.y, size.x, size.y};
}

float Widget::FinalAlpha() const {
    if (!Owner().IsActive()) return 0;
    float alpha = 1;
    for (Ref<Object> object = &Owner(); object; object = object->Parent()) {
        alpha *= AlphaOf(object->Get<Widget>().Get(), object->Get<Panel>().Get());
    }
    return alpha;
}

bool Widget::IsVisible() const {
    return IsRunning() && FinalAlpha() >= kLeastVisibleAlpha;
}

void Widget::SetDepth(int depth) {
    if (std::exchange(depth_, depth) != depth) Shared<UiTree>().Invalidate();
}

const WidgetMesh& Widget::Mesh(float pixelsPerUnit) {
    if (!mesh_) mesh_ = std::make_unique<WidgetMesh>();
    PrepareToDraw(pixelsPerUnit);
    if (std::exchange(meshStale_, false)) {
        mesh_->Clear();
        Tessellate(*mesh_);
        ++Shared<UiStatistics>().tessellations;
    }
    return *mesh_;
}

Bounds WidgetBounds(Object& content, const Object& space) {
    return BoundsCollector(&space).Measure(content);
}

Bounds WorldWidgetBounds(Object& content) {
    return BoundsCollector(nullptr).Measure(content);
}

}  // namespace engine
