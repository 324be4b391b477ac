#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/rules/combatant.h"
#include "battle/units/character_anim_event.h"
#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class CapsuleCollider;
class WeaponTrail;
}  // namespace engine

namespace torvi {

class BattleGround;
class CharacterButton;
class Effect;
struct BattleUnit;

/// A fighter on the battlefield, of either side. It does nothing until `Init`, so its model can also stand elsewhere.
///
/// One operation runs: order, dash to the stand point, attack or skill, wait for the next order, dash home. The
/// animator leads: its states poll the fighter's event table, whose events start the dashes and the effects and end
/// the attack. Positions are local; the parents of both sides share one frame. docs/battle.md tells the whole story.
class Character : public Combatant {
public:
    /// Each name is also the animator's trigger or state for it.
    enum class Command {
        None,
        GoAhead,
        BackAway,
        Attack,
        Skill,
        ExSkill,
        Injured,
        HitToSky,
        FallToGround,
        Rebound,
        StandUp,
        Dead,
        Victory,
    };
    /// The triggers of the normal attacks.
    enum class AttackType { Attack_1 = 1, Attack_2, Attack_3, Attack_4, Attack_5 };
    enum class AttackStatus { None, Attack, Skill, ExSkill };
    enum class CharacterStatus { Stand, InSky, Lying };

    /// Run when every effect of the running attack has finished.
    using OnAllEffectFinishedFunc = engine::Callback<>;

    /// One entry of a monster's special attacks.
    struct SpecialAttackData {
        /// The percentage of the HP bar at which it is marked; none for an entry without a condition.
        std::optional<int> LaunchPercent() const;

        std::string data;
        /// Whether it has been used.
        bool isActive = false;
    };

    /// How long a party member waits at its target for another order.
    static constexpr float WaitOperateTime = 2;
    /// A start of the wait so long ago that the wait is over at the next frame.
    static constexpr engine::FixedTime kLongAgo = engine::FixedTime::OfSteps(-(std::int64_t{1} << 40));
    /// How long after the last hit a broken shield comes back.
    static constexpr float ShieldRecoverTime = 3;
    static constexpr int kSkillCost = 10000;
    /// No rule reads these.
    static constexpr float BeginAttackMoveTime = 0.6f, FallingSpeed = 3, HitFallingSpeed = 6;

    static void Describe(engine::Schema<Character>& schema);
    static std::string_view NameOf(Command command);

    // Set-up and rounds: character.cpp.

    /// Places it at its home. The test rigs pass no battlefield.
    void Init(int index, engine::Vec3 home, const engine::Ref<BattleGround>& battleGround);
    /// These fill in the name and the numbers of the commands; the last two also the stats.
    void initPlayerData(int characterId);
    void initMonsterData(int monsterId);
    void initData(const BattleUnit& unit);
    void initSpecialAttack(const MonsterInfo* row);
    /// Also works on a template.
    void parseAnimEventsByJson();

    void NewRound();
    void usedUpOperate() { nOperateCnt = data()->nMaxOperateNum; }
    /// False too once a party member has run out of commands or stand-off distances.
    bool CanAttack();
    bool CanCastSkill() { return nSkillCnt < data()->nMaxSkillNum; }
    bool CanOperate() { return nOperateCnt < data()->nMaxOperateNum; }
    /// Whether it can still do anything in this round.
    bool HasTurnLeft() { return !IsDead() && CanOperate() && CanAttack(); }
    bool ifCanOperate() { return HasTurnLeft() && !isPause; }

    /// Alive and whole again. A reset also rebuilds its status effects and clears what the monster AI has used.
    void ResetCharacter();
    void Revive();
    void pause();
    void resume();

    const engine::Ref<Character>& CurrentTarget() const { return _currentTarget; }
    void SetCurrentTarget(const engine::Ref<Character>& target);
    CharacterStatus CurStatus() const { return _curStatus; }
    void SetCurStatus(CharacterStatus status);
    /// Slots may be empty.
    std::vector<engine::Ref<Character>> getOpponents() const;
    std::vector<engine::Ref<Character>> getMates() const;

    engine::Ref<engine::CapsuleCollider> getDamageCollider() const;
    /// The root bone, or else its own object.
    engine::Ref<engine::Object> getBip001() const;
    /// Where its chest is now, in the world.
    engine::Vec3 getBipBonePosOfCurState() const;
    engine::Vec3 WorldHome() const { return InWorld(vecOriginalPos); }

    // Orders and attacks: character_attack.cpp. With `isInput` the outcome goes to the analytics.

