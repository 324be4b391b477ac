#include "engine/core/image.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include <SDL_image.h>
#include <libdeflate.h>

#include "engine/core/error.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Checked(SDL_Surface* surface) {
    if (!surface) throw Error("{}", SDL_GetError());
    return {surface, SDL_FreeSurface};
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

/// What a file that the quick decoder takes is made of.
struct PlainPng {
    int width = 0;
    int height = 0;
    int channels = 0;
    /// The compressed pixels, joined when the file splits them.
    std::string_view Stream() const { return joined.empty() ? whole : joined; }

    std::string_view whole;
    std::string joined;
};

/// The art is made of pictures of 8 bits a channel, in colour with or without alpha, and not interlaced. Their chunks
/// are read here, their checksums checked; any other file, and any that breaks a rule, is left to SDL_image, which
/// says what is wrong with it. A file of any kind whose stream is too short for the pixels that its header claims is
/// an `Error` here.
std::optional<PlainPng> ReadPlainPng(std::string_view bytes) {
    constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    constexpr std::size_t kHeaderBytes = 13;
    // The zlib stream inflates to at most this many times its size.
    constexpr std::uint64_t kMostInflation = 1032;
    // libpng's own limit on a side.
    constexpr std::uint32_t kLongestSide = 1'000'000;
    if (!bytes.starts_with(kSignature)) return std::nullopt;

    PlainPng png;
    std::vector<std::string_view> parts;
    int bitsPerPixel = 0;
    bool plain = false, ended = false;
    for (std::size_t at = kSignature.size(); !ended;) {
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = BigEndian(bytes, at);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::string_view type = bytes.substr(at + 4, 4), data = bytes.substr(at + 8, length);
        const bool critical = !(type[0] & 0x20);
        if (critical) {
            const auto sum = static_cast<std::uint32_t>(libdeflate_crc32(0, bytes.data() + at + 4, length + 4));
            if (sum != BigEndian(bytes, at + 8 + length)) return std::nullopt;
        }
        if (at == kSignature.size()) {
            if (type != "IHDR" || length != kHeaderBytes) return std::nullopt;
            const std::uint32_t width = BigEndian(data, 0), height = BigEndian(data, 4);
            const auto depth = static_cast<std::uint8_t>(data[8]), colour = static_cast<std::uint8_t>(data[9]);
            const auto method = data[10], filtering = data[11], interlace = data[12];
            // By colour type: grey, none, colour, palette, grey with alpha, none, colour with alpha.
            constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
            const int channels = colour < std::size(kChannels) ? kChannels[colour] : 0;
            if (width < 1 || height < 1 || width > kLongestSide || height > kLongestSide || !channels ||
                !std::has_single_bit(depth) || depth > 16) {
                return std::nullopt;
            }
            png.width = static_cast<int>(width);
            png.height = static_cast<int>(height);
            png.channels = channels;
            bitsPerPixel = channels * depth;
            plain = depth == 8 && (colour == 2 || colour == 6) && !method && !filtering && !interlace;
        } else if (type == "IDAT") {
            // libpng wants them one after another.
            if (!parts.empty() &&
                at != static_cast<std::size_t>(parts.back().data() + parts.back().size() + 4 - bytes.data())) {
                return std::nullopt;
            }
            parts.push_back(data);
        } else if (type == "IEND") {
            ended = true;
        } else if (type == "tRNS") {
            plain = false;
        } else if (critical && type != "PLTE") {
            return std::nullopt;
        }
        at += 12 + length;
    }
    std::uint64_t compressed = 0;
    for (const std::string_view part : parts) compressed += part.size();
    // A stream that cannot hold the pixels' own bits fails however it is read, and SDL_image would first clear the
    // memory for all of them: a header of 8,192 by 8,192 took it 420 ms and 256 MB.
    const std::uint64_t leastInflated = static_cast<std::uint64_t>(png.width) * png.height * bitsPerPixel / 8;
    if (parts.empty() || leastInflated > compressed * kMostInflation + 64) {
        throw Error("too few bytes for {} by {} pixels", png.width, png.height);
    }
    if (!plain) return std::nullopt;
    const std::uint64_t inflated =
        static_cast<std::uint64_t>(png.height) * (1 + static_cast<std::uint64_t>(png.width) * png.channels);
    const std::uint64_t decoded = static_cast<std::uint64_t>(png.width) * png.height * Image::kPixelBytes;
    // Nor is more memory asked for than the address space allows.
    if (std::max(inflated, decoded) > std::numeric_limits<std::size_t>::max() / 2) return std::nullopt;
    if (parts.size() == 1) {
        png.whole = parts[0];
    } else {
        for (const std::string_view part : parts) png.joined += part;
    }
    return png;
}

int Paeth(int left, int above, int aboveLeft) {
    const int guess = left + above - aboveLeft;
    const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above),
              toCorner = std::abs(guess - aboveLeft);
    return toLeft <= toAbove && toLeft <= toCorner ? left : toAbove <= toCorner ? above : aboveLeft;
}

