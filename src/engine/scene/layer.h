#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One of the project's named layers, by which cameras and rays choose objects.
class Layer {
public:
    Layer() = default;
    /// An unknown name is an error.
    explicit Layer(std::string_view name);
    static std::optional<Layer> Find(std::string_view name);

    const std::string& Name() const;
    std::uint32_t Bit() const { return 1u << index_; }
    bool operator==(const Layer&) const = default;

private:
    std::uint8_t index_ = 0;
};

/// A set of layers.
class LayerMask {
public:
    LayerMask() = default;
    LayerMask(Layer layer) : bits_(layer.Bit()) {}
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static LayerMask All() { return LayerMask(~0u); }

    bool Contains(Layer layer) const { return (bits_ & layer.Bit()) != 0; }
    LayerMask With(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
    LayerMask Without(LayerMask other) const { return LayerMask(bits_ & ~other.bits_); }
    bool operator==(const LayerMask&) const = default;

private:
    explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

    std::uint32_t bits_ = 0;
};

}  // namespace engine
