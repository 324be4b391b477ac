/*
 * Gives every enabled layout its turn and works out the rectangles that followers keep to. Layouts
 * join one shared system when enabled and leave it when disabled; each frame, or whenever
 * ArrangeUi is called, that system runs Arrange until nothing changes or its passes run out. A
 * Follower brings its target's rectangle, or what a camera sees, into its parent's space, and
 * MoveTo tells whether the object went elsewhere.
 */
#include "engine/ui/layout.h"

#include "engine/core/system.h"
#include "engine/render/camera.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"
#include "engine/ui/geometry.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

class LayoutSystem : public System {
public:
    LayoutSystem() : System(SystemOrder::Ui) {}

    void ArrangeAll() {
        // Parents come first, so one pass mostly does; the limit ends a quarrel between two layouts.
        constexpr int kMostPasses = 5;
        bool changed = true;
        for (int pass = 0; changed && pass < kMostPasses; ++pass) {
            changed = false;
            // `|=` does not short-circuit, so each layout gets its turn even after an earlier one
            // has changed something.
            layouts.ForEach([&changed](Layout& layout) { changed |= layout.Arrange(); });
            unsettled_ |= changed;
        }
    }

    ActiveSet<Layout> layouts;

private:
    void OnLayout() override {
        ArrangeAll();
        // The flag also holds changes made through ArrangeUi since the last frame. It is cleared
        // before the first Settle, so what a Settle stirs up through ArrangeUi is reported in the
        // next frame.
        layouts.ForEach([changed = std::exchange(unsettled_, false)](Layout& layout) { layout.Settle(changed); });
    }

    bool unsettled_ = false;
};

/// What a camera sees of the plane of `space`, in its viewport or, continued, on the whole screen.
std::optional<Rect> ViewRect(const Camera& camera, const Object& space, bool wholeScreen) {
    const Rect pixels = wholeScreen ? camera.SurfaceRect() : camera.PixelRect();
    const std::optional<Vec2> first = PointOnPlane(space, camera.ScreenRay(pixels.Min()));
    const std::optional<Vec2> second = PointOnPlane(space, camera.ScreenRay(pixels.Max()));
    if (!first || !second) return std::nullopt;
    // The plane may be turned or mirrored towards the camera, so either point can have the smaller
    // x or y.
    return Rect::Between(glm::min(*first, *second), glm::max(*first, *second));
}

/// Rid of the rounding errors of the way through world space, so that a size of 1080 reads as 1080.
Rect Tidied(const Rect& rect) {
    constexpr float kStepsPerUnit = 64;
    // Rounds to steps of 1/64: 1079.997 * 64 is 69119.8, which rounds to 69120 and gives 1080
    // again.
    const auto tidy = [](Vec2 point) { return glm::round(point * kStepsPerUnit) / kStepsPerUnit; };
    return Rect::Between(tidy(rect.Min()), tidy(rect.Max()));
}

}  // namespace

void Layout::OnEnable() {
    Shared<LayoutSystem>().layouts.Add(this);
}

void Layout::OnDisable() {
    Shared<LayoutSystem>().layouts.Remove(this);
}

void ArrangeUi() {
    Shared<LayoutSystem>().ArrangeAll();
}

void Follower::Describe(Schema<Follower>& schema) {
    schema.Optional("target", &Follower::target_);
}

void Follower::SetTarget(const Ref<Object>& target) {
    target_ = target;
    targetWidget_ = nullptr;
    view_.reset();
}

std::optional<Rect> Follower::TargetRect(bool wholeScreen) {
    const Ref<Object> parent = Owner().Parent();
    const Object& space = parent ? *parent : Shared<SceneGraph>().Root();
    if (!target_) return ScreenRect(Owner(), space, wholeScreen);

    if (!targetWidget_) targetWidget_ = target_->Get<Widget>();
    Rect rect;
    if (targetWidget_) {
        rect = targetWidget_->LocalRect();
    } else if (const Ref<Panel> panel = target_->Get<Panel>(); panel && panel->Clips()) {
        rect = panel->ClipRect();
    } else if (panel || target_->Get<Camera>()) {
        return ScreenRect(*target_, space);
    }
    if (target_ == &space) return rect;
    // Each corner goes through world space, so a target turned against the parent yields the
    // upright box around it.
    return Tidied(Flattened(BoundsOf(rect, [&](Vec3 corner) { return space.ToLocal(target_->ToWorld(corner)); })));
}

std::optional<Rect> Follower::ScreenRect(const Object& seen, const Object& space, bool wholeScreen) {
    // Moving to another place in the tree changes the pose version too.
    const auto stamp = [&space, wholeScreen](const Camera& camera) {
        // The sign of the lens tells the projections apart: an orthographic size of 60 gives 60, a
        // field of view of 60 gives -60.
        return ViewStamp{&space,
                         space.PoseVersion(),
                         camera.Owner().PoseVersion(),
                         camera.PixelRect(),
                         wholeScreen ? camera.SurfaceRect() : camera.PixelRect(),
                         camera.orthographic ? camera.orthographicSize : -camera.fieldOfView};
    };
    if (view_ && view_->camera && view_->camera->IsRunning() && view_->stamp == stamp(*view_->camera)) {
        return view_->rect;
    }
    const Ref<Camera> camera = UiCameraOf(seen);
    const std::optional<Rect> rect = camera ? ViewRect(*camera, space, wholeScreen) : std::nullopt;
    if (!rect) return std::nullopt;
    view_ = {camera, stamp(*camera), Tidied(*rect)};
    return view_->rect;
}

bool Follower::MoveTo(Vec2 localPosition) {
    const Vec3 before = Owner().LocalPosition();
    Owner().SetLocalPosition(Vec3(localPosition, before.z));
    // The position is written in any case, but a shift of 0.004 reports false, so that rounding
    // errors do not keep ArrangeAll going.
    return glm::distance(localPosition, Vec2(before)) >= kLayoutTolerance;
}

}  // namespace engine