/// Undoes a row's filter into four bytes a pixel. `row` may lie in the same memory as `out`, so long as each pixel
/// is read before its output reaches the next one; `above` is the row above as output. Each filter is a loop of its
/// own, which runs several times as fast as one that chooses at every byte.
template <int kChannels, int kFilter>
void Unfilter(const std::uint8_t* row, std::uint8_t* out, const std::uint8_t* above, int width) {
    int left[kChannels]{}, corner[kChannels]{};
    for (int x = 0; x < width; ++x, row += kChannels, out += Image::kPixelBytes, above += Image::kPixelBytes) {
        // Unrolled, the channels' running values stay in registers: a third of the time.
        int raw[kChannels];
#pragma GCC unroll 4
        for (int part = 0; part < kChannels; ++part) raw[part] = row[part];
#pragma GCC unroll 4
        for (int part = 0; part < kChannels; ++part) {
            int value = raw[part];
            if constexpr (kFilter == 1) value += left[part];
            if constexpr (kFilter == 2) value += above[part];
            if constexpr (kFilter == 3) value += (left[part] + above[part]) >> 1;
            if constexpr (kFilter == 4) {
                const int up = above[part];
                value += Paeth(left[part], up, corner[part]);
                corner[part] = up;
            }
            left[part] = value & 0xff;
            out[part] = static_cast<std::uint8_t>(value);
        }
        if constexpr (kChannels == 3) out[3] = 255;
    }
}

template <int kChannels>
bool UnfilterRow(const std::uint8_t* row, std::uint8_t* out, const std::uint8_t* above, int width) {
    const std::uint8_t* pixels = row + 1;
    switch (*row) {
        case 0: Unfilter<kChannels, 0>(pixels, out, above, width); return true;
        case 1: Unfilter<kChannels, 1>(pixels, out, above, width); return true;
        case 2: Unfilter<kChannels, 2>(pixels, out, above, width); return true;
        case 3: Unfilter<kChannels, 3>(pixels, out, above, width); return true;
        case 4: Unfilter<kChannels, 4>(pixels, out, above, width); return true;
        default: return false;
    }
}

/// Inflates the pixels into the very memory that they end in, behind where they go, and then undoes each row's filter
/// forwards, so a picture needs no memory but its own. False when the stream or a filter is broken.
bool DecodePlain(const PlainPng& png, std::vector<std::uint8_t>& pixels) {
    const auto width = static_cast<std::size_t>(png.width), height = static_cast<std::size_t>(png.height);
    const std::size_t rowBytes = 1 + width * png.channels, size = width * height * Image::kPixelBytes;
    const std::size_t inflated = height * rowBytes;
    // With three channels the output outgrows the input by a byte a pixel, which this start leaves room for.
    pixels.resize(std::max(size, inflated));
    const std::size_t start = pixels.size() - inflated;
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), png.Stream().data(), png.Stream().size(),
                                                &pixels[start], inflated, nullptr) != LIBDEFLATE_SUCCESS) {
        return false;
    }
    const std::size_t outRow = width * Image::kPixelBytes;
    const std::vector<std::uint8_t> top(outRow);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = &pixels[start + y * rowBytes];
        std::uint8_t* out = &pixels[y * outRow];
        const std::uint8_t* above = y ? out - outRow : top.data();
        if (!(png.channels == 3 ? UnfilterRow<3>(row, out, above, png.width)
                                : UnfilterRow<4>(row, out, above, png.width))) {
            return false;
        }
    }
    pixels.resize(size);
    return true;
}

}  // namespace

Image Image::FromPng(std::string_view bytes, std::vector<std::uint8_t> memory) {
    if (const std::optional<PlainPng> png = ReadPlainPng(bytes)) {
        if (DecodePlain(*png, memory)) return {png->width, png->height, std::move(memory), png->channels == 3};
    }
    // Its PNG reader alone: the others, each of which takes any bytes that look like its own format, are no business
    // of a picture that a package brings.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!source) throw Error("{}", SDL_GetError());
    const Surface file = Checked(IMG_LoadPNG_RW(source.get()));
    memory.resize(static_cast<std::size_t>(file->w) * file->h * kPixelBytes);
    Image image{file->w, file->h, std::move(memory)};
    const auto rowBytes = static_cast<std::size_t>(image.width) * kPixelBytes;
    const auto copyRows = [&](const SDL_Surface& from, auto&& copyRow) {
        for (int row = 0; row < image.height; ++row) {
            copyRow(static_cast<const std::uint8_t*>(from.pixels) + static_cast<std::size_t>(from.pitch) * row,
                    &image.pixels[rowBytes * row]);
        }
    };
    // SDL_image gives the file's own layout. The two usual ones are copied as they come, since a conversion of the
    // whole surface and a copy of its result cost more than the decoding of a large picture.
    switch (file->format->format) {
        case SDL_PIXELFORMAT_RGBA32:
            copyRows(*file, [&](const std::uint8_t* from, std::uint8_t* to) { std::copy_n(from, rowBytes, to); });
            break;
        case SDL_PIXELFORMAT_RGB24:
            image.opaque = true;
            copyRows(*file, [&](const std::uint8_t* from, std::uint8_t* to) {
                for (int x = 0; x < image.width; ++x, from += 3, to += kPixelBytes) {
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                    to[3] = 255;
                }
            });
            break;
        default: {
            const Surface rgba = Checked(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0));
            copyRows(*rgba, [&](const std::uint8_t* from, std::uint8_t* to) { std::copy_n(from, rowBytes, to); });
        }
    }
    return image;
}

std::string Image::ToPng() const {
    const Surface surface = Checked(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), width, height, 32, width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
    // Even noise grows by less than an eighth.
    std::string bytes(pixels.size() + pixels.size() / 8 + height + 1024, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool written = IMG_SavePNG_RW(surface.get(), stream, 0) == 0;
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    if (!written) throw Error("{}", SDL_GetError());
    return bytes;
}

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw Error("no pixel at {}, {}", x, y);
    const std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * kPixelBytes];
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

}  // namespace engine
