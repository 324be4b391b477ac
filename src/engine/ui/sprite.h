#pragma once

#include <string>

#include "engine/ui/atlas.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Shows one sprite of an atlas. A sprite with a border keeps its corners and stretches the rest.
class Sprite : public Graphic {
public:
    static void Describe(Schema<Sprite>& schema);

    const std::string& SpriteName() const { return name_; }
    /// A name that the atlas lacks shows nothing; in a template it is an error.
    void SetSpriteName(std::string name);
    /// The theme's atlas, unless another was set.
    const std::shared_ptr<Atlas>& GetAtlas() const;
    void SetAtlas(std::shared_ptr<Atlas> atlas);

    /// Raises an `Error` when the atlas lacks `name`, unless that is empty.
    void RequireSprite(std::string_view name) const;

private:
    void CheckName() const { RequireSprite(name_); }
    Vec2 ContentSize() const override;
    void AddImage(WidgetMesh& mesh) override;

    std::string name_;
    std::shared_ptr<Atlas> atlas_;
};

}  // namespace engine
