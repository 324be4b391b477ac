#include "fuzz/targets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "battle/rules/battle_command.h"
#include "battle/rules/character_data.h"
#include "battle/rules/damage.h"
#include "battle/status/character_wave_data.h"
#include "battle/status/figure_condition.h"
#include "battle/units/character_anim_event.h"
#include "battle/waves/battle_roster.h"
#include "data/language/language_system.h"
#include "data/tables/table_sources.h"
#include "engine/assets/model.h"
#include "engine/assets/package.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/image.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/net/address.h"
#include "engine/net/http.h"
#include "engine/net/package_cache.h"
#include "engine/platform/environment.h"
#include "engine/platform/key_store.h"
#include "engine/platform/preferences.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "framework/game_client.h"
#include "framework/resources/resource_system.h"
#include "framework/windows/ui_message_box.h"
#include "framework/windows/ui_system.h"
#include "online/http/game_server.h"
#include "online/passport/passport_account.h"
#include "online/passport/passport_server.h"
#include "online/passport/user_passport_data.h"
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

/// What a reader promises beyond not crashing. A broken promise aborts, so that the fuzzer keeps the input as it
/// keeps one that crashes, and the corpus test fails on it.
void Require(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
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

/// A peer answers in real time, so frames are stepped until the game has heard it, or this long has gone by. What must
/// happen is given longer, so that a loaded machine breaks no promise.
constexpr std::chrono::milliseconds kPatience{500}, kPatienceForAPromise{5000};

void StepUntil(OnlineDriver& game, const std::function<bool()>& done, std::chrono::milliseconds patience = kPatience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!done() && std::chrono::steady_clock::now() < end) {
        game.Step();
        // The peer's thread and the package's get their turn.
        std::this_thread::yield();
    }
}

/// The server of HTTP requests: on a real socket, or in the network's place, which is many times quicker. Requests that
/// come after the answered one are refused, as by a port on which nothing listens.
class HttpPeer {
public:
    HttpPeer(OnlineDriver& game, bool real) : real_(real) {
        if (real) {
            listener_.emplace(game);
            return;
        }
        engine::SetHttpStandIn([this](const engine::HttpRequest&, const std::shared_ptr<engine::HttpTransfer>& asked) {
            if (waiting_ || answered_) {
                asked->error = "Couldn't connect to server";
                asked->done = true;
            } else {
                waiting_ = asked;
            }
        });
    }
    ~HttpPeer() {
        if (!real_) engine::SetHttpStandIn({});
    }
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    std::string Url() const { return listener_ ? listener_->Url() : "http://127.0.0.1:9/"; }

    /// Answers the request that has been made. `headerLines` each end with "\r\n".
    void Reply(std::string_view body, std::string_view headerLines = {}) {
        if (listener_) return support::HttpCall(*listener_).Reply(body, headerLines);
        answered_ = true;
        if (!waiting_) return;
        // As the transport reads them.
        for (const std::string& line : engine::Split(headerLines, '\n')) {
            if (const std::size_t colon = line.find(':'); colon != line.npos) {
                const std::string_view name = std::string_view(line).substr(0, colon);
                waiting_->headers[engine::ToUpper(name)] = engine::Trim(std::string_view(line).substr(colon + 1));
            }
        }
        waiting_->body = body;
        waiting_->done = true;
    }

    /// From now on every request is refused.
    void HangUp() {
        listener_.reset();
        answered_ = true;
    }

private:
    bool real_;
    std::optional<support::PeerListener> listener_;
    std::shared_ptr<engine::HttpTransfer> waiting_;
    bool answered_ = false;
};

/// The boxes that an input has opened, which would pile up and slow every later frame down.
void CloseBoxes() {
    UISystem& ui = UISystem::Instance();
    while (const engine::Ref<UIMessageBox> box = ui.TopMessageBox()) ui.DestroyMessageBox(box);
    ui.DestroyLoadingBox();
}

/// Everything that is asked of the passport record.
void ReadPassport() {
    Try([] { UserPassportData::Key(), UserPassportData::Uid(), UserPassportData::GameServerID(); },
        [] { UserPassportData::hasBindEmail(), UserPassportData::hasPassPort(); },
        [] { UserPassportData::isBindType("fuzz"); }, [] { UserPassportData::addLoginType("fuzz"); },
        [] { UserPassportData::delLoginType("fuzz"); }, [] { UserPassportData::delLoginType("qq"); });
}

