/*
 * Makes, plays and ends self-contained effects. The ways to create one by name lead to the
 * overload that takes a template, which follows references, instantiates, adjusts the renderers,
 * starts the effect and only then hands it over. After that `OnFrame` keeps a clock that leaves
 * out pauses, runs the triggers, passes the callbacks on and destroys the object once something
 * has ended the playing.
 */
#include "battle_view/effects/effect.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_animation.h"
#include "framework/audio_system.h"
#include "framework/game_client.h"
#include "framework/resources/resource_manager.h"

namespace torvi {
namespace {

using engine::Object;
using engine::Ref;
using engine::Vec3;

/// The template at the end of a chain of references; none, with a log line, when the chain breaks or goes round.
Ref<Object> FollowReferences(Ref<Object> prefab) {
    // The templates already visited, to catch a circle. If A points to B and B back to A, the loop
    // stops on meeting A again, and the warning names A, where the chain began.
    std::vector<Ref<Object>> passed;
    while (prefab && std::ranges::count(passed, prefab) == 0) {
        const Ref<Effect> effect = prefab->Get<Effect>();
        if (!effect || !effect->m_bReference) return prefab;
        passed.push_back(prefab);
        prefab = effect->m_pobjRefrencePrefab;
    }
    if (!passed.empty()) engine::LogWarning("The references of the effect \"{}\" lead nowhere", passed[0]->Name());
    return nullptr;
}

template <class Part>
void Freeze(Object& effect, float Part::*speed, std::vector<std::pair<Ref<Part>, float>>& saved) {
    for (const Ref<Part>& part : effect.GetAllInChildren<Part>()) {
        // A second pause must not save the 0 that the first one wrote, or the part would stay
        // frozen after resuming. Parts that have appeared since the first pause are still added.
        const bool known = std::ranges::any_of(saved, [&part](const auto& entry) { return entry.first == part; });
        if (!known) saved.emplace_back(part, *part.*speed);
        *part.*speed = 0;
    }
}

template <class Part>
void Thaw(float Part::*speed, std::vector<std::pair<Ref<Part>, float>>& saved) {
    // Emptying the list lets the next pause record the speeds afresh. Parts destroyed in the
    // meantime are skipped.
    for (const auto& [part, value] : std::exchange(saved, {})) {
        if (part) *part.*speed = value;
    }
}

}  // namespace

void AdjustEffectRenderers(Object& effect) {
    for (const auto& renderer : effect.GetAllInChildren<engine::Renderer>(engine::Search::IncludeInactive)) {
        if (renderer->sortingOrder == -1) renderer->sortingOrder = 0;
        if (!renderer->UsesShader(engine::Shader::kDistortion)) continue;
        renderer->Owner().SetLayer(engine::Layer("Distortion"));
        engine::LogInfo("{} distorts", renderer->Owner().Path());
    }
}

void Effect::Describe(engine::Schema<Effect>& schema) {
    schema.Optional("m_fPreparation", &Effect::m_fPreparation)
        .Optional("m_fTriggerTime", &Effect::m_fTriggerTime)
        .Optional("m_bReference", &Effect::m_bReference)
        .Optional("m_pobjRefrencePrefab", &Effect::m_pobjRefrencePrefab)
        .Optional("m_vec3Scale", &Effect::m_vec3Scale)
        .Optional("uniformScaleForParticle", &Effect::uniformScaleForParticle)
        .Operation("OnFinished", &Effect::OnFinished);
}

void Effect::Create(const std::string& effectName, const OnEffectCreate& cb) {
    Create(effectName, nullptr, cb);
}

void Effect::Create(const std::string& effectName, const Ref<Object>& parent, const OnEffectCreate& cb) {
    Create(engine::LoadTemplate(effectName), parent, cb);
}

void Effect::CreateGeneralEffect(const std::string& effectName, const OnEffectCreate& cb) {
    Create(ResourceManager::Instance().getGeneralEffectPrefab(effectName), nullptr, cb);
}

void Effect::Create(const Ref<Object>& prefab, const Ref<Object>& parent, const OnEffectCreate& cb) {
    const Ref<Object> original = FollowReferences(prefab);
    if (!original) return;

    const Ref<Object> object = engine::Instantiate(original);
    // Must come before `Init`, which finds the sound by this name. After a reference it is the
    // name of the template at the end of the chain.
    object->SetName(original->Name());
    if (parent) {
        object->SetLocalScale(Vec3(1));
        object->SetParent(parent);
        object->SetLocalPosition(Vec3(0));
        object->SetLocalRotation(engine::kNoRotation);
    }
    // A template without the component still works, with the default times.
    const Ref<Effect> effect = object->GetOrAdd<Effect>();
    AdjustEffectRenderers(*object);
    // Started here so that `cb` receives a running effect; the call in `OnFirstFrame` then does
    // nothing.
    effect->Init();
    cb(effect);
}

void Effect::CreateLoose(const std::string& effectName, Vec3 position, engine::Quat rotation) {
    Create(effectName, [position, rotation](const Ref<Effect>& effect) {
        Object& object = effect->Owner();
        object.SetPosition(position);
        object.SetRotation(rotation);
        object.SetLocalScale(Vec3(1));
        // The children have to be released before the object is destroyed, or they would go with
        // it.
        object.DetachChildren();
        object.DestroyNow();
    });
}

void Effect::Init() {
    // Besides restarting the effect and its sound, a second run would halve the preparation time
    // again: the default 0.5 becomes 0.25 once, not 0.125.
    if (inited) return;
    playing = inited = true;
    m_pobjSpriteAnim = GetInChildren<engine::SpriteAnimation>();
    particleSystem_ = GetInChildren<engine::ParticleSystem>();
    if (particleSystem_) particleSystem_->Play();
    fstartTime = engine::Time().Game();
    m_fPreparation /= 2;

    // An effect named "Spark" looks for "Sound/SSpark" and stays silent if there is none.
    if (auto sound = engine::Load<engine::AudioClip>("Sound/S" + Owner().Name())) {
        engine::PlaySound(std::move(sound), AudioSystem::SFXVolume());
    }
}

void Effect::OnFrame() {
    if (isPause) {
        pauseDuration += engine::Time().Delta();
        return;
    }
    // Started at 10 and paused for 2, the effect reads 3 when the game clock shows 15.
    const float clock = engine::Time().Game() - fstartTime - pauseDuration;
    if (m_fTriggerTime > 0 && clock >= m_fTriggerTime) {
        // Zero marks the trigger as spent. The list is taken out before it is walked, so a trigger
        // may register another without disturbing the loop; one added now will not run, unless the
        // time is set anew.
        m_fTriggerTime = 0;
        for (const engine::Callback<>& trigger : std::exchange(m_pfunTrigger, {})) Guarded(trigger);
    }
    if (m_fPreparation > 0 && clock >= m_fPreparation) {
        m_fPreparation = 0;
        HandOverCallbacks();
    }

    // Whichever of the two ends first ends the effect. With neither part, it lasts until
    // `OnFinished` is called or `playing` is cleared from outside.
    if (particleSystem_ && particleSystem_->HasStopped()) playing = false;
    if (m_pobjSpriteAnim && !m_pobjSpriteAnim->IsPlaying()) playing = false;
    if (playing) return;
    // Covers an effect that ends before its preparation time, and callbacks added after it.
    // Triggers that have not run by now are dropped.
    HandOverCallbacks();
    Owner().DestroyNow();
}

void Effect::HandOverCallbacks() {
    for (const engine::Callback<>& callback : std::exchange(m_pfunCallback, {})) {
        // Queued with the game client rather than run here, so they do not depend on this object,
        // which may be destroyed right after.
        GameClient::Instance()->NextTick(callback);
    }
}

void Effect::pause() {
    isPause = true;
    Freeze(Owner(), &engine::ParticleSystem::simulationSpeed, pt_dic);
    Freeze(Owner(), &engine::Animator::speed, anim_dic);
}

void Effect::resume() {
    isPause = false;
    Thaw(&engine::ParticleSystem::simulationSpeed, pt_dic);
    Thaw(&engine::Animator::speed, anim_dic);
}

void Effect_FloatNumber::Describe(engine::Schema<Effect_FloatNumber>& schema) {
    schema.Extends<Effect>().Required("m_pobjLabel", &Effect_FloatNumber::m_pobjLabel);
}

void Effect_FloatNumber::SetNumber(int number) {
    // 5 shows as "+5", 0 as "0" and -5 as "-5", whose sign comes from the conversion.
    m_pobjLabel->SetText((number > 0 ? "+" : "") + std::to_string(number));
}

}  // namespace torvi
