#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "story/torvi_user_data.h"
#include "story/windows/story_window.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace torvi {

/// Plays a talk line by line, with portraits, full-screen pictures (CGs) and the choice of the route. A story talk
/// then opens the screen that the save's progress calls for; a quest talk only closes.
class TalkUI : public UnfoldingWindow {
public:
    static void Describe(engine::Schema<TalkUI>& schema);

    /// Starts a talk of dialogue ids joined by '|'. An id without a row stalls it until it is skipped.
    void InItTalkList(std::string_view content);
    /// Ignored while the route choice is open.
    void OnNextClick();

    void ShowSkipPanel();
    void HideSkipPanel();
    /// Stops short at the route choice, if the talk holds it.
    void SkipDialog();
    void ShowAnswerPanel();
    void OnBtnA();
    void OnBtnB();
    void OnShare();

    void ShowCharaTex(int chaId, int type, int pos, std::string_view speakerImgs);
    void ChangeCG(const std::string& cg);
    static void PlayTweenAlpha(engine::Picture& cgTex, engine::Callback<> cb);
    void ShowTheEndToShare();
    static void ShowShareUI();

    /// Called when a quest talk has been read or skipped, after its window has closed.
    engine::Callback<> onQuestTalkFinished;

    engine::Ref<engine::Label> talkContent, speakerName;
    engine::Ref<engine::Picture> leftCha, centerCha, rightCha;
    engine::Ref<engine::Object> answerPanel;
    engine::Ref<engine::Picture> bgTexBg, bgTex;
    engine::Ref<engine::Panel> skipPanel;
    engine::Ref<engine::Label> btnRouteALabel, btnRouteBLabel;
    engine::Ref<engine::Label> skipContent, sureLabel, cancelLabel, noticeLabel;
    engine::Ref<engine::Object> bottomBg, skipBtn, baseBg;
    std::vector<std::string> talkIdList;
    int talkIndex = 0;  ///< of the next line to show

private:
    void OnFirstFrame() override;
    engine::Panel& UnfoldingPanel() override { return *skipPanel; }
    void OnFoldedAway() override;

    /// False when the table lacks the line.
    bool ShowLine(const std::string& id);
    void Advance();
    void ChooseRoute(GameRoute route);
    void EndTalk();
    void LeadOn();

    bool isQuestTalk_ = false;
    std::string shareLink_;
    std::string pictureHost_;
};

}  // namespace torvi
