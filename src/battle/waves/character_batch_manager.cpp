/*
 * Fills the shared roster with the party and the enemy groups, then deals those groups out wave by
 * wave. The groups live in the roster, but the position reached in them lives in the manager, so
 * whoever replaces the groups must also reset the position, as setCharacterDatas does. Model names
 * are looked up while the roster is filled, and the waves hand out enemies that already carry
 * them.
 */
#include "battle/waves/character_batch_manager.h"

#include "data/tables/battle_tables.h"
#include "engine/core/text.h"
#include "framework/game_client.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

// The member pointer chooses both the table, through its class, and the column to read. An id that
// is not a number ends like one without a row.
template <class Row>
std::string ModelName(std::string_view id, std::string Row::*name) {
    const auto key = engine::TryParseInt(id);
    const auto row = key ? TableOf<int, Row>().ValueOr(*key) : nullptr;
    return row ? (*row).*name : "NULL";
}

void ListUnit(int teamIndex, std::string_view characterId) {
    BattleUnit& unit = *BattleRoster::Instance().battleUnitList.emplace_back(std::make_shared<BattleUnit>());
    unit.teamIndex = teamIndex;
    unit.charaResource = CharacterBatchManager::getCharacterModelId(characterId);
}

EnemyGroups& Groups() {
    return BattleRoster::Instance().enemyGroupInfoDic;
}

}  // namespace

CharacterBatchManager::CharacterBatchManager(bool test) {
    if (!test) return;
    setCharacterDatas(GameClient::Instance()->enemiesIds);
    BattleRoster::Instance().battleUnitList.clear();
    int position = 0;
    // The place in the text decides the team position: "7|9" puts 7 at position 0 and 9 at
    // position 1.
    for (const std::string& id : engine::Split(GameClient::Instance()->playersIds, '|')) ListUnit(position++, id);
}

bool CharacterBatchManager::setCharacterDatas(std::string_view enemyList) {
    resetBatchManager();
    // Cleared up front, because a text that fails to parse never reaches the assignment below and
    // the old groups would stay.
    Groups().Clear();
    return engine::Guard(fmt::format("the enemy list \"{}\"", enemyList), [enemyList] {
        Groups() = ParseEnemyGroups(enemyList);
        for (const auto& [number, group] : Groups()) {
            for (const auto& enemy : group->ememyList)
                enemy->charaResource = getMonsterModelId(std::to_string(enemy->id));
        }
    });
}

bool CharacterBatchManager::initTorviCharacterBatchManager(std::string_view enemyList) {
    // Units are only ever appended by ListUnit, so without this a second call would list the party
    // twice.
    BattleRoster::Instance().battleUnitList.clear();
    for (const PartyMember& member : TorviUserData::Instance().Members())
        ListUnit(member.slot, std::to_string(member.characterId));
    return setCharacterDatas(enemyList);
}

void CharacterBatchManager::resetBatchManager() {
    batchId = 1;
    subId = 0;
}

std::string CharacterBatchManager::getCharacterModelId(std::string_view id) {
    return ModelName(id, &UnitCharacterInfo::charaResource);
}

std::string CharacterBatchManager::getMonsterModelId(std::string_view id) {
    return ModelName(id, &MonsterInfo::monsterResource);
}

EnemyGroupInfo CharacterBatchManager::getNextCharacterBatch() {
    EnemyGroupInfo batch;
    const auto group = Groups().ValueOr(batchId);
    if (!group) return batch;
    batch.teamType = group->teamType;
    const auto& enemies = group->ememyList;
    // A wave never mixes groups. Five enemies come out as three, with subId at 3, and then as two,
    // with subId at 5. The wave shares its enemies with the roster and does not copy them.
    while (subId < std::ssize(enemies) && std::ssize(batch.ememyList) < numEveryBatch)
        batch.ememyList.push_back(enemies[subId++]);
    // The position moves to the next group as soon as the last enemy is dealt. In the last group
    // it stays at the end instead, which makes the next wave empty and lets ifTheLastEnemyBatch
    // answer true.
    if (subId >= std::ssize(enemies) && batchId < getBatchLength()) {
        ++batchId;
        subId = 0;
    }
    return batch;
}

bool CharacterBatchManager::ifTheLastEnemyBatch() const {
    const auto group = Groups().ValueOr(batchId);
    return group && batchId == getBatchLength() && subId >= std::ssize(group->ememyList);
}

int CharacterBatchManager::getBatchLength() const {
    return static_cast<int>(Groups().Size());
}

std::string CharacterBatchManager::getBatchIdAndLength() const {
    // With three groups this already reads "2/3" once the last wave of group 1 is handed out,
    // since batchId has moved on by then.
    return fmt::format("{}/{}", batchId, getBatchLength());
}

}  // namespace torvi
