/*
 * Fans each event out to the back ends that are switched on, then writes it to the log, even when
 * none is on. Both public overloads go through `Dispatch`, which loads the switches on first need.
 */
#include "online/analytics/statistic_tools.h"

#include "engine/core/log.h"
#include "framework/game_client.h"
#include "online/analytics/back_ends.h"

namespace torvi {

void StatisticTools::InitDic() {
    // A filled list is never read again, so a later change of the client's settings has no effect
    // in this run.
    if (!stateDic.empty()) return;
    const GameClient& client = *GameClient::Instance();
    stateDic = {{StatisticType::Flurry, client.m_agentAnalytics}, {StatisticType::Engine, client.m_engineAnalytics}};
}

// The payload's type picks the matching overload in each back end. The template can live here
// because its callers do too.
template <class Payload>
void StatisticTools::Dispatch(const std::string& name, const Payload& payload) {
    InitDic();
    for (const auto& [type, on] : stateDic) {
        // The switch is tested before `Instance()`, so this code does not create a back end that
        // is off.
        if (on && type == StatisticType::Flurry) FlurryTools::Instance().SetMiningData(name, payload);
        if (on && type == StatisticType::Engine) EngineAnalytics::Instance().SetMiningData(name, payload);
    }
}

void StatisticTools::SetMiningData(const std::string& DataName, const std::string& DataValue) {
    Dispatch(DataName, DataValue);
    engine::LogInfo("统计数据 ---------------------------- DataName:{}", DataName);
    engine::LogInfo("DataValue:{}", DataValue);
    engine::LogInfo("{:-<56} ", "");
}

void StatisticTools::SetMiningData(const std::string& SymbolName, const Parameters& dic) {
    Dispatch(SymbolName, dic);
    engine::LogInfo("统计数据 ---------------------------- SymbolName:{}", SymbolName);
    for (const auto& [key, value] : dic) engine::LogInfo("{}:{}", key, value);
    engine::LogInfo("{:-<62}", "");
}

}  // namespace torvi
