/*
 * Packs bytes in one call, and unpacks through a fixed chunk whose contents are appended to a
 * growing result, since the unpacked size is not known beforehand.
 */
#include "engine/core/compression.h"

#include <array>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/core/error.h"

namespace engine {

std::string Deflate(std::string_view bytes) {
    // The worst case for this input. `compress2` takes it as the room there is and overwrites it
    // with the length used.
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_BEST_COMPRESSION) != Z_OK) {
        throw Error("cannot compress {} bytes", bytes.size());
    }
    packed.resize(size);
    return packed;
}

std::optional<std::string> Gunzip(std::string_view bytes, std::size_t limit) {
    constexpr std::size_t kChunkSize = 1024;
    std::array<char, kChunkSize> chunk;
    return Gunzip(bytes, limit, chunk);
}

std::optional<std::string> Gunzip(std::string_view bytes, std::size_t limit, std::span<char> chunk) {
    // Added to the window bits, this makes zlib expect a gzip header and trailer.
    constexpr int kGzipWrapper = 16;

    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS + kGzipWrapper) != Z_OK) return std::nullopt;
    // Frees the inflate state on every return below.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> release(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());

    std::string unpacked;
    int status = Z_OK;
    // Input that stops early leaves `inflate` without progress. It then returns `Z_BUF_ERROR`,
    // which ends the loop.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        unpacked.append(chunk.data(), chunk.size() - stream.avail_out);
        if (unpacked.size() > limit) return std::nullopt;
    }
    if (status != Z_STREAM_END) return std::nullopt;
    return unpacked;
}

}  // namespace engine
