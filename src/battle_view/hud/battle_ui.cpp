#include "battle_view/hud/battle_ui.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "battle/units/character.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/hud/score_progress_bar.h"
#include "battle_view/hud/widget_effects.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/battle_setting_interface.h"
#include "battle_view/panels/guide_ui.h"
#include "data/language/string_id_table.h"
#include "engine/animation/pose_tweens.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/anchor.h"
#include "engine/ui/button.h"
#include "engine/ui/geometry.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widget.h"
#include "framework/widgets/dynamic_ui.h"
#include "framework/widgets/tween_number.h"

namespace torvi {
namespace {

constexpr float kEnemyBarSeconds = 0.2f;
constexpr float kDamageRollSeconds = 0.3f;
constexpr float kHitPanelInSeconds = 0.2f, kHitPanelOutSeconds = 0.5f;
constexpr engine::Color kLockedButton{0.5f, 0.5f, 0.5f, 1};
/// The pixels between the target arrow and what it keeps clear of: the figure under it, and the panels at the top.
constexpr float kArrowGap = 6;

/// The pixels that a widget covers, through the camera that draws it.
engine::Rect OnScreen(const engine::Widget& widget, const engine::Camera& camera) {
    return engine::Flattened(engine::BoundsOf(
        widget.LocalRect(), [&](engine::Vec3 corner) { return camera.WorldToScreen(widget.Owner().ToWorld(corner)); }));
}

/// The pixels of what is seen of a panel, or nothing while it is hidden or faded out.
std::optional<engine::Rect> PanelOnScreen(engine::Object& panel) {
    std::optional<engine::Rect> covered;
    for (const engine::Ref<engine::Widget>& part : panel.GetAllInChildren<engine::Widget>()) {
        if (part->FinalAlpha() <= 0) continue;
        const engine::Ref<engine::Camera> camera = engine::UiCameraOf(part->Owner());
        const engine::Rect pixels = camera ? OnScreen(*part, *camera) : engine::Rect();
        if (pixels.width <= 0 || pixels.height <= 0) continue;
        covered = covered ? engine::Union(*covered, pixels) : pixels;
    }
    return covered;
}

/// The lift, within a few steps, at which `edge(lift)` reaches `pixel`. The screen does not move evenly with the
/// height, so a step is taken along the slope where the last one ended.
template <class Edge>
float LiftTo(Edge edge, float pixel, float lift) {
    for (int step = 0; step < 4; ++step) {
        const float now = edge(lift);
        const float perUnit = edge(lift + 1) - now;
        if (perUnit <= 0 || std::abs(pixel - now) < 0.5f) break;
        lift += (pixel - now) / perUnit;
    }
    return lift;
}

}  // namespace

void BattleUI::Describe(engine::Schema<BattleUI>& schema) {
    schema.Required("panelHitInfo", &BattleUI::panelHitInfo)
        .Required("labHitCount", &BattleUI::labHitCount)
        .Required("tnumDamage", &BattleUI::tnumDamage)
        .Required("charaButtons", &BattleUI::charaButtons)
        .Required("supportCharacter", &BattleUI::supportCharacter)
        .Required("sprEnemyHPLine", &BattleUI::sprEnemyHPLine)
        .Required("labEnemyHP", &BattleUI::labEnemyHP)
        .Required("labEnemyName", &BattleUI::labEnemyName)
        .Required("sprEnegyLine", &BattleUI::sprEnegyLine)
        .Optional("panelEnemyInfo", &BattleUI::panelEnemyInfo)
        .Required("tsfSelectArrow", &BattleUI::tsfSelectArrow)
        .Optional("scenaCamera", &BattleUI::scenaCamera)
        .Optional("enemyInfo", &BattleUI::enemyInfo)
        .Optional("btn_switch_bg", &BattleUI::btn_switch_bg)
        .Optional("battle_info_bg", &BattleUI::battle_info_bg)
        .Required("switchAutoMode", &BattleUI::switchAutoMode)
        .Required("figureEffectInfoBar", &BattleUI::figureEffectInfoBar)
        .Required("scoreProgressBar", &BattleUI::scoreProgressBar)
        .Required("battleResult", &BattleUI::battleResult)
        .Required("battleSettings", &BattleUI::battleSettings)
        .Required("countDownProgressBar", &BattleUI::countDownProgressBar)
        .Required("guideUI", &BattleUI::guideUI)
        .Required("hpBarBorder", &BattleUI::hpBarBorder)
        .Required("dynamitObjs", &BattleUI::dynamitObjs)
        .Required("battleDynamicEffectCurve", &BattleUI::battleDynamicEffectCurve)
        .Required("controls", &BattleUI::controls_)
        .Required("settingsSwitch", &BattleUI::settingsSwitch_)
        .Required("arrowHead", &BattleUI::arrowHead_)
        .Required("arrow", &BattleUI::arrow_)
        .Required("targetPlate", &BattleUI::targetPlate_)
        .Required("progressPlate", &BattleUI::progressPlate_)
        .Required("targetRing", &BattleUI::targetRing_)
        .Required("switches", &BattleUI::switches_)
        .Required("skillBanner", &BattleUI::skillBanner_)
        .Operation("hideGuideUI", &BattleUI::hideGuideUI)
        .Operation("DismissSettings", &BattleUI::DismissSettings)
        .Operation("testCharacterValueInfo", &BattleUI::testCharacterValueInfo)
        .Check(&BattleUI::CheckSlides);
}

void BattleUI::CheckSlides() const {
    for (const engine::Curve& curve : battleDynamicEffectCurve) {
        if (curve.Duration() <= 0 || curve.LastValue() != 0) throw engine::Error("a slide must take time and end at 0");
    }
    for (const engine::Ref<engine::Object>& part : dynamitObjs) {
        engine::Require(part->Get<engine::Anchor>(), "the anchor of a sliding part");
    }
}

void BattleUI::OnCreate() {
    ResetParts();
    figureEffectInfoPrefab = engine::LoadTemplate("GUI/BattleGround/FigureEffectInfo");
    characterValueInfoPrefab = engine::LoadTemplate("GUI/BattleGround/CharacterValueInfo");
    battleResult->initNums();
    hideBattleResultUI();
    battleSettings->Owner().SetActive(false);
    countDownProgressBar->Owner().SetActive(false);
    guideUI->Owner().SetActive(false);
}

void BattleUI::resetUI() {
    ResetParts();
    countDownProgressBar->Get<DynamicUI>()->setAlpha(0);
}

void BattleUI::ResetParts() {
    initDynamicEffect();
    labHitCount->SetText("0");
    tnumDamage->SetCurrent(0);
    panelHitInfo->SetAlpha(0);
    sprEnegyLine->SetFillAmount(0);
    sprEnegyLine->Owner().SetActive(false);
    setAttackSelectAnimVisible(false);
    supportCharacter->SetEnabled(false);
    setAutoModeBtnEnabled(false);
    scoreProgressBar->Get<DynamicUI>()->setAlpha(0);
}

void BattleUI::SetHidden(bool hidden) {
    controls_->SetAlpha(hidden ? 0 : 1);
}

void BattleUI::OnPhysicsStep() {
    StartDueLabels();
    StepHitPanel();
    updateDynamitEffect();
}

void BattleUI::OnLateFrame() {
    if (arrowHead_->IsActive()) FollowTarget();
    // The ring at the target's feet gives way where it would lie under the party's controls, as it does when the
    // target stands at the front: the arrow over its head still marks it.
    if (!targetRing_->Owner().IsActive()) return;
    const engine::Ref<engine::Camera> world = engine::UiCameraOf(targetRing_->Owner());
    if (!world) return;
    const engine::Rect ring = engine::View(*world).PixelsOf(targetRing_->WorldBounds());
    std::vector<engine::Ref<engine::Widget>> controls = switches_->GetAllInChildren<engine::Widget>();
    for (const engine::Ref<CharacterButton>& button : charaButtons) {
        if (!button) continue;
        // Its skill prompt too while it is hidden, so that the ring does not come and go as the party's SP fills.
        for (const auto& part : button->Owner().GetAllInChildren<engine::Widget>(engine::Search::IncludeInactive))
            controls.push_back(part);
    }
    bool clear = true;
    for (const engine::Ref<engine::Widget>& control : controls) {
        const engine::Ref<engine::Camera> camera = engine::UiCameraOf(control->Owner());
        if (!camera) continue;
        const engine::Rect both = engine::Intersection(ring, OnScreen(*control, *camera));
        if (both.width > 0 && both.height > 0) clear = false;
    }
    targetRing_->SetEnabled(clear);
}

void BattleUI::FollowTarget() {
    // The head follows the figure as it is drawn in this frame: thrown into the air, bent by a hit or knocked back,
    // the arrow stays just over it and points down at it. The ring stays at the target's place on the ground.
    if (!currentTarget) return;
    engine::Object& unit = currentTarget->Owner();
    const std::optional<engine::Bounds> drawn = engine::DrawnBoundsUnder(unit);
    const engine::Ref<engine::Camera> world = engine::UiCameraOf(arrow_->Owner());
    if (!drawn || !world) return;
    const engine::Vec3 base(drawn->Center().x, drawn->max.y, drawn->Center().z);
    const engine::Vec3 up = arrowHead_->ToWorld(engine::kUp) - arrowHead_->Position();

    // The arrow's corners about its head, over the whole height of its bob, so that it keeps clear as it bobs.
    const engine::Object& arrow = arrow_->Owner();
    std::vector<engine::Vec3> corners;
    std::vector<float> bobs = {0};
    if (const engine::Ref<engine::TweenPosition> tween = arrow.Get<engine::TweenPosition>())
        bobs = {tween->from.y - arrow.LocalPosition().y, tween->to.y - arrow.LocalPosition().y};
    for (const engine::Vec2& corner : engine::CornersOf(arrow_->LocalRect())) {
        for (const float bob : bobs)
            corners.push_back(arrow.ToWorld(engine::Vec3(corner, 0)) - arrowHead_->Position() + up * bob);
    }
    const auto pixelsAt = [&](float lift) {
        const engine::Vec3 head = base + up * lift;
        engine::Bounds box{world->WorldToScreen(head + corners[0]), world->WorldToScreen(head + corners[0])};
        for (const engine::Vec3& corner : corners) box.Include(world->WorldToScreen(head + corner));
        return engine::Flattened(box);
    };
    const auto bottomAt = [&](float lift) { return pixelsAt(lift).y; };
    const auto topAt = [&](float lift) { return pixelsAt(lift).Max().y; };

    // Over a figure that reaches up to the bars along the top of the screen, the arrow comes down under them, so that
    // it does not hide the target's own health; it then stands before the figure and still points down at it.
    const engine::Rect pixels = pixelsAt(0);
    float ceiling = std::numeric_limits<float>::max();
    for (const engine::Ref<engine::Widget>& bar : {targetPlate_, progressPlate_}) {
        const engine::Ref<engine::Camera> camera = engine::UiCameraOf(bar->Owner());
        if (!camera || !bar->Owner().IsActive()) continue;
        const engine::Rect bars = OnScreen(*bar, *camera);
        if (bars.x < pixels.Max().x && pixels.x < bars.Max().x) ceiling = std::min(ceiling, bars.y - kArrowGap);
    }
    // The panels that come and go over the stage (the hit counter and the combo grade as the target reels, the turn
    // countdown as the party waits, the name of a skill): the arrow keeps clear of them while they are seen, over them
    // when there is room under the bars, else under them.
    std::vector<engine::Rect> panels;
    for (engine::Object* panel :
         {&panelHitInfo->Owner(), &scoreProgressBar->Owner(), &countDownProgressBar->Owner(), skillBanner_.Get()}) {
        if (const std::optional<engine::Rect> covered = PanelOnScreen(*panel))
            panels.push_back(engine::Grown(*covered, engine::Vec2(kArrowGap)));
    }
    const auto clearAt = [&](float lift) {
        const engine::Rect at = pixelsAt(lift);
        return at.Max().y <= ceiling &&
               std::ranges::none_of(panels, [&at](const engine::Rect& panel) { return engine::Overlap(at, panel); });
    };

    const engine::Rect figure = engine::View(*world).PixelsOf(*drawn);
    const float rest = LiftTo(bottomAt, figure.Max().y + kArrowGap + 1, 0);
    const bool underBars = ceiling < std::numeric_limits<float>::max();
    // Each aimed a pixel clear, as the steps end within half of one.
    const float highest = underBars ? LiftTo(topAt, ceiling - 1, rest) : rest;
    std::vector<float> lifts = {rest, highest};
    for (const engine::Rect& panel : panels) {
        lifts.push_back(LiftTo(bottomAt, panel.Max().y + 1, rest));
        lifts.push_back(LiftTo(topAt, panel.y - 1, rest));
    }
    // The lowest clear place over the figure, else the highest clear one before it, else under the bars.
    std::optional<float> over, before;
    for (const float lift : lifts) {
        if (!clearAt(lift)) continue;
        if (lift >= rest - 1e-4f) {
            over = std::min(over.value_or(lift), lift);
        } else {
            before = std::max(before.value_or(lift), lift);
        }
    }
    const float lift = over ? *over : before ? *before : std::min(rest, highest);
    arrowHead_->SetPosition(base + up * lift);
}

void BattleUI::OnReloadEnemyHP(const engine::Ref<Character>& target, bool isDynamicUI) {
    const int hp = std::max(target->data()->CurrentHP, 0);
    const int maxHp = target->data()->MaxHP();
    const float fill = BarRatio(hp, maxHp);
    DynamicUI& animation = *sprEnemyHPLine->Get<DynamicUI>();
    animation.SetEnabled(isDynamicUI);
    if (isDynamicUI) {
        animation.playDynamicOfFillAmount(fill, kEnemyBarSeconds);
    } else {
        sprEnemyHPLine->SetFillAmount(fill);
    }
    labEnemyHP->SetText(fmt::format("{}/{}", hp, maxHp));
    shownOnBar_ = target;
    updateEnemyName();
    EnegyUp(0);
    updateSpecialAttack(target);
    updateFigureEffectInfos(getActivedFigureEffects(target));
}

void BattleUI::updateEnemyName() {
    const engine::Ref<Character>& shown = shownOnBar_ ? shownOnBar_ : currentTarget;
    if (shown) labEnemyName->SetText(UIString(shown->Name));
}

void BattleUI::updateAttackSelectAnimPos(const engine::Ref<Character>& target) {
    // The ring stays put, and the unit may be walking in or reeling from a hit. Its head follows the unit.
    const engine::Vec3 place = target->WorldHome();
    tsfSelectArrow->SetPosition({place.x, 0, place.z});
    currentTarget = target;
}

void BattleUI::setAttackSelectAnimVisible(bool visible) {
    tsfSelectArrow->SetActive(visible);
}

void BattleUI::EnegyUp(float enegy) {
    fCurEnegy += enegy;
    if (fCurEnegy > fMaxEnegy) {
        ++nExSkillCount;
        fCurEnegy -= fMaxEnegy;
    }
    sprEnegyLine->SetFillAmount(fCurEnegy / fMaxEnegy);
}

void BattleUI::OnHitEnemy(float damage) {
    labHitCount->SetText(std::to_string(++nHitCount));
    fDamage += damage;
    tnumDamage->StepTo(engine::TruncateToInt(fDamage), kDamageRollSeconds);
    if (!bShowHitPanel) EaseAlpha(panelHitInfo->Owner(), kHitPanelInSeconds, 1);
    fHitPanelCounter = {};
    bShowHitPanel = true;
    EnegyUp(damage);
}

void BattleUI::StepHitPanel() {
    if (!bShowHitPanel) return;
    ++fHitPanelCounter;
    if (fHitPanelCounter.Seconds() <= HitPanelShowTime) return;
    fHitPanelCounter = {};
    bShowHitPanel = false;
    // A hit during the fade takes the tween over, and the chain goes on.
    const auto endChain = [this] {
        nHitCount = 0;
        fDamage = 0;
    };
    EaseAlpha(panelHitInfo->Owner(), kHitPanelOutSeconds, 0)->onFinished.Add({this, endChain});
}

void BattleUI::openAutoMode() {
    SetPartyInput(false);
}

void BattleUI::closeAutoMode() {
    SetPartyInput(true);
}

void BattleUI::SetPartyInput(bool enabled) {
    for (const engine::Ref<CharacterButton>& button : charaButtons) {
        if (!button || button->isEmpty) continue;
        button->Get<engine::Button>()->SetDefaultColor(enabled ? engine::kWhite : kLockedButton);
        button->EnableButtonClick(enabled);
    }
}

void BattleUI::setAutoModeBtnEnabled(bool enabled) {
    switchAutoMode->SetEnabled(enabled);
}

void BattleUI::initDynamicEffect() {
    for (std::size_t i = 0; i < dynamitObjs.size(); ++i) {
        dynamitObjs[i]->Get<engine::Anchor>()->offset.y = SlideCurve(i).Evaluate(0);
        setGameObjAlpha(*dynamitObjs[i], 0);
    }
}

void BattleUI::playDynamicEffect() {
    isPlayingDynamicEffect = true;
    dynamitEffectTime = {};
}

void BattleUI::playEnterBattleResultDynamic() {
    isPlayingEnterBattleResultDynamicEffect = true;
    dynamitEffectTime = {};
}

void BattleUI::updateDynamitEffect() {
    if (isPlayingDynamicEffect) isPlayingDynamicEffect = StepSlide(true);
    if (isPlayingEnterBattleResultDynamicEffect) isPlayingEnterBattleResultDynamicEffect = StepSlide(false);
}

bool BattleUI::StepSlide(bool inwards) {
    bool moving = false;
    for (std::size_t i = 0; i < dynamitObjs.size(); ++i) {
        const engine::Curve& curve = SlideCurve(i);
        float& offset = dynamitObjs[i]->Get<engine::Anchor>()->offset.y;
        if (offset == (inwards ? 0 : curve.Evaluate(0))) continue;
        const float time = inwards ? dynamitEffectTime.Seconds() : curve.Duration() - dynamitEffectTime.Seconds();
        offset = curve.Evaluate(time);
        setGameObjAlpha(*dynamitObjs[i], time / curve.Duration());
        moving = true;
    }
    if (moving) {
        ++dynamitEffectTime;
    } else {
        dynamitEffectTime = {};
    }
    return moving;
}

void BattleUI::setGameObjAlpha(engine::Object& go, float alphaValue) {
    // Hidden widgets too: one that was hidden during a slide would stay faint for the rest of the battle.
    DynamicUI::setGameObjAlpha(go, alphaValue, engine::Search::IncludeInactive);
}

}  // namespace torvi
