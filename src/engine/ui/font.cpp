/*
 * Opens the two faces of a font family and hands out the one asked for, following replacements;
 * the faces stay with `TypefaceLibrary`, and the font only points to them.
 */
#include "engine/ui/font.h"

#include "engine/scene/schema.h"
#include "engine/ui/text/typeface.h"

namespace engine {

Font::Font(const AssetFile& file) : Asset(file.path) {
    const std::string family = Json::Parse(file.bytes)["family"].AsString();
    regular_ = &Shared<TypefaceLibrary>().Open(family, false);
    bold_ = &Shared<TypefaceLibrary>().Open(family, true);
}

void Font::SetReplacement(std::shared_ptr<Font> replacement) {
    // With A replaced by B, giving B the replacement A walks from A to B and throws before
    // anything has changed. Keeping such loops out is what lets this walk and `Face()` end. Null
    // skips the walk.
    for (const Font* link = replacement.get(); link; link = link->replacement_.get()) {
        if (link == this) throw Error("the font {} cannot be replaced by itself", Path());
    }
    replacement_ = std::move(replacement);
}

Typeface& Font::Face(bool bold) const {
    if (replacement_) return replacement_->Face(bold);
    return bold ? *bold_ : *regular_;
}

void FontHolder::Describe(Schema<FontHolder>& schema) {
    schema.Required("font", &FontHolder::font);
}

}  // namespace engine
