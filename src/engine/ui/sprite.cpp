/*
 * Draws a named region of an atlas as nine quads, so that its borders keep their shape while the
 * middle stretches. The region is looked up by name each time it is needed, in the sprite's own
 * atlas or else the theme's. A name that is not found gives a content size of zero and adds
 * nothing to the mesh.
 */
#include "engine/ui/sprite.h"

#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/paint/widget_mesh.h"
#include "engine/ui/theme.h"

namespace engine {

void Sprite::Describe(Schema<Sprite>& schema) {
    schema.Extends<Graphic>()
        .Optional("sprite", &Sprite::name_)
        .Optional("atlas", &Sprite::atlas_)
        .Check(&Sprite::CheckName);
}

void Sprite::SetSpriteName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    InvalidateMesh();
}

const std::shared_ptr<Atlas>& Sprite::GetAtlas() const {
    return atlas_ ? atlas_ : Shared<UiTheme>().atlas;
}

void Sprite::SetAtlas(std::shared_ptr<Atlas> atlas) {
    // Compares only the sprite's own atlas; null goes back to the theme's.
    if (atlas == atlas_) return;
    atlas_ = std::move(atlas);
    InvalidateMesh();
}

void Sprite::RequireSprite(std::string_view name) const {
    if (!name.empty() && !GetAtlas()->Find(name))
        throw Error("{} has no sprite \"{}\"", GetAtlas()->Path(), Excerpt(name));
}

Vec2 Sprite::ContentSize() const {
    const Atlas::Region* region = GetAtlas()->Find(name_);
    return region ? region->rect.Size() : Vec2(0);
}

void Sprite::AddImage(WidgetMesh& mesh) {
    const Atlas::Region* region = GetAtlas()->Find(name_);
    if (!region) return;
    mesh.texture = GetAtlas()->GetTexture();
    // Turns atlas pixels into texture coordinates, so it takes the size of the whole texture and
    // not of the region.
    const Vec2 texel = 1.0f / mesh.texture->Size();

    // Both run from the top left. Borders that have no room shrink together, so that corners keep their shape.
    const Rect box = LocalRect();
    const Rect source = region->rect;
    const Vec2 before(region->border[0], region->border[1]);
    const Vec2 after(region->border[2], region->border[3]);
    // The floor of 1 avoids dividing by zero when there is no border.
    const Vec2 room = box.Size() / glm::max(before + after, Vec2(1));
    // Borders of 20 and 20 in a box 30 wide leave room for 0.75, so each becomes 15 and the middle
    // column has no width. The smaller of both directions applies to all four borders.
    const float scale = std::min({1.0f, room.x, room.y});
    const Vec2 places[] = {Vec2(0), before * scale, box.Size() - after * scale, box.Size()};
    const Vec2 texels[] = {source.Min(), source.Min() + before, source.Max() - after, source.Max()};

    const float top = box.Max().y;
    constexpr int kSlices = 9;
    mesh.quads.reserve(mesh.quads.size() + kSlices);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Places count downwards from the top while y grows upwards, so the lower edge of a
            // row comes from the next place. The texture coordinates need no such turn.
            mesh.Add(Rect::Between({box.x + places[column].x, top - places[row + 1].y},
                                   {box.x + places[column + 1].x, top - places[row].y}),
                     Rect::Between(Vec2(texels[column].x, texels[row].y) * texel,
                                   Vec2(texels[column + 1].x, texels[row + 1].y) * texel));
        }
    }
}

}  // namespace engine