    void BeginAttack(bool isInput);
    void BeginSkillCast(bool isInput);
    void AutoFight();
    /// While it is open, an order given during an attack is kept and carried out next.
    bool RecievePreCommand() const { return recievePreCommand; }
    void SetRecievePreCommand(bool open);
    /// Whether an order or a dash is under way.
    bool IsActing() const { return CurAtkStatus != AttackStatus::None || dashing_; }

    /// Plays and counts the next attack, or the skill.
    void Attack();
    void Attack(int attackType);
    void SkillCast();
    void OperateFinished(Command command);
    void ActionFinished(Command command);
    void setAttackFinishedFunc(Command command);
    void enterWaitingOperate();
    void exitWaitingOperate() { isWaitingOperate = false; }

    /// Each gives null when there is none.
    std::shared_ptr<BattleCommand> getAttackBattleCommand(int attackId) const;
    std::shared_ptr<BattleCommand> getSkillBattleCommand() const;
    std::shared_ptr<BattleCommand> getDamageParamByBattleCommand(std::string_view effectId) const;

    void PlayAnim(Command command);
    /// Locks the fighter and fires a trigger, in place of any that is still waiting.
    void PlayAnim(std::string_view trigger);
    void testAnim(std::string_view trigger) const;
    float GetAnimSpeed() const;
    /// During a pause these two stand for the speed at which it will go on.
    float UnpausedAnimSpeed() const { return isPause ? tempSpeed : GetAnimSpeed(); }
    void SetAnimSpeed(float speed);

    // Turning and dashing: character_moves.cpp.

    static engine::Vec3 GetLookAtEuler(engine::Vec3 from, engine::Vec3 to);
    static engine::Vec3 GetLookAtEuler(const engine::Object& from, engine::Vec3 to);
    static engine::Vec3 GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float distance);

    /// Attacks from where it stands.
    void LookAtTarget(Command command);
    /// Picks the stand point of the running operation, and goes there or starts at once.
    void calculateMoveDistance();
    void CharacterRotate(engine::Quat rotation) { Owner().SetLocalRotation(rotation); }
    virtual void MoveStart(Command command, float duration, const engine::Curve& moveCurve);
    /// It has arrived: at its stand point, or at home.
    virtual void startAction(Command command);
    /// Drops whatever it is doing. Once home with nothing left to do, it reports the end of its turn.
    void returnToTheOriginalPos();

    bool isInDeviation(engine::Vec3 a, engine::Vec3 b) const { return glm::distance(a, b) <= rangeDeviationValue; }
    bool isInDeviationOfOriginalPos() const { return isInDeviation(Owner().LocalPosition(), vecOriginalPos); }
    /// Both hold for the dead too.
    bool isInTheOriginalPosAndNoAction() const;
    bool isInTheOriginalPosAndIdle() const;
    bool IsInState(std::string_view state) const;

    // No battle calls these.
    void PrepareToMove(Command command);
    void BackAwayPoint();
    void enterBattleField();
    bool isNeedToMove() const { return false; }
    /// A place for the attacker of that index to stand beside this fighter, or -1.
    int getEmptyAttackPos(int attackerIndex) const;
    void occupyPos(int slot, const engine::Ref<Character>& attacker);
    void leavePos(const engine::Ref<Character>& attacker);

    // HP, shield, death and the HUD: character_health.cpp.

    /// A shield that is up takes all of it, however much that is.
    void Damage(int value, bool ignoreShield);
    void Damage(int value, const std::string& /*damageElement*/) { Damage(value, false); }
    float CurrentShieldValue() const { return _curShieldValue; }
    void SetCurrentShieldValue(float value);
    /// Whether its shield is broken, or it has none.
    bool IsWeakened() { return _isWeakened || data()->fShieldValue <= 0; }
    void SetIsWeakened(bool weakened);

    bool IsDead() const override;
    void SetIsDead(bool dead);
    /// For a member that enters the battle dead: it is not even seen.
    void setDeadStatus();
    void StandUp();
    void Victory();
    void LeaveVictoryPose();

    void updateHPLine();
    void updateSPLine();
    void updateComboScoreBar(int score);
    /// Shows the tutorial picture about skills, once in a run.
    void openGuide4();

    float getDamageParamAsAtk();
    float getDamageParamAsDef(std::string_view damageElement);

    int Round() const override;
    Units Team(Side side) const override;
    engine::Ref<Combatant> SelectedTarget() const override;
    void TakeEffectDamage(Combatant& attacker, const BattleCommand& command) override;
    void RefreshHpBar() override;
    void showFigureEffectAnim(const std::shared_ptr<FigureEffect>& effect, bool showValueLabel, bool showIcon) override;
    void removeFigureEffectAndShowIt(const std::string& id) override;
    void updateSpecialAttack(const std::string& entry) override;

    // Fading: character_appearance.cpp.