/// The input is the passport server's reply to a device login. Its record is kept, and then read as the game-server
/// login reads it. The same text is also read as the stored record, plain and as though it were sealed.
void ReadPassportReply(OnlineDriver& game, std::string_view input, bool real) {
    CloseBoxes();
    HttpPeer server(game, real);
    {
        PP::PassportServer::Init(server.Url(), "fuzz", "wp8", "wp8", "torvi", "ZH_CN");
        const auto answered = std::make_shared<bool>(false);
        PP::PassportAccount::LoginByUdid([answered](const PP::CallbackData& reply) {
            *answered = true;
            Try([&] { reply.ReturnCode(), reply.Success(), reply.ReturnObjs(); });
        });
        server.Reply(input);
        if (real) {
            StepUntil(game, [&] { return *answered; });
        } else {
            // The stand-in's reply is read in the next frame. A login that is to ask again in a few seconds, as after
            // a reply without a record, is not waited for: a later input's frames see it refused.
            game.Step();
        }
    }
    server.HangUp();
    ReadPassport();
    // The record names the game server. Only an address on this machine is called, which refuses at once, as the
    // stand-in does.
    if (engine::HostOf(UserPassportData::GameServerIP()) == "127.0.0.1") {
        const auto answered = std::make_shared<bool>(false);
        GameServer::Instance()->LoginForPassport([answered](const GameServer::Response&) { *answered = true; });
        StepUntil(
            game, [&] { return *answered; }, kPatienceForAPromise);
        Require(*answered, "a login to a game server that refuses is answered");
    }
    for (const std::string& stored : {std::string(input), "aes-gcm:" + std::string(input)}) {
        engine::Prefs().SetString(UserPassportData::m_strPassPort, stored);
        Try([] { UserPassportData::Init(); });
        ReadPassport();
    }
}

void FeedPassportReply(OnlineDriver& game, std::string_view input) {
    ReadPassportReply(game, input, false);
}

void ExchangePassportReply(OnlineDriver& game, std::string_view input) {
    ReadPassportReply(game, input, true);
}

/// The input is the game server's reply to the login: header lines, an empty line and the body.
void ReadGameServerReply(OnlineDriver& game, std::string_view input, bool real) {
    CloseBoxes();
    const std::size_t split = input.find("\n\n");
    std::string headers;
    for (const std::string& line : engine::Split(input.substr(0, split == input.npos ? 0 : split), '\n')) {
        headers += line + "\r\n";
    }
    const std::string_view body = split == input.npos ? input : input.substr(split + 2);

    HttpPeer server(game, real);
    UserPassportData::writePassPort(engine::Json::Object({{"key", "fuzz"}, {"GS_IP", server.Url()}}).Dump());
    const auto answered = std::make_shared<bool>(false);
    GameServer::Instance()->Login([answered](const GameServer::Response& reply) {
        *answered = true;
        GameServer::Response copy = reply;
        Read(copy);
    });
    // So that a newer version in the reply opens the update window, as it does after an update.
    GameClient::Instance()->m_bUpdating = false;
    server.Reply(body, headers);
    StepUntil(
        game, [&] { return *answered; }, kPatienceForAPromise);
    Require(*answered, "the login's caller hears of every reply");
    game.Step();
}

void FeedGameServerReply(OnlineDriver& game, std::string_view input) {
    ReadGameServerReply(game, input, false);
}

void ExchangeGameServerReply(OnlineDriver& game, std::string_view input) {
    ReadGameServerReply(game, input, true);
}

/// What the last picture was decoded into.
struct DecodingMemory {
    std::vector<std::uint8_t> pixels;
};

/// A headless game reads only a picture's header, and decodes its pixels when it first draws it: this decodes them.
void CheckPixels(const std::shared_ptr<engine::Asset>& asset) {
    if (const auto* picture = dynamic_cast<const engine::Texture*>(asset.get())) picture->Check();
}

/// Where the patch target keeps its package, as the address that the registry's packages are fetched from.
std::filesystem::path PatchFolder() {
    return engine::Shared<engine::Environment>().dataFolder / "patches";
}

