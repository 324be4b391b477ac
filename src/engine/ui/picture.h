#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {

class Texture;

/// How a picture meets a box of another shape: distorted, cropped, or whole with room to spare.
enum class Fit { Stretch, Cover, Contain };
std::span<const std::pair<std::string_view, Fit>> EnumNames(Fit);

/// Shows a texture of its own, or nothing while it has none.
class Picture : public Graphic {
public:
    static void Describe(Schema<Picture>& schema);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    /// Shows the texture at a resource path. When there is none it shows nothing and gives false.
    bool LoadTexture(std::string_view path);
    /// The last step of the texture's path; empty without a texture.
    std::string_view TextureName() const;
    /// The path of the last `LoadTexture` that found nothing, until a texture is set; empty otherwise.
    const std::string& MissingTexture() const { return missing_; }
    void SetFit(Fit fit);

private:
    Vec2 ContentSize() const override;
    void AddImage(WidgetMesh& mesh) override;

    std::shared_ptr<Texture> texture_;
    std::string missing_;
    Fit fit_ = Fit::Stretch;
};

}  // namespace engine
