#pragma once

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

static_assert(std::endian::native == std::endian::little, "records travel as they lie in memory");

/// A number, or a record of numbers without padding.
template <class T>
concept WireRecord = std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>;

template <WireRecord T>
std::string ToWire(const T& record) {
    return {reinterpret_cast<const char*>(&record), sizeof(T)};
}

/// None when fewer bytes lie behind `start` than the record needs.
template <WireRecord T>
std::optional<T> FromWire(std::string_view bytes, std::size_t start = 0) {
    if (start > bytes.size() || bytes.size() - start < sizeof(T)) return std::nullopt;
    T record;
    std::memcpy(&record, bytes.data() + start, sizeof(T));
    return record;
}

}  // namespace engine
