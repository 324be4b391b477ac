/*
 * Finds interface objects as a player would meet them, taps them through the engine's hit test and
 * reports visible faults. A `UiTarget` goes through `Resolve`, which lays the interface out before
 * it looks a name up, so the geometry read afterwards is current. Two kinds of rectangle recur,
 * both in screen pixels: the drawn one, which ignores clips, and the shown one, cut down by the
 * camera and the clipping panels. Questions about touch come down to `FreeSpotOf`, which probes
 * the shown part, and questions about text start from `VisibleLabels`.
 */
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/geometry.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/stretch.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_input.h"
#include "support/driver.h"

namespace support {
namespace {

using engine::Object;
using engine::Rect;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// Takes the corners from the object's space through the world to the screen and bounds them there,
// so a turned object gives the upright rectangle around it, which is larger than what is drawn.
Rect OnScreen(const engine::Camera& camera, const Object& object, const Rect& rect) {
    return engine::Flattened(
        engine::BoundsOf(rect, [&](Vec3 corner) { return camera.WorldToScreen(object.ToWorld(corner)); }));
}

/// The pixels of `rect`, in the space of `object`, that its camera and the clips above it let through.
Rect ShownPartOf(Object& object, const Rect& rect) {
    // Without a running camera nothing is drawn, and the empty rectangle makes the callers treat
    // the object as not shown.
    const Ref<engine::Camera> camera = engine::UiCameraOf(object);
    if (!camera || !camera->IsRunning()) return {};
    Rect shown = engine::Intersection(camera->PixelRect(), OnScreen(*camera, object, rect));
    // The walk starts at the object itself, so a clipping panel on the same object counts too.
    // Nested clips add up, because each cuts what the last one left.
    for (Ref<Object> above = &object; above; above = above->Parent()) {
        const Ref<engine::Panel> panel = above->Get<engine::Panel>();
        if (panel && panel->Clips()) shown = engine::Intersection(shown, OnScreen(*camera, *above, panel->ClipRect()));
    }
    return shown;
}

// Looks downwards first, so that a named container leads to the control inside it, and then
// upwards, so that a caption leads to the button that holds it. An inactive object has no area,
// which also makes it untappable for `FreeSpotOf`.
Ref<engine::TouchArea> AreaFor(const Ref<Object>& object) {
    if (!object || !object->IsActive()) return nullptr;
    if (Ref<engine::TouchArea> under = object->GetInChildren<engine::TouchArea>()) return under;
    return object->GetInParents<engine::TouchArea>();
}

/// Where a player would touch it: at its centre when that is free, else on any part that shows.
std::optional<Vec2> FreeSpotOf(const Ref<Object>& object) {
    const Ref<engine::TouchArea> area = AreaFor(object);
    if (!area) return std::nullopt;
    const Rect shown = ShownPartOf(area->Owner(), area->LocalRect());
    // The order matters: the first probe is the centre, then come the other spots of the middle
    // row, then the other rows. For a shown part of 200 by 100 pixels at the origin the probes
    // begin at (100, 50), (50, 50) and (150, 50). After 25 misses it counts as covered, even if a
    // sliver between the probes is free.
    constexpr float kSpots[] = {0.5f, 0.25f, 0.75f, 0.05f, 0.95f};
    for (const float y : kSpots) {
        for (const float x : kSpots) {
            const Vec2 spot = shown.Min() + shown.Size() * Vec2(x, y);
            // The hit must be the area's own object. A touch that lands on another area, even one
            // nested inside this one, does not count.
            if (engine::Shared<engine::UiInput>().HitAt(spot) == &area->Owner()) return spot;
        }
    }
    return std::nullopt;
}

// Starts at the parent, unlike `ShownPartOf`, since the question is whether something above may
// cut or scroll the object out of sight.
bool IsClipped(const Object& object) {
    for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
        if (const Ref<engine::Panel> panel = above->Get<engine::Panel>(); panel && panel->Clips()) return true;
    }
    return false;
}

/// Whether `inner` pokes out of `outer` by more than a pixel, which rounding alone never does.
bool LeavesRect(const Rect& inner, const Rect& outer) {
    // An outer edge at 100 lets the inner one reach 101.5; 102 is reported.
    constexpr float kSlack = 1.5f;
    return inner.x < outer.x - kSlack || inner.y < outer.y - kSlack || inner.Max().x > outer.Max().x + kSlack ||
           inner.Max().y > outer.Max().y + kSlack;
}

/// Where it is drawn in pixels, before any clip; empty when no running camera sees it.
std::optional<Rect> DrawnRect(const engine::Widget& widget) {
    const Ref<engine::Camera> camera = engine::UiCameraOf(widget.Owner());
    if (!camera || !camera->IsRunning()) return std::nullopt;
    return OnScreen(*camera, widget.Owner(), widget.LocalRect());
}

std::vector<Ref<engine::Label>> VisibleLabels() {
    std::vector<Ref<engine::Label>> labels = engine::FindComponents<engine::Label>();
    std::erase_if(labels, [](const Ref<engine::Label>& label) {
        // These tests come before the projection, so that empty and invisible labels need no
        // camera. What remains must have a part on screen with both a width and a height. Other
        // objects lying over a label are not considered.
        if (label->Text().empty() || !label->IsVisible()) return true;
        const Rect shown = ShownPartOf(label->Owner(), label->LocalRect());
        return shown.width <= 0 || shown.height <= 0;
    });
    return labels;
}

}  // namespace

