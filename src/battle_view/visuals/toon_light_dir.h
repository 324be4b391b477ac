#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// Tells the toon shaders that the light shines along its object's z axis.
class ToonLightDir : public engine::Component {
private:
    void OnFrame() override;
};

}  // namespace torvi
