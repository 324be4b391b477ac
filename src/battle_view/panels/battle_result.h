#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace torvi {

class AttributeInfo;
class PlayerInfo;

/// The end of a story battle. Its fail face offers to fight on or to leave. Its victory face grades the battle and
/// lets the player spend the points earned; whatever that changes is saved at once.
class BattleResult : public engine::Component {
public:
    static void Describe(engine::Schema<BattleResult>& schema);
    /// True until the guide to this panel has been shown in this run.
    static bool& isFirstVictory();

    void initNums();

    void showBattleFailUI();
    void exitBattleFailUI(bool isReturnToBattle);
    /// A battle gives one continue; the fail face offers it only while it is left.
    bool canContinue() const { return continueFightNum > 0; }
    /// A restarted battle is a new one, with its continue there again.
    void restoreContinue() { continueFightNum = 1; }
    void returnToTheMain();

    /// Expects the story's progress to be advanced already.
    void showBattleResultUI();
    void nextStage();

    /// The add buttons, each of which passes its own row.
    void addAtkLevel(const engine::Ref<AttributeInfo>& row) { RaiseLevel(kAttack, *row); }
    void addDefLevel(const engine::Ref<AttributeInfo>& row) { RaiseLevel(kDefence, *row); }
    void addSpLevel(const engine::Ref<AttributeInfo>& row) { RaiseLevel(kSp, *row); }
    void addMaxHpLevel(const engine::Ref<AttributeInfo>& row) { RaiseLevel(kMaxHp, *row); }
    void recoveryAllCharacterHp(const engine::Ref<AttributeInfo>& row);
    void reviveOneCharacter(const engine::Ref<AttributeInfo>& row);

    void updateAttributeLevelUpPoint();
    void updateCharactersAttLevel();
    /// Also saves.
    void updatePlayerInfo(bool useDynamicUI);
    void resetPlayersHpAndSpBar();

    /// Gives the living that many percent of their HP. What does not fit becomes SP.
    static void addCharacterHpByEstimate(int HpRecoveryValue);
    static bool hasDeadPlayer();
    static void recoveryPlayerTeamHp();
    static void reviveOnePlayer();

    engine::Ref<engine::Object> battleFailUI;
    engine::Ref<engine::Object> battleFinished;
    std::array<engine::Ref<PlayerInfo>, 3> playerInfos;
    /// In the order of `Row`.
    std::array<engine::Ref<AttributeInfo>, 6> attributeInfos;
    engine::Ref<engine::Sprite> grade, grade_visual;
    engine::Ref<engine::Label> num;
    engine::Ref<engine::Label> continueFightNumLabel;
    engine::Ref<engine::Button> continueButton;
    int reviveNum = 0;
    int continueFightNum = 0;
    int recoveryAllCharacterHpNum = 0;
    /// Set once the player has chosen to leave.
    bool isClickBtnInFailUI = false;

private:
    enum Row { kAttack, kDefence, kSp, kMaxHp, kRecoverAll, kReviveOne };

    void OnDestroy() override { SettleRecovery(); }
    void RaiseLevel(Row attribute, const AttributeInfo& row);
    void SpendPoint();
    /// Applies and saves the grade's recovery, if it is still owed.
    void SettleRecovery();
    void ScheduleFirstGuide();
    void Animate(engine::Object& face, bool reverse);
    void Leave();

    std::shared_ptr<engine::AudioClip> victorySound_, defeatSound_;
    std::optional<int> owedRecovery_;
};

}  // namespace torvi
