#pragma once

#include <string>

#include "battle/field/battle_source.h"
#include "engine/core/callback.h"

namespace torvi {

/// The battle of a quest step, as the server set it up: its party and its waves, and the report of how it went. The
/// story's save takes no part in it.
class QuestBattleSource : public BattleSource {
public:
    /// The first three of the server's units by team place, their table rows with the server's numbers laid over.
    std::vector<PartyMember> Party() override;
    CharacterBatchManager Waves() override;
    /// The table's fighter, with the numbers that the server sent laid over it.
    void PrepareMember(Character& unit, int characterId) override;
    void PrepareEnemy(Character& unit, const BattleEnemy& record) override;
    void OnEnd(BattleGround& battle, bool won) override;
    void Leave() override {}
    /// Reported as a loss, with the enemies that fell so far.
    void GiveUp() override;
    /// Back to the district with the box. Nothing is reported: the step was never fought, and may be tried again.
    void Abandon(const std::string& brokenFile) override;

private:
    void Report(const BattleGround& battle, bool won);

    bool reported_ = false;
};

/// Loads the battle scene for the quest battle that the server has set up, and starts it there.
void StartQuestBattle(const std::string& scene);

/// Disposes of the quest battle and goes back to the district that it was begun from, or, when the stay has ended
/// meanwhile, to the hub and the world map; then calls `then`.
void ReturnFromQuestBattle(engine::Callback<> then);

}  // namespace torvi
