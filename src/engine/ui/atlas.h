#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/maths.h"

namespace engine {

class Texture;

/// Many named sprites packed into one picture.
class Atlas : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".atlas.json"};

    /// Both are in pixels, with y down.
    struct Region {
        Rect rect;
        Vec4 border{0};  ///< left, top, right, bottom: the margins that do not stretch
    };

    explicit Atlas(const AssetFile& file);

    /// Null when there is no such sprite.
    const Region* Find(std::string_view name) const;
    /// In alphabetical order.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;
    /// Loaded on first use, so a run that draws nothing never decodes it.
    const std::shared_ptr<Texture>& GetTexture();

private:
    std::map<std::string, Region, std::less<>> regions_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
