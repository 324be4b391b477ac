/*
 * Loads an atlas by path for a sprite; a null sprite returns before any loading.
 */
#include "framework/widgets/sprite_loader.h"

#include "engine/scene/scene.h"
#include "engine/ui/atlas.h"
#include "engine/ui/sprite.h"

namespace torvi {

void SpriteLoader::SpriteLoad(const engine::Ref<engine::Sprite>& target, std::string targetName,
                              std::string_view atlasPath) const {
    if (!target) return;
    const std::shared_ptr<engine::Atlas> atlas = engine::Load<engine::Atlas>(atlasPath);
    // An atlas the sprite already has is not set again; the name is.
    if (target->GetAtlas() != atlas) target->SetAtlas(atlas);
    target->SetSpriteName(std::move(targetName));
}

}  // namespace torvi
