// A fighter's set-up, its rounds, and its pause and reset.

#include "battle/units/character.h"

#include "battle/field/battle_ground.h"
#include "battle/hits/attacked.h"
#include "battle/units/animator_ext.h"
#include "battle/waves/battle_roster.h"
#include "battle_view/effects/effect.h"
#include "battle_view/hud/character_button.h"
#include "data/tables/battle_tables.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "engine/render/trails.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

using engine::Ref;
using Command = Character::Command;

// NameOf uses a command's number as the index, so the entries must stand in the order of the enum,
// without gaps.
constexpr std::pair<std::string_view, Command> kCommandNames[] = {
    {"None", Command::None},       {"GoAhead", Command::GoAhead},   {"BackAway", Command::BackAway},
    {"Attack", Command::Attack},   {"Skill", Command::Skill},       {"ExSkill", Command::ExSkill},
    {"Injured", Command::Injured}, {"HitToSky", Command::HitToSky}, {"FallToGround", Command::FallToGround},
    {"Rebound", Command::Rebound}, {"StandUp", Command::StandUp},   {"Dead", Command::Dead},
    {"Victory", Command::Victory},
};

/// The server gives a command's numbers in the shape of an active skill, with every value as text.
ActiveSkillInfo ReadServerCommand(const std::string& text) {
    const engine::Json json = engine::Json::Parse(text);
    return {.battleCommond = json["BattleCommond"].Text(),
            .damageElement = json["DamageElement"].Text(),
            .extraDamage = json["ExtraDamage"].Text(),
            .dMGRateBoost = json["DMGRateBoost"].Text(),
            .dMGRateBoostType = json["DMGRateBoostType"].Text(),
            .baseDamage = json["BaseDamage"].Text(),
            .baseDMGRate = json["BaseDMGRate"].Text(),
            .extraEffect = json["ExtraEffect"].Text()};
}

// Replaces the numbers and the extra effect but leaves the command's id, by which initData finds
// it.
void Overlay(BattleCommand& command, const ActiveSkillInfo& values) {
    command.DamageElement = values.damageElement;
    command.BaseDamage = engine::ParseDouble(values.baseDamage);
    command.BaseDMGRate = engine::ParseDouble(values.baseDMGRate);
    command.DMGRateBoost = engine::ParseDouble(values.dMGRateBoost);
    command.ExtraDamage = engine::ParseDouble(values.extraDamage);
    command.DMGRateBoostType = engine::ParseDouble(values.dMGRateBoostType);
    command.ExtraEffect = values.extraEffect;
}

}  // namespace

// The parameter has no use except to select this overload by its type.
std::span<const std::pair<std::string_view, Command>> EnumNames(Command) {
    return kCommandNames;
}

std::string_view Character::NameOf(Command command) {
    return kCommandNames[static_cast<std::size_t>(command)].first;
}

// Takes the third '_' part before the first colon: "a_b_30:c" gives 30. Without a colon, a third
// part or a number there is no value.
std::optional<int> Character::SpecialAttackData::LaunchPercent() const {
    const std::size_t colon = data.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::vector<std::string> condition = engine::Split(data.substr(0, colon), '_');
    return condition.size() > 2 ? engine::TryParseInt(condition[2]) : std::nullopt;
}

// The strings are the names that stored data and animation clips use, so they must stay when a
// member is renamed; AttackedWeight, for one, is bound as "attackedWeight". The casts choose the
// overload that takes an animation event.
void Character::Describe(engine::Schema<Character>& schema) {
    using ClipReceiver = void (Character::*)(const engine::AnimationEvent&);
    schema.Extends<Combatant>()
        .Optional("ID", &Character::ID)
        .Optional("fCurAttackDistances", &Character::fCurAttackDistances)
        .Optional("fCurSkillDistance", &Character::fCurSkillDistance)
        .Required("commandJsonStr", &Character::commandJsonStr)
        .Required("eventJsonStr", &Character::eventJsonStr)
        .Optional("weaponTrial", &Character::weaponTrial)
        .Optional("goAheadDuration", &Character::goAheadDuration)
        .Optional("backAwayDuration", &Character::backAwayDuration)
        .Optional("rangeDeviationValue", &Character::rangeDeviationValue)
        .Optional("attackRadius", &Character::attackRadius)
        .Optional("alphaChangeDuration", &Character::alphaChangeDuration)
        .Optional("audioResPath", &Character::audioResPath)
        .Optional("attackedWeight", &Character::AttackedWeight)
        .Operation("startMoveEvt", &Character::startMoveEvt)
        .Operation("endMoveEvt", &Character::endMoveEvt)
        .Operation("receivePlayerEffectEvt", static_cast<ClipReceiver>(&Character::receivePlayerEffectEvt))
        .Operation("receiveEnemyEffectEvt", static_cast<ClipReceiver>(&Character::receiveEnemyEffectEvt))
        .Operation("OnTrialEvent", &Character::OnTrialEvent)
        .Operation("OnAttackAudioClipEvent", &Character::OnAttackAudioClipEvent)
        .Operation("TestEffect", &Character::TestEffect)
        .Operation("openGuide4", &Character::openGuide4);
}

