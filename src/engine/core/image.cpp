#include "engine/core/image.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>

#include <libdeflate.h>
#include <spng.h>

#include "engine/core/error.h"

namespace engine {
namespace {

using Coder = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

void Check(int code) {
    if (code != SPNG_OK) throw Error("{}", spng_strerror(code));
}

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
/// A chunk's length, type and checksum.
constexpr std::size_t kChunkFrame = 12;
constexpr std::size_t kHeaderBytes = 13;
/// A zlib stream inflates to at most this many times its size, give or take its framing.
constexpr std::uint64_t kMostInflation = 1032;
constexpr std::uint64_t kStreamFraming = 64;
/// The most pixels a side that a file may claim.
constexpr std::uint32_t kLongestSide = 1'000'000;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

bool IsChunkType(std::string_view type) {
    return type.size() == 4 &&
           std::ranges::all_of(type, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

/// A chunk by its type and place, for an error. A type of other bytes than letters is left out of the text.
std::string ChunkAt(std::string_view type, std::size_t at) {
    return IsChunkType(type) ? fmt::format("chunk {} at byte {}", type, at) : fmt::format("the chunk at byte {}", at);
}

/// A file whose chunks are all whole: what its header says, and where the compressed pixels lie.
struct PngChunks {
    int width = 0;
    int height = 0;
    int depth = 0;
    int colour = 0;
    bool interlaced = false;
    /// A tRNS chunk gives some colour or palette entry transparency.
    bool transparency = false;
    std::vector<std::string_view> stream;

    int Channels() const {
        // By colour type: grey, none, colour, palette, grey with alpha, none, colour with alpha.
        constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
        return kChannels[colour];
    }
    /// The layout of the art, which the quick decoder takes.
    bool Plain() const { return depth == 8 && (colour == 2 || colour == 6) && !interlaced && !transparency; }
    bool Opaque() const { return (colour == 0 || colour == 2 || colour == 3) && !transparency; }
    /// The fewest bytes that the pixels inflate to, whatever their rows' framing.
    std::uint64_t LeastInflated() const { return static_cast<std::uint64_t>(width) * height * Channels() * depth / 8; }
};

/// Reads the header, and refuses at once one that claims more pixels than a file of `fileBytes` can hold.
void ReadHeader(std::string_view data, std::size_t fileBytes, PngChunks& png) {
    if (data.size() != kHeaderBytes) throw Error("its header is {} bytes long, not {}", data.size(), kHeaderBytes);
    const std::uint32_t width = BigEndian(data, 0), height = BigEndian(data, 4);
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(data[at]); };
    const std::uint8_t depth = byte(8), colour = byte(9), method = byte(10), filtering = byte(11), interlace = byte(12);
    if (width < 1 || height < 1 || width > kLongestSide || height > kLongestSide) {
        throw Error("its header claims {} by {} pixels", width, height);
    }
    // The depths that each colour type allows, as bits.
    constexpr unsigned kDepths[] = {1 | 2 | 4 | 8 | 16, 0, 8 | 16, 1 | 2 | 4 | 8, 8 | 16, 0, 8 | 16};
    if (colour >= std::size(kDepths) || !std::has_single_bit(depth) || !(kDepths[colour] & depth) || method ||
        filtering || interlace > 1) {
        throw Error("its header is invalid");
    }
    png.width = static_cast<int>(width);
    png.height = static_cast<int>(height);
    png.depth = depth;
    png.colour = colour;
    png.interlaced = interlace == 1;
    // A broken file must not cost the memory of the pixels that its header claims.
    if (png.LeastInflated() > fileBytes * kMostInflation + kStreamFraming) {
        throw Error("too few bytes for {} by {} pixels", width, height);
    }
    const std::uint64_t decoded = static_cast<std::uint64_t>(width) * height * Image::kPixelBytes;
    if (decoded > std::numeric_limits<std::size_t>::max() / 2) {
        throw Error("{} by {} pixels are more than memory can hold", width, height);
    }
}

/// Walks every chunk and checks its checksum, so that what is decoded afterwards is known to be whole. An `Error`
/// says what is broken: a chunk past the end, a wrong checksum, no end chunk, an unknown critical chunk, a chunk out
/// of place, or a stream too short for the pixels.
PngChunks ReadChunks(std::string_view bytes) {
    if (!bytes.starts_with(kSignature)) throw Error("not a PNG file");
    PngChunks png;
    bool streamEnded = false;
    for (std::size_t at = kSignature.size();;) {
        const std::size_t left = bytes.size() - at;
        if (left == 0) throw Error("no end chunk");
        const std::string_view type = left >= 8 ? bytes.substr(at + 4, 4) : std::string_view();
        if (left < kChunkFrame || BigEndian(bytes, at) > left - kChunkFrame) {
            throw Error("{} runs past the end of the file", ChunkAt(type, at));
        }
        const std::uint32_t length = BigEndian(bytes, at);
        const std::string_view data = bytes.substr(at + 8, length);
        if (static_cast<std::uint32_t>(libdeflate_crc32(0, bytes.data() + at + 4, std::size_t{length} + 4)) !=
            BigEndian(bytes, at + 8 + length)) {
            throw Error("{} has a wrong checksum", ChunkAt(type, at));
        }
        if (!IsChunkType(type)) throw Error("{} has an invalid type", ChunkAt(type, at));
        const bool critical = !(type[0] & 0x20);
        if (at == kSignature.size()) {
            if (type != "IHDR") throw Error("{} stands where the header belongs", ChunkAt(type, at));
            ReadHeader(data, bytes.size(), png);
        } else if (type == "IHDR") {
            throw Error("{} is a second header", ChunkAt(type, at));
        } else if (type == "IDAT") {
            if (streamEnded) throw Error("{} comes after the end of the pixels", ChunkAt(type, at));
            png.stream.push_back(data);
        } else if (type == "IEND") {
            break;
        } else if (critical && type != "PLTE") {
            throw Error("unknown critical {}", ChunkAt(type, at));
        } else {
            png.transparency |= type == "tRNS";
            streamEnded = !png.stream.empty();
        }
        at += kChunkFrame + length;
    }
    std::uint64_t compressed = 0;
    for (const std::string_view part : png.stream) compressed += part.size();
    if (png.stream.empty() || png.LeastInflated() > compressed * kMostInflation + kStreamFraming) {
        throw Error("too few bytes for {} by {} pixels", png.width, png.height);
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
/// forwards, so a picture needs no memory but its own.
void DecodePlain(const PngChunks& png, std::vector<std::uint8_t>& pixels) {
    const int channels = png.Channels();
    const auto width = static_cast<std::size_t>(png.width), height = static_cast<std::size_t>(png.height);
    const std::size_t rowBytes = 1 + width * channels, size = width * height * Image::kPixelBytes;
    const std::size_t inflated = height * rowBytes;
    // With three channels the output outgrows the input by a byte a pixel, which this start leaves room for.
    pixels.resize(std::max(size, inflated));
    const std::size_t start = pixels.size() - inflated;
    std::string joined;
    if (png.stream.size() > 1) {
        for (const std::string_view part : png.stream) joined += part;
    }
    const std::string_view stream = png.stream.size() > 1 ? joined : png.stream[0];
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) throw std::bad_alloc();
    if (libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), &pixels[start], inflated, nullptr) !=
        LIBDEFLATE_SUCCESS) {
        throw Error("its stream does not inflate to {} by {} pixels", png.width, png.height);
    }
    const std::size_t outRow = width * Image::kPixelBytes;
    const std::vector<std::uint8_t> top(outRow);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = &pixels[start + y * rowBytes];
        std::uint8_t* out = &pixels[y * outRow];
        const std::uint8_t* above = y ? out - outRow : top.data();
        if (!(channels == 3 ? UnfilterRow<3>(row, out, above, png.width)
                            : UnfilterRow<4>(row, out, above, png.width))) {
            throw Error("row {} has the unknown filter {}", y, *row);
        }
    }
    pixels.resize(size);
}

/// What the general decoder may keep of a file's other chunks beyond the file's own size: its tables of a palette
/// and of texts take more than their chunks.
constexpr std::size_t kLeastChunkCache = 1 << 20;

/// Any other layout, read by a decoder that stops at the first fault. Its chunks are already known to be whole, and
/// it may keep of them little more than the file's own size.
void DecodeGeneral(std::string_view bytes, const PngChunks& png, std::vector<std::uint8_t>& pixels) {
    const Coder decoder(spng_ctx_new(0), spng_ctx_free);
    if (!decoder) throw std::bad_alloc();
    Check(spng_set_png_buffer(decoder.get(), bytes.data(), bytes.size()));
    Check(spng_set_image_limits(decoder.get(), png.width, png.height));
    Check(spng_set_chunk_limits(decoder.get(), bytes.size(), bytes.size() + kLeastChunkCache));
    std::size_t size = 0;
    Check(spng_decoded_image_size(decoder.get(), SPNG_FMT_RGBA8, &size));
    pixels.resize(size);
    Check(spng_decode_image(decoder.get(), pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
}

}  // namespace

Image Image::FromPng(std::string_view bytes, std::vector<std::uint8_t> memory) {
    const PngChunks png = ReadChunks(bytes);
    if (png.Plain()) {
        DecodePlain(png, memory);
    } else {
        DecodeGeneral(bytes, png, memory);
    }
    return {png.width, png.height, std::move(memory), png.Opaque()};
}

std::string Image::ToPng() const {
    const Coder encoder(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!encoder) throw std::bad_alloc();
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    Check(spng_set_option(encoder.get(), SPNG_ENCODE_TO_BUFFER, 1));
    Check(spng_set_ihdr(encoder.get(), &header));
    Check(spng_encode_image(encoder.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));
    std::size_t size = 0;
    int error = SPNG_OK;
    const std::unique_ptr<void, decltype(&std::free)> file(spng_get_png_buffer(encoder.get(), &size, &error),
                                                           std::free);
    Check(error);
    return {static_cast<const char*>(file.get()), size};
}

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw Error("no pixel at {}, {}", x, y);
    const std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * kPixelBytes];
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

}  // namespace engine
