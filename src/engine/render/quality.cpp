/*
 * Keeps one shared quality level and maps it to a fixed set of rendering options.
 */
#include "engine/render/quality.h"

#include <algorithm>

#include "engine/core/shared.h"

namespace engine {
namespace {

// Indexed by level, so there must be one entry, in order, from kLowest to kHighest.
constexpr Quality kLevels[] = {
    {.outlines = false, .shadows = false, .distortion = false, .allParticles = false, .samples = 1},
    {.outlines = true, .shadows = true, .distortion = true, .allParticles = true, .samples = 1},
    {.outlines = true, .shadows = true, .distortion = true, .allParticles = true, .samples = 4},
};

struct ChosenQuality {
    int level = Quality::kDefault;
};

}  // namespace

int QualityLevel() {
    return Shared<ChosenQuality>().level;
}

void SetQualityLevel(int level) {
    Shared<ChosenQuality>().level = std::clamp(level, Quality::kLowest, Quality::kHighest);
}

const Quality& CurrentQuality() {
    // Needs no range check, as SetQualityLevel clamps what it stores.
    return kLevels[QualityLevel()];
}

}  // namespace engine
