/*
 * Steps through a list of dialogue ids, one line per click, and decides what follows the last one.
 * InItTalkList shows the first line, and Advance shows the rest and opens the route choice when it
 * meets that line. Reading to the end and skipping both finish in EndTalk, where a quest talk
 * closes and reports back while a story talk goes on to LeadOn. talkIndex is the state they share:
 * it moves on only after a line was really shown, and setting it to the list's size means that
 * nothing is left to read.
 */
#include "story/windows/talk_ui.h"

#include <algorithm>

#include "data/language/string_id_table.h"
#include "data/tables/story_tables.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "framework/transfer_view_effect.h"
#include "framework/windows/ui_system.h"
#include "online/bridges/sharing.h"
#include "story/story_flow.h"

namespace torvi {
namespace {

// The id of the line that opens the route choice. Advance and SkipDialog both look for it, so the
// dialogue data must keep this id.
constexpr std::string_view kRouteChoiceLine = "4-2-4";
constexpr std::string_view kKeepCg = "0";
// Tints the portraits of those who are not speaking.
constexpr engine::Color kListening{0.5f, 0.5f, 0.5f, 1};

std::string TextOfLine(const std::string& id) {
    const std::shared_ptr<DialogueInfo> line = DialogueMgr::GetInfoById(id);
    return UIString(line ? line->content : "");
}

}  // namespace

void TalkUI::Describe(engine::Schema<TalkUI>& schema) {
    schema.Extends<UnfoldingWindow>()
        .Required("talkContent", &TalkUI::talkContent)
        .Required("speakerName", &TalkUI::speakerName)
        .Required("leftCha", &TalkUI::leftCha)
        .Required("centerCha", &TalkUI::centerCha)
        .Required("rightCha", &TalkUI::rightCha)
        .Required("answerPanel", &TalkUI::answerPanel)
        .Required("bgTexBg", &TalkUI::bgTexBg)
        .Required("bgTex", &TalkUI::bgTex)
        .Required("skipPanel", &TalkUI::skipPanel)
        .Required("btnRouteALabel", &TalkUI::btnRouteALabel)
        .Required("btnRouteBLabel", &TalkUI::btnRouteBLabel)
        .Required("skipContent", &TalkUI::skipContent)
        .Required("sureLabel", &TalkUI::sureLabel)
        .Required("cancelLabel", &TalkUI::cancelLabel)
        .Required("noticeLabel", &TalkUI::noticeLabel)
        .Optional("bottomBg", &TalkUI::bottomBg)
        .Optional("skipBtn", &TalkUI::skipBtn)
        .Optional("baseBg", &TalkUI::baseBg)
        .Optional("isQuestTalk", &TalkUI::isQuestTalk_)
        .Required("shareLink", &TalkUI::shareLink_)
        .Required("pictureHost", &TalkUI::pictureHost_)
        .Operation("OnNextClick", &TalkUI::OnNextClick)
        .Operation("ShowSkipPanel", &TalkUI::ShowSkipPanel)
        .Operation("HideSkipPanel", &TalkUI::HideSkipPanel)
        .Operation("SkipDialog", &TalkUI::SkipDialog)
        .Operation("OnBtnA", &TalkUI::OnBtnA)
        .Operation("OnBtnB", &TalkUI::OnBtnB)
        .Operation("OnShare", &TalkUI::OnShare);
}

void TalkUI::OnFirstFrame() {
    skipPanel->Owner().SetActive(false);
}

void TalkUI::InItTalkList(std::string_view content) {
    talkIdList = engine::Split(content, '|');
    talkIndex = 0;
    answerPanel->SetActive(false);
    // If the first row is missing, the index stays at 0 and the next click tries the same line
    // again.
    if (ShowLine(talkIdList.at(0))) ++talkIndex;
}

// Checks the row before touching any widget, so a missing one leaves the previous line on screen.
bool TalkUI::ShowLine(const std::string& id) {
    const std::shared_ptr<DialogueInfo> line = DialogueMgr::GetInfoById(id);
    if (!line) return false;
    speakerName->SetText(UIStringAround("UI_SPEAKER_MARKS", UIString(line->speaker)));
    talkContent->SetText(UIString(line->content));
    ShowCharaTex(0, 0, line->position, line->speakerImage);
    ChangeCG(line->cg);
    return true;
}

void TalkUI::ShowCharaTex(int /*chaId*/, int /*type*/, int pos, std::string_view speakerImgs) {
    // In the order of a line's positions, which count from 1.
    const std::array places{leftCha, rightCha, centerCha};
    // Positions map to 1 left, 2 right and 3 center. A missing portrait or position 0 hides all
    // three, and any other position leaves them as they are.
    const auto portrait = engine::Load<engine::Texture>(fmt::format("Imgs/Chara/Large/CharaLarge_{}", speakerImgs));
    if (!portrait || pos == 0) {
        for (const auto& place : places) place->Owner().SetActive(false);
    } else if (pos > 0 && pos <= std::ssize(places)) {
        // Dims all three before lighting the speaker, so earlier speakers stay in view but
        // darkened.
        for (const auto& place : places) place->SetColor(kListening);
        engine::Picture& speaker = *places[pos - 1];
        speaker.SetTexture(portrait);
        speaker.SetColor(engine::kWhite);
        speaker.Owner().SetActive(true);
    }
}

void TalkUI::ChangeCG(const std::string& cg) {
    if (cg == kKeepCg) return;
    for (const auto& [id, line] : DialogueMgr::_infos()) {
        // Only rows that name this CG cause a load. If it gives no texture, the picture on show
        // stays.
        const auto picture = line->cg == cg ? LoadPictureNow("Imgs/CG/" + cg) : nullptr;
        if (!picture) continue;
        // Before the first CG there is nothing to pass to the layer behind.
        if (bgTex->GetTexture()) bgTexBg->SetTexture(bgTex->GetTexture());
        bgTex->SetTexture(picture);
        PlayTweenAlpha(*bgTex, [cg] { engine::LogInfo("the CG {} has faded in", cg); });
    }
}

void TalkUI::PlayTweenAlpha(engine::Picture& cgTex, engine::Callback<> cb) {
    constexpr float kFadeSeconds = 1;
    // The fade runs up to 1, so the picture has to start out transparent.
    cgTex.SetAlpha(0);
    const auto fade = engine::TweenAlpha::Begin(&cgTex.Owner(), kFadeSeconds, 1);
    fade->realTime = true;
    fade->onFinished.Add(std::move(cb));
}

void TalkUI::OnNextClick() {
    if (!answerPanel->IsActiveSelf()) Advance();
}

void TalkUI::Advance() {
    // The last line stays up until one more click, which ends the talk.
    if (talkIndex >= std::ssize(talkIdList)) return EndTalk();
    const std::string& id = talkIdList.at(talkIndex);
    if (!ShowLine(id)) return;
    if (id == kRouteChoiceLine) ShowAnswerPanel();
    // Also counts the choice line, so the talk resumes behind it once a route is picked.
    ++talkIndex;
}

void TalkUI::EndTalk() {
    // Emptied before anything else opens, so a later InItTalkList starts from a clean state.
    talkIdList.clear();
    talkIndex = 0;
    if (!isQuestTalk_) return LeadOn();
    HideUI();
    onQuestTalkFinished.CallOnce();
}

void TalkUI::LeadOn() {
    const TorviUserData& save = TorviUserData::Instance();
    // The order matters: progress 1 and kStoryComplete are taken out first, then every stage but
    // the special one goes to the track. At the special stage the game type decides, and a type
    // other than these two leaves the window open.
    if (save.stageProgress == 1) return GoTo(kPartyWindow);
    if (save.stageProgress == kStoryComplete) return ShowTheEndToShare();
    if (save.stageProgress != kSpecialStage) return GoTo(kStageWindow);
    if (save.gameType == GameType::NewGame) return ShowTheEndToShare();
    if (save.gameType != GameType::NewGameAdd) return;
    // This window stays until the screen is black, because the callback needs it for GoTo.
    TransferViewEffect::Instance().showBlackScreenExchange({this, [this] { GoTo(kSpecialStageWindow); }});
}

void TalkUI::ShowTheEndToShare() {
    // The callback is static because HideUI closes this window without waiting for the black
    // screen.
    TransferViewEffect::Instance().showBlackScreenExchange(ShowShareUI);
    HideUI();
}

void TalkUI::ShowShareUI() {
    UISystem::Instance().CreateWindow(kEndingWindow);
}

void TalkUI::ShowAnswerPanel() {
    // The captions come from the dialogue table, under two ids of their own.
    btnRouteALabel->SetText(TextOfLine("S-1"));
    btnRouteBLabel->SetText(TextOfLine("S-2"));
    skipPanel->Owner().SetActive(false);
    answerPanel->SetActive(true);
}

void TalkUI::OnBtnA() {
    ChooseRoute(GameRoute::RouteOne);
}

void TalkUI::OnBtnB() {
    ChooseRoute(GameRoute::RouteTwo);
}

void TalkUI::ChooseRoute(GameRoute route) {
    // In a quest talk the answer only moves the talk on and leaves the save's route alone.
    if (!isQuestTalk_) TorviUserData::Instance().SetRoute(route);
    // Has to come before OnNextClick, which ignores clicks while this panel is active.
    answerPanel->SetActive(false);
    OnNextClick();
}

void TalkUI::ShowSkipPanel() {
    skipContent->SetText(UIString("UI_是否跳过该剧情"));
    sureLabel->SetText(UIString("UI_确定"));
    cancelLabel->SetText(UIString("UI_取消"));
    noticeLabel->SetText(UIString("UI_提示"));
    skipPanel->Owner().SetActive(true);
    MotionState(true);
}

void TalkUI::HideSkipPanel() {
    // The panel vanishes at once, yet Fold goes on lowering its alpha, as that value times the
    // return of the shrinking frame.
    skipPanel->Owner().SetActive(false);
    MotionState(false);
}

void TalkUI::OnFoldedAway() {
    skipPanel->Owner().SetActive(false);
    // Fold ends with the frame still active at a tenth of its height or less, so it is switched
    // off here.
    m_motionPanel->SetActive(false);
}

void TalkUI::SkipDialog() {
    // With the index at the end, the click that follows a route choice goes straight to EndTalk.
    talkIndex = static_cast<int>(talkIdList.size());
    if (std::ranges::find(talkIdList, kRouteChoiceLine) == talkIdList.end()) return EndTalk();
    ShowAnswerPanel();
    ShowLine(talkIdList.back());
}

void TalkUI::OnShare() {
    const bool firstRoute = TorviUserData::Instance().gameRoute == GameRoute::RouteOne;
    // Every route but RouteOne shares the second picture. The name is appended as it is, so
    // pictureHost_ must bring its own separator.
    FacebookTools::Instance().ShareLink(shareLink_, kShareTitle, kShareDescription,
                                        pictureHost_ + (firstRoute ? "CG007-2.png" : "CG008-2.png"));
}

}  // namespace torvi
