#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/scene/object.h"
#include "framework/helpers/singleton.h"

namespace torvi {

class Character;

/// One template that waits to be preloaded.
struct ResEntity {
    enum class Type { Model, BattleEffect, CharacterEffect, GeneralEffect };

    /// With the folder of its type. A character effect's name "a_b_c" lies in the sub-folder "b".
    static ResEntity Of(Type type, std::string_view name);

    std::string getResource() const { return path + resName; }

    Type type = Type::Model;
    /// Empty for a name that cannot be found.
    std::string path;
    std::string resName;
};

/// Keeps the templates of a battle by name, and preloads them before its scene opens. A template that is not kept yet
/// is loaded when it is first asked for; one that does not exist is remembered as missing and given as an empty `Ref`.
class ResourceManager : public Singleton<ResourceManager> {
public:
    using Prefab = engine::Ref<engine::Object>;
    using UpdateProgress = engine::Callback<float>;

    /// The folders of the four kinds. A character effect's name "a_b_c" lies in the sub-folder "b".
    static constexpr std::string_view modelPrefabPath = "Models/Prefabs/";
    static constexpr std::string_view battleEffectPrefabPath = "Effects/BattleEffects/";
    static constexpr std::string_view effectPrefabPath = "Effects/Characters/";
    static constexpr std::string_view generalEffectPrefabPath = "Effects/Generaleffects/";

    Prefab getModelPrefab(const std::string& name) { return Fetch(Type::Model, name); }
    Prefab getBattleEffectPrefab(const std::string& name) { return Fetch(Type::BattleEffect, name); }
    Prefab getEffectPrefab(const std::string& name) { return Fetch(Type::CharacterEffect, name); }
    Prefab getGeneralEffectPrefab(const std::string& name) { return Fetch(Type::GeneralEffect, name); }

    /// These load anew, whatever is kept.
    void setModelPrefab(const std::string& name) { Store(ResEntity::Of(Type::Model, name)); }
    void setBattleEffectPrefab(const std::string& name) { Store(ResEntity::Of(Type::BattleEffect, name)); }
    void setEffectPrefab(const std::string& name) { Store(ResEntity::Of(Type::CharacterEffect, name)); }
    void setGeneralEffectPrefab(const std::string& name) { Store(ResEntity::Of(Type::GeneralEffect, name)); }

    bool hasModelPrefab(const std::string& name) const { return Has(Type::Model, name); }
    /// Whether the model was asked for and its template is broken, which was told of then.
    bool isRefusedModel(const std::string& name) const;
    bool hasBattleEffectPrefab(const std::string& name) const { return Has(Type::BattleEffect, name); }
    bool hasEffectPrefab(const std::string& name) const { return Has(Type::CharacterEffect, name); }
    bool hasGeneralEffectPrefab(const std::string& name) const { return Has(Type::GeneralEffect, name); }

    /// A new fighter in the scene; empty when the model is missing or is not a fighter's.
    engine::Ref<Character> createCharacter(const std::string& modelName);
    /// Forgets the templates and the queue.
    void clearDictionary();

    // Each of these adds to the queue, in which a name stands only once.

    /// The models of the coming battle's party and enemies.
    void preLoadAllCharacters();
    void preLoadAllGeneralEffects(std::span<const std::string_view> names);
    /// The battle effects that the kept models use.
    void preLoadAllBattleEffects();
    /// The visuals and sparks that the kept battle effects use.
    void preLoadAllEffectsAndGeneralEffects();
    bool hasResEntity(const ResEntity& entry) const { return resDic.Contains(entry.resName); }

    /// Three phases: what is queued, then the battle effects, then their visuals. Each ends with one report of 1.
    void startPreLoading();
    /// One phase: a template a frame.
    engine::Task LoadAsyncResources(engine::Callback<> finished);

    UpdateProgress updateProgress;
    bool isAllResourceLoaded = false;
    float loadPercent = 0;

private:
    using Type = ResEntity::Type;
    using Cache = engine::OrderedMap<std::string, Prefab>;

    template <class Self>
    static auto& CacheOf(Self& self, Type type);
    Cache& CacheOf(Type type);
    const Cache& CacheOf(Type type) const;
    bool Has(Type type, const std::string& name) const;
    Prefab Fetch(Type type, const std::string& name);
    Prefab Store(const ResEntity& entry);
    void Queue(Type type, std::string_view name);
    void Report(float share);
    engine::Task PreloadAllPhases();

    Cache modelPrefabDic;
    Cache battleEffectDic;
    Cache effectDic;
    Cache generalEffectDic;
    engine::OrderedMap<std::string, ResEntity> resDic;
    /// The templates that raised an error as they were loaded.
    std::set<std::string> refused_;
};

}  // namespace torvi