// Must run before the first useful frame, since OnFrame does nothing while there is no animator.
// The fighter is put at its home place before its hit reaction is told to record its original
// position.
void Character::Init(int index, engine::Vec3 home, const Ref<BattleGround>& battleGround) {
    battleMainLogic = battleGround;
    Index = index;
    animPlayer = GetInChildren<engine::Animator>();
    engine::Require(animPlayer, "a fighter's animator");
    recievePreCommand = OperateLocked = false;
    SetIsDead(false);

    vecOriginalPos = home;
    Owner().SetLocalPosition(home);
    quaOriginalRotation = Owner().LocalRotation();
    engine::Require(Get<Attacked>(), "a fighter's hit reaction").updateOriginalLocalPos();
    parseAnimEventsByJson();
    SetTrail(false);
    OnInit();

    // Measured again once the animator has posed the model.
    bipBonePosOfIdle = getBipBonePosOfCurState();
    After(0, {this, [this] { bipBonePosOfIdle = getBipBonePosOfCurState(); }});
    // OnDestroy undoes this link.
    data()->setCharacter(this);
    generalEffects.clear();
}

// Builds the command list anew, so it must run before the methods that write table or server
// values into the commands. Running it later would discard those values.
void Character::parseAnimEventsByJson() {
    commands = ParseBattleCommands(commandJsonStr);
    events = CharacterAnimEvent::ParseAll(eventJsonStr);
}

// The attacks and the active skill are joined into one list, with the skill last: "1_2" and "9"
// become "1_2_9".
void Character::initPlayerData(int characterId) {
    const UnitCharacterInfo& row = engine::Require(CharacterInfoMgr::GetInfoById(characterId), "the character's row");
    Name = row.name;
    ApplyCommandTable(commands, fmt::format("{}_{}", row.attacks, row.activeskill));
}

void Character::initMonsterData(int monsterId) {
    const MonsterInfo& row = engine::Require(MonsterMgr::GetInfoById(monsterId), "the monster's row");
    CharacterData& stats = *data();
    stats.BaseHp = row.monsterHP;
    stats.BaseAtk = row.monsterAtk;
    stats.BaseDef = row.monsterDef;
    stats.BaseCritLevel = row.monsterCritLevel;
    // At level 1, an effect that acts on a monster uses the first item of its level values.
    stats.Level = 1;
    stats.SetElementDef(row.elementDef);
    Name = row.monsterName;
    ApplyCommandTable(commands, row.commandList);
    // Comes last, so that the maximum is read after the row's base values are in place.
    stats.CurrentHP = stats.MaxHP();
}

// The commands must have been parsed already, because the server's numbers are laid over them.
// CurrentHP is not set here.
void Character::initData(const BattleUnit& unit) {
    CharacterData& stats = *data();
    stats.BaseHp = unit.hp;
    stats.BaseSp = unit.baseSp;
    stats.MaxSp = unit.maxSp;
    stats.BaseAtk = unit.CharacterAtk;
    stats.BaseDef = unit.def;
    stats.BaseCritLevel = unit.critlevel;
    // The server's level 0 becomes 1, which matches the first item of a level list.
    stats.Level = unit.level + 1;
    Name = engine::Require(CharacterInfoMgr::GetInfoById(unit.charaid), "the character's row").name;
    // The server writes the defences as "[1,2,3]".
    const std::string& defences = unit.elementdef;
    // "[1,2,3]" becomes "1_2_3", the form that SetElementDef is given here. An empty text or "[]"
    // gives an empty one.
    stats.SetElementDef(defences.size() > 2 ? engine::ReplaceAll(defences.substr(1, defences.size() - 2), ",", "_")
                                            : "");

    for (const std::string& text : unit.commands) {
        const ActiveSkillInfo sent = ReadServerCommand(text);
        for (const std::shared_ptr<BattleCommand>& command : commands) {
            // An entry goes to every command with its id. An id that no command has is passed
            // over.
            if (command->CommandId == sent.battleCommond) {
                Overlay(*command, sent);
            } else if (unit.activeSkill && command->CommandId == unit.activeSkill->battleCommond) {
                Overlay(*command, *unit.activeSkill);
            }
        }
    }
}

