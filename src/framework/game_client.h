#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace torvi {

/// The root object. It holds the client's settings, starts the framework, drives its ticks, and hosts the tasks and
/// delayed calls that must outlive a scene. There is one for the whole run; a second destroys itself.
class GameClient : public engine::Component {
public:
    static void Describe(engine::Schema<GameClient>& schema);
    static engine::Ref<GameClient> Instance();

    /// Calls back on the next frame, or after `delay` seconds of game time. Nothing cancels the call, not even a scene
    /// load, so an action that uses an object must be bound to it. Returns the action.
    engine::Callback<> NextTick(engine::Callback<> action, float delay = 0);
    engine::Callback<int> NextTick(engine::Callback<int> action, int value, float delay);
    /// The tasks that `NextTick` runs.
    static engine::Task DelayCall(engine::Callback<> action, float delay);
    static engine::Task DelayCall(engine::Callback<int> action, int value, float delay);

    /// The query tail of requests to the HTTP game server.
    std::string Param() const;
    std::string UDID() const;
    /// Takes "chs", "en" or "jp", and stores it in the story save.
    void SetLang(std::string code);

    bool ConsoleMode() const { return bConsole; }
    void SetConsoleMode(bool on) { bConsole = on; }
    bool BattleEditorMode() const { return bBattleEditorMode; }
    void SetBattleEditorMode(bool on) { bBattleEditorMode = on; }
    const std::string& EnemiesIds() const { return enemiesIds; }
    void SetEnemiesIds(std::string ids) { enemiesIds = std::move(ids); }
    const std::string& PlayersIds() const { return playersIds; }
    void SetPlayersIds(std::string ids) { playersIds = std::move(ids); }
    float Scale() const { return scale; }
    /// Also applies it as the time scale.
    void SetScale(float timeScale);
    bool isShowGameFPS() const { return showGameFps_; }
    void setIsShowGameFPS(bool show);

    bool EditorAndNoPatch() const;
    /// Patch packages are fetched on first use, not up front.
    bool DynamicUpgrading() const { return true; }
    /// The patch version of the last finished update; -1 when there was none.
    std::int32_t CachedHttpVersion() const;
    void SetCachedHttpVersion(std::int32_t version);
    bool HasNewVersion() const { return HttpVersion != CachedHttpVersion(); }
    /// Notes the server's patch version, and opens the update window when it is new and no update is under way.
    void CheckVersion(std::int32_t version);
    void OnUpgradeFinish();

    /// Fills the local tables. A missing or malformed asset is an error, which leaves the later ones unread.
    void ParseJsonData();
    void SerializableFun(std::string_view path);
    void SetFrameRate();
    void SetQualityLevel(int level);
    void GC(bool releaseAssetBundles);
    void Logout();
    /// Hands the passport client its settings.
    void resetPP();

    // The settings. Addresses and keys have no built-in value: the start scene gives them.
    std::string m_strPassPortLoginURL;
    std::string m_strGameID;
    std::string m_strClientType = "wp8";
    std::string m_strReleaseChannel = "wp8";
    std::string m_strDevice = "WP8";
    std::string m_strLocale = "ZH_CN";
    std::string m_strLanguage = "chs";
    std::string m_strGameVersion = "1.2.0";
    std::string m_strBuildTime = "2013-07-31 20:30:00";
    std::string m_strEncryptionKey;
    std::string m_ReflectionServerIP;
    std::string m_ReflectionServerPort = "13000";
    std::string GameServerHost;
    std::string XboxDelegateAuthURL;
    std::string m_googleBillingKey;
    std::string m_strAgentApiKey;
    bool m_agentAnalytics = false;
    bool m_engineAnalytics = false;
    bool m_bUseFakeUDID = false;
    std::string m_strTestUDID = "A4:1E:93:07:C2:5B";
    /// Opens every character in the party selection. Not the same as running in the editor.
    bool isEditor = false;
    bool bConsole = false;
    bool bBattleEditorMode = false;
    std::string enemiesIds = "3|3|3";
    std::string playersIds = "1|2|3";
    std::string sceneId = "001";
    bool m_bEditorUsePatch = false;
    bool m_bEditorLoadLocalPackages = true;
    float scale = 1;

    bool gmtoolMode = false;
    bool m_bUpdating = true;
    std::int32_t HttpVersion = 0;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnResume() override;

    bool showGameFps_ = false;
};

}  // namespace torvi
