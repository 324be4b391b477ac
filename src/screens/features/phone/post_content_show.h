#pragma once

#include "controllers/features/phone_msg_controller.h"
#include "engine/scene/object.h"

namespace engine {
class Label;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

/// The phone's panel that shows one thread: the post, its replies as numbered floors, and the player's answer or the
/// button that gives it.
class PostContentShow : public engine::Component {
public:
    static void Describe(engine::Schema<PostContentShow>& schema);

    void SetData(std::shared_ptr<PostContentInfo> info, int questId, int questType, int stepId);
    void ShowUI();
    /// Takes the controller's latest record of the post with the same title.
    void RefreshData();
    /// Rebuilds the replies, and fits the background and all that follows them.
    void ShowSysAckPostList();
    void ShowAckPost();
    /// Answering is doing the quest step that the post belongs to.
    void OnAck();

    engine::Ref<engine::Label> postName;
    engine::Ref<engine::Picture> headTex;
    engine::Ref<engine::Label> postNameDown, poster, sendTime, postContentLabel;
    engine::Ref<engine::Picture> postContentTex;
    engine::Ref<engine::Sprite> postTexOut, bgSpr;
    engine::Ref<engine::Object> postGrid;
    engine::Ref<engine::Label> postCountLabel;
    engine::Ref<engine::Object> buttomLine, ackBtn, postScroll;
    std::shared_ptr<PostContentInfo> _info;
    int _questId = 0, _questType = 0, _stepId = 0;

private:
    void LayOutPost();
    void LayOutFoot();
    void AddReply(const PostAck& reply);
};

/// One reply in a thread.
class PostInShowItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/PhoneUI/PostInShowItem";

    static void Describe(engine::Schema<PostInShowItem>& schema);

    void SetData(const PostAck& reply, std::shared_ptr<PostContentInfo> thread);
    void ShowItem();

    engine::Ref<engine::Picture> headTex;
    engine::Ref<engine::Label> sendTimeLabel, postName, floorNum, sender;
    engine::Ref<engine::Sprite> nameLine;
    PostAck _info;
    std::shared_ptr<PostContentInfo> content_info;
};

}  // namespace torvi