    /// Starts the fade that `shouldBeTransparent` asks for.
    void checkTransparentStatus();
    /// It is in nobody's way any more, and fades in unless it is dead.
    void StepIntoView();
    /// Without a duration they do nothing when it is already there or on its way.
    void beTransparent();
    void beOpaque();
    void beTransparent(float duration) { StartFade(true, duration); }
    void beOpaque(float duration) { StartFade(false, duration); }
    void updateCharacterAlpha();
    void setCharacterAlpha(float alpha);
    void resetCharacterShaders();
    /// Hides or shows it outright, without a change of shader.
    void setAlpha(float alpha);
    void showCollider(bool visible);
    void setQuene(int renderQueue);
    void debugInfo(std::string_view text) const;

    // Animation events and effects: character_events.cpp.

    /// Fires the events of a state that have come due.
    void updateCharacterAnimEvents(std::string_view stateId, float normalizedTime);
    /// The next poll of the state starts a new pass.
    void RewindAnimEvents(std::string_view stateId);
    void EnterAttackState(std::string_view stateId);
    /// Ends the attack with `command`, unless that is done or its effects will do it.
    void LeaveAttackState(std::string_view stateId, Command command);

    /// An effect of the attack, on the attacker or at the defender. `offset` is in seconds into the clip.
    void receivePlayerEffectEvt(const std::string& effectId, float offset) { ShowAttackEffect(effectId, offset, true); }
    void receiveEnemyEffectEvt(const std::string& effectId, float offset) { ShowAttackEffect(effectId, offset, false); }
    /// An effect that no attack waits for.
    void receiveCharaEffectEvt(const std::string& effectId, float offset);
    void finishedPlayerEffectEvt() { CountEffectFinished(); }
    void finishedEnemyEffectEvt() { CountEffectFinished(); }

    // What clips may call in place of the event table.
    void startMoveEvt(const engine::AnimationEvent& event);
    void endMoveEvt(const engine::AnimationEvent& event);
    void receivePlayerEffectEvt(const engine::AnimationEvent& event);
    void receiveEnemyEffectEvt(const engine::AnimationEvent& event);
    void OnTrialEvent(const engine::AnimationEvent& event);
    void OnAttackAudioClipEvent(const std::string& soundName) const;
    void TestEffect();

    void playEffectInScene(const std::string& id, engine::Vec3 position);
    /// On its root bone, in place of the one that is there.
    void playEffectInCharacterBip(const std::string& id);
    void clearEffectInCharacterBip();
    static void CreateEffect(int type, const engine::Object& place);
    static void CreateEffect(const std::string& name, const engine::Object& place);
    static void CreateEffect(const std::string& name, engine::Vec3 position, engine::Quat rotation);

    int getBattleEffectPlayCount(std::string_view stateId) const;
    bool hasEffectAnimEvent(std::string_view animationId) const;
    /// The battle effects that its event table names, repeats included; and those that its clips name, each once.
    std::vector<std::string> getBattleEffectUsed() const;
    std::vector<std::string> getAllBattleEffectsName() const;

    // What its model says.

    /// The character's id in the table.
    std::string ID;
    /// How far from the target it stands for each attack and for the skill; 0 is from home.
    std::vector<float> fCurAttackDistances;
    float fCurSkillDistance = 0;
    std::string commandJsonStr;
    std::string eventJsonStr;
    engine::Ref<engine::WeaponTrail> weaponTrial;
    float goAheadDuration = 0.3f;
    float backAwayDuration = 0.3f;
    /// A place counts as reached within this distance.
    float rangeDeviationValue = 0.2f;
    /// The girth of the first target that it approached; negative until then.
    float attackRadius = -1;
    float alphaChangeDuration = 0.4f;
    std::string audioResPath = "Audios/";

    // Its place in the battle.

    engine::Ref<BattleGround> battleMainLogic;
    /// Empty for an enemy.
    engine::Ref<CharacterButton> characterBtn;
    engine::Ref<engine::Animator> animPlayer;
    std::vector<CharacterAnimEvent> events;
    bool bIsControlSide = false;
    int Index = 0;
    /// An enemy's uid in its group.
    std::string UID;
    engine::Vec3 vecOriginalPos{0};
    engine::Quat quaOriginalRotation = engine::kNoRotation;
    engine::Vec3 bipBonePosOfIdle{0};
    engine::Curve GoAheadSpeedCurve, BackAwaySpeedCurve;
    std::vector<SpecialAttackData> specialAttackList;
    /// In the effect test rig it takes no damage and has no life of its own.
    bool ifBattleEditorMode = false;

    // The round and the running operation.