Ref<Object> Driver::FindUi(std::string_view nameOrPath) {
    // The slash in front makes the match start at a whole step: "Ok" finds "Frame/Ok" but not
    // "Frame/NotOk".
    const std::string ending = fmt::format("/{}", nameOrPath);
    Ref<Object> best;
    int bestRank = 0;
    engine::Shared<engine::SceneGraph>().Root().Visit(engine::Search::IncludeInactive, [&](Object& object) {
        // The comparison with the object's own name is a cheap filter that spares most objects the
        // building of their path.
        if (!ending.ends_with(object.Name()) || !('/' + object.Path()).ends_with(ending)) return false;
        // The rank is 0 for an inactive object, 1 for an active one and 2 for one that can be
        // tapped too. An inactive object never has a free spot, so the sum cannot mix the two up.
        const int rank = object.IsActive() + FreeSpotOf(&object).has_value();
        // Equal ranks replace the earlier find, which is what makes the last in the tree win. With
        // ranks 1, 2, 1 the second stays.
        if (rank >= bestRank) best = &object;
        bestRank = std::max(bestRank, rank);
        return false;
    });
    return best;
}

Ref<Object> Driver::Resolve(const UiTarget& target) {
    // What was made since the last frame has not been laid out yet; a player would never meet it so.
    engine::ArrangeUi();
    // A path wins over an object. Either way the result may be empty, and the callers have to deal
    // with that.
    return target.path.empty() ? target.object : FindUi(target.path);
}

void Driver::Tap(const UiTarget& target) {
    const Ref<Object> object = Resolve(target);
    if (!object) throw engine::Error("cannot tap \"{}\": there is no such object", target.path);
    // Asked apart from the free spot, so that the message tells an object without a touch area
    // from one that is covered.
    if (!AreaFor(object)) throw engine::Error("cannot tap {}: it is inactive or takes no touches", object->Path());
    const std::optional<Vec2> spot = FreeSpotOf(object);
    if (!spot) {
        const Ref<Object> cover = engine::Shared<engine::UiInput>().HitAt(ScreenPositionOf(object));
        throw engine::Error("cannot tap {}: a touch there goes to {}", object->Path(),
                            cover ? cover->Path() : "nothing");
    }
    TapAt(*spot);
}

bool Driver::CanTap(const UiTarget& target) {
    // A missing object simply counts as not tappable here, where `Tap` throws.
    return FreeSpotOf(Resolve(target)).has_value();
}

void Driver::TapWhenReady(const UiTarget& target) {
    const std::string name = target.object ? target.object->Path() : target.path;
    // The target is resolved again on every check, so a name may belong to an object that does not
    // exist yet when the wait begins.
    WaitUntil(fmt::format("a chance to tap {}", name), [&] { return CanTap(target); });
    Tap(target);
}

