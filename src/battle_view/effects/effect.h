#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Animator;
class Label;
class ParticleSystem;
class SpriteAnimation;
}  // namespace engine

namespace torvi {

class Effect;

using OnEffectCreate = engine::Callback<engine::Ref<Effect>>;

/// Readies a new copy of any effect for the battle's cameras: a sorting order of -1 becomes 0, and whatever distorts
/// moves to the layer "Distortion".
void AdjustEffectRenderers(engine::Object& effect);

/// A self-contained visual effect, such as a hit spark or a puff of dust. It plays, calls back at its preparation and
/// trigger times, and destroys its object when it has finished.
class Effect : public engine::Component {
public:
    static void Describe(engine::Schema<Effect>& schema);

    /// Each makes the effect, starts it and hands it to `cb`, all inside the call. Without a template nothing happens.
    static void Create(const std::string& effectName, const OnEffectCreate& cb);
    static void Create(const std::string& effectName, const engine::Ref<engine::Object>& parent,
                       const OnEffectCreate& cb);
    static void Create(const engine::Ref<engine::Object>& prefab, const engine::Ref<engine::Object>& parent,
                       const OnEffectCreate& cb);
    static void CreateGeneralEffect(const std::string& effectName, const OnEffectCreate& cb);
    /// Makes the effect at a place and lets its children loose there, to play on by themselves without its object.
    static void CreateLoose(const std::string& effectName, engine::Vec3 position, engine::Quat rotation);

    /// Starts it, the first time only.
    void Init();
    /// Runs once, in the frame after the preparation time or after the end, whichever comes first.
    void SetCallback(engine::Callback<> cb) { m_pfunCallback.push_back(std::move(cb)); }
    /// Runs at the trigger time, if the effect lives that long.
    void SetTrigger(engine::Callback<> cb) { m_pfunTrigger.push_back(std::move(cb)); }
    /// For an animation event of the template.
    void OnFinished() { playing = false; }

    void pause();
    void resume();
    bool IsPause() const { return isPause; }
    /// Holds only the effect's clock.
    void SetIsPause(bool paused) { isPause = paused; }

    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    const engine::Ref<engine::ParticleSystem>& m_pobjParticleSystem() const { return particleSystem_; }

    /// Halved when the effect starts.
    float m_fPreparation = 0.5f;
    /// 0 for none.
    float m_fTriggerTime = 0;
    /// The template only points to `m_pobjRefrencePrefab`.
    bool m_bReference = false;
    engine::Ref<engine::Object> m_pobjRefrencePrefab;
    engine::Vec3 m_vec3Scale{1};
    bool uniformScaleForParticle = true;
    bool playing = false;

private:
    template <class Part>
    using SavedSpeeds = std::vector<std::pair<engine::Ref<Part>, float>>;

    void OnFirstFrame() override { Init(); }
    void OnFrame() override;
    void HandOverCallbacks();

    float duration_ = 0;
    bool loop_ = false;
    engine::Ref<engine::SpriteAnimation> m_pobjSpriteAnim;
    engine::Ref<engine::ParticleSystem> particleSystem_;
    std::vector<engine::Callback<>> m_pfunCallback;
    std::vector<engine::Callback<>> m_pfunTrigger;
    float fstartTime = 0;
    bool inited = false;
    bool isPause = false;
    float pauseDuration = 0;
    SavedSpeeds<engine::ParticleSystem> pt_dic;
    SavedSpeeds<engine::Animator> anim_dic;
};

/// An effect that shows a signed number.
class Effect_FloatNumber : public Effect {
public:
    static void Describe(engine::Schema<Effect_FloatNumber>& schema);

    void SetNumber(int number);

    engine::Ref<engine::Label> m_pobjLabel;
};

}  // namespace torvi
