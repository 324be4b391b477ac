#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "framework/helpers/singleton.h"

namespace torvi {

/// The stand-by for the console's services. It asks no console: only the test sign-in and the profile lookup do work.
class XBoxSDK : public Singleton<XBoxSDK> {
public:
    struct XBUser {
        XBUser(std::string gameDisplayName, std::string pwid)
            : GameDisplayName(std::move(gameDisplayName)), PWID(std::move(pwid)) {}

        std::int32_t Id = 0;
        std::string GameDisplayName;
        std::optional<std::string> OnlineHash;
        std::optional<std::string> UID;
        std::string PWID;
    };

    struct UserProfile {
        UserProfile(std::string xuid, const std::string& gamertag)
            : GameDisplayName(gamertag), Gamertag(gamertag), XboxUserId(std::move(xuid)) {}

        std::string ApplicationDisplayName;
        std::string ApplicationDisplayPictureResizeUri;
        std::string GameDisplayName;
        std::string GameDisplayPictureResizeUri;
        std::string Gamerscore;
        std::string Gamertag;
        std::string XboxUserId;
    };

    /// The cloud key-value storage. It calls back at once, and stores nothing.
    class DataStorage {
    public:
        enum class StorageStatus { NotStarted, Loading, Finished, Failed };
        using Text = std::optional<std::string>;
        using Values = std::map<std::string, std::string>;
        using Keys = std::vector<std::string>;

        static StorageStatus& Status();
        static void CreateStorage(int) { Status() = StorageStatus::Finished; }
        static void Dispose() {}
        /// A callback that comes before the storage is created waits for ever.
        static void CallbackWhenInitialized(engine::Callback<> callback);
        static void RetryCreate(engine::Callback<> callback) { CallbackWhenInitialized(std::move(callback)); }

        static void QueryRemainingQuota(engine::Callback<bool> callback) { callback(IsReady()); }
        static void TryGetValue(std::string_view, engine::Callback<const Text&> callback) { callback(std::nullopt); }
        static void TryGetValues(const Keys&, engine::Callback<const std::optional<Values>&> callback) {
            callback(std::nullopt);
        }
        static void SetValue(const Text& key, const Text& value, engine::Callback<bool> callback) {
            callback(key && value && IsReady());
        }
        static void SetValues(const Values& values, engine::Callback<bool> callback) {
            callback(!values.empty() && IsReady());
        }
        static void DeleteKeys(const Keys&, engine::Callback<bool> callback) { callback(false); }

    private:
        static bool IsReady() { return Status() == StorageStatus::Finished; }
    };

    void Init();
    /// Signs in a user made from the test device id, and calls back before it returns.
    void Login(engine::Callback<> callback);
    void Logout();
    /// Asks the console delegate service. Any failure gives no profile.
    void GetUserProfile(const std::string& xuid, engine::Callback<const std::optional<UserProfile>&> callback);

    // The console's own screens and news, of which there are none here.
    void OnSignInCompleteUsersChanged(int, int) {}
    void ShowHelp() {}
    void ShowAchievements() {}
    void ChangeUser() {}
    void OpenMarket() {}
    void ShowInventory() {}
    void ShowProfileCard(std::string_view) {}
    void LaunchUrl(std::string_view) {}

    std::optional<XBUser> CurrentUser;

private:
    engine::Callback<> onLogin;
};

}  // namespace torvi
