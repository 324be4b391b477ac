/*
 * Loads the level-up and grade tables and answers which grade a score earns and what an attribute
 * level is worth. updateBattleResultConfigByJson has to run before the lookups find anything, and
 * again when the story's progress changes, because the grades' scores are those of one stage. Both
 * lookups search from the end of their list, so the order of the rows matters.
 */
#include "battle/rules/battle_result_calculator.h"

#include <algorithm>

#include "battle/rules/rates.h"
#include "data/tables/table_reader.h"
#include "engine/assets/resources.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

/// Every score earns this grade, so the table of scores has no column for it.
constexpr std::string_view kLowestGrade = "D";

engine::Json LoadRows(const std::string& path) {
    const auto asset = engine::Load<engine::TextAsset>(path);
    // Thrown for the guard around the caller, which keeps a missing table from stopping the other
    // one's load.
    if (!asset) throw engine::Error("未找到 {}", path);
    return engine::Json::Parse(asset->Text());
}

std::vector<std::shared_ptr<LevelUpData>> ReadLevels(const engine::Json& rows) {
    std::vector<std::shared_ptr<LevelUpData>> levels;
    for (const engine::Json& row : rows) levels.emplace_back(std::make_shared<LevelUpData>())->setData(row);
    return levels;
}

// Joins two tables: config has a row for each grade, and values a row for each stage with a column
// named after each grade but the lowest. At progress 3, the grade "A" takes its score from column
// "A" of the row whose StageID is 3.
std::vector<std::shared_ptr<StageEstimateData>> ReadGrades(const engine::Json& config, const engine::Json& values,
                                                           int progress) {
    const auto scores =
        std::ranges::find(values, progress, [](const engine::Json& row) { return Columns(row).Int("StageID"); });
    // A stage without a row is no error: the list stays empty, and no score reaches a grade.
    if (scores == values.end()) return {};
    std::vector<std::shared_ptr<StageEstimateData>> grades;
    for (const engine::Json& row : config) {
        const std::string name = row["StageEstimateGrade"].Text();
        grades.emplace_back(std::make_shared<StageEstimateData>())
            ->setData(row, name == kLowestGrade ? 0 : Columns(*scores).Int(name));
    }
    return grades;
}

template <class Row, class Predicate>
std::shared_ptr<Row> FindLast(const std::vector<std::shared_ptr<Row>>& rows, Predicate matches) {
    const auto found = std::find_if(rows.rbegin(), rows.rend(), matches);
    return found == rows.rend() ? nullptr : *found;
}

}  // namespace

void LevelUpData::setData(const engine::Json& row) {
    Columns(row).Read("Level", Level).Read("Atk", Atk).Read("Def", Def).Read("Sp", Sp).Read("MaxHp", MaxHp);
}

void StageEstimateData::setData(const engine::Json& row, int score) {
    Columns(row)
        .Read("StageEstimateGrade", StageEstimateGrade)
        .Read("HpRecoveryValue", HpRecoveryValue)
        .Read("AttributeLevelUpNum", AttributeLevelUpNum)
        .Read("Id", Id);
    Score = score;
}

BattleResultCalculator& BattleResultCalculator::Instance() {
    return engine::Shared<BattleResultCalculator>();
}

void BattleResultCalculator::updateBattleResultConfigByJson() {
    // Emptied first, so that a failed load can't leave the rows of an earlier one in use.
    levelUpDataList.clear();
    stageEstimateDataList.clear();
    engine::Guard("the level-up table", [this] { levelUpDataList = ReadLevels(LoadRows(path_LevelUpConfig)); });
    engine::Guard("the grade tables", [this] {
        stageEstimateDataList = ReadGrades(LoadRows(path_StageGradeConfig), LoadRows(path_StageGradeValue),
                                           TorviUserData::Instance().stageProgress);
    });
}

std::shared_ptr<StageEstimateData> BattleResultCalculator::getStageEstimateData(int score) const {
    // Relies on rows that run from the lowest score to the highest. With scores 0, 100 and 300, a
    // score of 250 passes over 300 and gets the grade of 100.
    return FindLast(stageEstimateDataList, [score](const auto& grade) { return grade->Score <= score; });
}

void BattleResultCalculator::setAttributeLevelUpPoint(int score) const {
    const auto grade = getStageEstimateData(score);
    if (!grade) {
        engine::LogWarning("the score {} reaches no grade, and earns no points", score);
        return;
    }
    int& points = TorviUserData::Instance().AttributeLevelUpPoint;
    // Added in 64 bits, so that the sum can't overflow before it is brought back to an int.
    points = Saturate(std::int64_t{points} + grade->AttributeLevelUpNum);
}

std::shared_ptr<LevelUpData> BattleResultCalculator::getLevelUpData(int level) const {
    // If several rows have the same level, the last one counts.
    return FindLast(levelUpDataList, [level](const auto& row) { return row->Level == level; });
}

}  // namespace torvi
