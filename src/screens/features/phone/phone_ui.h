/*
 * Declares the phone window and the rows of its post lists. A PostItem keeps its thread's record
 * and ids, and when pressed it fills the view on the window's thread panel, which all rows share.
 */
#pragma once

#include "framework/windows/ui_window.h"

namespace engine {
class Label;
}  // namespace engine

namespace torvi {

struct PostContentInfo;

/// The player's phone. Of its panels only the posts have anything to do; their lists are built once.
class PhoneUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/PhoneUI/PhoneUI";

    static void Describe(engine::Schema<PhoneUI>& schema);

    void ShowMain() { ShowOnly(mainUI); }
    void ShowPost() { ShowOnly(postUI); }
    void ShowEmail() { ShowOnly(emailUI); }
    void ShowFriend() { ShowOnly(friendUI); }
    // Fills nothing: the panel comes back with whatever thread a row last put in it.
    void ShowPostPanel() { postShowPanel->SetActive(true); }
    void ClosePostShow() { postShowPanel->SetActive(false); }
    void ShowAllPost();
    void HideUI();

    engine::Ref<engine::Object> mainUI, postUI, emailUI, friendUI;
    // Optional in the schema, as is fightFarPostGrid, so either may be unset and needs a check
    // before use.
    engine::Ref<engine::Object> postPage;
    /// The thread view.
    engine::Ref<engine::Object> postShowPanel;
    engine::Ref<engine::Object> fightFarPostGrid, questPostGrid, textPostGrid;

private:
    void OnFirstFrame() override;
    void ShowOnly(const engine::Ref<engine::Object>& shown);
};

/// One thread in the phone's lists.
class PostItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/PhoneUI/PostItem";

    static void Describe(engine::Schema<PostItem>& schema);

    void SetData(std::shared_ptr<PostContentInfo> info, int questId, int questType, int stepId, int postType);
    void ShowItem();
    void OnPostItemClick();

    // Not part of the schema: the row looks it up on its first frame, and it is null until then.
    engine::Ref<engine::Object> postShowPanel;
    engine::Ref<engine::Label> nameLabel, userLabel, sendTimeLabel;
    std::shared_ptr<PostContentInfo> _info;
    // Together these identify the thread, both for finding its newest record and for the request
    // that sends an answer.
    int _questId = 0, _questType = 0, _stepId = 0;

private:
    void OnFirstFrame() override;
    void TakeLatestRecord();
};

}  // namespace torvi
