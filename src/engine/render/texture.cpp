#include "engine/render/texture.h"

#include <bit>

#include <GLES3/gl3.h>

#include "engine/core/error.h"
#include "engine/core/shared.h"

namespace engine {
namespace {

constexpr int kLongestSide = 8192;
/// Atlases are padded for two halvings; further ones would let sprites bleed into each other.
constexpr int kLastMipmap = 2;
/// The most decoding memory that is kept, that of a picture of 2,560 by 1,440.
constexpr std::size_t kMostKeptForDecoding = std::size_t{2560} * 1440 * Image::kPixelBytes;

/// A broken picture is drawn as a checker of four squares a side, which reads as missing art at any size where a clear
/// texture would leave a blank.
constexpr int kPlaceholderSide = 32;
constexpr int kPlaceholderSquare = 8;
constexpr std::uint8_t kPlaceholderColours[2][Image::kPixelBytes] = {{0x1f, 0x2a, 0x4d, 0xff},
                                                                     {0x5a, 0x6b, 0xa3, 0xff}};

/// The memory that files are decoded into, kept from one picture to the next. Fresh memory costs a page fault every
/// 4 KB, which on a busy machine came to some 3 ms for a picture that fills the screen.
struct DecodingMemory {
    std::vector<std::uint8_t> pixels;
};

/// Every texture holds a share of it, which counts them even when they outlive their engine.
struct TextureCensus {
    std::shared_ptr<const void> token = std::make_shared<char>();
};

int CheckedSide(std::int64_t pixels) {
    if (pixels < 1 || pixels > kLongestSide) throw Error("a picture cannot be {} pixels across", pixels);
    return static_cast<int>(pixels);
}

int PngSide(std::string_view png, std::size_t offset) {
    constexpr std::string_view kStart{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
    constexpr std::size_t kSideBytes = 4;
    if (!png.starts_with(kStart) || png.size() < kStart.size() + 2 * kSideBytes) throw Error("no PNG header at byte 0");
    std::int64_t side = 0;
    for (const char byte : png.substr(kStart.size() + offset, kSideBytes))
        side = side << 8 | static_cast<std::uint8_t>(byte);
    return CheckedSide(side);
}

const std::vector<std::uint8_t>& PlaceholderPixels() {
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> checker;
        for (int y = 0; y < kPlaceholderSide; ++y) {
            for (int x = 0; x < kPlaceholderSide; ++x) {
                const auto& colour = kPlaceholderColours[(x / kPlaceholderSquare + y / kPlaceholderSquare) % 2];
                checker.insert(checker.end(), std::begin(colour), std::end(colour));
            }
        }
        return checker;
    }();
    return pixels;
}

/// Filtering straight alpha would darken every edge with the colour of the clear pixels beside it.
void Premultiply(std::span<std::uint8_t> pixels) {
    for (std::uint8_t *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; pixel += Image::kPixelBytes) {
        if (pixel[3] == 255) continue;
        for (int part = 0; part < 3; ++part)
            pixel[part] = static_cast<std::uint8_t>((pixel[part] * pixel[3] + 127) / 255);
    }
}

/// Each pixel of the next smaller level is the mean of the four that it covers; an odd last row or column counts
/// twice. The software renderer would make the levels by drawing into the texture, which first draws all that the
/// frame has so far and compiles a program of its own for each format.
template <int kPixelBytes>
std::vector<std::uint8_t> Halved(std::span<const std::uint8_t> pixels, int width, int height) {
    const int halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight * kPixelBytes);
    const auto row = [&](int y) {
        return &pixels[static_cast<std::size_t>(std::min(y, height - 1)) * width * kPixelBytes];
    };
    // Only a side of one pixel has no second pixel to pair with.
    const int right = width > 1 ? kPixelBytes : 0;
    std::uint8_t* out = half.data();
    for (int y = 0; y < halfHeight; ++y) {
        const std::uint8_t *top = row(2 * y), *bottom = row(2 * y + 1);
        for (int x = 0; x < halfWidth; ++x, top += 2 * kPixelBytes, bottom += 2 * kPixelBytes) {
            for (int part = 0; part < kPixelBytes; ++part) {
                *out++ = static_cast<std::uint8_t>(
                    (top[part] + top[part + right] + bottom[part] + bottom[part + right] + 2) / 4);
            }
        }
    }
    return half;
}

void SetWrap(bool repeat) {
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

}  // namespace

Texture::Texture(const AssetFile& file) : Asset(file.path), census_(Shared<TextureCensus>().token), png_(file.bytes) {
    try {
        width_ = PngSide(png_, 0);
        height_ = PngSide(png_, 4);
    } catch (const Error& error) {
        // Told where any other fault of the file is, when it is first drawn or checked; play goes on without it.
        headerFault_ = error.what();
        width_ = height_ = kPlaceholderSide;
    }
}

Texture::Texture(Image image) : Texture(image.width, image.height) {
    Update(0, 0, width_, height_, image.pixels);
    mipmaps_ = true;
}

Texture::Texture(int width, int height, Format format)
    : census_(Shared<TextureCensus>().token),
      width_(CheckedSide(width)),
      height_(CheckedSide(height)),
      format_(format),
      mipmaps_(false) {}

int Texture::LiveCount() {
    return static_cast<int>(Shared<TextureCensus>().token.use_count()) - 1;
}

void Texture::Check() const {
    if (!FromFile()) return;
    try {
        Decode();
    } catch (const ContentError&) {
        broken_ = true;
        throw;
    }
}

Image Texture::Decode(std::vector<std::uint8_t> memory) const {
    try {
        if (!headerFault_.empty()) throw Error("{}", headerFault_);
        return Image::FromPng(png_, std::move(memory));
    } catch (const Error& error) {
        throw ContentError("{}{}: {}", Path(), kExtensions[0], error.what());
    }
}

void Texture::Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels) {
    if (FromFile()) throw Error("the picture {} comes from a file and cannot be changed", Path());
    const std::size_t rowBytes = width * PixelBytes();
    if (std::min({x, y, width, height}) < 0 || width > width_ - x || height > height_ - y ||
        pixels.size() != rowBytes * height) {
        throw Error("a block of {}x{} at {}, {} does not fit its texture or its pixels", width, height, x, y);
    }
    if (pixels.empty()) return;

    pixels_.resize(PixelBytes() * width_ * height_);
    for (int row = 0; row < height; ++row) {
        const std::span<std::uint8_t> target(&pixels_[((y + row) * width_ + x) * PixelBytes()], rowBytes);
        std::ranges::copy(pixels.subspan(row * rowBytes, rowBytes), target.begin());
        if (format_ == Format::Rgba) Premultiply(target);
    }
    firstChangedRow_ = firstChangedRow_ == endChangedRow_ ? y : std::min(firstChangedRow_, y);
    endChangedRow_ = std::max(endChangedRow_, y + height);
}

