#include "online/tcp/client.h"
#include "online/tcp/msg_processer.h"

namespace torvi::Network {

void MsgProcesser::InitMsgRegistry() {
    Client& client = Client::Instance();
    client.Register(MsgID::HeartBeatAck, &HeartBeatRece);
    client.Register(MsgID::StopConnectedServerAck, &ServerStopConnect);
}

}  // namespace torvi::Network
