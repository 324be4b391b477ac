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
    engine::Ref<engine::Object> m_objAnalytics;
    engine::Ref<AnalyticsTracker> tracker;
};

}  // namespace torvi
