// What the battlefield does for the eye: the camera's points, the cinematics, and fading whoever is in the way.

#include "battle/field/battle_ground.h"
#include "battle/rules/battle_calculator.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/camera/battle_camera_controller.h"
#include "battle_view/camera/feature_action_controller.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/score_progress_bar.h"
#include "battle_view/hud/skill_info_bar.h"
#include "battle_view/timing/time_slow.h"
#include "engine/cinema/virtual_camera.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

using engine::Ref;

/// The priorities of the rig's two cameras.
constexpr int kBattleView = 2, kCinematicView = 3;
// Replaces the normal rate of 1 from the start of a party member's cinematic until kSkillScoreTime
// after its end.
constexpr float kSkillScoreRate = 1.5f;
/// How long after a cinematic its skill's hits still score higher.
constexpr float kSkillScoreTime = 4;
/// A camera point ignores smaller movements than these, so that breathing and flinching do not stir the camera.
constexpr float kPointSlack = 0.1f, kPointLiftSlack = 0.5f;

}  // namespace

// Adds a child camera that draws only the distortion layer over the finished picture: it clears
// nothing and its depth is one higher. Planes and field of view are copied from the battle camera
// so that both pictures line up, and are not updated here if that camera changes later.
void BattleGround::SetUpDistortion() {
    const auto camera = engine::Object::Create("DistortionCamera", &battleCamera->Owner())->Add<engine::Camera>();
    camera->cullingMask = engine::Layer("Distortion");
    camera->eventMask = {};
    camera->clear = engine::Camera::Clear::Nothing;
    camera->nearPlane = battleCamera->nearPlane;
    camera->farPlane = battleCamera->farPlane;
    camera->fieldOfView = battleCamera->fieldOfView;
    camera->depth = battleCamera->depth + 1;
    grabScreenTexture =
        battleCamera->AddScreenGrab("Grab screen for distortion", std::string(engine::kDistortionTexture));
}

// Switches to the cinematic camera and plays the unit's current command. The first callback hides
// the others, the second restores the view and passes done on.
void BattleGround::enterFeatureScene(const Ref<Character>& unit, engine::Callback<> done) {
    battleUI->scoreProgressBar->isShowScoreProgressBar = false;
    if (unit->bIsControlSide) {
        BattleCalculator::Instance()->skillExtraRate = kSkillScoreRate;
        isUpSkillExtraRate = true;
        // Stops the reset left by an earlier cinematic. If that one ended at 0 and this one runs
        // from 3 to 3.5, the old timer would lower the rate at 4 instead of 7.5.
        skillRateReset_.Stop();
    }
    cameraRig_->switchVirtualCamera(kCinematicView);
    FeatureActionController::Instance()->play(
        unit->currentBattleCommand, &cameraRig_->getVirtualCamera(kCinematicView)->Owner(), &unit->Owner(),
        {this, [this, unit] { HideAllBut(unit); }}, {this, [this, unit, done] { exitFeatureScene(unit, done); }});
}

void BattleGround::HideAllBut(const Ref<Character>& performer) {
    // The performer may itself be held by a cinematic that began in the same frame, which this one replaces.
    for (const Ref<Character>& member : Present(playerTeam)) {
        member == performer ? member->resume() : member->pause();
        member->setAlpha(member == performer ? member->currentAlphaValue : 0);
    }
    // Leaves only the Role layer in view, so the scenery disappears for the cinematic.
    // exitFeatureScene puts the usual mask back.
    battleCamera->cullingMask = engine::Layer("Role");
    battleUI->SetHidden(true);
}

void BattleGround::exitFeatureScene(const Ref<Character>& unit, const engine::Callback<>& done) {
    battleUI->scoreProgressBar->isShowScoreProgressBar = true;
    battleCamera->cullingMask = mainCameraCullingMask;
    cameraRig_->switchVirtualCamera(kBattleView);
    for (const Ref<Character>& member : Present(playerTeam)) {
        // The performer was resumed when the cinematic began, so this normally concerns the
        // members that HideAllBut had paused.
        if (!member->isPause) continue;
        member->resume();
        // Not plainly opaque: the fallen have faded, and must stay so.
        member->setAlpha(member->currentAlphaValue);
    }
    battleUI->SetHidden(false);
    if (!unit) return;

    const engine::Layer role("Role"), distortion("Distortion");
    unit->Owner().Visit(engine::Search::IncludeInactive, [&](engine::Object& part) {
        // Parts in the distortion layer keep it, because that is the one layer the distortion
        // camera draws.
        if (part.GetLayer() != distortion) part.SetLayer(role);
        return false;
    });
    // Lowered first: what runs next may be another member's special move, which holds the rate up again.
    const bool player = unit->bIsControlSide;
    if (player) isUpSkillExtraRate = false;
    done();
    if (!player) return;
    const auto lower = [this] {
        // done may have begun another cinematic, which sets the flag again. The rate then stays
        // up, and that cinematic's own exit arranges the lowering.
        if (!isUpSkillExtraRate) BattleCalculator::Instance()->skillExtraRate = 1;
    };
    skillRateReset_ = After(kSkillScoreTime, {this, lower});
}

void BattleGround::showSkillInfoBar(const std::string& skillName) {
    skillInfoBar->Owner().SetActive(true);
    skillInfoBar->setSkillName(skillName);
    skillInfoBar->show();
}

