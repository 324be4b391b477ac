#pragma once

#include "engine/animation/tween.h"

namespace engine {

/// Tweens the alpha of the panel on its object, or else of the first widget on or under it.
class TweenAlpha : public TweenOf<TweenAlpha, float> {
public:
    static void Describe(Schema<TweenAlpha>& schema);

    TweenAlpha() { from = to = 1; }

    float Value() const;
    void SetValue(float alpha);
};

/// Tweens the colour of the first widget on or under its object.
class TweenColor : public TweenOf<TweenColor, Color> {
public:
    static void Describe(Schema<TweenColor>& schema);

    Color Value() const;
    void SetValue(Color color);
};

}  // namespace engine
