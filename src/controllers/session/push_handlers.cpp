/*
 * Handles two messages that the server pushes. An error closes the loading box, counts as an
 * answer for the connection, and puts the requests that are out in doubt, because it may or may
 * not have replaced one of their replies. The other handler parses its message and logs a line.
 */
#include "controllers/session/push_handlers.h"

#include "controllers/session/login_msg.h"
#include "controllers/session/request.h"
#include "engine/core/log.h"
#include "framework/debug_log.h"
#include "framework/windows/ui_system.h"

namespace torvi::Network {
namespace {

/// From code 1 on.
constexpr std::string_view kErrorTexts[] = {
    "请求成功", "请求被拒绝", "无效的SessionID", "无效的参数", "服务器踢人", "session 过期",
};

}  // namespace

bool CommonError::Error(std::string_view message) {
    const int code = MsgProcesser::Deserialize(message)["code"].AsInt();
    // The texts start at code 1, so code 3 reads element 2. A code outside 1 to 6 is not logged,
    // but the steps below still run.
    if (code >= 1 && code <= std::ssize(kErrorTexts)) engine::LogInfo("错误码：{}{}", code, kErrorTexts[code - 1]);
    UISystem::Instance().DestroyLoadingBox();

    // The error may have come in place of a reply.
    NoteAnswer();
    DoubtPendingRequests();
    LoginMsg::Abandon();
    return true;
}

bool CharacterMsg::CreateCharacter(std::string_view message) {
    MsgProcesser::Deserialize(message);
    DebugLog::Log("执行结束");
    return true;
}

}  // namespace torvi::Network
