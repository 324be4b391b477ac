/*
 * Shows one post thread: heading, body and picture, the replies below them, and the button that
 * sends the player's answer. SetData stores the record and ShowUI draws it from top to bottom, as
 * each part is placed from the height of what stands above it. The replies are PostInShowItem
 * rows, with the player's own answer last. Answering sends a quest request and raises
 * needRefreshPostData on the phone's controller; drawing an answered thread lowers it again.
 */
#include "screens/features/phone/post_content_show.h"

#include "controllers/map/map_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/phone/post_texts.h"

namespace torvi {
namespace {

// The height one reply takes up in the list.
constexpr float kReplyPitch = 155;
constexpr float kPictureGap = 40;
/// From the foot of the body, less the picture's height.
constexpr float kLineDrop = 100, kRepliesDrop = 180;
/// From where one more reply would be.
constexpr float kCountDrop = 20, kAnswerDrop = 140;
/// The background's height without the picture and the replies.
constexpr float kBareHeight = 620;
constexpr float kScrollTop = 49;
/// From the end of a sender's name.
constexpr float kNameLineGap = 20, kReplyTimeGap = 60;

void ShowPoster(const PostInfo& text, engine::Label& name, engine::Picture& head) {
    name.SetText(text.nickName);
    head.LoadTexture("Imgs/Poster/" + text.posterIcon);
}

// Rounds to whole units, so a height of 120.6 counts as 121 wherever the layout uses it.
float WholeHeight(const engine::Widget& widget) {
    return std::round(widget.Height());
}

}  // namespace

void PostContentShow::Describe(engine::Schema<PostContentShow>& schema) {
    schema.Required("postName", &PostContentShow::postName)
        .Required("headTex", &PostContentShow::headTex)
        .Required("postNameDown", &PostContentShow::postNameDown)
        .Required("poster", &PostContentShow::poster)
        .Required("sendTime", &PostContentShow::sendTime)
        .Required("postContentLabel", &PostContentShow::postContentLabel)
        .Required("postContentTex", &PostContentShow::postContentTex)
        .Required("postTexOut", &PostContentShow::postTexOut)
        .Required("bgSpr", &PostContentShow::bgSpr)
        .Required("postGrid", &PostContentShow::postGrid)
        .Required("postCountLabel", &PostContentShow::postCountLabel)
        .Required("buttomLine", &PostContentShow::buttomLine)
        .Required("ackBtn", &PostContentShow::ackBtn)
        .Required("postScroll", &PostContentShow::postScroll)
        .Operation("OnAck", &PostContentShow::OnAck);
}

void PostContentShow::SetData(std::shared_ptr<PostContentInfo> info, int questId, int questType, int stepId) {
    _info = std::move(info);
    _questId = questId;
    _questType = questType;
    _stepId = stepId;
}

void PostContentShow::ShowUI() {
    if (!_info) return;
    // One panel serves every thread, so a missing text must not leave that of the thread before.
    const PostInfo blank;
    const auto title = FindPostText(_info->titleId), body = FindPostText(_info->contentId);
    const PostInfo& heading = title ? *title : blank;
    ShowPoster(heading, *poster, *headTex);
    postName->SetText(heading.postReplyContent);
    postNameDown->SetText(heading.postReplyContent);
    postContentLabel->SetText((body ? *body : blank).postReplyContent);

    // Needs the new body text in its label, whose height decides where the rest goes. It must also
    // run before ShowSysAckPostList, because LayOutFoot measures from the grid's new position.
    LayOutPost();
    ShowSysAckPostList();
    // The scroll position and the clip offset are reset together; otherwise a thread would open
    // scrolled to where the one before was left.
    MoveToY(*postScroll, kScrollTop);
    postScroll->Get<engine::Panel>()->SetClipOffset(engine::Vec2(0));

    // The line below takes the last reply with back(), which needs at least one.
    if (_info->systemPostList.empty()) return;
    sendTime->SetText(RelativeTimeText(SecondsSince(_info->startTime, RepliesInOrder(*_info).back().ackTime)));
}

// Heights are subtracted because y falls towards the foot. With the body at -100 and 60 high, its
// foot is at -160. A picture 81 high then goes to -160 - 40 - 40 = -240, the replies to -160 - 81
// - 180 = -421 and the line to -160 - 81 - 100 = -341.
void PostContentShow::LayOutPost() {
    const float bodyFoot = postContentLabel->Owner().LocalPosition().y - WholeHeight(*postContentLabel);
    const float pictureHeight = WholeHeight(*postContentTex);
    MoveToY(postContentTex->Owner(), bodyFoot - std::trunc(pictureHeight / 2) - kPictureGap);
    postTexOut->Owner().SetLocalPosition(postContentTex->Owner().LocalPosition());
    MoveToY(*postGrid, bodyFoot - pictureHeight - kRepliesDrop);
    // Copies the grid's position for the sake of x; the y is replaced on the next line.
    buttomLine->SetLocalPosition(postGrid->LocalPosition());
    MoveToY(*buttomLine, bodyFoot - pictureHeight - kLineDrop);
}

void PostContentShow::LayOutFoot() {
    // The player's answer is one more row, so the comparison adds 1 once a choice is made. Three
    // replies and an answer make 4 rows, or 620 in height; with a picture 80 high the background
    // becomes 620 + 80 + 620 = 1320.
    const std::size_t rows = _info->systemPostList.size() + (_info->choice != PostContentInfo::kUnanswered);
    const float repliesHeight = static_cast<float>(rows) * kReplyPitch;
    bgSpr->SetHeight(repliesHeight + WholeHeight(*postContentTex) + kBareHeight);
    // With the grid at -421 and 620 of replies this is -1041, which puts the count at -1061 and
    // the answer button at -1181.
    const float repliesEnd = postGrid->LocalPosition().y - repliesHeight;
    MoveToY(postCountLabel->Owner(), repliesEnd - kCountDrop);
    MoveToY(*ackBtn, repliesEnd - kAnswerDrop);
}

// Swaps in the controller's current record with the same title, searching the posts of all types.
// If several match, the last one found wins; if none does, the old record stays. Nothing is
// redrawn here, so ShowUI or ShowSysAckPostList has to follow.
void PostContentShow::RefreshData() {
    if (!_info) return;
    for (const auto& [type, posts] : PhoneMsgController::Instance().postsDic) {
        for (const auto& [key, post] : posts) {
            if (post->titleId == _info->titleId) _info = post;
        }
    }
}

void PostContentShow::ShowSysAckPostList() {
    if (!_info) return;
    // The list is rebuilt from nothing on each call, so the old rows must go first.
    postGrid->DestroyChildren();
    for (const PostAck& reply : RepliesInOrder(*_info)) AddReply(reply);
    postGrid->Get<engine::Grid>()->SetEnabled(true);

    const bool answerable = _info->postType == PostContentInfo::kAnswerable;
    const bool answered = _info->choice != PostContentInfo::kUnanswered;
    // The button shows only on a post that can be answered and has no answer yet. A read-only post
    // gets neither the button nor an answer row.
    ackBtn->SetActive(answerable && !answered);
    if (answerable && answered) ShowAckPost();
    // Counted after ShowAckPost, so that the player's own answer is included.
    postCountLabel->SetText(fmt::format("共{}回复帖", postGrid->ChildCount()));
    LayOutFoot();
}

void PostContentShow::ShowAckPost() {
    ackBtn->SetActive(false);
    // The answer is now in the record, so the refresh that OnAck asked for is no longer due.
    PhoneMsgController::Instance().needRefreshPostData = false;
    const std::vector<int>& answers = _info->playerAckIdList;
    // The choice is an index into the answers, not a post id: with answers {501, 502}, choice 1
    // adds post 502. The range check keeps a choice that does not fit the list from reading
    // outside it.
    if (_info->choice >= 0 && _info->choice < std::ssize(answers)) {
        AddReply({.ackTime = 0, .postId = answers[_info->choice]});
    } else if (!answers.empty()) {
        engine::LogWarning("the post {} has no answer {}", _info->titleId, _info->choice);
    }
}

void PostContentShow::AddReply(const PostAck& reply) {
    const auto row = AddRow<PostInShowItem>(*postGrid);
    row->SetData(reply, _info);
    row->ShowItem();
}

// Adds no reply itself. The answer appears, and the button goes, once the thread is drawn from a
// record that holds the choice.
void PostContentShow::OnAck() {
    MapMsgController::Instance().CSDoQuest(0, _questId, _questType, _stepId);
    PhoneMsgController::Instance().needRefreshPostData = true;
    UISystem::Instance().CreateLoadingBox();
}

void PostInShowItem::Describe(engine::Schema<PostInShowItem>& schema) {
    schema.Required("headTex", &PostInShowItem::headTex)
        .Required("sendTimeLabel", &PostInShowItem::sendTimeLabel)
        .Required("postName", &PostInShowItem::postName)
        .Required("floorNum", &PostInShowItem::floorNum)
        .Required("sender", &PostInShowItem::sender)
        .Required("nameLine", &PostInShowItem::nameLine);
}

// The thread is kept beside the reply because the reply's age is worked out from both.
void PostInShowItem::SetData(const PostAck& reply, std::shared_ptr<PostContentInfo> thread) {
    _info = reply;
    content_info = std::move(thread);
}

void PostInShowItem::ShowItem() {
    if (const auto text = FindPostText(std::to_string(_info.postId))) {
        postName->SetText(text->postReplyContent);
        // Sets the sender's name before its width is used below. With the name at x 100 and 80
        // wide, the line goes to 100 + 80 + 20 = 200.
        ShowPoster(*text, *sender, *headTex);
        engine::Vec3 line = nameLine->Owner().LocalPosition();
        line.x = sender->Owner().LocalPosition().x + sender->Width() + kNameLineGap;
        nameLine->Owner().SetLocalPosition(line);
        PlaceRightOf(sendTimeLabel->Owner(), sender->Owner(), sender->Width() + kReplyTimeGap);
    }
    if (!content_info->systemPostList.empty()) {
        sendTimeLabel->SetText("发帖时间:" + RelativeTimeText(ReplyAge(*content_info, _info)));
    }
    // SiblingIndex starts at 0, so the first reply is "1#". The row must already be in the grid,
    // which is why AddReply calls AddRow before ShowItem.
    floorNum->SetText(fmt::format("{}#", Owner().SiblingIndex() + 1));
}

}  // namespace torvi
