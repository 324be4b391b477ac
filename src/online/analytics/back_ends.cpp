#include "online/analytics/back_ends.h"

#include "engine/core/log.h"
#include "framework/game_client.h"

namespace torvi {

FlurryTools::FlurryTools() : FLURRY_API_KEY(GameClient::Instance()->m_strAgentApiKey) {
    SetNewUser();
}

void FlurryTools::SetNewUser() {
    const std::string version = engine::Shared<engine::AnalyticsAgent>().Start(
        {.apiKey = FLURRY_API_KEY, .crashReporting = true, .verboseLogging = true, .locationReporting = true});
    if (version.empty()) return engine::LogInfo("The analytics agent is unavailable");
    engine::LogInfo("The analytics agent is initialised, version {}", version);
}

void FlurryTools::SetMiningData(const std::string& SymbolName, const std::string& SymbolValue) {
    SetMiningData(SymbolName, engine::AnalyticsParameters{{SymbolName, SymbolValue}});
}

void FlurryTools::SetMiningData(const std::string& SymbolName, const engine::AnalyticsParameters& dic) {
    engine::Shared<engine::AnalyticsAgent>().LogTimedEvent(SymbolName, dic);
}

EngineAnalytics::EngineAnalytics()
    : m_objAnalytics(engine::Object::Create("EngineAnalyticsTool")), tracker(m_objAnalytics->Add<AnalyticsTracker>()) {
    m_objAnalytics->KeepAcrossScenes();
}

void EngineAnalytics::SetMiningData(const std::string& symbolName, const std::string& value) {
    // The service drops a parameter that is empty.
    SetMiningData(symbolName, engine::AnalyticsParameters{{symbolName, value.empty() ? "  " : value}});
}

void EngineAnalytics::SetMiningData(const std::string& symbolName, const engine::AnalyticsParameters& parameters) {
    const auto result = engine::Shared<engine::AnalyticsService>().SendCustomEvent(symbolName, parameters);
    engine::LogInfo("{} <{}>", symbolName,
                    result == engine::AnalyticsService::Result::Ok ? "Ok" : "UnsupportedPlatform");
}

}  // namespace torvi
