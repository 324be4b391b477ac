#include "fuzz/targets.h"

#include "battle/rules/battle_command.h"
#include "battle/rules/character_data.h"
#include "battle/rules/damage.h"
#include "battle/status/character_wave_data.h"
#include "battle/status/figure_condition.h"
#include "battle/units/character_anim_event.h"
#include "battle/waves/battle_roster.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "online/http/game_server.h"
#include "online/tcp/client.h"
#include "online/tcp/protocol_base.h"
#include "protobuf_channel/proto_game_server.h"
#include "story/torvi_user_data.h"
#include "support/loopback.h"

namespace fuzz {
namespace {

using namespace torvi;
using support::OnlineDriver;

/// Each call is a boundary, as a call from the engine is.
template <class... Calls>
void Try(Calls... calls) {
    (engine::Guard("fuzz", calls), ...);
}

engine::StreamBuffer Received(std::string_view bytes) {
    return {.buff = std::string(bytes), .wptr = bytes.size()};
}

void StartBare(OnlineDriver& game) {
    game.StartGame("Bare");
}

void LogIn(OnlineDriver& game) {
    game.LogIn();
}

/// A line "TYPE BODY" is framed as a message, so that bodies can change their length. Any other goes in as it is.
void FeedGameMessages(OnlineDriver& game, std::string_view input) {
    std::string stream;
    for (const std::string& line : engine::Split(input, '\n')) {
        const std::size_t space = line.find(' ');
        const std::optional<int> type = engine::TryParseInt(line.substr(0, space));
        if (!type || space == std::string::npos) {
            stream += line;
            continue;
        }
        ProtocolBase::msgHead head(static_cast<Network::MsgID>(*type), 1, 1, 1);
        head.size += static_cast<std::int32_t>(line.size() - space - 1);
        stream += engine::ToWire(head) + line.substr(space + 1);
    }
    engine::StreamBuffer buffer = Received(stream);
    Network::Client::Instance().Connection()->Process(buffer);
    game.Step(2);
}

/// Everything that a reply of the game server is asked.
void Read(GameServer::Response& response) {
    Try([&] { response.Data(); }, [&] { response.ErrorType(); }, [&] { response.ErrorMessage(); },
        [&] { response.ServerTime(); }, [&] { response.ToJson(); },
        [&] { GameServer::Instance()->MessageFilter(response); });
}

/// The input is what the server sends on a new connection, on which a call waits and a login is under way: the sign 1
/// answers the call, and 2 and 3 the login's two steps.
void FeedProtobufPackets(OnlineDriver& game, std::string_view input) {
    support::PeerListener server(game);
    const engine::Ref<engine::Object> host = engine::Object::Create("FuzzedChannel");
    ProtoGameServer& channel = *host->Add<ProtoGameServer>();
    // A login that a close cuts short is answered in a later frame.
    const auto login = std::make_shared<GameServer::Response>(), call = std::make_shared<GameServer::Response>();
    channel.ConnectAndLogin("127.0.0.1", server.Port(), [login](const GameServer::Response& reply) { *login = reply; });
    channel.Request("GetUserInfo", {}, [call](const GameServer::Response& reply) { *call = reply; });
    const auto peer = server.Accept();
    peer->Write(input);
    // Long enough for a stream that arrives in pieces.
    constexpr int kFrames = 4;
    game.Step(kFrames);
    channel.Close();
    host->DestroyNow();
    // Which frees it, so that nothing of it is left to answer the next input.
    game.Step();
    Read(*login);
    Read(*call);
}

void FeedHttpReply(OnlineDriver&, std::string_view input) {
    engine::HttpTransfer transfer;
    transfer.done = true;
    transfer.body = input;
    // The transport leaves a zipped body as it came, and says so in a header.
    if (input.starts_with("\x1f\x8b")) transfer.headers["CONTENT-ENCODING"] = "gzip";
    std::optional<engine::Json> body = HttpUtility::Process(transfer);
    if (!body) return;
    GameServer::Response response;
    response.Init(std::move(*body));
    Read(response);
}

/// No save may keep the game from starting, so loading one is not guarded.
void FeedSave(OnlineDriver&, std::string_view input) {
    for (const char* key : {"PlayerInfo", "SettingInfo"}) engine::Prefs().SetString(key, std::string(input));
    TorviUserData save;
    save.InitPlayerInfo();
    save.InItSetInfo();
    save.GetCurrStageId();
    for (const PartyMember& member : save.Members()) {
        Try([&] { member.data->ATK(); }, [&] { member.data->DEF(); }, [&] { member.data->MaxHP(); });
    }
    save.UpdatePlayerInfo();
}

void FeedTemplate(OnlineDriver& game, std::string_view input) {
    Try([&] { engine::BuildObjectTree({"Fuzzed", "Fuzzed.object.json", std::string(input)}); });
    game.Step();
}

void FeedBattleText(OnlineDriver&, std::string_view input) {
    Try([&] { ParseBattleCommands(input); }, [&] { ParseDamageElements(input); }, [&] { ParseCappedValue(input); },
        [&] { ParseEffectTarget(input); }, [&] { FigureCondition::Parse(input); }, [&] { ParseEnemyGroups(input); },
        [&] { CharacterData().SetElementDef(input); },
        [&] {
            for (const CharacterAnimEvent& event : CharacterAnimEvent::ParseAll(input)) event.GetKind();
        });
}

constexpr Target kTargets[] = {
    {"game_messages", LogIn, FeedGameMessages}, {"protobuf_packets", StartBare, FeedProtobufPackets},
    {"http_replies", StartBare, FeedHttpReply}, {"saves", StartBare, FeedSave},
    {"templates", StartBare, FeedTemplate},     {"battle_texts", StartBare, FeedBattleText},
};

}  // namespace

std::span<const Target> Targets() {
    return kTargets;
}

}  // namespace fuzz
