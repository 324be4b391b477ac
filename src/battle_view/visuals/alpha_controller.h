#pragma once

#include <map>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace torvi {

/// Fades a model out and in, by giving its materials the toon shader that can be seen through.
class AlphaController : public engine::Component {
public:
    static void Describe(engine::Schema<AlphaController>& schema);

    /// Each does nothing when the model is already there or on its way. A fade always runs its whole range.
    void beTransparent();
    void beOpaque();
    void setCharacterAlpha(float alphaValue);

    /// The shaders that were replaced, by the name of their material.
    std::map<std::string, std::string> materialShaderNames;
    float alphaChangeDuration = 0.4f;
    bool isTransparent = false;
    bool transparenting = false;
    bool opaqueing = false;
    engine::FixedTime startChangeAlphaTime;
    engine::Curve alphaValueCurve;
    float currentAlphaValue = 1;
    float alphaMax = 1;
    bool shouldBeTransparent = false;
    engine::Callback<> transparentFinished;
    engine::Callback<> opaqueFinished;

private:
    void OnFrame() override;
    void StartFade(bool out);
};

}  // namespace torvi