void Texture::Reset(int width, int height) {
    width_ = CheckedSide(width);
    height_ = CheckedSide(height);
    png_.clear();
    headerFault_.clear();
    pixels_.clear();
    firstChangedRow_ = endChangedRow_ = 0;
    gpu_ = {};
    smallerLevelsMade_ = false;
    broken_ = false;
}

void Texture::Bind(bool repeat, bool smallerLevels) const {
    // Once made, the smaller levels are kept up to date.
    smallerLevels |= smallerLevelsMade_;
    if (!gpu_) {
        Create(smallerLevels);
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu_.Name());
        if (firstChangedRow_ != endChangedRow_) {
            UploadRows(pixels_, firstChangedRow_, endChangedRow_, smallerLevels);
        } else if (smallerLevels && !smallerLevelsMade_) {
            if (!pixels_.empty()) {
                UploadSmallerLevels(pixels_);
            } else if (const std::vector<std::uint8_t>* decoded = Pixels()) {
                UploadSmallerLevels(*decoded);
                ReuseForDecoding();
            }
        }
    }
    if (std::exchange(repeats_, repeat) != repeat) SetWrap(repeat);
}

const std::vector<std::uint8_t>* Texture::Pixels() const {
    std::vector<std::uint8_t>& decoded = Shared<DecodingMemory>().pixels;
    if (!FromFile()) {
        decoded.assign(PixelBytes() * width_ * height_, 0);
        return &decoded;
    }
    // A broken file is decoded and reported once.
    if (broken_) return nullptr;
    bool opaque = false;
    broken_ = !Guard("drawing", [&] {
        Image image = Decode(std::move(decoded));
        opaque = image.opaque;
        decoded = std::move(image.pixels);
    });
    if (broken_) return nullptr;
    if (!opaque) Premultiply(decoded);
    return &decoded;
}

void Texture::ReuseForDecoding() const {
    std::vector<std::uint8_t>& decoded = Shared<DecodingMemory>().pixels;
    if (decoded.capacity() > kMostKeptForDecoding) decoded = {};
}

void Texture::Create(bool smallerLevels) const {
    const std::vector<std::uint8_t>* decoded = pixels_.empty() ? Pixels() : &pixels_;
    gpu_ = GpuObject(GpuObject::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, gpu_.Name());
    if (!decoded) {
        // Never a texture of the size that a broken header claims.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kPlaceholderSide, kPlaceholderSide);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        SetWrap(repeats_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPlaceholderSide, kPlaceholderSide, GL_RGBA, GL_UNSIGNED_BYTE,
                        PlaceholderPixels().data());
        smallerLevelsMade_ = true;
        return;
    }
    glTexStorage2D(GL_TEXTURE_2D, Levels(), format_ == Format::Rgba ? GL_RGBA8 : GL_R8, width_, height_);
    // Mixing two mipmaps would double the cost of every pixel in the software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    SetWrap(repeats_);
    if (format_ == Format::Coverage) {
        for (const GLenum part : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, part, GL_RED);
        }
    }

    UploadRows(*decoded, 0, height_, smallerLevels);
    if (decoded != &pixels_) ReuseForDecoding();
}

int Texture::Levels() const {
    const int halvings = std::bit_width(static_cast<unsigned>(std::max(width_, height_))) - 1;
    return 1 + (mipmaps_ ? std::min(halvings, kLastMipmap) : 0);
}

void Texture::UploadRows(std::span<const std::uint8_t> pixels, int first, int end, bool smallerLevels) const {
    const int pixelBytes = static_cast<int>(PixelBytes());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, end - first, GlFormat(), GL_UNSIGNED_BYTE,
                    &pixels[static_cast<std::size_t>(pixelBytes) * width_ * first]);
    firstChangedRow_ = endChangedRow_ = 0;
    if (smallerLevels) UploadSmallerLevels(pixels);
}

unsigned Texture::GlFormat() const {
    return format_ == Format::Rgba ? GL_RGBA : GL_RED;
}

void Texture::UploadSmallerLevels(std::span<const std::uint8_t> pixels) const {
    // They are always made whole.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = GlFormat();
    std::vector<std::uint8_t> level;
    for (int i = 1, width = width_, height = height_; i < Levels(); ++i) {
        const std::span<const std::uint8_t> larger = i == 1 ? pixels : std::span<const std::uint8_t>(level);
        level = format_ == Format::Rgba ? Halved<Image::kPixelBytes>(larger, width, height)
                                        : Halved<1>(larger, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, width, height, format, GL_UNSIGNED_BYTE, level.data());
    }
    smallerLevelsMade_ = true;
}

}  // namespace engine
