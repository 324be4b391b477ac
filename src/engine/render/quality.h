#pragma once

namespace engine {

/// What the renderer spends at one quality level.
struct Quality {
    static constexpr int kLowest = 0, kHighest = 2;
    /// The middle level, which the settings window marks on a fresh install: everything but the extra samples, which
    /// double the cost of a frame on a software renderer.
    static constexpr int kDefault = 1;

    bool outlines;
    bool shadows;
    bool distortion;
    bool allParticles;  ///< or only every second one
    int samples;        ///< for each pixel of the 3D picture
};

int QualityLevel();
/// Clamped to 0..2.
void SetQualityLevel(int level);
const Quality& CurrentQuality();

}  // namespace engine
