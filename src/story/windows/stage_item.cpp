/*
 * Draws one slot of the stage list in one of four looks: done, current, locked or black.
 * `ShowItem` fills the slot from its record, and `SetCurrIs` and `SetDoneIs` change its look
 * later; all three leave the choice of visible parts to `ShowParts`. The last slot has an extra
 * duty: it arranges for the slot that the progress points at to be raised once the slide-in is
 * over.
 */
#include "story/windows/stage_item.h"

#include "data/language/string_id_table.h"
#include "data/tables/story_tables.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "story/torvi_user_data.h"
#include "story/windows/stage_ui.h"

namespace torvi {

void StageItem::Describe(engine::Schema<StageItem>& schema) {
    schema.Required("stageBg", &StageItem::stageBg)
        .Required("maskBg", &StageItem::maskBg)
        .Required("monsterIcon", &StageItem::monsterIcon)
        .Required("lockIcon", &StageItem::lockIcon)
        .Required("blackLock", &StageItem::blackLock)
        .Required("selectTex", &StageItem::selectTex)
        .Required("selectWhiteTex", &StageItem::selectWhiteTex)
        .Required("stageName", &StageItem::stageName)
        .Required("nameBg", &StageItem::nameBg)
        .Required("finishSign", &StageItem::finishSign);
}

void StageItem::ShowItem() {
    if (Owner().SiblingIndex() == StageUI::kSlotCount - 1) MarkWhenSlidIn();
    if (_info) {
        stageName->SetText(UIString(_info->stageName));
        monsterIcon->LoadTexture("Imgs/Stage/Monster/guai_" + _info->monsterIcon);
        stageBg->LoadTexture("Imgs/Stage/StageBg/Stage_" + _info->stageIcon);
    }
    selectWhiteTex->Owner().SetActive(false);
    // A slot without a record is black, whatever state it was given.
    ShowParts(_info ? _stageState : StageState::Black);
}

// The slide-in writes every slot's position until the last one has arrived, so only then can one stay raised.
void StageItem::MarkWhenSlidIn() {
    const engine::Ref<engine::TweenPosition> slideIn = Get<engine::TweenPosition>();
    const int progress = TorviUserData::Instance().stageProgress;
    // Progress counts from 1 and slots from 0, so this is the slot before the stage to play next:
    // progress 5 gives slot 3. Progress 1 has none before it and gives slot 0, as progress 2 does.
    const engine::Ref<StageItem> marked = slideIn ? GetInParents<StageUI>()->Slot(std::max(progress - 2, 0)) : nullptr;
    if (!marked) return;
    slideIn->onFinished.Add({marked, [marked] { marked->Raise(); }});
    if (progress == 1) marked->PlayWhiteTween();
}

void StageItem::ShowParts(StageState state) {
    using enum StageState;
    // Depends on `Done` being the lowest state and `Black` the highest; a value outside them
    // changes nothing.
    if (state < Done || state > Black) return;
    maskBg->Owner().SetActive(state == Done || state == Lock);
    finishSign->SetActive(state == Done);
    lockIcon->Owner().SetActive(state == Lock);
    selectTex->Owner().SetActive(state == Curr);
    blackLock->Owner().SetActive(state == Black);
    for (engine::Object* part : {&monsterIcon->Owner(), &*nameBg, &stageName->Owner()}) part->SetActive(state != Black);
}

void StageItem::SetCurrIs() {
    _stageState = StageState::Curr;
    ShowParts(_stageState);
    selectWhiteTex->Owner().SetActive(false);
}

// `ShowParts` switches the finish sign on before its scale tween is played.
void StageItem::SetDoneIs() {
    _stageState = StageState::Done;
    ShowParts(_stageState);
    finishSign->Get<engine::TweenScale>()->PlayForward();
}

// Fades the white picture in for a second and then out again.
void StageItem::PlayWhiteTween() {
    constexpr float kFlashSeconds = 1;
    selectWhiteTex->Owner().SetActive(true);
    selectWhiteTex->SetAlpha(0);
    const auto flash = engine::TweenAlpha::Begin(&selectWhiteTex->Owner(), kFlashSeconds, 1);
    flash->onFinished.Add({flash, [flash] {
                               // The handler also runs at the end of the way back; without this
                               // test the fade would be started again there.
                               if (flash->IsForward()) flash->PlayReverse();
                           }});
}

// Moves from the present position, so calls add up: 1 lifts the slot by 20, and -1 undoes that.
void StageItem::Raise(int direction) {
    constexpr engine::Vec3 kStep{0, 20, 0};
    Owner().SetLocalPosition(Owner().LocalPosition() + kStep * static_cast<float>(direction));
}

}  // namespace torvi
