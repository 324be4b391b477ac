#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace engine {

class Typeface;

/// A family of the system's fonts, regular and bold, named by a file such as `{"family": "Noto Sans CJK SC"}`.
class Font : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".font.json"};

    /// A family that is not installed is an error.
    explicit Font(const AssetFile& file);

    /// Makes every label of this font use another, which may itself be replaced; null ends that. A replacement that
    /// leads back to this font is an error.
    void SetReplacement(std::shared_ptr<Font> replacement);
    const std::shared_ptr<Font>& Replacement() const { return replacement_; }

    /// The face at the end of the chain of replacements.
    Typeface& Face(bool bold) const;

private:
    Typeface* regular_;
    Typeface* bold_;
    std::shared_ptr<Font> replacement_;
};

/// Lets a template carry a font.
class FontHolder : public Component {
public:
    static void Describe(Schema<FontHolder>& schema);

    std::shared_ptr<Font> font;
};

}  // namespace engine
