/*
 * Makes the mesh of an image that may be only partly filled. `Tessellate()` has the subclass add
 * the whole image and then cuts away what lies beyond the fill amount, along a line or around the
 * centre. The setters ask for a new mesh only when their value really changes.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene.h"
#include "engine/ui/paint/widget_mesh.h"

namespace engine {
namespace {

// `Cut` keeps the side that its second argument points to. For `Right` and 0.25 the cut lies a
// quarter of the width from the left edge and keeps that quarter.
void FillStraight(WidgetMesh& mesh, const Rect& rect, Vec2 direction, float amount) {
    mesh.Cut(rect.Center() + direction * rect.Size() * (amount - 0.5f), -direction);
}

/// `turn` is 1 for clockwise and -1 for anticlockwise.
void FillRound(WidgetMesh& mesh, Vec2 center, float turn, float amount) {
    const float angle = amount * glm::two_pi<float>();
    const Vec2 firstHalf(turn, 0);
    // At right angles to the hand, towards what it has swept. Clockwise at 0.25 the hand points
    // right and this points up, which leaves the upper quarter on the right.
    const Vec2 behindHand(-std::cos(angle) * turn, std::sin(angle));
    if (amount <= 0.5f) {
        mesh.Cut(center, firstHalf);
        mesh.Cut(center, behindHand);
        return;
    }
    // Two cuts can leave at most half a turn, so the rest comes from a copy, taken while the mesh
    // is still whole.
    WidgetMesh secondHalf = mesh;
    secondHalf.Cut(center, -firstHalf);
    secondHalf.Cut(center, behindHand);
    mesh.Cut(center, firstHalf);
    mesh.quads.insert(mesh.quads.end(), secondHalf.quads.begin(), secondHalf.quads.end());
}

}  // namespace

std::span<const EnumName<Fill>> EnumNames(Fill) {
    static constexpr EnumName<Fill> kNames[] = {
        {"Right", Fill::Right}, {"Left", Fill::Left},           {"Up", Fill::Up},
        {"Down", Fill::Down},   {"Clockwise", Fill::Clockwise}, {"Anticlockwise", Fill::Anticlockwise}};
    return kNames;
}

void Graphic::Describe(Schema<Graphic>& schema) {
    schema.Extends<Widget>().Optional("fill", &Graphic::fill_).Optional("fillAmount", &Graphic::fillAmount_);
}

void Graphic::SetFillAmount(float amount) {
    // Clamped before the comparison, so that setting 5 on a full graphic changes nothing.
    amount = Clamp01(amount);
    if (std::exchange(fillAmount_, amount) != amount) InvalidateMesh();
}

void Graphic::SetFill(Fill fill) {
    if (std::exchange(fill_, fill) != fill) InvalidateMesh();
}

void Graphic::ResizeToPixels() {
    if (const Vec2 pixels = ContentSize(); pixels != Vec2(0)) SetSize(pixels);
}

void Graphic::Tessellate(WidgetMesh& mesh) {
    const float amount = FillAmount();
    if (amount == 0) return;
    AddImage(mesh);
    if (amount == 1) return;

    const Rect rect = LocalRect();
    switch (fill_) {
        case Fill::Right: return FillStraight(mesh, rect, {1, 0}, amount);
        case Fill::Left: return FillStraight(mesh, rect, {-1, 0}, amount);
        case Fill::Up: return FillStraight(mesh, rect, {0, 1}, amount);
        case Fill::Down: return FillStraight(mesh, rect, {0, -1}, amount);
        case Fill::Clockwise: return FillRound(mesh, rect.Center(), 1, amount);
        case Fill::Anticlockwise: return FillRound(mesh, rect.Center(), -1, amount);
    }
}

}  // namespace engine
