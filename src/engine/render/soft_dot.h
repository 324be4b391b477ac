#pragma once

#include <memory>

namespace engine {

class Texture;

/// A white disc that fades toward its edge: the particle that needs no picture.
const std::shared_ptr<Texture>& SoftDot();

}  // namespace engine