Vec2 Driver::ScreenPositionOf(const UiTarget& target) {
    const Object& object = engine::Require(Resolve(target), fmt::format("the object \"{}\"", target.path));
    Rect rect;
    // The object's own touch area goes before its widget, because it may be larger or smaller than
    // what is drawn. Areas on children or parents are not looked for, unlike in `Tap`.
    if (const Ref<engine::TouchArea> area = object.Get<engine::TouchArea>()) {
        rect = area->LocalRect();
    } else if (const Ref<engine::Widget> widget = object.Get<engine::Widget>()) {
        rect = widget->LocalRect();
    }
    return OnScreen(engine::Require(engine::UiCameraOf(object), "a camera that sees it"), object, rect).Center();
}

Rect Driver::DrawnRectOf(const UiTarget& target) {
    const Object& object = engine::Require(Resolve(target), fmt::format("the object \"{}\"", target.path));
    const Ref<engine::Widget> widget = object.Get<engine::Widget>();
    return OnScreen(engine::Require(engine::UiCameraOf(object), "a camera that sees it"), object,
                    widget ? widget->LocalRect() : Rect());
}

std::vector<std::string> Driver::VisibleTexts() {
    std::vector<std::string> texts;
    for (const Ref<engine::Label>& label : VisibleLabels()) texts.push_back(label->PlainText());
    return texts;
}

bool Driver::ShowsText(std::string_view part) {
    // Each label is searched by itself, so a phrase split over two labels is not found.
    return std::ranges::any_of(VisibleTexts(),
                               [part](const std::string& text) { return engine::Contains(text, part); });
}

std::vector<std::string> Driver::TextFaults() {
    std::vector<std::string> faults;
    for (const Ref<engine::Label>& label : VisibleLabels()) {
        const std::string path = label->Owner().Path();
        // One label can give both lines. The text is quoted raw here, with its colour codes.
        if (label->Overflows()) faults.push_back(fmt::format("{}: \"{}\" overflows", path, label->Text()));
        if (const std::string missing = label->MissingGlyphs(); !missing.empty()) {
            faults.push_back(fmt::format("{}: there is no glyph for \"{}\"", path, missing));
        }
    }
    return faults;
}

