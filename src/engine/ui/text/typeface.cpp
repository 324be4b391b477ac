/*
 * Finds installed fonts through fontconfig and reads and renders them with FreeType.
 * TypefaceLibrary owns the FreeType library and every face opened from it, and Open makes a
 * Typeface on the first request for a family and weight. A Typeface then serves two needs: Find
 * gives measures that do not depend on size, for layout, and Rasterize gives pixels at one size,
 * for the atlas.
 */
#include "engine/ui/text/typeface.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include "engine/core/error.h"
#include "engine/core/maths.h"
#include "engine/core/text.h"

namespace engine {
namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

/// FreeType counts in 64ths of a pixel.
FT_F26Dot6 ToFixed(float pixels) {
    return RoundToInt(pixels * 64);
}

// A pattern may list several names for one family, for instance in different languages, so each is
// compared until the index runs out.
bool HasFamily(const FcPattern& pattern, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(&pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (EqualsIgnoringCase(reinterpret_cast<const char*>(name), family)) return true;
    }
    return false;
}

// Without a stroker the glyph is left as it was. Otherwise the outer border replaces it, so the
// shape stays filled and grows by `pixels` on each side, and the old glyph is freed.
void Widen(FT_Library library, FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, ToFixed(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
    FT_Stroker_Done(stroker);
}

}  // namespace

Typeface::Typeface(FT_Library library, const std::string& file, int faceIndex) : library_(library) {
    if (FT_New_Face(library, file.c_str(), faceIndex, &face_) != 0) throw Error("cannot read the font {}", file);
}

Typeface::~Typeface() {
    FT_Done_Face(face_);
}

Typeface::Glyph Typeface::Find(char32_t character) {
    const auto [entry, isNew] = glyphs_.try_emplace(character);
    if (isNew) {
        const FT_UInt index = FT_Get_Char_Index(face_, character);
        FT_Fixed advance = 0;
        FT_Get_Advance(face_, index, FT_LOAD_NO_SCALE, &advance);
        // The unscaled advance is in font units: 1024 in a face of 2048 units per em gives 0.5 of
        // the font size.
        entry->second = {index, static_cast<float>(advance) / face_->units_per_EM};
    }
    return entry->second;
}

GlyphImage Typeface::Rasterize(std::uint32_t index, float size, float penOffset, float outline) {
    constexpr FT_UInt kPointsPerInch = 72;
    // Light hinting sharpens the horizontal strokes and leaves the widths alone.
    if (FT_Set_Char_Size(face_, 0, ToFixed(size), kPointsPerInch, kPointsPerInch) != 0 ||
        FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    // The shift has to come before rendering, so that the coverage itself holds the fraction of a
    // pixel.
    FT_Outline_Translate(&face_->glyph->outline, ToFixed(penOffset), 0);
    FT_Glyph glyph = nullptr;
    // This is a copy, apart from the face's own glyph slot, and has to be freed below.
    if (FT_Get_Glyph(face_->glyph, &glyph) != 0) return {};
    if (outline > 0) Widen(library_, glyph, outline);

    GlyphImage image;
    // On success the bitmap takes the outline's place in `glyph`; on failure the outline stays
    // there and the image stays empty. Either way the one call at the end frees what is left.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
        const auto& rendered = *reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = rendered.bitmap;
        image = {rendered.left, rendered.top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
        for (int y = 0; y < image.height; ++y) {
            // Rows may be further apart in memory than their width, so they are copied one at a
            // time.
            const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
            image.coverage.insert(image.coverage.end(), row, row + image.width);
        }
    }
    FT_Done_Glyph(glyph);
    return image;
}

TypefaceLibrary::TypefaceLibrary() {
    if (FT_Init_FreeType(&library_) != 0) throw FatalError("cannot start FreeType");
    installed_ = FcInitLoadConfigAndFonts();
}

TypefaceLibrary::~TypefaceLibrary() {
    // The faces have to go while the library still exists, since closing it destroys any that
    // remain and their destructors would free them again.
    faces_.clear();
    FT_Done_FreeType(library_);
    if (installed_) FcConfigDestroy(installed_);
}

Typeface& TypefaceLibrary::Open(const std::string& family, bool bold) {
    // A failed attempt leaves an empty slot behind, so the next call searches again.
    std::unique_ptr<Typeface>& face = faces_[{family, bold}];
    if (face) return *face;

    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern match(installed_ ? FcFontMatch(installed_, wanted.get(), &result) : nullptr, FcPatternDestroy);

    FcChar8* file = nullptr;
    // Fontconfig offers its nearest font when the family is missing, hence the comparison of
    // names. The path belongs to `match` and is good only as long as that lives.
    if (!match || !HasFamily(*match, family) || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw Error("the font \"{}\" is not installed", Excerpt(family));
    }
    int faceIndex = 0;
    // One file can hold several faces; the index stays 0 when the pattern names none.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &faceIndex);
    face = std::make_unique<Typeface>(library_, reinterpret_cast<const char*>(file), faceIndex);
    return *face;
}

}  // namespace engine
