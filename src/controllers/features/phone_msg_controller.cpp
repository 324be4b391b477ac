/*
 * Requests the phone's threads and turns the reply into tables of posts, grouped by type and keyed
 * by post key. The whole reply is parsed into a local map before `postsDic` is replaced, so a post
 * text that raises an error leaves the former threads in place. Then the phone window is created
 * and its thread view, if there is one, is told to refresh.
 */
#include "controllers/features/phone_msg_controller.h"

#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "data/tables/table_reader.h"
#include "framework/windows/ui_system.h"
#include "screens/features/phone/post_content_show.h"

namespace torvi {
namespace {

using engine::Json;

constexpr std::string_view kPhoneTemplate = "GUI/PhoneUI/PhoneUI";

// Callers index the pieces up to `count - 1` without a check of their own, so too few must raise
// an error here. More pieces than asked for are let through.
std::vector<std::string> SplitIntoAtLeast(std::size_t count, std::string_view text, char separator) {
    std::vector<std::string> pieces = engine::Split(text, separator);
    if (pieces.size() < count) throw engine::Error("a '{}' is missing in the post text \"{}\"", separator, text);
    return pieces;
}

// Empty text means an empty list and is answered here, so that no empty piece goes on to
// `ParseAck` or `ParseInt`.
std::vector<std::string> SplitList(std::string_view text) {
    return text.empty() ? std::vector<std::string>() : engine::Split(text, '_');
}

/// Reads "{time}id".
PostAck ParseAck(std::string_view text) {
    // "{60}101" is cut at the brace first; what stands before it is empty, so the rest, "60}101",
    // is piece 1. Cut again, that gives the time 60 and the text id 101.
    const std::vector<std::string> timeAndId = SplitIntoAtLeast(2, SplitIntoAtLeast(2, text, '{')[1], '}');
    return {engine::ParseInt(timeAndId[0]), engine::ParseInt(timeAndId[1])};
}

/// The content is "start|title_text|answers given|answers on offer", as in "500|3_12|{60}101_{120}102|201_202".
std::shared_ptr<PostContentInfo> ReadPost(const Json& json, int type) {
    const auto post = std::make_shared<PostContentInfo>();
    std::string content;
    Columns(json).Read("Content", content).Read("Choice", post->choice).Read("Time", post->playerAckTime);
    post->postType = type;

    // All four fields must be there, even for a read-only thread, whose last field is then left
    // unparsed. The example above gives start 500, title 3, content 12, the answers 101 at 60 and
    // 102 at 120, and the choices 201 and 202.
    const std::vector<std::string> fields = SplitIntoAtLeast(4, content, '|');
    const std::vector<std::string> textIds = SplitIntoAtLeast(2, fields[1], '_');
    post->startTime = engine::ParseInt64(fields[0]);
    post->titleId = textIds[0];
    post->contentId = textIds[1];
    for (const std::string& ack : SplitList(fields[2])) post->systemPostList.push_back(ParseAck(ack));
    if (type == PostContentInfo::kReadOnly) return post;
    for (const std::string& id : SplitList(fields[3])) post->playerAckIdList.push_back(engine::ParseInt(id));
    return post;
}

}  // namespace

void PhoneMsgController::CSGetAllPosts() {
    SendLoggedRequest(Network::MsgID::GetAllPostsReq);
}

bool PhoneMsgController::SCGetAllPosts(std::string_view message) {
    const Reply reply(message, "返回所有任务贴消息");
    if (!reply.Accept()) return false;

    engine::LogInfo("手机任务贴");
    engine::OrderedMap<int, Posts> byType;
    ForEachKeyed(reply.Content()["posts"], [&byType](int type, const Json& entries) {
        if (entries.Size() == 0) return;
        engine::LogInfo("手机任务贴内部");
        Posts& posts = byType.Add(type, {});
        for (const std::string& key : entries.Keys()) posts.Add(key, ReadPost(entries[key], type));
    });
    // The new map replaces the old one as a whole, so a type that the reply no longer lists
    // disappears. It has to be in place before the view refreshes.
    postsDic = std::move(byType);

    const engine::Ref<UIWindow> phone = UISystem::Instance().CreateWindow(kPhoneTemplate);
    // A missing window or thread view merely skips the refresh; the loading box is still closed
    // and the reply counts as handled.
    if (const auto thread = phone ? phone->GetInChildren<PostContentShow>() : nullptr) {
        thread->RefreshData();
        thread->ShowSysAckPostList();
    }
    UISystem::Instance().DestroyLoadingBox();
    return true;
}

}  // namespace torvi