std::vector<std::string> Driver::LookFaults(const UiTarget& front,
                                            const std::function<bool(std::string_view)>& isStringId) {
    std::vector<std::string> faults = TextFaults();
    for (const Ref<engine::Label>& label : VisibleLabels()) {
        const std::string path = label->Owner().Path();
        const std::string text = label->PlainText();
        // The check is optional, and trimming keeps spaces around an id from hiding it.
        if (isStringId && isStringId(engine::Trim(text))) {
            faults.push_back(fmt::format("{}: shows the string id \"{}\"", path, text));
        }
        // Both the rectangle and the camera can be used unchecked: `VisibleLabels` keeps a label
        // only if a running camera shows part of it.
        const Rect drawn = *DrawnRect(*label);
        const Ref<engine::Camera> camera = engine::UiCameraOf(label->Owner());
        // A label under a clipping panel may rightly reach past the screen. On a screen 1280 wide,
        // an unclipped label from 1200 to 1300 is reported, while one from 1300 to 1400 is not
        // among the visible labels at all.
        if (!IsClipped(label->Owner()) && LeavesRect(drawn, camera->PixelRect())) {
            faults.push_back(fmt::format("{}: \"{}\" leaves the screen", path, text));
        }
        // Its box is the nearest widget above it that has a size. A caption beside an icon is meant to lie outside
        // it; one whose middle is on the box belongs wholly inside.
        Ref<engine::Widget> box;
        for (Ref<Object> above = label->Owner().Parent(); above && !box; above = above->Parent()) {
            const Ref<engine::Widget> widget = above->Get<engine::Widget>();
            if (widget && widget->Width() > 0 && widget->Height() > 0) box = widget;
        }
        const std::optional<Rect> boxRect = box ? DrawnRect(*box) : std::nullopt;
        // With a box from 0 to 100, a text from 20 to 120 has its middle at 70 and is reported.
        // One from 90 to 190 has its middle at 140 and passes as a caption.
        if (boxRect && boxRect->Contains(drawn.Center()) && LeavesRect(drawn, *boxRect)) {
            faults.push_back(fmt::format("{}: \"{}\" leaves its box {}", path, text, box->Owner().Path()));
        }
    }

    const auto shows = [](const engine::Widget& widget) {
        if (!widget.IsVisible() || widget.Size().x <= 0 || widget.Size().y <= 0) return false;
        const Rect shown = ShownPartOf(widget.Owner(), widget.LocalRect());
        return shown.width > 0 && shown.height > 0;
    };
    for (const Ref<engine::Picture>& picture : engine::FindComponents<engine::Picture>()) {
        if (shows(*picture) && !picture->MissingTexture().empty()) {
            faults.push_back(
                fmt::format("{}: there is no picture \"{}\"", picture->Owner().Path(), picture->MissingTexture()));
        }
    }
    for (const Ref<engine::Sprite>& sprite : engine::FindComponents<engine::Sprite>()) {
        // A sprite without a name asks for nothing, so nothing can be missing.
        if (shows(*sprite) && !sprite->SpriteName().empty() && !sprite->GetAtlas()->Find(sprite->SpriteName())) {
            faults.push_back(
                fmt::format("{}: there is no sprite \"{}\"", sprite->Owner().Path(), sprite->SpriteName()));
        }
    }

    // Beside a letterboxed view, a sprite or picture that covers the screen must cover the bars too, or they show
    // whatever lies behind the interface.
    for (const Ref<engine::Stretch>& stretch : engine::FindComponents<engine::Stretch>()) {
        const Ref<engine::Widget> widget = stretch->Get<engine::Widget>();
        const bool drawn = stretch->Get<engine::Sprite>() || stretch->Get<engine::Picture>();
        // The order protects the widget pointer: it is used only once a sprite or picture, each a
        // widget itself, has been found on the object.
        if (!stretch->IsRunning() || stretch->Target() || !drawn || widget->Bleeds() || !shows(*widget)) continue;
        const Ref<engine::Camera> camera = engine::UiCameraOf(stretch->Owner());
        if (camera && camera->PixelRect() != camera->SurfaceRect()) {
            faults.push_back(fmt::format("{}: covers the screen but not the bars beside it", stretch->Owner().Path()));
        }
    }

    // Without an object for `front`, the faults found so far are the whole answer.
    const Ref<Object> top = Resolve(front);
    if (!top) return faults;
    for (const Ref<engine::Control>& control : top->GetAllInChildren<engine::Control>()) {
        if (!control->IsRunning()) continue;
        // A button that is off also holds off the other controls of its object, as a tab's toggle.
        if (const Ref<engine::Button> button = control->Owner().Get<engine::Button>();
            button && !button->IsInteractable())
            continue;
        const Ref<engine::Widget> look = control->Owner().GetInParents<engine::Widget>();
        // A control that has no visible widget is passed over, since no player would try to touch
        // it.
        if (!look || !look->IsVisible()) continue;
        const Ref<engine::TouchArea> area = control->Area();
        const Rect shown = ShownPartOf(area->Owner(), area->LocalRect());
        const std::string path = control->Owner().Path();
        if (shown.width <= 0 || shown.height <= 0) {
            // Nothing of the area shows. Under a clipping panel that is taken for scrolling;
            // elsewhere it is a fault.
            if (!IsClipped(control->Owner())) faults.push_back(fmt::format("{}: the control is off the screen", path));
        } else if (!FreeSpotOf(&control->Owner())) {
            // The centre of the shown part names the culprit, as it is the first spot that a
            // player would try.
            const Ref<Object> cover = engine::Shared<engine::UiInput>().HitAt(shown.Center());
            faults.push_back(
                fmt::format("{}: a touch goes to {}", path, cover ? cover->Path() : std::string("nothing")));
        }
    }
    return faults;
}

}  // namespace support
