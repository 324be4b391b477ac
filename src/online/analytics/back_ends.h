#pragma once

#include <string>

#include "engine/platform/analytics.h"
#include "framework/helpers/singleton.h"

namespace torvi {

/// Sends events to the hosted analytics agent, which it starts on first use. Every event is a timed one.
class FlurryTools : public Singleton<FlurryTools> {
public:
    FlurryTools();

    void SetNewUser();
    /// The value travels as one parameter that is named like the event.
    void SetMiningData(const std::string& SymbolName, const std::string& SymbolValue);
    void SetMiningData(const std::string& SymbolName, const engine::AnalyticsParameters& dic);

private:
    std::string FLURRY_API_KEY;
    /// Holds the one parameter of a single-value event, so that events do not each make a map.
    engine::AnalyticsParameters parameters;
};

/// Marks the object of the engine's analytics service.
class AnalyticsTracker : public engine::Component {};

/// Sends events to the engine's analytics service.
class EngineAnalytics : public Singleton<EngineAnalytics> {
public:
    EngineAnalytics();

    void SetMiningData(const std::string& symbolName, const std::string& value);
    void SetMiningData(const std::string& symbolName, const engine::AnalyticsParameters& parameters);

private:
    /// Sends `dic`, and empties it.
    void Send(const std::string& symbolName);

    engine::Ref<engine::Object> m_objAnalytics;
    engine::Ref<AnalyticsTracker> tracker;
    /// Reused by every event.
    engine::AnalyticsParameters dic;
};

}  // namespace torvi
