/*
 * Lays out buttons anew in every frame on objects that it keeps. `OnLayout()` resets the groups
 * and the count, lets the running sources draw, and hides the objects left over. A button is known
 * by its place in the frame's order: a click stores that index in `clicked_`, and the `Button()`
 * call with the same index reports it in the next layout. The drawing methods need the root group
 * that `OnLayout()` sets, so they belong inside a `draw` callback.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/platform/environment.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/anchor.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_camera.h"

namespace engine {
namespace {

constexpr Vec2 kPadding{18, 10};
constexpr float kMargin = 4;
constexpr int kFontSize = 20;
constexpr float kCameraDepth = 1000;
/// Far from any scene, so that its camera sees nothing else.
constexpr Vec3 kHidingPlace{0, -200, 0};

}  // namespace

void ImmediateGui::AddSource(const Ref<Component>& source, Callback<ImmediateGui&> draw) {
    sources_.push_back({source, std::move(draw)});
}

void ImmediateGui::MakeOverlay() {
    overlay_ = Object::Create("ImmediateGui");
    overlay_->KeepAcrossScenes();
    overlay_->SetLocalPosition(kHidingPlace);
    // Not a UiRoot, which the game would take for its own.
    const Ref<Camera> camera = overlay_->Add<UiCamera>()->GetCamera();
    camera->depth = kCameraDepth;
    camera->cullingMask = Layer();
    corner_ = Object::Create("Buttons", overlay_);
    corner_->Add<Panel>();
    corner_->Add<Anchor>()->side = Side::TopLeft;
}

Object& ImmediateGui::NextButton() {
    if (!overlay_) MakeOverlay();
    const int index = used_++;
    if (index < corner_->ChildCount()) return *corner_->Child(index);

    Object& button = *Object::Create("Button", corner_);
    button.Add<Sprite>()->SetSpriteName("panel");
    // Children are added in order and never removed here, so `index` stays valid for this object.
    // The type is qualified because `Button` alone names the method.
    button.Add<engine::Button>()->onClick.Add([this, index] { clicked_ = index; });
    Object::Create("Text", &button)->Add<Label>()->SetFontSize(kFontSize);
    return button;
}

bool ImmediateGui::Button(std::string_view text) {
    // Compared before `NextButton()` counts `used_` up; an empty `clicked_` equals no index.
    const bool clicked = clicked_ == used_;
    Object& button = NextButton();
    button.SetActive(true);
    button.SetName(std::string(text));
    Label& label = *button.GetInChildren<Label>();
    label.SetText(button.Name());

    const Vec2 size = label.TextSize() + kPadding * 2.0f;
    // A text of 100 by 20 gives a size of 136 by 40. At cursor (0, 0) the centre is (72, 24),
    // placed at (72, -24) because the cursor's y runs down.
    const Vec2 center = Cursor() + kMargin + size / 2.0f;
    button.Get<Sprite>()->SetSize(size);
    button.SetLocalPosition({center.x, -center.y, 0});
    Occupy(size + kMargin);
    return clicked;
}

void ImmediateGui::Space(float pixels) {
    Occupy(groups_.back().horizontal ? Vec2(pixels, 0) : Vec2(0, pixels));
}

void ImmediateGui::Begin(bool horizontal) {
    groups_.push_back({horizontal, Cursor()});
}

void ImmediateGui::EndGroup() {
    // The first group is the root, which has to stay for `Cursor()` and `Occupy()`.
    if (groups_.size() < 2) throw Error("there is no group to end");
    const Vec2 size = groups_.back().size;
    groups_.pop_back();
    Occupy(size);
}

Vec2 ImmediateGui::Cursor() const {
    const Group& group = groups_.back();
    return group.origin + (group.horizontal ? Vec2(group.size.x, 0) : Vec2(0, group.size.y));
}

// Sizes add up along the group, while across it the largest one counts.
void ImmediateGui::Occupy(Vec2 size) {
    Group& group = groups_.back();
    const int along = group.horizontal ? 0 : 1;
    group.size[along] += size[along];
    group.size[1 - along] = std::max(group.size[1 - along], size[1 - along]);
}

void ImmediateGui::OnLayout() {
    std::erase_if(sources_, [](const Source& source) { return !source.component; });
    groups_.assign(1, {false, Vec2(0)});
    used_ = 0;
    // Goes through a copy, because a `draw` may call `AddSource()` and so move the elements of
    // `sources_`. A source added that way first draws in the next frame.
    for (const Source& source : std::vector(sources_)) {
        if (source.component && source.component->IsRunning()) source.component->Guarded([&] { source.draw(*this); });
    }
    // Dropped even when no button claimed it, or another button with that index could report it
    // later.
    clicked_.reset();
    if (!overlay_) return;

    for (int i = used_; i < corner_->ChildCount(); ++i) corner_->Child(i)->SetActive(false);
    overlay_->SetActive(used_ > 0);
    // One pixel of the layout becomes 2 / height, 0.002 for a height of 1000, so the full height
    // spans 2 units.
    overlay_->SetLocalScale(Vec3(2.0f / static_cast<float>(Shared<Screen>().height)));
}

}  // namespace engine
