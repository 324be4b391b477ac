#pragma once

#include <string_view>

namespace engine {

/// One of the built-in ways to draw a surface. docs/rendering.md lists them.
struct Shader {
    static constexpr std::string_view kToon = "Toon/ToonShading";
    /// Fades a surface by the alpha of "_Color". It keeps the look of the shader that it replaced.
    static constexpr std::string_view kToonAlpha = "Toon/ToonShadingAlpha";
    static constexpr std::string_view kFlat = "Flat";
    static constexpr std::string_view kUnlit = "Unlit";
    static constexpr std::string_view kSky = "Sky";
    static constexpr std::string_view kAlpha = "Alpha";
    static constexpr std::string_view kAdditive = "Additive";
    /// Warps the global texture "_GrabScreenTextureForDistortion"; see `Camera::AddScreenGrab`.
    static constexpr std::string_view kDistortion = "Distortion";
    static constexpr std::string_view kUiPlain = "UI/Plain";
    /// Loses its colour as the float "_R" goes from 0 to 1.
    static constexpr std::string_view kUiGrey = "UI/Grey";
    /// Toon, and see-through when its picture comes within "_circleRadius" pixels of the screen point "_circlePos";
    /// or, if the point's z gives its depth, when it stands before the point or before any part of the figure
    /// "_figureSize" (half width, height) standing on it: then the whole surface keeps only the share "_ratio" of its
    /// opacity.
    static constexpr std::string_view kMapBuilding = "Custom/MapBuilding";

    /// Lower queues are drawn first. From `kBlendedQueue` on, the farthest object comes first.
    static constexpr int kSolidQueue = 2000, kSkyQueue = 2500, kBlendedQueue = 3000;

    enum class Blend { Solid, Alpha, Additive };

    /// What its program does besides multiplying the vertex colour by "_Color" and the texture.
    enum Feature : unsigned {
        kLit = 1 << 0,
        kBanded = 1 << 1,  ///< two tones, a rim and an outline
        kFogged = 1 << 2,
        kDistant = 1 << 3,  ///< never cut by the far plane
        kWarping = 1 << 4,
        kGreying = 1 << 5,
        kCircled = 1 << 6,  ///< seen through about a point of the screen; the draw list decides, not the program
    };

    /// Null when there is none of that name.
    static const Shader* Find(std::string_view name);

    std::string_view name;
    unsigned features;
    Blend blend;
    int queue;
    bool twoSided;
};

}  // namespace engine
