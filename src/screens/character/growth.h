#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/tables/character_tables.h"
#include "data/tables/equipment_tables.h"

namespace torvi {

/// Attack, defence, HP and crit level.
using StatValues = std::array<int, 4>;

/// What characters, orders and command cards have in common, as it stood when this was taken.
struct Growable {
    /// The highest uncap stage there is, and the rank whose level caps hold for every character.
    static constexpr int kLastStage = 2, kCharacterRank = 3;

    /// None for a null record.
    static std::optional<Growable> Of(const std::shared_ptr<UnitCharacterInfo>& character);
    static std::optional<Growable> Of(const std::shared_ptr<EquipInfo>& order);
    static std::optional<Growable> Of(const std::shared_ptr<CardInfo>& card);
    /// None when the player does not own it.
    static std::optional<Growable> Owned(int kind, int id);

    const CharacterInfoMgr::LevelTable& Levels() const;
    bool IsFullyUncapped() const { return uncap < 0 || uncap >= std::min(uncapMax, kLastStage); }

    int kind = 0;  ///< one of `RoleMsgController`'s kinds of target
    int id = 0;    ///< of the player's own copy
    int tableId = 0;
    std::string name;
    std::string icon;  ///< a picture's path
    int rank = 0;
    int level = 0, exp = 0;
    int uncap = 0, uncapMax = 0;
    StatValues stats{};
    std::string nextUncapCost;  ///< a list of materials
    std::string decomposed;     ///< what dismantling gives at each stage
};

/// A level and the way through it.
struct LevelProgress {
    bool operator==(const LevelProgress&) const = default;

    /// From 0 to 1.
    float Fill() const;

    int level = 0;
    std::int64_t have = 0, need = 0;
};

/// For a stored level, which is clamped to the table. A level that has no next one is full.
LevelProgress ProgressAt(const CharacterInfoMgr::LevelTable& table, int level, int exp);
/// For the level that so much experience reaches, whatever the level cap.
LevelProgress PreviewProgress(const CharacterInfoMgr::LevelTable& table, std::int64_t totalExp);
/// None when the uncap table has no such row.
std::optional<int> LevelCap(int rank, int uncap);

}  // namespace torvi