    int nAttackCnt = 0, nSkillCnt = 0, nOperateCnt = 0;
    AttackStatus CurAtkStatus = AttackStatus::None;
    /// The order that is kept for afterwards.
    AttackStatus NextAtkStatus = AttackStatus::None;
    std::shared_ptr<BattleCommand> currentBattleCommand;
    /// Fixed when the operation starts, so that a change of target does not redirect it.
    engine::Ref<Character> CurrentAtkTarget;
    engine::Ref<Character> LastTarget;
    /// An animation is running that no new operation may cut into.
    bool OperateLocked = false;
    bool isWaitingOperate = false;
    /// When the wait began, on the physics clock.
    engine::FixedTime fWaitTime;
    bool isPause = false;
    engine::Vec3 vecTargetPos{0};
    engine::Quat quaTargetRotation = engine::kNoRotation;
    /// The effects that have not finished yet.
    int playEffectReMainCount = 0;
    bool isAttackingState = false;
    bool isEffectPlaying = false;
    std::vector<engine::Ref<Effect>> generalEffects;

    /// It stands in the way of an attack on a team mate.
    bool shouldBeTransparent = false;
    bool isTransparent = false, transparenting = false, opaqueing = false;
    float currentAlphaValue = 1;
    float alphaMax = 1;

private:
    /// What became of an order, as the analytics know it.
    enum class Outcome { Started = 1, Buffered, Rejected };

    virtual void OnInit() {}
    virtual void OnTargetChanged() {}
    virtual void OnAttackFinished(AttackType) {}
    virtual void OnActionFinished(Command) {}

    void OnFrame() override;
    void OnDestroy() override;
    engine::Vec3 InWorld(engine::Vec3 local) const;
    void RestoreLife();
    void ShowOperationsLeft();

    /// Whether the battle takes orders from its side now, whatever the unit's own state.
    bool SideTakesOrders() const;
    bool TakesOrders();
    Outcome OrderAttack();
    Outcome OrderSkill();
    void ReportOutcome(std::string_view order, Outcome outcome) const;
    void PrepareOperation(AttackStatus kind);
    bool ChooseMonsterCommand();
    void RunBufferedOrder();
    void EndTurnWithoutOrder();
    void WaitOrReturn();
    void FrameAttack();

    float StandOffDistance() const;
    void Approach();
    Command DirectionTo(engine::Vec3 point) const;
    void AimForHome();
    void BeginMove(Command command, float clipSeconds);
    void EndMove(Command command);

    void UpdateShield();
    engine::Task EaseShieldBack();
    void Die();
    bool IsShownOnEnemyBar() const;

    /// The seconds of the present wait that were not spent paused, counted in physics steps.
    float WaitedUnpaused() const;
    void StartFade(bool out, float duration);
    void FadeWhenFallen();

    void FireEvent(const CharacterAnimEvent& event, std::string_view stateId, float normalizedTime);
    void FireEffectEvent(const CharacterAnimEvent& event, std::string_view stateId, float normalizedTime);
    void ShowAttackEffect(const std::string& effectId, float offset, bool attached);
    void CountEffectFinished();
    void SetTrail(bool on) const;
    void PlaceGeneralEffect(const std::string& id, engine::Vec3 position, bool pausesWithFighter);

    engine::Ref<Character> _currentTarget;
    CharacterStatus _curStatus = CharacterStatus::Stand;
    bool recievePreCommand = false;
    /// From the order to dash until the arrival.
    bool dashing_ = false;
    /// Sent home while knocked down: it goes once it stands again.
    bool homeOnceUp_ = false;
    std::array<engine::Ref<Character>, 3> attackersPosLine;

    float tempSpeed = 0;
    engine::FixedTime pausedAt_;
    /// How much of the present wait was spent paused, in steps.
    engine::FixedTime pauseTime;

    float _curShieldValue = 0;
    bool _isWeakened = false;
    float fShieldRecoverCounter = 0;
    engine::TaskHandle shieldRecovery_;

    std::map<std::string, std::string> materialShaderNames;
    engine::FixedTime startChangeAlphaTime;
    engine::Curve alphaValueCurve;
    engine::TaskHandle deathFade_;

    /// For each state, the time of the last poll in which an event fired; -1 before the first.
    std::map<std::string, float, std::less<>> preAnimTimesInState;
    /// Of the present attack state: the effect events still to come, and whether any effect was started.
    int unfiredEffects_ = 0;
    bool startedEffect_ = false;
    OnAllEffectFinishedFunc onAllEffectFinished;
    engine::Ref<engine::Object> velocityLine;
};

std::span<const std::pair<std::string_view, Character::Command>> EnumNames(Character::Command);

/// A fighter that also notes a stage of its attack, which nothing reads.
class Character1 : public Character {
public:
    enum class Status { Attack1, Attack2, Attack3_1, Attack3_2 };

    Status attackStatus = Status::Attack1;
};

}  // namespace torvi