// The list is cleared first, so RestoreLife can call this again to refill it for a new life. An
// empty text and "0" both mean no special attacks, and "a;b" gives two entries.
void Character::initSpecialAttack(const MonsterInfo* row) {
    specialAttackList.clear();
    if (!row || row->specialAttack.empty() || row->specialAttack == "0") return;
    for (std::string& entry : engine::Split(row->specialAttack, ';')) specialAttackList.push_back({std::move(entry)});
}

// The counts go back to 0 before the time point is passed on, so effects that fire at the start of
// the round find the new round's counts.
void Character::NewRound() {
    nAttackCnt = nSkillCnt = nOperateCnt = 0;
    ShowOperationsLeft();
    PassRoundTimePoint(FigureEffect::TimePoint::ROUND_START);
}

void Character::ShowOperationsLeft() {
    // With a limit of 3 and one operation used, the button shows 2.
    if (characterBtn) characterBtn->SetOperateCount(data()->nMaxOperateNum - nOperateCnt);
}

bool Character::CanAttack() {
    // This limit holds for both sides. A fighter of the controlled side also needs a distance for
    // its next attack, and the last command does not count as an attack: five commands allow four.
    // The sizes are signed, so an empty command list gives -1 and refuses instead of wrapping
    // round to a huge number.
    if (nAttackCnt >= data()->nMaxAttackNum) return false;
    // A monster's attack is the AI's choice, and is checked when it has been made.
    return !bIsControlSide || (nAttackCnt < std::ssize(fCurAttackDistances) && nAttackCnt < std::ssize(commands) - 1 &&
                               nAttackCnt < static_cast<int>(AttackType::Attack_5));
}

// The checks go from the wait for an order, through a return that was put off, to an order that
// was kept. The shield and the fading follow after them.
void Character::OnFrame() {
    if (!animPlayer || ifBattleEditorMode || isPause) return;
    if (isWaitingOperate && WaitedUnpaused() > WaitOperateTime) returnToTheOriginalPos();
    // The dead are sent back at once. The living must first be free to act and no longer knocked
    // down.
    if (homeOnceUp_ && (IsDead() || (!OperateLocked && !Get<Attacked>()->IsKnockedDown()))) returnToTheOriginalPos();
    // An order kept while it was only getting up has no action whose end would carry it out.
    if (NextAtkStatus != AttackStatus::None && !OperateLocked && !IsActing()) RunBufferedOrder();
    UpdateShield();
    updateCharacterAlpha();
    FadeWhenFallen();
}

// The animator is set in Init, so without one the stats were never linked to this fighter and
// there is nothing to undo.
void Character::OnDestroy() {
    if (animPlayer) data()->setCharacter(nullptr);
}

void Character::pause() {
    // A second pause would save the frozen speed of 0 as the one to restore.
    if (isPause) return;
    tempSpeed = GetAnimSpeed();
    SetAnimSpeed(0);
    isPause = true;
    pausedAt_ = engine::Time().Fixed();
    for (const Ref<Effect>& effect : generalEffects) {
        // An effect may have gone since it was listed, so the reference is tested first.
        if (effect) effect->pause();
    }
}

// Time spent paused does not count. At step 500, with 100 steps of pauses and a wait that began at
// step 300, 100 steps have been waited.
float Character::WaitedUnpaused() const {
    return engine::FixedTime::OfSteps(engine::Time().Fixed().Steps() - pauseTime.Steps()) - fWaitTime;
}

