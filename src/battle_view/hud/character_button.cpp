/*
 * Shows one unit's HP, SP and remaining operations on its button and passes taps and drags on to
 * it as orders. OnCreate leaves the button empty, and Init binds a character and fills the display
 * from its data. The ready flag depends on both the SP bar and the operation count, so a change to
 * either works it out again from what the widgets show.
 */
#include "battle_view/hud/character_button.h"

#include "battle/units/character.h"
#include "battle_view/hud/widget_effects.h"
#include "battle_view/status/figure_effect_info.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/dynamic_ui.h"
#include "online/analytics/statistic_tools.h"

namespace torvi {
namespace {

constexpr std::size_t kNameStemLength = 9;
constexpr float kBarSeconds = 0.5f;
constexpr float kFlagPulseSeconds = 1;
/// A drag casts the skill when it rises by more than so many pixels in less than so many seconds.
constexpr float kSkillDragRise = 30, kSkillDragSeconds = 1.5f;
constexpr const char* kNoOperations = "-";

// The clamp makes 150 of 100 exactly 1 and -5 of 100 exactly 0. The tests for a full or an empty
// bar compare with these two values.
float Fill(float value, float maximum) {
    return engine::Clamp01(BarRatio(value, maximum));
}

}  // namespace

void CharacterButton::Describe(engine::Schema<CharacterButton>& schema) {
    schema.Required("bg", &CharacterButton::bg)
        .Optional("labName", &CharacterButton::labName)
        .Required("labAttackCount", &CharacterButton::labAttackCount)
        .Required("sprAttackCountBG", &CharacterButton::sprAttackCountBG)
        .Optional("sprSkillCount", &CharacterButton::sprSkillCount)
        .Optional("sprSkillIcon", &CharacterButton::sprSkillIcon)
        .Optional("panelSkillIcon", &CharacterButton::panelSkillIcon)
        .Required("headIcon", &CharacterButton::headIcon)
        .Required("sprHpLine", &CharacterButton::sprHpLine)
        .Required("sprSpLine", &CharacterButton::sprSpLine)
        .Required("figureEffectInfos", &CharacterButton::figureEffectInfos)
        .Required("HP", &CharacterButton::HP)
        .Required("SP", &CharacterButton::SP)
        .Optional("SPMaxFlag", &CharacterButton::SPMaxFlag)
        .Optional("extras", &CharacterButton::extras_)
        .Optional("spColor", &CharacterButton::spColor_)
        .Optional("spFullColor", &CharacterButton::spFullColor_)
        .Operation("OnClickButton", &CharacterButton::OnClickButton)
        .Check(&CharacterButton::CheckSlots);
}

void CharacterButton::CheckSlots() const {
    // Page numbers are found by dividing by the slot count, which must not be 0.
    if (figureEffectInfos.empty()) throw engine::Error("a page needs at least one icon slot");
}

void CharacterButton::OnCreate() {
    const std::string& name = Owner().Name();
    // The min keeps substr from throwing on a name shorter than nine characters. "CharaBtn_1"
    // leaves "1", which becomes index 0.
    const std::optional<int> slot = engine::TryParseInt(name.substr(std::min(kNameStemLength, name.size())));
    // An empty optional compares less than any number, so this one test turns away both a missing
    // number and one below 1. charaBtnId then stays -1 and the button has no flag.
    if (slot > 0) {
        charaBtnId = *slot - 1;
    } else {
        engine::LogWarning("the name of the character button \"{}\" holds no slot number", name);
    }
    headIcon->SetTexture(nullptr);
    setButtonEmpty(true);
    sprHpLine->SetFillAmount(0);
    sprSpLine->SetFillAmount(0);
    // The flag is looked up by charaBtnId, so this has to follow the reading of the name.
    ShowFlag(false);
}

void CharacterButton::setButtonEmpty(bool empty) {
    isEmpty = empty;
    bg->SetSpriteName(empty ? "kongtouxiangdi" : "touxiangdi");
    for (engine::Object* part :
         {&headIcon->Owner(), &*HP, &*SP, &labAttackCount->Owner(), &sprAttackCountBG->Owner()}) {
        part->SetActive(!empty);
    }
    for (const engine::Ref<engine::Object>& part : extras_) part->SetActive(!empty);
}

void CharacterButton::Init(const engine::Ref<Character>& c) {
    setButtonEmpty(false);
    // Must be set before updateFigureEffectInfo runs below, which reads the effects through it and
    // would otherwise show none.
    character = c;
    const CharacterData& stats = *c->data();
    SetHP(stats.CurrentHP, stats.MaxHP());
    // SetHP returns early when the bar already stands at the value, as it does for a fallen unit
    // after OnCreate has set it to 0, so the look is set here in any case.
    SetFallenLook(*headIcon, stats.CurrentHP <= 0);
    SetSP(stats.CurrentSP, stats.MAXSP());
    SetOperateCount(stats.nMaxOperateNum);
    c->characterBtn = this;
    setHeadIcon(c->ID);
    updateFigureEffectInfo(false);
}

void CharacterButton::setHeadIcon(const std::string& charaId) {
    headIcon->LoadTexture("Imgs/HeadIcon/small/headIcon_" + charaId);
}

void CharacterButton::OnClickButton() {
    if (ClickEnable && character) character->BeginAttack(false);
}

void CharacterButton::OnPointerDragStart(const engine::Touch& touch) {
    // From the press: on a slow frame a quick flick may be over before it counts as a drag.
    pointerY_ = touch.pressPosition.y;
    OnDragStart();
}

void CharacterButton::OnPointerDragEnd(const engine::Touch& touch) {
    pointerY_ = touch.position.y;
    OnDragEnd();
}

void CharacterButton::OnDragStart() {
    if (!ClickEnable || !character) return;
    bDragStart = true;
    fDragYRecord = pointerY_;
    fDragTimeRecord = 0;
}

void CharacterButton::OnFrame() {
    if (bDragStart) fDragTimeRecord += engine::Time().Delta();
}

void CharacterButton::OnDragEnd() {
    // Cleared ahead of the returns below, so that the drag clock stops however the drag ends.
    const bool wasRecorded = std::exchange(bDragStart, false);
    if (!character) return;
    if (!ClickEnable) {
        // With clicks disabled, a drag is only reported to the statistics and casts nothing.
        return StatisticTools::Instance().setMiningInputData(fmt::format("Chara{}Skill", character->Index), 0);
    }
    // A rise from y 100 to 140 within 0.4 seconds casts; one of exactly 30 pixels does not.
    // wasRecorded rules out a drag whose start was refused, for example because clicks were
    // enabled only midway.
    if (wasRecorded && pointerY_ - fDragYRecord > kSkillDragRise && fDragTimeRecord < kSkillDragSeconds) {
        character->BeginSkillCast(true);
    }
    fDragYRecord = fDragTimeRecord = 0;
}

void CharacterButton::SetHP(float hp, float maxHP) {
    const float fill = Fill(hp, maxHP);
    // A bar that is on its way elsewhere only happens to be passing this value.
    const auto animation = sprHpLine->Get<DynamicUI>();
    if (sprHpLine->FillAmount() == fill && !(animation && animation->isDynamicFillAmount)) return;
    RunFill(*sprHpLine, fill, kBarSeconds);
    SetFallenLook(*headIcon, hp <= 0);
}

void CharacterButton::SetSP(float sp, float maxSP) {
    // ShowSpState goes along as the callback and takes no values: it judges by the bar as it is
    // drawn, not by sp.
    RunFill(*sprSpLine, Fill(sp, maxSP), kBarSeconds, {this, &CharacterButton::ShowSpState});
}

void CharacterButton::ShowSpState() {
    // A fallen unit's SP never counts as full, whatever its bar shows.
    const bool fallen = sprHpLine->FillAmount() == 0;
    const bool animated = static_cast<bool>(sprSpLine->Get<DynamicUI>());
    if (fallen && animated) sprSpLine->SetFillAmount(0);
    const bool full = sprSpLine->FillAmount() == 1 && !fallen;
    // Keeps the bar's present alpha, so that a change of colour leaves its transparency alone.
    sprSpLine->SetColor((full ? spFullColor_ : spColor_).WithAlpha(sprSpLine->Alpha()));

    const bool wasShown = OwnFlag() && OwnFlag()->IsActiveSelf();
    // The label doubles as state: SetOperateCount writes "-" for a count of 0 or less, and that
    // text holds the flag back here.
    const bool ready = full && labAttackCount->Text() != kNoOperations;
    ShowFlag(ready);
    // Syncing sets the shown flags back to alpha 0. A flag that was already up on an animated bar
    // is left out, or repeated calls would keep restarting the pulse.
    if (ready && !(wasShown && animated)) syncAllSpMaxFlag();
}

void CharacterButton::SetOperateCount(int count) {
    labAttackCount->SetText(count > 0 ? std::to_string(count) : kNoOperations);
    sprAttackCountBG->SetSpriteName(count > 0 ? "jineng_di_2" : "jineng_di");

    const bool wasShown = OwnFlag() && OwnFlag()->IsActiveSelf();
    const bool ready = count > 0 && sprSpLine->FillAmount() == 1;
    ShowFlag(ready);
    if (ready && wasShown) syncAllSpMaxFlag();
}

engine::Ref<engine::Object> CharacterButton::OwnFlag() const {
    // The range check covers both the -1 of a button without a number and a list with fewer flags
    // than buttons.
    return charaBtnId >= 0 && charaBtnId < std::ssize(SPMaxFlag) ? SPMaxFlag[charaBtnId] : nullptr;
}

void CharacterButton::ShowFlag(bool shown) {
    const engine::Ref<engine::Object> flag = OwnFlag();
    // Leaves a flag that is already in the wanted state untouched, so its pulse is not broken by
    // the alpha set below.
    if (!flag || flag->IsActiveSelf() == shown) return;
    flag->SetActive(shown);
    flag->Get<engine::Sprite>()->SetAlpha(shown ? 1 : 0);
}

void CharacterButton::syncAllSpMaxFlag() {
    for (const engine::Ref<engine::Object>& flag : SPMaxFlag) {
        if (!flag->IsActiveSelf()) continue;
        // The flags share a start value, a start time and a duration, which is what keeps them in
        // step. One that appears later has to bring about another sync to join in.
        flag->Get<engine::Sprite>()->SetAlpha(0);
        EaseAlpha(*flag, kFlagPulseSeconds, 1, engine::Tween::Repeat::PingPong);
    }
}

engine::Ref<DynamicUI> CharacterButton::FlagAnimation() const {
    return OwnFlag() ? OwnFlag()->GetInParents<DynamicUI>() : nullptr;
}

void CharacterButton::playDu() {
    // Playing and reversing hand each other on as callbacks. Each looks the animation up anew, so
    // the chain ends when none is found.
    if (const auto animation = FlagAnimation()) animation->play({this, &CharacterButton::reverseDu});
}

void CharacterButton::reverseDu() {
    if (const auto animation = FlagAnimation()) animation->reverse({this, &CharacterButton::playDu});
}

}  // namespace torvi
