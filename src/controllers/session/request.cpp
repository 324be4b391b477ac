/*
 * Sends requests and counts the replies still owed in one shared `Traffic`. A send raises the
 * count, a reply lowers it, and a new connection resets it. When the connection ends with replies
 * owed, the pending requests are put in doubt and the player gets a message. The connection object
 * is told of sends and answers as well.
 */
#include "controllers/session/request.h"

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"
#include "online/tcp/client.h"
#include "online/tcp/msg_processer.h"

namespace torvi {
namespace {

// `lost` stays set until `NoteNewConnection`, so that later sends know that no reply can come.
struct Traffic {
    int repliesOwed = 0;
    bool lost = false;
};

void GiveUpWaiting() {
    // Zeroing the count as it is read keeps the message single: after two sends on a lost
    // connection, the first queued call finds 2 and the second finds 0.
    if (std::exchange(engine::Shared<Traffic>().repliesOwed, 0) == 0) return;
    DoubtPendingRequests();
    UISystem::Instance().DestroyLoadingBox();
    UISystem::Instance().PopGeneralMessageBox("http_io", "");
}

TcpClient* Connection() {
    return Network::Client::Instance().Connection();
}

}  // namespace

void SendRequest(Network::MsgID id, const engine::Json& body) {
    SendRequest(Network::MsgProcesser::RequestHead(id), body);
}

void SendRequest(const ProtocolBase::msgHead& head, const engine::Json& body) {
    Network::MsgProcesser::SendRequest(head, body);
    if (TcpClient* connection = Connection()) connection->AwaitReply();
    Traffic& traffic = engine::Shared<Traffic>();
    ++traffic.repliesOwed;
    // Not at once, because some screens show the loading box after they have sent.
    if (traffic.lost) GameClient::Instance()->NextTick(&GiveUpWaiting);
}

void SendLoggedRequest(Network::MsgID id, const engine::Json& body) {
    engine::LogInfo("{}", body.Dump());
    SendRequest(id, body);
}

void DoubtPendingRequests() {
    RoleMsgController::Instance().DoubtRequests();
    MapMsgController::Instance().DoubtRequests();
}

void NoteNewConnection() {
    engine::Shared<Traffic>() = {};
}

void NoteReply() {
    int& owed = engine::Shared<Traffic>().repliesOwed;
    // Below zero, a message that came unasked would cancel out the next request, and the loss of
    // that one would go unreported.
    if (owed > 0) --owed;
    NoteAnswer();
}

// Leaves `repliesOwed` alone, so after an error a lost connection is still reported.
void NoteAnswer() {
    if (TcpClient* connection = Connection()) connection->TakeReply();
}

void NoteConnectionEnded() {
    engine::Shared<Traffic>().lost = true;
    GiveUpWaiting();
}

}  // namespace torvi