// `isPause` is cleared before the speed is put back, and the saved speed is reset to 0 once used.
void Character::resume() {
    if (!isPause) return;
    isPause = false;
    SetAnimSpeed(std::exchange(tempSpeed, 0.0f));
    if (isWaitingOperate) {
        // The part of a pause that lies before the wait is left out. For a pause from step 100 to
        // 200 and a wait that began at 130, 70 steps are added, not 100.
        const std::int64_t inWait = engine::Time().Fixed().Steps() - std::max(pausedAt_, fWaitTime).Steps();
        pauseTime = engine::FixedTime::OfSteps(pauseTime.Steps() + inWait);
    }
    for (const Ref<Effect>& effect : generalEffects) {
        if (effect) effect->resume();
    }
}

// Goes further than Revive, which does not clear the status effects or the AI's attack counts.
void Character::ResetCharacter() {
    data()->CurrentHP = data()->MaxHP();
    figureEffects.clear();
    aiAttackCountDic.clear();
    // Comes after the lists are cleared, or the effects set up here would be lost with the old
    // ones.
    initFigureEffectInBattleCommands();
    if (characterBtn) {
        characterBtn->firstShowIdx = 0;
        characterBtn->updateFigureEffectInfo(false);
    }
    RestoreLife();
}

void Character::Revive() {
    data()->CurrentHP = data()->MaxHP();
    RestoreLife();
}

void Character::RestoreLife() {
    // A return home that was still pending belongs to the life before and must not be carried out
    // in this one.
    homeOnceUp_ = false;
    // The dead lie where they fell, which may be at their target.
    if (IsDead()) Owner().SetLocalPosition(vecOriginalPos);
    Owner().SetActive(true);
    shouldBeTransparent = false;
    // Must come after the placement above, which asks whether the fighter is still dead.
    SetIsDead(false);
    LeaveVictoryPose();
    beOpaque();
    updateHPLine();
    updateSPLine();
    // The fighter is alive and visible again by now, so effects of the round's start act on a
    // living unit.
    NewRound();
    if (monsterInfo) initSpecialAttack(monsterInfo.get());
}

void Character::SetCurrentTarget(const Ref<Character>& target) {
    // Setting the same target again must not overwrite LastTarget with the current one. After A
    // and then B, LastTarget is A, however often B is set.
    if (target == _currentTarget) return;
    LastTarget = std::exchange(_currentTarget, target);
    OnTargetChanged();
}

// The animator is told on a change alone, so repeated calls with the same status cost it nothing.
void Character::SetCurStatus(CharacterStatus status) {
    if (std::exchange(_curStatus, status) == status) return;
    animPlayer->SetBool(anim::kIsStanding, status == CharacterStatus::Stand);
}

// Without a battle ground set by Init, the shared team list is used. getMates has the same
// fallback, so both then return the same units.
std::vector<Ref<Character>> Character::getOpponents() const {
    return battleMainLogic ? battleMainLogic->TeamOf(!bIsControlSide) : BattleGround::Team();
}

std::vector<Ref<Character>> Character::getMates() const {
    return battleMainLogic ? battleMainLogic->TeamOf(bIsControlSide) : BattleGround::Team();
}

int Character::Round() const {
    return BattleGround::NRound();
}

// Sides are seen from this fighter. The list is copied because the rules work with Combatant
// references, not Character ones.
Combatant::Units Character::Team(Side side) const {
    const std::vector<Ref<Character>> team = side == Side::Own ? getMates() : getOpponents();
    return {team.begin(), team.end()};
}

// Effects aimed at the selected target go to the target of the current attack, which is a separate
// field from the one that SetCurrentTarget changes.
Ref<Combatant> Character::SelectedTarget() const {
    return CurrentAtkTarget;
}

Ref<engine::CapsuleCollider> Character::getDamageCollider() const {
    return GetInChildren<engine::CapsuleCollider>();
}

// A model without this bone gives the fighter's own object, so callers have something to attach to
// or measure from.
Ref<engine::Object> Character::getBip001() const {
    const Ref<engine::Object> bone = Owner().Find("Bip001");
    return bone ? bone : &Owner();
}

// A model without the spine bone may have a capsule in its place. With neither, an error is
// raised.
engine::Vec3 Character::getBipBonePosOfCurState() const {
    const Ref<engine::Object> spine = Owner().Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1");
    return engine::Require(spine ? spine : Owner().Find("Bip001/Capsule"), "a fighter's spine bone").Position();
}

// Without a parent, local coordinates are already those of the world.
engine::Vec3 Character::InWorld(engine::Vec3 local) const {
    const Ref<engine::Object> parent = Owner().Parent();
    return parent ? parent->ToWorld(local) : local;
}

}  // namespace torvi
