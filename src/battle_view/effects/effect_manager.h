#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class SplinePath;
}

namespace torvi {

class BattleEffect;
class Character;

/// The one place that makes, places, keeps and finally clears the battle effects. Its object is the parent of the
/// effects that sit in the scene.
class EffectManager : public engine::Component {
public:
    static void Describe(engine::Schema<EffectManager>& schema);
    /// The one in the scene, or else a new one. It goes with its scene.
    static engine::Ref<EffectManager> Instance();

    /// Plays the battle effect `effectId` on the attacker, or at the defender's home. `callback` runs once when it has
    /// finished; when it cannot be shown, that is logged and `callback` runs in the next frame.
    void showEffect(const std::string& effectId, float startDelayTime, bool isInAttackerPos,
                    const engine::Ref<Character>& attacker, const engine::Ref<Character>& defender,
                    engine::Callback<> callback);
    /// Both give a new copy that the caller owns, or none when there is no such battle effect.
    engine::Ref<BattleEffect> createEffect(const std::string& battleEffectPrefabName);
    engine::Ref<BattleEffect> createEffectByName(const std::string& battleEffectPrefabName);

    /// Gives the fighter's live effects its animation speed at once.
    void updateBattleEffectAnimSpeedByCharacter(const engine::Ref<Character>& effectCreator);
    /// Ends and destroys every battle effect, at the end of a battle.
    void Dispose();

    /// The paths that projectiles ask for by name.
    std::vector<engine::Ref<engine::SplinePath>> pathTemplates;
    /// Every effect shown since the last `Dispose`, also those that have gone.
    std::vector<engine::Ref<BattleEffect>> battleEffects;
};

}  // namespace torvi
