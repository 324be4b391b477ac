/*
 * Shows a unit's status icons in the button's slots, a page at a time. firstShowIdx is the effect
 * in the first slot; turning, adding and removing move it, and updateFigureEffectInfo draws the
 * page from there. The list of effects is filtered afresh from the character for a redraw, so an
 * index into it may be out of date once an effect starts or ends. isScrollTweening holds back the
 * timed turn while another is under way.
 */
#include <algorithm>

#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/status/figure_effect_info.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

bool IsShown(const engine::Ref<FigureEffectInfo>& slot) {
    return slot->Owner().IsActiveSelf();
}

}  // namespace

std::vector<std::shared_ptr<FigureEffect>> CharacterButton::getActivedFigureEffects() const {
    if (!character) return {};
    BattleUI::Effects effects = BattleUI::getActivedFigureEffects(character);
    std::erase_if(effects, [](const auto& effect) { return effect->effectIcon == 0; });
    return effects;
}

void CharacterButton::updateFigureEffectInfo(bool isTween) {
    const BattleUI::Effects effects = getActivedFigureEffects();
    // Reset first, because a page with no shown slot would never get the callback that ends the
    // turn.
    isScrollTweening = false;
    int index = firstShowIdx;
    for (const engine::Ref<FigureEffectInfo>& slot : figureEffectInfos) {
        // With 4 slots, 6 effects and firstShowIdx 4, the first two slots show effects 4 and 5 and
        // the other two are hidden.
        slot->Owner().SetActive(index >= 0 && index < std::ssize(effects));
        if (IsShown(slot)) {
            slot->setFigureEffect(effects[index]);
            if (isTween) slot->appear({this, [this] { isScrollTweening = false; }});
            isScrollTweening = isTween;
        }
        ++index;
    }
}

void CharacterButton::OnPhysicsStep() {
    if (!character || isScrollTweening || engine::Time().Fixed() - currentFixedTime < interval) return;
    const auto hasIcon = [](const auto& effect) { return effect->Actived() && effect->effectIcon != 0; };
    // The filter has to match getActivedFigureEffects, which sets the pages. With 4 slots, 4
    // effects stay put and a fifth starts the turning.
    if (std::ranges::count_if(character->figureEffects, hasIcon) > SlotCount()) scrollNextPage();
}

void CharacterButton::scrollNextPage() {
    isScrollTweening = true;
    currentFixedTime = engine::Time().Fixed();
    firstShowIdx += SlotCount();
    // With 4 slots and 6 effects the index goes from 0 to 4, then to 8, which is past the end and
    // wraps to 0.
    if (firstShowIdx >= std::ssize(getActivedFigureEffects())) firstShowIdx = 0;

    const auto first = std::ranges::find_if(figureEffectInfos, IsShown);
    // With nothing on show there is no fade to wait for, so the next page is drawn at once.
    if (first == figureEffectInfos.end()) return updateFigureEffectInfo(true);
    for (const engine::Ref<FigureEffectInfo>& slot : figureEffectInfos) slot->disAppear();
    (*first)->disAppear({this, [this] { updateFigureEffectInfo(true); }});
}

void CharacterButton::ShowPageOf(int effectIndex) {
    // The division rounds down to the start of a page: effect 5 with 4 slots gives page 1 and
    // firstShowIdx 4.
    scrollPage(effectIndex / SlotCount());
    updateFigureEffectInfo(false);
}

void CharacterButton::clearFigureEffectInfo() {
    ShowPageOf(0);
}

void CharacterButton::addFigureEffectInfo(const std::shared_ptr<FigureEffect>& figureEffect) {
    const BattleUI::Effects effects = getActivedFigureEffects();
    // An effect already marked active would find itself in this list and be turned away as a
    // duplicate.
    const auto isSameKind = [&](const auto& effect) { return effect->effectType == figureEffect->effectType; };
    if (figureEffect->effectIcon == 0 || std::ranges::any_of(effects, isSameKind)) return;

    // The place the effect will have once it is active. It is not listed yet, so the redraw leaves
    // its slot hidden and the lines below fill it by hand. With 4 effects and 4 slots that is slot
    // 0 of page 1.
    const int index = static_cast<int>(effects.size());
    ShowPageOf(index);
    FigureEffectInfo& slot = *figureEffectInfos[index % SlotCount()];
    slot.Owner().SetActive(true);
    slot.setFigureEffect(figureEffect);
    slot.appear();
}

void CharacterButton::removeFigureEffectInfo(const std::string& figureEffectId) {
    const BattleUI::Effects effects = getActivedFigureEffects();
    const auto listed = std::ranges::find(effects, figureEffectId, &FigureEffect::effectID);
    // An effect that is still listed may be on another page, and that page is brought up so its
    // icon can fade.
    if (listed != effects.end()) ShowPageOf(static_cast<int>(listed - effects.begin()));

    // The rules switch an effect off before they tell of it, so it is the slots that know where it is.
    for (const engine::Ref<FigureEffectInfo>& slot : figureEffectInfos) {
        if (IsShown(slot) && slot->Shows(figureEffectId)) {
            return slot->disAppear({this, &CharacterButton::RedrawAfterRemoval});
        }
    }
    // It may have stood on an earlier page, which moves this one's effects up.
    if (firstShowIdx > 0) RedrawAfterRemoval();
}

void CharacterButton::RedrawAfterRemoval() {
    const int last = static_cast<int>(getActivedFigureEffects().size()) - 1;
    // Falls back a page when the current one has emptied: at firstShowIdx 4 with 4 effects left,
    // last is 3 and page 0 is shown. With none left last is -1, which the max raises to 0.
    ShowPageOf(std::max(std::min(firstShowIdx, last), 0));
}

}  // namespace torvi
