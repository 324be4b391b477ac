/*
 * Draws a texture as a single quad, where the fit trims either the texture coordinates or the quad
 * itself. The setters ask for a new mesh only on a real change, and AddImage builds it from the
 * fields as they then are.
 */
#include "engine/ui/picture.h"

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/paint/widget_mesh.h"

namespace engine {

std::span<const EnumName<Fit>> EnumNames(Fit) {
    static constexpr EnumName<Fit> kNames[] = {
        {"Stretch", Fit::Stretch}, {"Cover", Fit::Cover}, {"Contain", Fit::Contain}};
    return kNames;
}

void Picture::Describe(Schema<Picture>& schema) {
    schema.Extends<Graphic>().Optional("texture", &Picture::texture_).Optional("fit", &Picture::fit_);
}

void Picture::SetTexture(std::shared_ptr<Texture> texture) {
    // Comes before the comparison, because setting the same texture, or null again, must also
    // forget a failed path.
    missing_.clear();
    if (texture == texture_) return;
    texture_ = std::move(texture);
    InvalidateMesh();
}

bool Picture::LoadTexture(std::string_view path) {
    SetTexture(Load<Texture>(path));
    // Has to follow SetTexture, which clears it.
    missing_ = texture_ ? std::string() : std::string(path);
    return texture_ != nullptr;
}

std::string_view Picture::TextureName() const {
    return texture_ ? texture_->Name() : std::string_view();
}

void Picture::SetFit(Fit fit) {
    if (std::exchange(fit_, fit) != fit) InvalidateMesh();
}

Vec2 Picture::ContentSize() const {
    return texture_ ? texture_->Size() : Vec2(0);
}

void Picture::AddImage(WidgetMesh& mesh) {
    if (!texture_) return;
    mesh.texture = texture_;

    Rect box = LocalRect();
    Rect uv{0, 0, 1, 1};
    const Vec2 scale = box.Size() / ContentSize();
    if (fit_ == Fit::Cover) {
        // A 100 by 100 texture in a 200 by 100 box has scale (2, 1) and shown (1, 0.5), so v runs
        // from 0.25 to 0.75.
        const Vec2 shown = scale / std::max(scale.x, scale.y);
        uv = Rect::Between(0.5f - shown * 0.5f, 0.5f + shown * 0.5f);
    } else if (fit_ == Fit::Contain) {
        const Vec2 size = ContentSize() * std::min(scale.x, scale.y);
        // Keeps the pivot at the local origin: with a centred pivot, half of the smaller box lies
        // on each side.
        const Vec2 min = -size * FractionOf(Pivot());
        box = Rect::Between(min, min + size);
    }
    mesh.Add(box, uv);
}

}  // namespace engine
