#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "framework/helpers/singleton.h"

namespace engine {
class Sprite;
}

namespace torvi {

/// Gives a sprite its atlas and name in one step.
class SpriteLoader : public Singleton<SpriteLoader> {
public:
    void SpriteLoad(const engine::Ref<engine::Sprite>& target, std::string targetName,
                    std::string_view atlasPath) const;
};

}  // namespace torvi
