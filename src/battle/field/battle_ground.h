#pragma once

#include <array>
#include <memory>
#include <ranges>
#include <string>
#include <vector>

#include "battle/ai/battle_ai.h"
#include "battle/waves/character_batch_manager.h"
#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class Camera;
class Label;
class Light;
class SceneLoad;
class Texture;
}  // namespace engine

namespace torvi {

class BattleCameraController;
class BattleSource;
class BattleUI;
class Character;
class MiddleInfoEffect;
class SkillInfoBar;
class TimeSlow;
struct PartyMember;

/// The battle's referee. It owns both teams, alternates the party's phase with the enemies', answers every death with
/// a new target, a new wave or the end, and keeps the camera on the action. What the battle is for, it asks its
/// `BattleSource`. Its delayed calls go with it.
class BattleGround : public engine::Component {
public:
    /// By slot. A slot whose fighter could not be made is empty.
    using Team = std::vector<engine::Ref<Character>>;
    using TimePoint = FigureEffect::TimePoint;

    static constexpr int kTeamSize = 3;

    static void Describe(engine::Schema<BattleGround>& schema);

    /// 0 before the first round.
    static int& NRound();
    /// The game time at which the fight began; 0 outside a fight.
    static float& startTime();

    // Setting up and taking down: battle_ground.cpp.

    /// Makes the battle root under the root object and sets it up: what a battle load does once its scene is ready.
    static engine::Ref<BattleGround> CreateBattle();
    /// Takes away the battle, if there is one, with its cinematics, its effects and its kept templates.
    static void DisposeBattle();

    void InitBattle();
    /// A battle that could not be set up never opens, but can be left.
    void startBattle();
    void initPlayerTeamData();
    void initEnemyData(int ignored, const EnemyGroupInfo& wave, bool isFirstWave);
    void distroyEnemies();
    /// Destroys both teams, and calls off all that was still to happen.
    void Dispose();

    BattleSource& Source() const;
    const Team& TeamOf(bool playerSide) const { return playerSide ? playerTeam : enemyTeam; }
    /// The fighters that exist, in slot order.
    static auto Present(const Team& team) {
        return team | std::views::filter([](const engine::Ref<Character>& unit) { return static_cast<bool>(unit); });
    }

    // Rounds and input: battle_ground_rounds.cpp.

    void startFight();
    void NewLoop();
    void PlayerAttack();
    void EnemyAttack();
    void OnCharacterRoundOver(const engine::Ref<Character>& unit);
    /// The turn timer has run out.
    void resetCountDownStatus();
    /// Whether any living fighter is still reeling from a hit.
    bool hasCharacterNotInIdle() const;
    /// Lets the AI choose the monster's command, and gives its number: 0 for a skill, 1 when there is no command, and
    /// -1 when its animation id holds no number.
    int getCharacterAttackId(Character& unit);
    Team getTargetsByAI(const Character&) const { return {}; }

    void updateAllCharacterFigureEffects(TimePoint timePoint);
    void updatePlayerFigureEffects(TimePoint timePoint) { PassTimePoint(playerTeam, timePoint); }
    void updateEnemyFigureEffects(TimePoint timePoint) { PassTimePoint(enemyTeam, timePoint); }

    /// Each toggle passes its button, whose children "normal" and "selected" show its state.
    void switchPlayerAutoAttack(const engine::Ref<engine::Object>& button);
    void openSettings(const engine::Ref<engine::Object>& button);
    void openAcceleration(const engine::Ref<engine::Object>& button);
    void OnClickChangeTarget();
    void OnClickCharacter1() { OnClickCharacter(0); }
    void OnClickCharacter2() { OnClickCharacter(1); }
    void OnClickCharacter3() { OnClickCharacter(2); }
    void openGuide1() { OpenGuide(1); }
    void openGuide2() { OpenGuide(2); }
    void openGuide3() { OpenGuide(3); }
    void openGuide4() { OpenGuide(4); }

    // Deaths, waves and the end: battle_ground_outcome.cpp.

    void OnCharacterDie(const engine::Ref<Character>& unit);
    /// The next living fighter of a side after a slot, or after the side's front fighter, going round. May be empty.
    engine::Ref<Character> GetNextTarget(bool playerSide, int currentIndex) const;
    engine::Ref<Character> GetNextTarget(bool playerSide) const;
    /// The first living one; when all are dead, the first.
    static engine::Ref<Character> getAliveTarget(const Team& team);
    void addDieEnemyToList(const std::string& uid);
    /// The round, the wave, the combo score and the enemies' HP stay as they are.
    void revivePlayerTeamAndContinueFight();
    void revivePlayerTeam();
    void resetBattle();

    // The camera, the cinematics and who is in the way: battle_ground_view.cpp.

    void enterFeatureScene(const engine::Ref<Character>& unit, engine::Callback<> done);
    void exitFeatureScene(const engine::Ref<Character>& unit, const engine::Callback<>& done);
    void showSkillInfoBar(const std::string& skillName);
    void hideSkillInfoBar();
    void cameraToTheAttackPoint(const engine::Ref<Character>& role, const engine::Ref<Character>& target, bool isJump);
    void cameraBackToOriginalPos();
    engine::Ref<engine::Object> getPointByName(std::string_view name) const;
    void updateRolePoints();
    void setRolePointPos(std::size_t index, const Character& unit);
    /// Brings the opponents of that side back into view.
    void updateEnemiesTransparent(bool playerSide);
    /// Fades the idle team mates of a fighter that is being attacked.
    void updateOtherCharactersTransparent(const Character& unit);
    bool hasCharacterNotBackToTheOriginalPos() const;
    void checkAllCharacterAlpha();
    void OnHitEnemy(float damage);
    void EffectShakeCamera(int level) const;
    void EffectTimeSlow(int level);
    static void hideBackgroundSceneCamera();

