#pragma once

#include <array>
#include <span>

#include "engine/core/maths.h"
#include "engine/render/shader.h"

namespace engine {

/// One linked GL program, cut from the engine's shader by a set of features.
class Program {
public:
    /// These join the bits of `Shader::Feature`.
    enum Feature : unsigned {
        kSolid = 1 << 8,
        kTextured = 1 << 9,
        kPalette = 1 << 10,  ///< follows several nodes
        kOutline = 1 << 11,
        kSpot = 1 << 12,
        kClipped = 1 << 13,
    };

    enum class Uniform {
        WorldToClip,
        Pose,
        Color,
        Tiling,
        Eye,
        Outline,
        ToSun,
        SunColor,
        Ambient,
        Rim,
        Fog,
        FogPlane,
        SpotPlace,
        SpotCone,
        SpotColor,
        ClipX,
        ClipY,
        Clip,
        Effect,
        Screen,
        Count
    };

    /// The texture unit from which a warping program reads the screen's copy.
    static constexpr int kScreenUnit = 1;

    /// Leaves it in use. A driver that refuses it is a `FatalError`.
    explicit Program(unsigned features);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const;
    /// It must be in use. A uniform that it lacks is passed over.
    void Set(Uniform uniform, std::span<const Vec4> values) const;
    void Set(Uniform uniform, const Vec4& value) const { Set(uniform, std::span(&value, 1)); }
    void Set(Uniform uniform, Color color) const { Set(uniform, Vec4(color.r, color.g, color.b, color.a)); }
    void Set(Uniform uniform, const Mat4& matrix) const;

private:
    int Location(Uniform uniform) const { return locations_[static_cast<std::size_t>(uniform)]; }

    unsigned name_;
    std::array<int, static_cast<std::size_t>(Uniform::Count)> locations_{};
};

}  // namespace engine