void PreparePatches(OnlineDriver& game) {
    game.StartGame("Bare");
    ResourceSystem::Instance()->SetUpdateUrl("file://" + PatchFolder().string() + "/");
}

/// The input is read as the package that a registry lists, which is fetched, kept in the cache, and taken from the
/// cache once more. Every load is delivered, if only with a default.
void DeliverThroughCache(OnlineDriver& game, std::string_view input) {
    ResourceSystem& system = *ResourceSystem::Instance();
    Try([&] {
        system.ParseRegistry(
            R"({"packages": [["fuzz", 1]], "assets": [["Assets/Resources/Fuzzed", "json", "fuzz", false],
            ["Assets/Resources/FuzzedArt", "png", "fuzz", false]]})");
    });
    engine::PackageCache::Clear();
    engine::WriteFile(PatchFolder() / std::string(ResourceSystem::Platform) / "fuzz_1.patch5", input);
    for (int pass = 0; pass < 2; ++pass) {
        const auto delivered = std::make_shared<int>(0);
        for (const char* path : {"Fuzzed", "FuzzedArt"}) {
            ResourceSystem::Load(path, [delivered](const std::shared_ptr<engine::Asset>&) { ++*delivered; });
        }
        // The picture is delivered twice: a default image first.
        StepUntil(
            game, [&] { return *delivered >= 3; }, kPatienceForAPromise);
        Require(*delivered >= 3, "every load is delivered, if only with a default");
        ResourceSystem::Release();
    }
}

/// The cache unpacks a package on a thread of its own, which is too slow for every input: one in this many goes
/// through it, chosen by its bytes, so that an input that breaks the promise breaks it again when it is run alone.
constexpr std::size_t kThroughCacheEvery = 16;

/// The registry's text, and what a package holds, as a load reads it once the cache has unpacked it: each file of the
/// package that a registry lists, as each kind of asset. Some inputs are also delivered through the cache.
void FeedPatch(OnlineDriver& game, std::string_view input) {
    Try([&] { ResourceSystem::Instance()->ParseRegistry(input); });
    std::optional<engine::Package> package;
    Try([&] { package.emplace(input); });
    if (package) {
        for (const engine::AssetKind* kind : engine::Shared<engine::Resources>().Kinds()) {
            for (const char* key : {"Assets/Resources/Fuzzed", "Assets/Resources/FuzzedArt"}) {
                Try([&] { CheckPixels(package->Load(key, *kind)); });
            }
        }
    }
    if (std::hash<std::string_view>{}(input) % kThroughCacheEvery == 0) DeliverThroughCache(game, input);
}

/// As the fuzzer does, with every input through the cache.
void ExchangePatch(OnlineDriver& game, std::string_view input) {
    Try([&] { ResourceSystem::Instance()->ParseRegistry(input); });
    DeliverThroughCache(game, input);
}

/// The input is read as a file of each kind that a package may carry, as each table that the game carries, and as
/// the present language's texts.
void FeedPackageFile(OnlineDriver& game, std::string_view input) {
    for (const engine::AssetKind* kind : engine::Shared<engine::Resources>().Kinds()) {
        for (const std::string_view extension : kind->extensions) {
            Try([&] { CheckPixels(kind->Decode({"Fuzzed", "Fuzzed" + std::string(extension), std::string(input)})); });
        }
    }
    // As the game decodes picture after picture into the same memory, whatever the size of the one before.
    std::vector<std::uint8_t>& memory = engine::Shared<DecodingMemory>().pixels;
    Try([&] { memory = engine::Image::FromPng(input, std::move(memory)).pixels; });
    if (const std::optional<engine::Json> rows = engine::Json::TryParse(input)) {
        for (const std::string_view path : kLocalTablePaths) {
            Try([&] { ParseLocalTable(path.substr(path.rfind('/') + 1), *rows); });
        }
    }
    const std::string language = LanguageSystem::lang();
    game.WriteContent(fmt::format("Localization/{0}/language_{0}.json", language), input);
    Try([] { LanguageSystem::Instance()->ReInit(); });
}

/// The input is read as a model, whose rest pose is then worked out.
void FeedModel(OnlineDriver&, std::string_view input) {
    std::optional<engine::Model> model;
    Try([&] { model.emplace(engine::AssetFile{"Fuzzed", "Fuzzed.glb", std::string(input)}); });
    if (model) Try([&] { model->RestMesh(); });
}

