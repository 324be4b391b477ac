#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct _FcConfig;

namespace engine {

/// A rasterised glyph: one byte of coverage to a pixel, the top row first.
struct GlyphImage {
    int left = 0;  ///< from the pen to the image
    int top = 0;   ///< from the baseline up to the image's top
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

/// One weight of one font family. Its measures are unhinted, so text breaks in the same places on every screen.
class Typeface {
public:
    struct Glyph {
        std::uint32_t index;  ///< 0 for a character that the face lacks
        float advance;        ///< in font sizes
    };

    Typeface(FT_LibraryRec_* library, const std::string& file, int faceIndex);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    Glyph Find(char32_t character);
    /// All in pixels: the font's size, how far right of a pixel's edge the pen stands, and how much to widen the shape.
    GlyphImage Rasterize(std::uint32_t glyph, float size, float penOffset, float outline);

private:
    FT_LibraryRec_* library_;
    FT_FaceRec_* face_ = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

/// Finds and opens the system's fonts, each face once.
class TypefaceLibrary {
public:
    TypefaceLibrary();
    ~TypefaceLibrary();
    TypefaceLibrary(const TypefaceLibrary&) = delete;
    TypefaceLibrary& operator=(const TypefaceLibrary&) = delete;

    /// A family that is not installed is an error; no other stands in for it.
    Typeface& Open(const std::string& family, bool bold);

private:
    FT_LibraryRec_* library_ = nullptr;
    _FcConfig* installed_ = nullptr;
    std::map<std::pair<std::string, bool>, std::unique_ptr<Typeface>> faces_;
};

}  // namespace engine
