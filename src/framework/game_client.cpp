/*
 * Runs the client from one root component: it starts the other systems, ticks them, and applies
 * settings such as time scale, quality and language. OnCreate drops a second instance and tidies
 * text settings; OnFirstFrame then brings up the systems, loads the local tables and hands the
 * passport client its settings; after that OnFrame and OnPhysicsStep drive windows, timers and
 * tips. NextTick hosts delayed calls on this object, and SetQualityLevel leans on it. Patch state
 * passes through HttpVersion, m_bUpdating and the stored version: CheckVersion opens the update
 * window, and OnUpgradeFinish ends the round.
 */
#include "framework/game_client.h"

#include "data/tables/table_sources.h"
#include "debug/gm_tool.h"
#include "engine/core/text.h"
#include "engine/core/url.h"
#include "engine/input/input.h"
#include "engine/platform/environment.h"
#include "engine/platform/preferences.h"
#include "engine/render/quality.h"
#include "engine/scene/scene.h"
#include "engine/ui/anchor.h"
#include "engine/ui/label.h"
#include "engine/ui/stretch.h"
#include "framework/audio_system.h"
#include "framework/helpers/frame_rate_reporter.h"
#include "framework/loom.h"
#include "framework/resources/resource_system.h"
#include "framework/scene_system.h"
#include "framework/timers/timer.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_system.h"
#include "framework/windows/unsaved_progress_box.h"
#include "online/analytics/statistic_tools.h"
#include "online/passport/passport_server.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

constexpr std::string_view kPatchVersionKey = "PatchVersion";
constexpr int kFrameRate = 60;

// Centres the text in 60 columns of '=', between two full rows that come from the empty strings. A
// banner of 21 characters gets 19 signs on its left and 20 on its right.
void LogBanner(std::string_view text) {
    for (const std::string_view line : {std::string_view(), text, std::string_view()}) engine::LogInfo("{:=^60}", line);
}

/// Disables every enabled component of a class and adds it to the list.
template <class T>
void Suspend(std::vector<engine::Ref<engine::Component>>& suspended) {
    for (const engine::Ref<T>& component : engine::FindComponents<T>()) {
        // One that is already off stays out of the list, or the caller would later switch on what
        // was meant to be off.
        if (!component->IsEnabled()) continue;
        component->SetEnabled(false);
        suspended.push_back(component);
    }
}

}  // namespace

void GameClient::Describe(engine::Schema<GameClient>& schema) {
    schema.Optional("m_strPassPortLoginURL", &GameClient::m_strPassPortLoginURL)
        .Optional("m_strGameID", &GameClient::m_strGameID)
        .Optional("m_strClientType", &GameClient::m_strClientType)
        .Optional("m_strReleaseChannel", &GameClient::m_strReleaseChannel)
        .Optional("m_strDevice", &GameClient::m_strDevice)
        .Optional("m_strLocale", &GameClient::m_strLocale)
        .Optional("m_strLanguage", &GameClient::m_strLanguage)
        .Optional("m_strGameVersion", &GameClient::m_strGameVersion)
        .Optional("m_strBuildTime", &GameClient::m_strBuildTime)
        .Optional("m_strEncryptionKey", &GameClient::m_strEncryptionKey)
        .Optional("m_ReflectionServerIP", &GameClient::m_ReflectionServerIP)
        .Optional("m_ReflectionServerPort", &GameClient::m_ReflectionServerPort)
        .Optional("GameServerHost", &GameClient::GameServerHost)
        .Optional("XboxDelegateAuthURL", &GameClient::XboxDelegateAuthURL)
        .Optional("m_googleBillingKey", &GameClient::m_googleBillingKey)
        .Optional("m_strAgentApiKey", &GameClient::m_strAgentApiKey)
        .Optional("m_agentAnalytics", &GameClient::m_agentAnalytics)
        .Optional("m_engineAnalytics", &GameClient::m_engineAnalytics)
        .Optional("m_bUseFakeUDID", &GameClient::m_bUseFakeUDID)
        .Optional("m_strTestUDID", &GameClient::m_strTestUDID)
        .Optional("isEditor", &GameClient::isEditor)
        .Optional("bConsole", &GameClient::bConsole)
        .Optional("bBattleEditorMode", &GameClient::bBattleEditorMode)
        .Optional("enemiesIds", &GameClient::enemiesIds)
        .Optional("playersIds", &GameClient::playersIds)
        .Optional("sceneId", &GameClient::sceneId)
        .Optional("m_bEditorUsePatch", &GameClient::m_bEditorUsePatch)
        .Optional("m_bEditorLoadLocalPackages", &GameClient::m_bEditorLoadLocalPackages)
        .Optional("scale", &GameClient::scale);
}

