#include "debug/login.h"

#include "controllers/session/login_msg.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "framework/scene_system.h"
#include "online/passport/passport_account.h"
#include "online/tcp/client.h"

namespace torvi {
namespace {

using Network::LoginMsg;

bool NoticeLoginKey() {
    if (!engine::Shared<engine::Input>().WentDown(engine::Key::W)) return false;
    engine::LogInfo("您按下了W键");
    return true;
}

void OnPassportReply(const PP::CallbackData& reply) {
    if (!reply.Success() || !engine::Guard("Login", [] { Network::Client::Instance().Init(); })) LoginMsg::Abandon();
}

}  // namespace

void Login::OnFrame() {
    if (!NoticeLoginKey() || LoginMsg::stage() != LoginMsg::Stage::Offline) return;
    // A scene on its way in, a story battle's above all, would open under the hub and go on there.
    if (SceneSystem::Instance()->isLoading()) return engine::LogInfo("the online mode waits for the scene on its way");
    LoginMsg::stage() = LoginMsg::Stage::Running;
    PP::PassportAccount::LoginByUdid(&OnPassportReply);
}

void LogoUI::OnFrame() {
    NoticeLoginKey();
}

}  // namespace torvi