    // Aids for developers: battle_ground_developer.cpp.

    void setEditorModeObjsVisible(bool visible);
    /// Adds a scenery to the test scene, and then opens the battle.
    void StartScene(const std::string& sceneName);
    void StartScene(int sceneNumber);

    // What its template binds.

    engine::Ref<BattleUI> battleUI;
    engine::Ref<MiddleInfoEffect> middleInfoEffect;
    engine::Ref<TimeSlow> timeSlow;
    engine::Ref<SkillInfoBar> skillInfoBar;
    engine::Ref<engine::Label> round;
    engine::Ref<engine::Label> enemyNum;
    engine::Ref<engine::Camera> battleCamera;
    engine::Ref<engine::Light> spotLight;
    std::shared_ptr<engine::AudioClip> ac;
    /// What the camera frames: three points that follow the party, then three that follow the enemies.
    std::array<engine::Ref<engine::Object>, 2 * kTeamSize> rolePoints;
    /// The party's places, and the two formations of the enemies.
    std::array<engine::Ref<engine::Object>, kTeamSize> rightPositions;
    std::array<engine::Ref<engine::Object>, 2 * kTeamSize> leftPositions;
    engine::Curve curve_GoAhead, curve_BackAway, curve_Ascend, curve_Descend, curve_HitDown, curve_Rebound;
    engine::Curve curve_Stiff, curve_Straight;
    /// How long the party may stand idle before the turn timer shows.
    float waitForCountDownDuration = 2;

    // The state of the battle.

    Team playerTeam, enemyTeam;
    /// The front fighter of each side; the enemies' is the party's common target.
    engine::Ref<Character> curPlayerTank, curEnemyTank;
    /// No phase may run: before the first round, between waves and after the end.
    bool GameFinished = true;
    /// 1 won, -1 lost, 0 undecided.
    int isPlayerWin = 0;
    bool playerCanOperate = false;
    int nPlayerAttackFinished = 0;
    /// The turn timer runs only once a member has acted in this phase.
    bool isFirstPlayerCommandExcute = false;
    bool isCountDownStatus = false;
    bool isAutoAttack = false, isSettingsOn = false, isAcceleration = false;
    /// The depth of the points that the camera frames.
    float currentCameraLayer = 0;
    std::shared_ptr<engine::Texture> grabScreenTexture;
    CharacterBatchManager characterBatchManager;
    std::vector<std::shared_ptr<BattleEnemy>> enemiesDown;
    /// Part of every enemy's name. Nothing raises it.
    int enemiesCount = 0;

private:
    /// Whose reports count.
    enum class Phase { None, Party, Enemies };

    void OnFrame() override;

    bool EveryWaveCanBeFought();
    void AddMember(const PartyMember& member);
    void AddEnemy(int index, const BattleEnemy& record, int formation, bool isFirstWave);
    engine::Ref<Character> CreateUnit(const std::string& model, bool playerSide, int index,
                                      const engine::Object& place);
    void AimAtFirstEnemy();
    void ResetBars();
    void OpenBattle();
    void ShowWaveNumber();

    static void PassTimePoint(const Team& team, TimePoint timePoint);
    void BeginPartyPhase();
    void RestartHudIntro();
    void ShowTutorial();
    void OpenGuide(int guide);
    void ResetFinishedCount();
    bool PartyHasFinished() const { return nPlayerAttackFinished >= std::ssize(playerTeam); }
    bool PartyIsIdle() const;
    void HandOver();
    void PassEnemyTurn();
    void EndPartyPhase();
    void MindParty();
    void AutoFightNext();
    void updateCountDownStatus();
    void StopCountDown();
    bool TakesManualOrders() const { return playerCanOperate && !isAutoAttack; }
    void OnClickCharacter(std::size_t slot);
    void SetPartyTarget(const engine::Ref<Character>& enemy);

    bool EndIfPartyIsDown();
    void EndBattle(bool won);
    void Celebrate(bool won);
    void ChangeWave();
    void BringNextWave();
    void ReopenFight();
    void EnableButtons(bool enabled);

    void SetUpDistortion();
    void HideAllBut(const engine::Ref<Character>& performer);

    void updateController();

    std::shared_ptr<BattleSource> source_;
    BattleAI ai;
    engine::Ref<BattleCameraController> cameraRig_;
    engine::LayerMask mainCameraCullingMask;
    bool isSetUp_ = false;

    Phase phase_ = Phase::None;
    /// A side is down, and what follows from that is under way.
    bool decided_ = false;
    engine::TaskHandle outcomeDelay_;
    /// Which members are counted in `nPlayerAttackFinished`.
    std::array<bool, kTeamSize> finished_{};
    /// A fighter has ended its turn, and the next has not been called yet.
    bool isChangeSide = false;
    engine::Ref<Character> lastCharacterInRound;
    engine::TaskHandle countDownDelay_;

    /// The additive load of the test scene, which the developer input step awaits while `load_switch` is set.
    std::shared_ptr<engine::SceneLoad> async_operation;
    bool load_switch = false;
    /// A player's special move holds the skill score rate raised. Its end lets the rate fall a while later, unless
    /// another has begun by then.
    bool isUpSkillExtraRate = false;
    engine::TaskHandle skillRateReset_;
    bool isEditorModeOpen = false;
};

}  // namespace torvi
