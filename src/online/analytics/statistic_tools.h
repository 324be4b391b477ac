#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/analytics.h"
#include "framework/helpers/singleton.h"

namespace torvi {

/// The analytics back ends: the hosted agent, and the engine's own service.
enum class StatisticType { Flurry, Engine };

/// The one sender of analytics events. Each goes to the back ends that the client's settings switch on, and to the log.
class StatisticTools : public Singleton<StatisticTools> {
public:
    using Parameters = engine::AnalyticsParameters;

    static constexpr const char* Difficulty = "Dif";
    static constexpr const char* StageNumber = "stage";
    static constexpr const char* Route = "route";
    static constexpr const char* ClearedRank = "rk";
    static constexpr const char* Chara1HpPercent = "hp_1";
    static constexpr const char* Chara2HpPercent = "hp_2";
    static constexpr const char* Chara3HpPercent = "hp_3";
    static constexpr const char* Chara1SpPercent = "sp_1";
    static constexpr const char* Chara2SpPercent = "sp_2";
    static constexpr const char* Chara3SpPercent = "sp_3";
    static constexpr const char* Atk = "atk";
    static constexpr const char* Def = "def";
    static constexpr const char* Sp = "sp";
    static constexpr const char* Hp = "hp";
    static constexpr const char* UpgradePoint = "ugP";
    static constexpr const char* ContinueRemain = "continueR";
    static constexpr const char* DialogueId = "dlId";
    static constexpr const char* Timestamp = "ts";

    void SetMiningData(const std::string& DataName, const std::string& DataValue);
    void SetMiningData(const std::string& SymbolName, const Parameters& dic);
    /// Reads the client's switches, once in a run.
    void InitDic();

    void setGameInitData(const std::string& str) { SetMiningData("Init", str); }
    void setQualityData(int level) { SetMiningData("QualityLevel", std::to_string(level)); }
    void setFPSData(const std::string& fps) { SetMiningData("FPS", fps); }
    /// A hook for the player's input. It sends and logs nothing.
    void setMiningInputData(std::string_view, int) {}

    /// 1 for each of the characters 1010, 1009, 1011 and 2 that is in the party, else 0.
    void SetMiningCharacterSelect(int first, int second, int third, int fourth);
    void setStageStartData();
    void setStageEndData();
    void setMiningBattleResult(int rank, int c1Hp, int c1Sp, int c2Hp, int c2Sp, int c3Hp, int c3Sp);
    void setMiningBattleFail(int continueRemainNum);
    void setMiningBattleContinue() { SendFightEvent("Continue"); }
    void setMiningHealing() { SendFightEvent("Heal"); }
    void setMiningRevive() { SendFightEvent("Revive"); }
    void setMiningUpgrade(int atk, int def, int sp, int hp, int upgradePoint);
    void SetMiningSkip(const std::vector<std::string>& diaIdList);

private:
    template <class Payload>
    void Dispatch(const std::string& name, const Payload& payload);
    /// The story's keys, then the numbers, then the time in the fight.
    void SendFightEvent(const std::string& name, const std::vector<std::pair<const char*, int>>& numbers = {});

    std::vector<std::pair<StatisticType, bool>> stateDic;
};

}  // namespace torvi