engine::Ref<GameClient> GameClient::Instance() {
    return SceneSingleton<GameClient>("GameClient");
}

void GameClient::OnCreate() {
    engine::Time().SetScale(scale);
    if (Instance() != this) return Owner().DestroyNow();

    // Param puts the device and locale into a query unescaped, so a stray space at either end must
    // go first.
    for (std::string* setting : {&m_strDevice, &m_strLocale, &m_strLanguage, &m_strTestUDID}) {
        *setting = std::string(engine::Trim(*setting));
    }
    gmtoolMode = engine::Shared<engine::Environment>().inEditor;
    LogBanner("GameClient has awaken");
}

void GameClient::OnFirstFrame() {
    LogBanner("GameClient is about to init");
    Loom::Current()->Init();
    SceneSystem::Instance()->Init();
    AudioSystem::Init();
    engine::Shared<engine::Screen>().neverSleep = true;
    // Starts equal to the stored version, so HasNewVersion says no until CheckVersion brings the
    // server's number.
    HttpVersion = CachedHttpVersion();
    UISystem::Instance().Init();
    LogBanner("GameClient has inited");

    SetFrameRate();
    // Throws on the first bad table, and then the passport and statistics calls below are not
    // reached.
    ParseJsonData();
    engine::LogInfo("Quality Level:{}", engine::QualityLevel());
    resetPP();
    StatisticTools::Instance().setGameInitData("Finished");
}

void GameClient::OnFrame() {
    if (gmtoolMode && engine::Shared<engine::Input>().WentDown(engine::Key::BackQuote)) GMTool::Toggle();
    UISystem::Instance().OnUpdate();
    TimerController::Instance().update();
    PopTips::update();
    TellUnsavedProgress();
}

void GameClient::OnPhysicsStep() {
    TimerController::Instance().FixedUpdate();
}

// Every font is dynamic, and its glyphs may have been lost with the GL context.
void GameClient::OnResume() {
    for (const engine::Ref<engine::Label>& label : engine::FindComponents<engine::Label>()) label->MarkChanged();
}

engine::Callback<> GameClient::NextTick(engine::Callback<> action, float delay) {
    if (action) Run(DelayCall(action, delay));
    return action;
}

engine::Callback<int> GameClient::NextTick(engine::Callback<int> action, int value, float delay) {
    if (action) Run(DelayCall(action, value, delay));
    return action;
}

// The parameters are taken by value because the coroutine outlives the call; a reference could
// dangle by the time it resumes.
engine::Task GameClient::DelayCall(engine::Callback<> action, float delay) {
    co_await (delay == 0 ? engine::NextFrame() : engine::Seconds(delay));
    action();
}

engine::Task GameClient::DelayCall(engine::Callback<int> action, int value, float delay) {
    // Binds the value into a plain callback and returns the other overload's task, so the wait is
    // written once.
    return DelayCall([action, value] { action(value); }, delay);
}

std::string GameClient::Param() const {
    // Only the build time is escaped, since it holds a space and colons. The defaults give
    // phpp=WP8&phpl=ZH_CN&pvc=1.2.0&pvb= and then the escaped time.
    return fmt::format("phpp={}&phpl={}&pvc={}&pvb={}", m_strDevice, m_strLocale, m_strGameVersion,
                       engine::UrlEscape(m_strBuildTime));
}

std::string GameClient::UDID() const {
    return m_bUseFakeUDID ? m_strTestUDID : engine::DeviceId();
}

void GameClient::SetLang(std::string code) {
    // The save first: on its first use it puts its own language in force.
    TorviUserData::Instance().SetLanguage(code);
    // The move comes last, because the call above still needs the text.
    m_strLanguage = std::move(code);
}

void GameClient::SetScale(float timeScale) {
    scale = timeScale;
    engine::Time().SetScale(scale);
}

