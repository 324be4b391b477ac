#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace engine {
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

class FigureEffect;

/// The icon of one status effect. Its object carries a plain widget, through which all its parts fade together.
class FigureEffectInfo : public engine::Component {
public:
    static void Describe(engine::Schema<FigureEffectInfo>& schema);

    void setFigureEffect(std::shared_ptr<FigureEffect> shown);
    bool Shows(const std::string& effectId) const;
    /// Also ends a running fade, without its callback.
    void beOpaque();
    /// Fades run on while game time is stopped.
    void appear(engine::Callback<> onFinished = {}) { Fade(0, 1, std::move(onFinished)); }
    void disAppear(engine::Callback<> onFinished = {}) { Fade(1, 0, std::move(onFinished)); }
    void tweenMoveTo(engine::Vec3 pos);
    /// Ends a running move.
    void PlaceAt(engine::Vec3 pos);

    engine::Ref<engine::Sprite> bg;
    engine::Ref<engine::Sprite> arrow;
    engine::Ref<engine::Picture> icon;
    std::shared_ptr<FigureEffect> effect;
    float transparentAnimDuration = 0.6f;
    float moveAnimDuration = 0.4f;

private:
    void Fade(float from, float to, engine::Callback<> onFinished);
};

}  // namespace torvi
