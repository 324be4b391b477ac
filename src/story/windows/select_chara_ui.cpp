/*
 * Lays out the character cards, keeps the picks in `teamIdList` and turns them into the save's
 * party. A tap reaches `AddRole` or `RemoveRole`, and both end in `RefreshTeam`, which redraws the
 * cards, rebuilds the party and updates the count. Once enough are picked, `ConfirmTeam` stores
 * the save and locks the cards, and after a pause they slide out and the stage list opens. The
 * order of `teamIdList` is the party order, so it decides both the places on the cards and the
 * slots.
 */
#include "story/windows/select_chara_ui.h"

#include <algorithm>

#include "data/language/string_id_table.h"
#include "data/tables/character_tables.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/label.h"
#include "framework/game_client.h"
#include "online/analytics/statistic_tools.h"
#include "story/story_flow.h"
#include "story/torvi_user_data.h"
#include "story/windows/chara_item.h"

namespace torvi {
namespace {

constexpr int kSmallParty = 2;
constexpr int kFullParty = TorviUserData::kPartySize;

// `NewGameAdd` takes three characters; the other game types take two.
int PartySizeOfGame() {
    return TorviUserData::Instance().gameType == GameType::NewGameAdd ? kFullParty : kSmallParty;
}

// Starts a card's tween after a delay that grows with its place in the row. The fourth card, index
// 3, waits 0.21 seconds and arrives at 0.36.
template <class Kind, class Value>
engine::Ref<Kind> AddSlideTween(engine::Object& card, Value from, Value to) {
    constexpr float kSlideSeconds = 0.15f;
    constexpr float kStagger = 0.07f;
    const engine::Ref<Kind> tween = card.Add<Kind>();
    tween->from = from;
    tween->to = to;
    tween->ease = engine::Tween::Ease::InOut;
    tween->duration = kSlideSeconds;
    tween->delay = kStagger * static_cast<float>(card.SiblingIndex());
    tween->PlayForward();
    return tween;
}

}  // namespace

void SelectCharaUI::Describe(engine::Schema<SelectCharaUI>& schema) {
    schema.Optional("chaCount", &SelectCharaUI::chaCount)
        .Optional("tweenDuration", &SelectCharaUI::tweenDuration)
        .Required("chaGrid", &SelectCharaUI::chaGrid)
        .Required("titleLabel", &SelectCharaUI::titleLabel)
        .Required("selectCharaLabel", &SelectCharaUI::selectCharaLabel)
        .Optional("itemCell", &SelectCharaUI::itemCell)
        .Optional("startFromPosX", &SelectCharaUI::startFromPosX)
        .Required("startToPosX", &SelectCharaUI::startToPosX);
}

void SelectCharaUI::OnFirstFrame() {
    InIt();
    titleLabel->SetText(UIString("UI_角色顺序选择"));
    StatisticTools::Instance().SetMiningData("EnterCharacterSelect", "");
}

void SelectCharaUI::InIt() {
    int placed = 0;
    for (const int id : kCharacterIds) {
        const std::shared_ptr<UnitCharacterInfo> row = CharacterInfoMgr::GetInfoById(id);
        if (!row) continue;
        engine::Object& card = *engine::Spawn("GUI/SelectCharaUI/RoleItem", chaGrid);
        // `placed` counts the cards made, not the ids tried, so an id without a record leaves no
        // gap. With the default numbers the third card starts at 1800 + 2 * 373 = 2546.
        roleInstanPos = CardPosition(startFromPosX, placed++);
        card.SetLocalScale(engine::Vec3(1));
        card.SetLocalPosition(roleInstanPos);
        card.Get<CharaItem>()->SetData(row);
        card.Get<CharaItem>()->ShowItem();
        ShowTween(card);
    }
}

engine::Vec3 SelectCharaUI::CardPosition(int firstX, int index) const {
    return {static_cast<float>(firstX + index * itemCell), 0, 0};
}

std::vector<engine::Ref<CharaItem>> SelectCharaUI::Cards() const {
    return chaGrid->GetAllInChildren<CharaItem>();
}

// Needs the card to be in the grid already, since its sibling index sets both the position and the
// delay. The two tweens are handed to the card because `HideTween` later plays the same ones
// backwards.
void SelectCharaUI::ShowTween(engine::Object& target) {
    const int index = target.SiblingIndex();
    CharaItem& card = *target.Get<CharaItem>();
    card.SetTweenPos(AddSlideTween<engine::TweenPosition>(target, CardPosition(startFromPosX, index),
                                                          CardPosition(startToPosX, index)));
    card.SetTweenAlpha(AddSlideTween<engine::TweenAlpha>(target, 0.0f, 1.0f));
    target.Get<engine::Button>()->SetDefaultColor(engine::kWhite);
    RefreshSelectCount(0, PartySizeOfGame());
}

void SelectCharaUI::RefreshSelectCount(int currCount, int maxCount) {
    const std::string prompt = UIString(maxCount == kFullParty ? "UI_请选择三名角色" : "UI_请选择两名角色");
    // Each language sets the count in its own brackets: full-width ones for the Chinese and Japanese texts.
    const std::string count = UIStringAround("UI_COUNT_MARKS", fmt::format("{}/{}", currCount, maxCount));
    selectCharaLabel->SetText(fmt::format("{}[FFEA73]{}[FFEA73][-]", prompt, count));
}

bool SelectCharaUI::IsPicked(int chaId) const {
    return std::ranges::count(teamIdList, chaId) > 0;
}

// A result of 0 is ambiguous, so a caller that may hold an unpicked character must ask `IsPicked`
// first.
int SelectCharaUI::GetTeamIndex(int chaId) const {
    return IsPicked(chaId) ? static_cast<int>(std::ranges::find(teamIdList, chaId) - teamIdList.begin()) : 0;
}

void SelectCharaUI::AddRole(int chaId) {
    // A second pick of the same character would take up two places in the team.
    if (IsPicked(chaId)) return;
    teamIdList.push_back(chaId);
    RefreshTeam();
}

// Those behind the removed one move up: with 1010 and 1009 picked, taking back 1010 makes 1009 the
// first.
void SelectCharaUI::RemoveRole(int chaId) {
    std::erase(teamIdList, chaId);
    RefreshTeam();
}

void SelectCharaUI::RefreshTeam() {
    for (const engine::Ref<CharaItem>& card : Cards()) {
        IsPicked(card->_info->charaid) ? card->SetChaEnable() : card->SetDisable();
    }
    // The party is emptied first because a full one refuses members and a taken key keeps its old
    // one. Rebuilding also renumbers the slots after a removal.
    TorviUserData::Instance().clearCharacterDatas();
    // Slots count from 1, places in the list from 0.
    for (const int id : teamIdList) JoinParty(GetTeamIndex(id) + 1, id);

    const int picked = static_cast<int>(teamIdList.size());
    // The editor asks for three whatever the game type.
    const int wanted = GameClient::Instance()->isEditor ? kFullParty : PartySizeOfGame();
    RefreshSelectCount(picked, wanted);
    if (picked >= wanted) ConfirmTeam();
}

void SelectCharaUI::ConfirmTeam() {
    constexpr float kSecondsToAdmire = 2;
    TorviUserData& save = TorviUserData::Instance();
    // Has to precede the update, or the stored save would lack the state that says there is a game
    // to continue.
    save.SetGameState(GameState::HaveContinue);
    save.UpdatePlayerInfo();
    StatisticTools::Instance().SetMiningCharacterSelect(IsPicked(kCharacterIds[0]), IsPicked(kCharacterIds[1]),
                                                        IsPicked(kCharacterIds[2]), IsPicked(kCharacterIds[3]));
    // The picks are final once stored. A tap during the pause would otherwise change the party
    // again and could confirm it a second time.
    for (const engine::Ref<CharaItem>& card : Cards()) {
        card->Get<engine::TouchArea>()->SetEnabled(false);
        card->Get<engine::Button>()->SetEnabled(false);
    }
    After(kSecondsToAdmire, {this, [this] { HideTween(); }});
}

void SelectCharaUI::HideTween() {
    for (int i = chaGrid->ChildCount() - 1; i >= 0; --i) HideTween(*chaGrid->Child(i));
}

void SelectCharaUI::HideTween(engine::Object& target) {
    const CharaItem& card = *target.Get<CharaItem>();
    card.tweenEnterOrExit->PlayReverse();
    card.tweenAlpha->PlayReverse();
    // Only the first card leads on, so `OnNext` is called once and not once per card. The handler
    // is added at the exit, so the end of the slide-in does not set it off.
    if (target.SiblingIndex() == 0) card.tweenEnterOrExit->onFinished.Add({this, &SelectCharaUI::OnNext});
}

void SelectCharaUI::OnNext() {
    GoTo(kStageWindow);
}

}  // namespace torvi
