#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/waves/character_batch_manager.h"

namespace torvi {

class BattleGround;
class Character;
struct PartyMember;

/// Whether the developers' battle scene is the current one.
bool IsTestScene();

/// Ends a battle that cannot be fought, or not even be built, through its source's `Abandon`, naming the broken file
/// that stopped it. That file has been told of in the log already.
void AbandonBattle();

/// The box that an abandoned battle leaves on the screen it goes back to.
void PopAbandonedBattleBox(const std::string& brokenFile);

/// What a battle is fought for. It gives the battlefield its party and its waves, and decides what comes of the fight.
class BattleSource {
public:
    virtual ~BattleSource() = default;

    /// That of the coming battle: the selected one, or else the test scene's or the story's.
    static std::shared_ptr<BattleSource> Current();
    /// Call it before the battle scene is loaded. It holds until `BattleGround::DisposeBattle`.
    static void Select(std::shared_ptr<BattleSource> source);

    /// The fighters take these very records, so whatever happens to them happens to the records.
    virtual std::vector<PartyMember> Party() = 0;
    /// Fills the roster if need be, and gives its waves from the first on.
    virtual CharacterBatchManager Waves() = 0;
    /// The models of the party and of all enemies, for the preload.
    std::vector<std::string> ModelNames();

    /// Give a new fighter its name and numbers. By default these come from the tables.
    virtual void PrepareMember(Character& unit, int characterId);
    virtual void PrepareEnemy(Character& unit, const BattleEnemy& record);

    virtual bool HasTutorial() const { return false; }
    /// The picture is back, and the battle is about to open.
    virtual void OnStart() {}
    /// At the deciding death.
    virtual void OnDecided() {}
    /// After the closing banner, as the winners pose.
    virtual void OnEnd(BattleGround& battle, bool won) = 0;
    /// The two ways out: from the panel at the end, and through the settings at any time. Both dispose of the battle.
    virtual void Leave() = 0;
    virtual void GiveUp() = 0;
    /// The battle cannot be fought, as a file that it needs is broken: back to where it was begun, with a box that
    /// names the file, or says that a file is broken where there is none to name. By default it is given up.
    virtual void Abandon(const std::string& brokenFile);
};

/// The stage at which the story stands, fought by the save's party.
class StoryBattleSource : public BattleSource {
public:
    std::vector<PartyMember> Party() override;
    CharacterBatchManager Waves() override;
    bool HasTutorial() const override;
    void OnStart() override;
    void OnDecided() override;
    void OnEnd(BattleGround& battle, bool won) override;
    void Leave() override;
    void GiveUp() override;
    void Abandon(const std::string& brokenFile) override;
};

/// The test scene's battle, against the enemies of the client's settings. Nothing comes of it, and nothing is saved.
class TestBattleSource : public StoryBattleSource {
public:
    /// A copy of the save's party; without one, that of the settings.
    std::vector<PartyMember> Party() override;
    CharacterBatchManager Waves() override;
    /// Enemies keep the stats that their models bring.
    void PrepareEnemy(Character& unit, const BattleEnemy& record) override;
    bool HasTutorial() const override { return false; }
    void OnEnd(BattleGround&, bool) override {}
};

}  // namespace torvi
