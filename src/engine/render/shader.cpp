/*
 * Keeps the built-in shaders in one constant table and finds a row by its exact name. The rows
 * live as long as the program, so the pointer handed out stays valid.
 */
#include "engine/render/shader.h"

#include <algorithm>

namespace engine {
namespace {

using Blend = Shader::Blend;

constexpr unsigned kToonFeatures = Shader::kLit | Shader::kBanded | Shader::kFogged;

// A row's values follow the order of the struct's fields. Every row that blends is in the blended
// queue, where the farthest object comes first; the sky's 2500 puts it after the solid rows' 2000.
constexpr Shader kShaders[] = {
    {Shader::kToon, kToonFeatures, Blend::Solid, Shader::kSolidQueue, false},
    {Shader::kToonAlpha, kToonFeatures, Blend::Alpha, Shader::kBlendedQueue, false},
    {Shader::kFlat, Shader::kLit | Shader::kFogged, Blend::Solid, Shader::kSolidQueue, false},
    {Shader::kUnlit, 0, Blend::Solid, Shader::kSolidQueue, false},
    {Shader::kSky, Shader::kDistant, Blend::Solid, Shader::kSkyQueue, true},
    {Shader::kAlpha, 0, Blend::Alpha, Shader::kBlendedQueue, true},
    {Shader::kAdditive, 0, Blend::Additive, Shader::kBlendedQueue, true},
    {Shader::kDistortion, Shader::kWarping, Blend::Alpha, Shader::kBlendedQueue, true},
    {Shader::kUiPlain, 0, Blend::Alpha, Shader::kBlendedQueue, true},
    {Shader::kUiGrey, Shader::kGreying, Blend::Alpha, Shader::kBlendedQueue, true},
    {Shader::kMapBuilding, kToonFeatures | Shader::kCircled, Blend::Solid, Shader::kSolidQueue, false},
};

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    const Shader* found = std::ranges::find(kShaders, name, &Shader::name);
    return found == std::end(kShaders) ? nullptr : found;
}

}  // namespace engine
