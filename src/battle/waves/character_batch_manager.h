#pragma once

#include <string>
#include <string_view>

#include "battle/waves/battle_roster.h"

namespace torvi {

/// Hands out the enemy groups of the `BattleRoster` as waves of at most three.
class CharacterBatchManager {
public:
    static constexpr int numEveryBatch = 3;

    /// With `test`, it fills the roster from the battle-editor settings; without, it leaves the roster as it is.
    explicit CharacterBatchManager(bool test = false);

    /// Replaces the roster's groups and starts over. A malformed text is logged, leaves no groups and gives false.
    bool setCharacterDatas(std::string_view enemyList);
    /// The same, and lists the story's party in the roster.
    bool initTorviCharacterBatchManager(std::string_view enemyList);
    void resetBatchManager();

    /// "NULL" for an id without a row.
    static std::string getCharacterModelId(std::string_view id);
    static std::string getMonsterModelId(std::string_view id);

    /// Empty after the last wave.
    EnemyGroupInfo getNextCharacterBatch();
    /// Whether the last wave has been handed out. Never true without groups.
    bool ifTheLastEnemyBatch() const;

    /// The number of the group that the next wave comes from, and the place in it where that wave begins.
    int getBatchId() const { return batchId; }
    int getSubId() const { return subId; }
    /// The number of groups.
    int getBatchLength() const;
    /// Such as "2/3".
    std::string getBatchIdAndLength() const;

private:
    int batchId = 1;
    int subId = 0;
};

}  // namespace torvi
