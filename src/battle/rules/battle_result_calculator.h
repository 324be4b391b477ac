#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Json;
}

namespace torvi {

/// What one attribute level is worth: a bonus in percent for each attribute.
struct LevelUpData {
    void setData(const engine::Json& row);

    int Level = 0;
    int Atk = 0;
    int Def = 0;
    int Sp = 0;
    int MaxHp = 0;
};

/// One grade of a won battle.
struct StageEstimateData {
    void setData(const engine::Json& row, int score);

    int Id = 0;  ///< from 1, the lowest
    std::string StageEstimateGrade;
    int HpRecoveryValue = 0;  ///< in percent of the maximum
    int AttributeLevelUpNum = 0;
    int Score = 0;  ///< the least combo score that earns it in the present stage
};

/// The grades of the present stage and the worth of the attribute levels.
class BattleResultCalculator {
public:
    static BattleResultCalculator& Instance();

    /// Reads the tables for the story's present progress. One that is missing or malformed is logged and stays empty.
    void updateBattleResultConfigByJson();
    /// The last grade of the table that the score reaches; null when it reaches none.
    std::shared_ptr<StageEstimateData> getStageEstimateData(int score) const;
    /// Adds the points of the score's grade to the story's unspent ones, without saving.
    void setAttributeLevelUpPoint(int score) const;
    /// Null when the level has no row.
    std::shared_ptr<LevelUpData> getLevelUpData(int level) const;

    std::string path_LevelUpConfig = "Datas/Stage/LevelUpConfig";
    std::string path_StageGradeConfig = "Datas/Stage/StageGradeConfig";
    std::string path_StageGradeValue = "Datas/Stage/StageGradeValue";
    std::vector<std::shared_ptr<LevelUpData>> levelUpDataList;
    std::vector<std::shared_ptr<StageEstimateData>> stageEstimateDataList;
};

}  // namespace torvi