void GameClient::setIsShowGameFPS(bool show) {
    // Kept even when no BattleGround or reporter exists, so isShowGameFPS still gives the last
    // choice.
    showGameFps_ = show;
    const engine::Ref<engine::Object> battleGround = engine::FindObject("BattleGround");
    if (const auto reporter = battleGround ? battleGround->GetInChildren<FrameRateReporter>() : nullptr) {
        reporter->isShowGameFPS = show;
    }
}

bool GameClient::EditorAndNoPatch() const {
    return engine::Shared<engine::Environment>().inEditor && !m_bEditorUsePatch;
}

std::int32_t GameClient::CachedHttpVersion() const {
    return engine::Prefs().GetInt(kPatchVersionKey, -1);
}

void GameClient::SetCachedHttpVersion(std::int32_t version) {
    engine::Prefs().SetInt(kPatchVersionKey, version);
    engine::Prefs().Save();
}

// Any difference counts as new, a lower number too. With 41 stored and 42 from the server the
// window opens, and OnUpgradeFinish then stores 42. m_bUpdating starts out true, so no window
// opens until it has been cleared; the number is noted all the same.
void GameClient::CheckVersion(std::int32_t version) {
    HttpVersion = version;
    if (m_bUpdating || !HasNewVersion()) return;
    m_bUpdating = true;
    UISystem::Instance().CreateWindow("GUI/Update/UpdateUI");
}

void GameClient::OnUpgradeFinish() {
    m_bUpdating = false;
    SetCachedHttpVersion(HttpVersion);
}

void GameClient::ParseJsonData() {
    for (const std::string_view path : kLocalTablePaths) SerializableFun(path);
}

// Loads, parses and hands over one table. An engine::Error on the way, a missing asset included,
// is turned into a ContentError that names the file; other exceptions pass through.
void GameClient::SerializableFun(std::string_view path) {
    try {
        const std::shared_ptr<engine::TextAsset> asset = engine::Load<engine::TextAsset>(path);
        if (!asset) throw engine::Error("the asset is missing{}", engine::UnreadableCause(path));
        const engine::Json rows = engine::Json::Parse(asset->Text());
        engine::LogInfo("加载配置文件{}", engine::Excerpt(rows.Dump()));
        ParseLocalTable(asset->Name(), rows);
    } catch (const engine::Error& error) {
        // What needs the table names its file when it cannot go on.
        const std::string file = fmt::format("{}{}", path, engine::TextAsset::kExtensions[0]);
        engine::ContentError refused =
            engine::Shared<engine::Resources>().Refuse(file, fmt::format("{}: {}", file, error.what()));
        // A file that could not be read at all has been told of already.
        refused.fault->told = !engine::UnreadableCause(path).empty();
        throw refused;
    }
}

void GameClient::SetFrameRate() {
    engine::Shared<engine::Screen>().neverSleep = true;
    engine::Time().SetScale(1);
    engine::Time().SetTargetFrameRate(kFrameRate);
}

void GameClient::SetQualityLevel(int level) {
    // The layout sits out the frame in which the screen is set up anew.
    std::vector<engine::Ref<engine::Component>> suspended;
    Suspend<engine::Anchor>(suspended);
    Suspend<engine::Stretch>(suspended);
    engine::SetQualityLevel(level);
    // Captures the list by value, as the local one is gone by the next frame. A second call in the
    // same frame finds these components off and leaves them to the first call's tick.
    NextTick([suspended] {
        for (const engine::Ref<engine::Component>& component : suspended) {
            // The object may have been destroyed since.
            if (component) component->SetEnabled(true);
        }
    });
    // Reads the level back, so the statistics get the one in force and not the one asked for.
    StatisticTools::Instance().setQualityData(engine::QualityLevel());
}

void GameClient::GC(bool releaseAssetBundles) {
    // The release comes before the unload, so that what it lets go of can be unloaded in the same
    // call.
    if (releaseAssetBundles) ResourceSystem::Release();
    engine::Shared<engine::Resources>().UnloadUnused();
}

void GameClient::Logout() {
    // Runs before the login window is made, so that the clean-up cannot touch what the new window
    // loads.
    GC(true);
    UISystem::Instance().CreateRootWindow("LoginInterface");
}

// Passes the settings as they stand now; after a change to one of them the passport client needs
// another call.
void GameClient::resetPP() {
    PP::PassportServer::Init(m_strPassPortLoginURL, UDID(), m_strClientType, m_strReleaseChannel, m_strGameID,
                             m_strLocale);
}

}  // namespace torvi