void BattleGround::hideSkillInfoBar() {
    skillInfoBar->hide();
}

void BattleGround::cameraToTheAttackPoint(const Ref<Character>& role, const Ref<Character>& target, bool) {
    if (!cameraRig_) return;
    // A group holding as many points as rolePoints is the wide view, and is emptied so that only
    // the two fighters are framed. With a smaller group the points are added to those already
    // there.
    if (cameraRig_->getPointsCount() == std::ssize(rolePoints)) cameraRig_->clearAllTargets();
    for (const Ref<Character>& unit : {role, target}) {
        // Works by name because setRolePointPos names a point after the unit it follows.
        if (unit) cameraRig_->addTargetToGroup(getPointByName(unit->Owner().Name()));
    }
}

// Returns to the wide view of all the points. The layer is their depth, which takes effect when
// setRolePointPos next runs.
void BattleGround::cameraBackToOriginalPos() {
    if (cameraRig_) cameraRig_->addTargetsToGroup({rolePoints.begin(), rolePoints.end()});
    currentCameraLayer = 0;
}

Ref<engine::Object> BattleGround::getPointByName(std::string_view name) const {
    const auto found = std::ranges::find(rolePoints, name, &engine::Object::Name);
    return found == rolePoints.end() ? nullptr : *found;
}

// The first kTeamSize points belong to the party and the rest to the enemies: with teams of three,
// index 4 is the enemies' slot 1. A point without a unit is parked at a fixed position and
// renamed, so that a search for its former unit no longer finds it.
void BattleGround::updateRolePoints() {
    for (std::size_t index = 0; index < rolePoints.size(); ++index) {
        const bool ofParty = index < kTeamSize;
        const Team& team = TeamOf(ofParty);
        const std::size_t slot = index % kTeamSize;
        if (slot < team.size() && team[slot]) {
            setRolePointPos(index, *team[slot]);
        } else {
            rolePoints[index]->SetPosition((ofParty ? rightPositions[slot] : leftPositions.back())->Position());
            rolePoints[index]->SetName("null");
        }
    }
}

void BattleGround::setRolePointPos(std::size_t index, const Character& unit) {
    engine::Object& point = *rolePoints.at(index);
    const float pointX = point.Position().x, unitX = unit.Owner().Position().x;
    const float lift = unit.getBipBonePosOfCurState().y - unit.bipBonePosOfIdle.y;
    // With the point at x 2, a unit at 2.05 leaves it there and one at 2.2 moves it to 2.2. A lift
    // of 0.4 counts as 0, while 0.6 is taken in full.
    point.SetPosition({std::abs(unitX - pointX) > kPointSlack ? unitX : pointX, lift > kPointLiftSlack ? lift : 0,
                       currentCameraLayer});
    if (point.Name() != unit.Owner().Name()) point.SetName(unit.Owner().Name());
    point.SetActive(true);
}

// Works on the side opposite to playerSide. Living units lose their mark, but only those standing
// idle are checked again at once.
void BattleGround::updateEnemiesTransparent(bool playerSide) {
    for (const Ref<Character>& unit : Present(TeamOf(!playerSide))) {
        if (unit->IsDead()) continue;
        unit->shouldBeTransparent = false;
        if (unit->IsInState(anim::kIdle)) unit->checkTransparentStatus();
    }
}

// Marks the unit's idle, living mates for fading. The unit itself is not marked, but its status is
// refreshed along with theirs.
void BattleGround::updateOtherCharactersTransparent(const Character& unit) {
    for (const Ref<Character>& mate : Present(TeamOf(unit.bIsControlSide))) {
        if (mate != &unit && !mate->IsDead() && mate->IsInState(anim::kIdle)) mate->shouldBeTransparent = true;
        mate->checkTransparentStatus();
    }
}

bool BattleGround::hasCharacterNotBackToTheOriginalPos() const {
    return !std::ranges::all_of(Present(playerTeam), &Character::isInTheOriginalPosAndNoAction) ||
           !std::ranges::all_of(Present(enemyTeam), &Character::isInTheOriginalPosAndNoAction);
}

// Waits until nobody reels and both teams are home without an action, so that no fade is changed
// in the middle of a move.
void BattleGround::checkAllCharacterAlpha() {
    if (hasCharacterNotInIdle() || hasCharacterNotBackToTheOriginalPos()) return;
    for (const Team* team : {&playerTeam, &enemyTeam}) {
        for (const Ref<Character>& unit : Present(*team)) unit->checkTransparentStatus();
    }
}

void BattleGround::OnHitEnemy(float damage) {
    battleUI->OnHitEnemy(damage);
}

void BattleGround::EffectShakeCamera(int level) const {
    engine::LogInfo("effectShakeCamera level:{}", level);
}

void BattleGround::EffectTimeSlow(int level) {
    timeSlow->Active(level);
}

// Goes by the name of the camera's object: \"Main\" anywhere in it is enough, as in \"Main
// Camera\".
void BattleGround::hideBackgroundSceneCamera() {
    for (const Ref<engine::Camera>& camera : engine::Camera::All()) {
        if (engine::Contains(camera->Owner().Name(), "Main")) camera->Owner().SetActive(false);
    }
}

}  // namespace torvi