/// What the store promises of any file: what it says it saved is read back by the next store, once it is closed. The
/// file is the copy `image` in memory, or the one in the data folder when there is none.
void RequireSavedValueRead(std::optional<std::string> image) {
    const auto open = [](const std::optional<std::string>& bytes) {
        return bytes ? std::make_unique<engine::Preferences>(*bytes) : std::make_unique<engine::Preferences>();
    };
    std::string written, reread;
    bool saved = false;
    Try([&] {
        const std::unique_ptr<engine::Preferences> store = open(image);
        store->SetString("PlayerInfo", store->GetString("PlayerInfo") + "!");
        saved = store->Save();
        written = store->GetString("PlayerInfo");
        if (image) image = store->Image();
    });
    if (saved) Try([&] { reread = open(image)->GetString("PlayerInfo"); });
    Require(!saved || reread == written, "a saved value is read back");
}

/// The input is read as a sealed value, and as a plain one, by the game's key store, which then seals a value of its
/// own and unseals it.
void RequireSealedValueUnsealed(engine::KeyStore& keys, std::string_view input) {
    for (const std::string& sealed : {"aes-gcm:" + std::string(input), std::string(input)}) {
        engine::Prefs().SetString("Sealed", sealed);
        Try([&] { keys.Read("Sealed"); });
    }
    Try([&] {
        keys.Write("Sealed", "secret");
        Require(keys.Read("Sealed") == "secret", "a sealed value is unsealed");
    });
}

void RequireOneDeviceId() {
    Try([] {
        const std::string id = engine::DeviceId();
        Require(!id.empty() && engine::DeviceId() == id, "the device keeps one id");
    });
}

/// The input is read from memory as the preference file, by the same reader and checks as the file in the data
/// folder, and as a sealed value; it is also the device's id. The key's file, the log beside the preference file and
/// the folder's locks are left to the real exchange.
void FeedStore(OnlineDriver&, std::string_view input) {
    RequireSavedValueRead(std::string(input));
    RequireSealedValueUnsealed(engine::Shared<engine::KeyStore>(), input);
    engine::Environment& environment = engine::Shared<engine::Environment>();
    const std::filesystem::path usual = environment.dataFolder;
    environment.dataFolder = usual / "fuzzed";
    engine::WriteFile(environment.dataFolder / "device-id", input);
    RequireOneDeviceId();
    environment.dataFolder = usual;
}

/// The input is each file that the store keeps in the data folder, read by a store of its own: the preference file,
/// the device's key, with which a stored value is then unsealed, and its id.
void ExchangeStore(OnlineDriver&, std::string_view input) {
    engine::Environment& environment = engine::Shared<engine::Environment>();
    const std::filesystem::path usual = environment.dataFolder;
    environment.dataFolder = usual / "fuzzed";
    std::filesystem::remove_all(environment.dataFolder);
    for (const char* name : {"preferences.sqlite", "device.key", "device-id"}) {
        engine::WriteFile(environment.dataFolder / name, input);
    }
    RequireSavedValueRead(std::nullopt);
    engine::KeyStore keys;
    RequireSealedValueUnsealed(keys, input);
    RequireOneDeviceId();
    environment.dataFolder = usual;
}

constexpr Target kTargets[] = {
    {"game_messages", LogIn, FeedGameMessages},
    {"protobuf_packets", StartBare, FeedProtobufPackets},
    {"http_replies", StartBare, FeedHttpReply},
    {"saves", StartBare, FeedSave},
    {"templates", StartBare, FeedTemplate},
    {"battle_texts", StartBare, FeedBattleText},
    {"passport_replies", StartBare, FeedPassportReply, ExchangePassportReply},
    {"game_server_replies", StartBare, FeedGameServerReply, ExchangeGameServerReply},
    {"patches", PreparePatches, FeedPatch, ExchangePatch},
    {"package_files", StartBare, FeedPackageFile},
    {"models", StartBare, FeedModel},
    {"stores", StartBare, FeedStore, ExchangeStore},
};

}  // namespace

std::span<const Target> Targets() {
    return kTargets;
}

}  // namespace fuzz
