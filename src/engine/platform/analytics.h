#pragma once

#include <string>
#include <utility>
#include <vector>

// Analytics services exist on phones only. These bases are the desktop's, which have none; a port or a test installs
// a subclass in the shared state.
namespace engine {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

/// A hosted analytics agent.
class AnalyticsAgent {
public:
    struct Settings {
        std::string apiKey;
        bool crashReporting;
        bool verboseLogging;
        bool locationReporting;
    };

    virtual ~AnalyticsAgent() = default;

    /// Gives the agent's version; an empty text when there is no agent.
    virtual std::string Start(const Settings&) { return {}; }
    virtual void LogTimedEvent(const std::string&, const AnalyticsParameters&) {}
};

/// The platform's own analytics service.
class AnalyticsService {
public:
    enum class Result { Ok, UnsupportedPlatform };

    virtual ~AnalyticsService() = default;

    virtual Result SendCustomEvent(const std::string&, const AnalyticsParameters&) {
        return Result::UnsupportedPlatform;
    }
};

}  // namespace engine
