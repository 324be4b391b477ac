/*
 * Ties the ids of incoming messages to their handlers and surrounds each handler with the same
 * bookkeeping. `InitMsgRegistry` hands every entry of `kRoutes` to the client, and an arriving
 * message then goes through `Dispatch`. There the route's kind decides whether a reply is noted
 * and whether a failure ends the login. `On` turns a controller's method into the plain function
 * that a route holds.
 */
#include "controllers/features/expedition_msg_controller.h"
#include "controllers/features/phone_msg_controller.h"
#include "controllers/features/present_box_msg_controller.h"
#include "controllers/features/store_msg_controller.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "controllers/session/login_msg.h"
#include "controllers/session/push_handlers.h"
#include "controllers/session/request.h"
#include "framework/windows/ui_system.h"
#include "online/tcp/client.h"

namespace torvi::Network {
namespace {

using Handler = bool (*)(std::string_view);

// `Reply` and `LoginStep` are noted as replies, `Push` is not. A `LoginStep` that fails also
// abandons a running login.
enum class Kind { Reply, LoginStep, Push };

struct Route {
    MsgID id;
    Handler handle;
    Kind kind = Kind::Reply;
};

// The argument serves only to deduce the controller's type; the method it points to is not called
// here.
template <class Controller>
Controller& InstanceOf(bool (Controller::*)(std::string_view)) {
    return Controller::Instance();
}

/// A controller's operation as a plain function.
template <auto Operation>
bool On(std::string_view message) {
    // The instance is looked up for each message, not at registration.
    return (InstanceOf(Operation).*Operation)(message);
}

// An entry without a kind is a `Reply`. A new step of the login must say `LoginStep`, or its
// failure would leave the stage at `Running`. The kind does not follow from the id's name:
// `CreateCharacterAck` is a `Push`.
constexpr Route kRoutes[] = {
    {MsgID::LoginAck, LoginMsg::LoginServer, Kind::LoginStep},
    {MsgID::CreateRoleAck, RoleMsg::CreateRole, Kind::LoginStep},
    {MsgID::CreateCharacterAck, CharacterMsg::CreateCharacter, Kind::Push},
    {MsgID::CommonError, CommonError::Error, Kind::Push},
    {MsgID::StaticDataAck, LoginMsg::StaticData, Kind::LoginStep},
    {MsgID::staticTableACK, LoginMsg::StaticTable, Kind::LoginStep},
    {MsgID::TakeOn_off_EquipAck, On<&RoleMsgController::SCTakeOnEquip>},
    {MsgID::TakeOn_Off_CardAck, On<&RoleMsgController::SCTakeOnCard>},
    {MsgID::BreakAck, On<&RoleMsgController::SCBreak>},
    {MsgID::StrengthAck, On<&RoleMsgController::SCStrength>},
    {MsgID::BreakDownAck, On<&RoleMsgController::SCBreakDown>},
    {MsgID::EnterMapAck, On<&MapMsgController::SCEnterMap>},
    {MsgID::EnterDistrictAck, On<&MapMsgController::SCEnterDistrict>},
    {MsgID::GetQuestAck, On<&MapMsgController::SCGetQuest>},
    {MsgID::ExitDistrictAck, On<&MapMsgController::SCExitSite>},
    {MsgID::DoQuestAck, On<&MapMsgController::SCDoQuest>},
    {MsgID::MakeTeamAck, On<&MapMsgController::SCMakeTeam>},
    {MsgID::FinishFightAck, On<&MapMsgController::SCFinishFight>},
    {MsgID::GiveUpTaskAck, On<&MapMsgController::SCGiveUpQuest>},
    {MsgID::WalkInDistrictAck, On<&MapMsgController::SCWalkInSite>},
    {MsgID::HeartBeatAck, MsgProcesser::HeartBeatRece, Kind::Push},
    {MsgID::StopConnectedServerAck, MsgProcesser::ServerStopConnect, Kind::Push},
    {MsgID::GetActivityAck, On<&StoreMsgController::SCGetActivity>},
    {MsgID::GetCard_ActivityAck, On<&StoreMsgController::SCGetCard_Activity>},
    {MsgID::ExchangeByInspirationFragmentAck, On<&StoreMsgController::SCExchangeByInspirationFragment>},
    {MsgID::ExchangeByInspirationParticleAck, On<&StoreMsgController::SCExchangeByInspirationParticle>},
    {MsgID::ExchangeByCardBagAck, On<&StoreMsgController::SCExchangeByCardBag>},
    {MsgID::GetPresentBoxInfoAck, On<&PresentBoxMsgController::SCGetPresentInfo>},
    {MsgID::PresentBox_GetSingleAck, On<&PresentBoxMsgController::SCGetSingle>},
    {MsgID::PresentBox_GetAllAck, On<&PresentBoxMsgController::SCGetAll>},
    {MsgID::GetAllPostsAck, On<&PhoneMsgController::SCGetAllPosts>},
    {MsgID::GetExpeditionPostsAck, On<&ExpeditionMsgController::SCGetExpeditionPosts>},
    {MsgID::StartExpeditionAck, On<&ExpeditionMsgController::SCStartExpedition>},
    {MsgID::PauseExpeditionAck, On<&ExpeditionMsgController::SCPauseExpedition>},
    {MsgID::TakeExpeditionRewardsAck, On<&ExpeditionMsgController::SCTakeExpeditionRewards>},
    {MsgID::UpGradeRoleOfExpeditionAck, On<&ExpeditionMsgController::SCUpGradeRoleOfExpedition>},
};

void Dispatch(const Route& route, std::string_view message) {
    // Noted before the handler runs, because a handler may send the next request itself, as
    // `StaticTable` does.
    if (route.kind != Kind::Push) NoteReply();
    bool accepted = false;
    const std::string place = fmt::format("message {}", static_cast<int>(route.id));
    // `accepted` stays false when the handler raises an error, so a broken login step is abandoned
    // like a refused one. The loading box is removed here only after an error; a handler that
    // merely returns false leaves it to others.
    if (!engine::Guard(place, [&] { accepted = route.handle(message); })) UISystem::Instance().DestroyLoadingBox();
    if (!accepted && route.kind == Kind::LoginStep) LoginMsg::Abandon();
}

// Goes to `Offline` from any stage, while `Abandon` ends only a running login.
void OnConnectionEnded() {
    LoginMsg::stage() = LoginMsg::Stage::Offline;
    NoteConnectionEnded();
}

}  // namespace

void MsgProcesser::InitMsgRegistry() {
    Client& client = Client::Instance();
    for (const Route& route : kRoutes) {
        // The route is captured by value, so the stored callback does not depend on the loop
        // variable.
        client.Register(route.id, [route](const std::string& message) { Dispatch(route, message); });
    }
    // A callback that is already set is kept, so calling this again does not replace it.
    if (!client.onConnectionEnded) client.onConnectionEnded = &OnConnectionEnded;
    NoteNewConnection();
}

}  // namespace torvi::Network
