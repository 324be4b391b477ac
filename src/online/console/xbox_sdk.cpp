/*
 * Signs in a test user without a console and looks up profiles through a web service. Init marks
 * the storage as finished, so it has to run before storage callbacks are answered. Login sets
 * CurrentUser, which XBoxInputManager reads, and Logout clears it.
 */
#include "online/console/xbox_sdk.h"

#include "engine/core/text.h"
#include "framework/game_client.h"
#include "online/console/xbox_input_manager.h"
#include "online/http/web_request.h"

namespace torvi {
namespace {

using StorageStatus = XBoxSDK::DataStorage::StorageStatus;

struct Storage {
    StorageStatus _status = StorageStatus::NotStarted;
    std::vector<engine::Callback<>> callbackWhenInitialized;
};

std::optional<XBoxSDK::UserProfile> ReadProfile(const std::string& xuid, const engine::HttpTransfer& www) {
    if (www.Failed()) return std::nullopt;
    try {
        const engine::Json reply = engine::Json::Parse(www.body);
        std::string gamertag;
        for (const engine::Json& setting : reply["profileUsers"][0]["settings"]) {
            if (setting["id"].Text() == "Gamertag") gamertag = setting["value"].Text();
        }
        // A reply that lists no "Gamertag" setting still gives a profile, with the id and empty
        // names.
        return XBoxSDK::UserProfile(xuid, gamertag);
    } catch (const engine::JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

StorageStatus& XBoxSDK::DataStorage::Status() {
    return engine::Shared<Storage>()._status;
}

void XBoxSDK::DataStorage::CallbackWhenInitialized(engine::Callback<> callback) {
    // Finished and Failed both count as settled, so the callback runs at once in either case and
    // has to read Status to tell them apart.
    if (Status() != StorageStatus::NotStarted && Status() != StorageStatus::Loading) return callback();
    if (callback) engine::Shared<Storage>().callbackWhenInitialized.push_back(std::move(callback));
}

void XBoxSDK::Init() {
    DataStorage::CreateStorage(0);
    XBoxInputManager::Instance().Init();
}

void XBoxSDK::Login(engine::Callback<> callback) {
    constexpr std::string_view kConsolePrefix = "xbox";
    onLogin = std::move(callback);
    std::string id = GameClient::Instance()->m_strTestUDID;
    // A test id of "xbox12ab" becomes "12AB" and the user "Test_12AB"; an id without the prefix
    // keeps its case.
    if (id.starts_with(kConsolePrefix)) id = engine::ToUpper(id.substr(kConsolePrefix.size()));
    CurrentUser.emplace("Test_" + id, id);
    // CurrentUser is set by now, so the callback can read it.
    onLogin();
}

void XBoxSDK::Logout() {
    CurrentUser.reset();
    // Dispose does nothing, so the storage status stays as it was after a logout.
    DataStorage::Dispose();
}

void XBoxSDK::GetUserProfile(const std::string& xuid, engine::Callback<const std::optional<UserProfile>&> callback) {
    const engine::Json body = engine::Json::Object({{"callPara", engine::Json::Object({{"xuid", xuid}})}});
    WebRequest::PostUrl(GameClient::Instance()->XboxDelegateAuthURL + "UserService.svc/Profile", body.Dump(),
                        "application/json",
                        [xuid, callback](const engine::HttpTransfer& www) { callback(ReadProfile(xuid, www)); });
}

}  // namespace torvi
