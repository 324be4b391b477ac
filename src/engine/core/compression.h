#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// A zlib stream (RFC 1950), at the highest level.
std::string Deflate(std::string_view bytes);

/// What a gzip stream holds; none when it is broken, cut short, or unpacks to more than `limit` bytes.
std::optional<std::string> Gunzip(std::string_view bytes, std::size_t limit);
/// The same, unpacking a chunk at a time through the caller's `chunk`.
std::optional<std::string> Gunzip(std::string_view bytes, std::size_t limit, std::span<char> chunk);

}  // namespace engine
