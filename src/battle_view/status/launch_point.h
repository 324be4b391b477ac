#pragma once

#include <string>

#include "engine/scene/object.h"

namespace engine {
class Sprite;
class TweenAlpha;
class TweenRotation;
class TweenScale;
}  // namespace engine

namespace torvi {

/// A mark on the target's HP bar, at the level where one of its special attacks comes.
class LaunchPoint : public engine::Component {
public:
    static void Describe(engine::Schema<LaunchPoint>& schema);

    /// Its four looks: idle, greyed, pulsing when the attack is due, and throbbing while it is used.
    void init();
    void disactiveLaunchPoint() { Reset(false); }
    void showLaunchPointAnimation();
    void activeLaunchPoint();

    engine::Ref<engine::Sprite> disactivedIcon;
    engine::Ref<engine::Sprite> activedIcon;
    std::string specialAttackData;
    /// The tweens that were last played on it.
    engine::Ref<engine::TweenAlpha> ta;
    engine::Ref<engine::TweenRotation> tr;
    engine::Ref<engine::TweenScale> ts;

private:
    void Reset(bool lit);
};

}  // namespace torvi
