/*
 * Loads a battle's templates into one cache per type and builds the preload queue from what those
 * caches hold. Getters go through `Fetch`, which loads on a miss, while setters and preloading go
 * straight to `Store`, which loads even what is kept. The order of the phases matters: battle
 * effects are found through loaded models, and visuals and sparks through loaded battle effects.
 */
#include "framework/resources/resource_manager.h"

#include "battle/field/battle_source.h"
#include "battle/hits/hit_collider.h"
#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "framework/game_client.h"

namespace torvi {
namespace {

// "empty" lies in the root folder itself. "hero_fire_02" gives "Effects/Characters/fire/", while
// "hero" has no second part and gives an empty path, which `Store` takes as missing without trying
// to load it.
std::string CharacterEffectFolder(std::string_view name) {
    constexpr std::string_view kRoot = ResourceManager::effectPrefabPath;
    if (name == "empty") return std::string(kRoot);
    const std::vector<std::string> parts = engine::Split(name, '_');
    return parts.size() < 2 ? "" : fmt::format("{}{}/", kRoot, parts[1]);
}

}  // namespace

ResEntity ResEntity::Of(Type type, std::string_view name) {
    ResEntity entry{type, "", std::string(name)};
    switch (type) {
        case Type::Model: entry.path = ResourceManager::modelPrefabPath; break;
        case Type::BattleEffect: entry.path = ResourceManager::battleEffectPrefabPath; break;
        case Type::CharacterEffect: entry.path = CharacterEffectFolder(name); break;
        case Type::GeneralEffect: entry.path = ResourceManager::generalEffectPrefabPath; break;
    }
    return entry;
}

// One body for the const and the mutable overload: the constness of `Self` passes on to the
// returned cache.
template <class Self>
auto& ResourceManager::CacheOf(Self& self, Type type) {
    switch (type) {
        case Type::Model: return self.modelPrefabDic;
        case Type::BattleEffect: return self.battleEffectDic;
        case Type::CharacterEffect: return self.effectDic;
        case Type::GeneralEffect: break;
    }
    return self.generalEffectDic;
}

ResourceManager::Cache& ResourceManager::CacheOf(Type type) {
    return CacheOf(*this, type);
}

const ResourceManager::Cache& ResourceManager::CacheOf(Type type) const {
    return CacheOf(*this, type);
}

bool ResourceManager::Has(Type type, const std::string& name) const {
    // A name remembered as missing has an entry with an empty `Ref`, so it counts as not there.
    return static_cast<bool>(CacheOf(type).ValueOr(name));
}

bool ResourceManager::isRefusedModel(const std::string& name) const {
    return refused_.contains(ResEntity::Of(Type::Model, name).getResource());
}

ResourceManager::Prefab ResourceManager::Fetch(Type type, const std::string& name) {
    // Tests for the entry, not for the template in it: a name remembered as missing is returned as
    // empty and not loaded again.
    const Prefab* kept = CacheOf(type).Find(name);
    return kept ? *kept : Store(ResEntity::Of(type, name));
}

ResourceManager::Prefab ResourceManager::Store(const ResEntity& entry) {
    // A broken file is logged and counts as missing, so that it cannot stall the loading screen.
    Prefab prefab;
    if (!entry.path.empty() &&
        !engine::Guard("resources", [&] { prefab = engine::LoadTemplate(entry.getResource()); })) {
        // Reached when loading raised an error. A template that merely comes back empty is not
        // refused.
        refused_.insert(entry.getResource());
    }
    return CacheOf(entry.type).Set(entry.resName, prefab);
}

engine::Ref<Character> ResourceManager::createCharacter(const std::string& modelName) {
    const Prefab model = getModelPrefab(modelName);
    // The component is looked for on the template first, so that a model without a fighter leaves
    // no stray copy in the scene.
    return model && model->Get<Character>() ? engine::Instantiate(model)->Get<Character>() : nullptr;
}

// Names remembered as missing or refused go too, so the next request for them tries to load again.
void ResourceManager::clearDictionary() {
    for (Cache* cache : {&modelPrefabDic, &battleEffectDic, &effectDic, &generalEffectDic}) *cache = {};
    resDic.Clear();
    refused_.clear();
}

void ResourceManager::Queue(Type type, std::string_view name) {
    const ResEntity entry = ResEntity::Of(type, name);
    if (!hasResEntity(entry)) resDic.Add(entry.resName, entry);
}

void ResourceManager::preLoadAllCharacters() {
    for (const std::string& model : BattleSource::Current()->ModelNames()) Queue(Type::Model, model);
}

void ResourceManager::preLoadAllGeneralEffects(std::span<const std::string_view> names) {
    for (const std::string_view name : names) Queue(Type::GeneralEffect, name);
}

void ResourceManager::preLoadAllBattleEffects() {
    // Sees the models kept so far, so it has to run after they are loaded. Missing ones are kept
    // as empty and skipped.
    for (const auto& [name, model] : CacheOf(Type::Model)) {
        const engine::Ref<Character> fighter = model ? model->Get<Character>() : nullptr;
        if (!fighter) continue;
        // Guarded for each fighter, so that one with broken event data does not keep the others
        // from queueing their effects.
        fighter->Guarded([&] { fighter->parseAnimEventsByJson(); });
        for (const std::string& effect : fighter->getBattleEffectUsed()) Queue(Type::BattleEffect, effect);
    }
}

void ResourceManager::preLoadAllEffectsAndGeneralEffects() {
    for (const auto& [name, prefab] : CacheOf(Type::BattleEffect)) {
        const engine::Ref<BattleEffect> effect = prefab ? prefab->Get<BattleEffect>() : nullptr;
        if (!effect) continue;
        Queue(Type::CharacterEffect, effect->effectPrefab);
        // One battle effect may hold several hit volumes among its children, each with a spark of
        // its own.
        for (const engine::Ref<HitCollider>& volume : prefab->GetAllInChildren<HitCollider>()) {
            if (!hasGeneralEffectPrefab(volume->hitEffectPrefab)) setGeneralEffectPrefab(volume->hitEffectPrefab);
            Queue(Type::GeneralEffect, volume->hitEffectPrefab);
        }
    }
}

void ResourceManager::startPreLoading() {
    GameClient::Instance()->Run(PreloadAllPhases());
}

// The queue is emptied after each of the first two phases, or the next one would load the same
// templates again, since `Store` does not look at what is kept.
engine::Task ResourceManager::PreloadAllPhases() {
    co_await LoadAsyncResources(nullptr);
    resDic.Clear();
    preLoadAllBattleEffects();
    co_await LoadAsyncResources(nullptr);
    resDic.Clear();
    preLoadAllEffectsAndGeneralEffects();
    co_await LoadAsyncResources(nullptr);
}

engine::Task ResourceManager::LoadAsyncResources(engine::Callback<> finished) {
    // Reset at the start of each phase, so with `PreloadAllPhases` the share climbs from 0 to 1
    // three times, and the flag turns true at the end of each.
    isAllResourceLoaded = false;
    loadPercent = 0;
    // A copy, since the queue may change while this waits. What is queued meanwhile is not part of
    // this phase.
    const std::vector<ResEntity> entries = resDic.Values();
    for (std::size_t done = 0; done < entries.size();) {
        co_await engine::NextFrame();
        // The copy warms up what the template draws with, and goes with the scene that the battle replaces.
        if (const Prefab prefab = Store(entries[done])) engine::Instantiate(prefab);
        // Counts the template just stored: four entries report 0.25, 0.5, 0.75 and 1.
        Report(static_cast<float>(++done) / static_cast<float>(entries.size()));
    }
    // The loop reports nothing for an empty queue, and listeners still need the final 1.
    if (entries.empty()) Report(1);
    isAllResourceLoaded = true;
    finished();
}

void ResourceManager::Report(float share) {
    // Set before the callback, so that a listener reading `loadPercent` finds the share it was
    // given.
    loadPercent = share;
    updateProgress(share);
}

}  // namespace torvi
