/*
 * Fills a track of eight slots from the save, moves the current-stage mark forward, then slides
 * the track out and starts the battle without any input. The first frame starts the main countdown
 * and fills the slots, which may start a shorter countdown that hands the mark from the finished
 * stage to the current one. The handover has to come first, because HideUI takes each slot's
 * position at that moment as the start of its slide out.
 */
#include "story/windows/stage_ui.h"

#include "data/language/string_id_table.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/label.h"
#include "story/story_battle.h"
#include "story/story_flow.h"
#include "story/torvi_user_data.h"
#include "story/windows/stage_item.h"

namespace torvi {
namespace {

/// The slots before the routes part. The last stage is revealed when the story reaches the last of these.
constexpr int kSharedSlots = 4;

// Slots 4 to 6 follow the saved route, the others read RouteZero. Slot 5 of a NewGameAdd save on
// RouteTwo asks for stage 6, difficulty 2, RouteTwo.
std::shared_ptr<StageInfo> StageOfSlot(const TorviUserData& save, int index) {
    const bool last = index == StageUI::kSlotCount - 1;
    if (last && save.stageProgress < kSharedSlots) return nullptr;
    const int difficulty = save.gameType == GameType::NewGameAdd ? 2 : 1;
    const GameRoute route = index < kSharedSlots || last ? GameRoute::RouteZero : save.gameRoute;
    return TorviUserData::GetStageInfo(index + 1, difficulty, static_cast<int>(route));
}

StageState StateOfSlot(const TorviUserData& save, int index) {
    // Progress counts from 1 and slots from 0: at progress 3, slots 0 and 1 are Done and slot 2 is
    // current.
    const int current = save.stageProgress - 1;
    if (index < current) return StageState::Done;
    // Any later stage gets its mark from the one before it.
    if (index == current) return current == 0 ? StageState::Curr : StageState::Lock;
    return index < kSharedSlots || save.gameRoute != GameRoute::RouteZero ? StageState::Lock : StageState::Black;
}

}  // namespace

void StageUI::Describe(engine::Schema<StageUI>& schema) {
    schema.Required("stagePar", &StageUI::stagePar)
        .Optional("countTime", &StageUI::countTime)
        .Required("titleLabel", &StageUI::titleLabel)
        .Operation("OnRet", &StageUI::OnRet);
}

void StageUI::OnFirstFrame() {
    titleLabel->SetText(UIString("UI_关卡进度"));
    CountDownTime(countTime, {this, &StageUI::HideUI});
    ShowStageList();
}

void StageUI::CountDownTime(int time, Slots act, engine::Ref<StageItem> tar, engine::Ref<StageItem> tarOld) {
    StartCountdown(time, [act, tar, tarOld] { act(tar, tarOld); });
}

engine::Ref<StageItem> StageUI::Slot(int index) const {
    if (index >= 0 && index < stagePar->ChildCount()) return stagePar->Child(index)->Get<StageItem>();
    engine::LogWarning("the stage track has no slot {}", index);
    return nullptr;
}

void StageUI::ShowStageList() {
    constexpr int kHandOverTime = 1;
    const TorviUserData& save = TorviUserData::Instance();
    for (int index = 0; index < kSlotCount; ++index) {
        const engine::Ref<StageItem> slot = Slot(index);
        if (!slot) continue;
        const std::shared_ptr<StageInfo> stage = StageOfSlot(save, index);
        if (stage) slot->SetState(StateOfSlot(save, index));
        // At progress 3, slot 1 is raised as current at once; two seconds later slot 2 takes the
        // mark and slot 1 drops back to Done. Slot 0 has no predecessor, so StateOfSlot makes it
        // Curr directly.
        if (stage && index > 0 && index == save.stageProgress - 1) {
            AddTweenUp(Slot(index - 1), nullptr);
            CountDownTime(kHandOverTime, AddTweenUp, slot, Slot(index - 1));
        }
        slot->SetData(stage);
        slot->ShowItem();
    }
}

void StageUI::AddTweenUp(const engine::Ref<StageItem>& target, const engine::Ref<StageItem>& old) {
    if (target) {
        target->SetCurrIs();
        target->Raise();
    }
    if (!old) return;
    old->SetDoneIs();
    old->Raise(-1);
    if (target) target->PlayWhiteTween();
}

void StageUI::HideUI() {
    constexpr float kStagger = 0.05f;
    for (int index = stagePar->ChildCount() - 1; index >= 0; --index) {
        const engine::Object& slot = *stagePar->Child(index);
        const auto slide = slot.Get<engine::TweenPosition>();
        const auto fade = slot.Get<engine::TweenAlpha>();
        if (!slide || !fade) continue;
        // Slot 7 waits 0 s and slot 0 waits 0.35 s, so the track empties from its far end.
        slide->delay = fade->delay = kStagger * static_cast<float>(kSlotCount - 1 - index);
        // Reverse play starts from `to`; without this a raised slot would jump before sliding.
        slide->to = slot.LocalPosition();
        slide->onFinished.Clear();
        // The fight hangs on this slot alone, so it must carry both tweens.
        if (index == 0) slide->onFinished.Add({this, &StageUI::EnterFight});
        slide->PlayReverse();
        fade->PlayReverse();
    }
}

void StageUI::EnterFight() {
    engine::LogInfo("正在进入关卡的ID：{}", TorviUserData::Instance().GetCurrStageId());
    EnterCurrentStage(this);
}

void StageUI::OnRet() {
    GoTo(kPartyWindow);
}

}  // namespace torvi
