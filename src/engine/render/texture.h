#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/image.h"
#include "engine/render/gl/gpu_object.h"

namespace engine {

/// A picture that can be drawn. Its coordinates run from (0, 0) at the top left to (1, 1) at the bottom right.
/// A file's pixels are decoded only when it is first drawn, so a headless run pays for nothing but its size.
class Texture : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".png"};

    enum class Format {
        Rgba,      ///< four bytes a pixel, straight alpha
        Coverage,  ///< one byte a pixel: white with that alpha, as glyphs need
    };

    explicit Texture(const AssetFile& file);
    explicit Texture(Image image);
    /// A clear picture, to be filled by `Update` or by a camera. It has no mipmaps.
    Texture(int width, int height, Format format = Format::Rgba);

    /// How many textures exist in this engine.
    static int LiveCount();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return Vec2(width_, height_); }

    /// Decodes a file without drawing it, and raises a `ContentError` that names it when it is broken. A file found
    /// broken is not decoded again to be drawn. One whose header cannot be read has the size of the checker that it is
    /// drawn as.
    void Check() const;
    /// Replaces a block of a texture that was made at run time. `pixels` has its format, the top row first.
    void Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
    /// Makes it a clear picture of another size.
    void Reset(int width, int height);

    /// Makes it the current GL texture, uploading what has changed. A broken file is reported once and drawn as a small
    /// checker that shows the art is missing.
    /// Its smaller levels are made only once a call says that they may be sampled; until then a draw must sample the
    /// largest level alone.
    void Bind(bool repeat = false, bool smallerLevels = true) const;
    unsigned GpuName() const { return gpu_.Name(); }

private:
    /// An empty file is one too, and a broken one.
    bool FromFile() const { return !png_.empty() || !headerFault_.empty(); }
    std::size_t PixelBytes() const { return format_ == Format::Rgba ? Image::kPixelBytes : 1; }
    Image Decode(std::vector<std::uint8_t> memory = {}) const;
    /// The pixels of a file, premultiplied, or of a clear picture, in memory that the next picture decodes into. Null
    /// when the file is broken.
    const std::vector<std::uint8_t>* Pixels() const;
    void ReuseForDecoding() const;
    void Create(bool smallerLevels) const;
    int Levels() const;
    unsigned GlFormat() const;
    void UploadRows(std::span<const std::uint8_t> pixels, int first, int end, bool smallerLevels) const;
    void UploadSmallerLevels(std::span<const std::uint8_t> pixels) const;

    std::shared_ptr<const void> census_;
    std::string png_;
    std::string headerFault_;           ///< why the sides could not be read from the header
    std::vector<std::uint8_t> pixels_;  ///< empty for a file, and while it is all clear
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Rgba;
    bool mipmaps_ = true;

    mutable GpuObject gpu_;
    mutable int firstChangedRow_ = 0;
    mutable int endChangedRow_ = 0;
    mutable bool repeats_ = false;
    mutable bool smallerLevelsMade_ = false;
    mutable bool broken_ = false;
};

}  // namespace engine
