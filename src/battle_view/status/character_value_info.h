#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace engine {
class Label;
}

namespace torvi {

class FigureEffect;
class FigureEffectInfo;

/// The icon and name of a status effect, rising over the unit that it has taken hold of.
class CharacterValueInfo : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterValueInfo>& schema);

    void setCharacterValue(const std::shared_ptr<FigureEffect>& fe);
    /// Rises and fades, calls back, and destroys its object.
    void startMove(engine::Callback<> onFinished = {});

    engine::Ref<FigureEffectInfo> figureEffectInfo;
    engine::Ref<engine::Label> effectDesc;
    float animDuration = 1.5f;
    float distance = 2.3f;

private:
    void OnLateFrame() override;
};

}  // namespace torvi
