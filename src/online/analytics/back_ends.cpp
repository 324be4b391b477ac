/*
 * Passes analytics events on to two services, each behind a singleton with the same pair of
 * `SetMiningData` overloads, so that a caller can treat them alike. Both wrap a single value into
 * a reused parameter list, which is emptied again after the event.
 */
#include "online/analytics/back_ends.h"

#include "engine/core/log.h"
#include "framework/game_client.h"

namespace torvi {

// The key is copied from the client once, so the client must have it before the first use of this
// singleton.
FlurryTools::FlurryTools() : FLURRY_API_KEY(GameClient::Instance()->m_strAgentApiKey) {
    SetNewUser();
}

void FlurryTools::SetNewUser() {
    const std::string version = engine::Shared<engine::AnalyticsAgent>().Start(
        {.apiKey = FLURRY_API_KEY, .crashReporting = true, .verboseLogging = true, .locationReporting = true});
    // An empty version is how a failed start shows; it is only logged, and later events are still
    // handed over.
    if (version.empty()) return engine::LogInfo("The analytics agent is unavailable");
    engine::LogInfo("The analytics agent is initialised, version {}", version);
}

void FlurryTools::SetMiningData(const std::string& SymbolName, const std::string& SymbolValue) {
    parameters.emplace_back(SymbolName, SymbolValue);
    // The list's type selects the other overload, so this does not call itself.
    SetMiningData(SymbolName, parameters);
    parameters.clear();
}

void FlurryTools::SetMiningData(const std::string& SymbolName, const engine::AnalyticsParameters& dic) {
    engine::Shared<engine::AnalyticsAgent>().LogTimedEvent(SymbolName, dic);
}

// The tracker is added to the object made just before it, so `m_objAnalytics` must stay declared
// ahead of `tracker`.
EngineAnalytics::EngineAnalytics()
    : m_objAnalytics(engine::Object::Create("EngineAnalyticsTool")), tracker(m_objAnalytics->Add<AnalyticsTracker>()) {
    m_objAnalytics->KeepAcrossScenes();
}

void EngineAnalytics::SetMiningData(const std::string& symbolName, const std::string& value) {
    dic.clear();
    // The service drops a parameter that is empty.
    dic.emplace_back(symbolName, value.empty() ? "  " : value);
    Send(symbolName);
}

void EngineAnalytics::SetMiningData(const std::string& symbolName, const engine::AnalyticsParameters& parameters) {
    dic.clear();
    dic.insert(dic.end(), parameters.begin(), parameters.end());
    Send(symbolName);
}

void EngineAnalytics::Send(const std::string& symbolName) {
    const auto result = engine::Shared<engine::AnalyticsService>().SendCustomEvent(symbolName, dic);
    // Emptied only after the call, which reads it. In the log below, every result but Ok appears
    // as UnsupportedPlatform.
    dic.clear();
    engine::LogInfo("{} <{}>", symbolName,
                    result == engine::AnalyticsService::Result::Ok ? "Ok" : "UnsupportedPlatform");
}

}  // namespace torvi
