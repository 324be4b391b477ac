#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/status/character_wave_data.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class Schema;
}

namespace torvi {

class Combatant;

/// The stats of a character or a monster. The derived ones are worked out on every call, from the base values, the
/// story's attribute levels and the status effects of the bound unit. Rates are in 1/10000; a skill costs 10000 SP.
class CharacterData {
public:
    static constexpr std::size_t kElementCount = 8;

    static void Describe(engine::Schema<CharacterData>& schema);

    /// Binds the record to a unit for as long as that lives, and takes back the operations granted to another.
    void setCharacter(const engine::Ref<Combatant>& unit);
    /// From values joined by '_'. An empty text gives the default.
    void SetElementDef(std::string_view text);

    int ATK() const;
    int DEF() const;
    int MaxHP() const;
    int CritLevel() const;
    float BaseCritRate() const;
    float CritRate() const;
    float BaseCritPower() const;
    float CritPower() const;
    /// The share of the damage that defence takes away.
    float BaseInjury() const;
    float Injury() const;
    int MAXSP() const;

    /// These two note the SP for dealing a hit and for taking one, which `updateSp` then adds.
    void setAttackSPGain(int hitDamageRate);
    void setHitSPGain(int Damage);
    void updateSp();

    /// Raises the operation and attack limits for the bound unit's battle only.
    void GrantOperations(int count);
    /// The part of the two limits that must not be saved.
    int GrantedOperations() const { return grantedOperations_; }

    // The modifiers of one type that the bound unit's status effects hold.
    int getWaveIntValue(CharacterWaveData::Type type) const;
    /// The sum of the values, up to the largest cap.
    int getLimitWaveIntValue(CharacterWaveData::Type type) const;
    std::vector<int> getIntArrayOfWaveValue(CharacterWaveData::Type type) const;
    /// The sum for each element; empty when there is no entry.
    std::vector<int> getWaveIntArrayValue(CharacterWaveData::Type type) const;

    int BaseAtk = 0;
    int BaseDef = 0;
    int BaseHp = 0;
    int BaseCritLevel = 0;
    int Level = 1;
    std::vector<int> ElementAtk = std::vector<int>(kElementCount);
    /// By element number. A positive value raises the damage taken.
    std::vector<std::string> ElementDef = std::vector<std::string>(kElementCount, "0");
    float fShieldValue = 0;
    int nMaxAttackNum = 0;
    int nMaxSkillNum = 0;
    int nMaxOperateNum = 0;
    int BaseSp = 0;
    int MaxSp = 0;
    int SPGain = 0;
    int CurrentHP = 0;
    int CurrentSP = 0;

private:
    template <class Visitor>
    void ForEachEntry(CharacterWaveData::Type type, Visitor visit) const;
    std::int64_t Net(CharacterWaveData::Type boost, CharacterWaveData::Type down) const;
    std::int64_t NetLimited(CharacterWaveData::Type boost, CharacterWaveData::Type down) const;
    float SpRateFactor() const;

    engine::Ref<Combatant> character_;
    int grantedOperations_ = 0;
};

}  // namespace torvi
