/*
 * Checks the numbers that a unit's CharacterData works out from its base values, the effects its
 * unit holds and the levels in the save, and then the grades and points that a score earns. Rates
 * count in ten-thousandths, so 2500 is a quarter. The stat tests set base values on a record, give
 * effects to its unit and read the stat again. The grade tests write their own tables first and
 * load them for one stage through LoadFor.
 */
#include "battle/rules/battle_result_calculator.h"
#include "rules_fixture.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

using StatsTest = RulesTest;

TEST_F(StatsTest, EachStatKindMovesItsStat) {
    using Stat = std::function<double(const CharacterData&)>;
    // Takes the record by value, so the gain is written to a copy and the hero's own SPGain stays
    // as it was.
    const auto spForHit = [](CharacterData stats) {
        stats.setAttackSPGain(50);
        return stats.SPGain;
    };
    struct Case {
        int raisingKind;  // the lowering kind follows it
        std::string value;
        Stat stat;
        double raised, lowered;
    };
    const Case cases[] = {
        {55, "100", &CharacterData::ATK, 1100, 900},
        {57, "2500", &CharacterData::ATK, 1250, 750},
        {59, "100", &CharacterData::DEF, 4100, 3900},
        {61, "2500", &CharacterData::DEF, 5000, 3000},
        {63, "5000", &CharacterData::Injury, 9250, 0},
        {65, "100", &CharacterData::MaxHP, 10100, 9900},
        {67, "2500", &CharacterData::MaxHP, 12500, 7500},
        {69, "10", &CharacterData::CritLevel, 1520, 1500},
        {71, "9500", &CharacterData::CritRate, 10000, 0},
        {73, "5000", &CharacterData::CritPower, 9070.08, -929.92},
        {78, "5000", spForHit, 750, 250},
        {80, "5000_2500", &CharacterData::ATK, 1250, 750},
        {82, "5000_2500", &CharacterData::DEF, 5000, 3000},
    };
    CharacterData& stats = *hero->data();
    // The expected values start from these. Defence 4000 gives an injury of 4250, so kind 63
    // reaches 9250 and kind 64 stops at 0. A hit of 50 times BaseSp 10 gives 500 SP, which half
    // more or less turns into 750 or 250. For "5000_2500" the second number caps the first, so ATK
    // moves by 250 and not by 500.
    stats.BaseDef = 4000;
    stats.BaseCritLevel = 1510;
    stats.BaseSp = 10;
    for (const Case& test : cases) {
        for (const auto& [kind, expected] :
             {std::pair(test.raisingKind, test.raised), {test.raisingKind + 1, test.lowered}}) {
            // Without this the effects of earlier cases would still count, and no kind would be
            // measured alone.
            hero->figureEffects.clear();
            Give(*hero, {.kind = kind, .value = test.value});
            EXPECT_NEAR(test.stat(stats), expected, 0.01) << "kind " << kind;
        }
    }
}

TEST_F(StatsTest, RatesScaleFlatBonusesAndCappedOnesStopAtTheLargestCap) {
    Give(*hero, {.kind = 55, .value = "100"});
    Give(*hero, {.kind = 57, .value = "2500"});
    // The flat bonus comes before the rate: (1000 + 100) * 1.25 = 1375.
    EXPECT_EQ(hero->data()->ATK(), 1375);

    // The two capped rates add up to 6000 and stop at 5000, the larger cap. The uncapped 2500 is
    // added outside that cap: 1100 * (1 + 0.25 + 0.5) = 1925.
    const auto capped = Give(*hero, {.kind = 80, .value = "3000_5000"});
    capped->addWaveData({.type = CharacterWaveData::Type::OverlayAtkBoostRate, .stringValue = "3000_4000"});
    EXPECT_EQ(hero->data()->ATK(), 1925);

    const auto record = hero->data();
    hero->Owner().DestroyNow();
    EXPECT_EQ(record->ATK(), 1000) << "a record outlives its unit, but not with that unit's effects";
}

TEST_F(StatsTest, CurvesAreClampedAndZeroDivisorsGiveZero) {
    CharacterData stats;
    for (const auto& [defence, injury] : {std::pair(4000, 4250.0f), {100000, 7000}, {-1000, 0}, {-4000, 0}}) {
        stats.BaseDef = defence;
        EXPECT_FLOAT_EQ(stats.BaseInjury(), injury) << defence;
    }
    // The powers fit 10000 * level / (level + 2200): 2200 gives 5000 and 19800 gives 9000. At
    // -2200 that divisor is 0, and the result has to be 0 rather than infinite.
    for (const auto& [level, rate, power] : {std::tuple(2200, 1456.95f, 5000.0f), {19800, 6500, 9000}, {-2200, 0, 0}}) {
        stats.BaseCritLevel = level;
        EXPECT_NEAR(stats.BaseCritRate(), rate, 0.01) << level;
        EXPECT_FLOAT_EQ(stats.BaseCritPower(), power) << level;
    }
    stats.BaseSp = 100;
    stats.setHitSPGain(500);
    EXPECT_EQ(stats.SPGain, 1000) << "without any maximum HP only the least gain is left";
}

TEST_F(StatsTest, SpGainsHaveAFloorAndStopAtTheMaximum) {
    CharacterData& stats = *hero->data();
    stats.BaseSp = 105;
    stats.MaxSp = 10000;
    // The least gain is ten times BaseSp, here 1050. The damage of 50 falls back to it, and so
    // does the attack below, as 5 * 105 is only 525.
    for (const auto& [damage, gain] : {std::pair(2500, 25000), {50, 1050}}) {
        stats.setHitSPGain(damage);
        EXPECT_EQ(stats.SPGain, gain) << damage;
    }
    stats.setAttackSPGain(5);
    EXPECT_EQ(stats.SPGain, 1050);

    // 9500 plus the waiting gain of 1050 would be 10550. It stops at 10200, which is MaxSp plus
    // the 200 of kind 77. The gain is then back at 0, so it is not paid out twice.
    stats.CurrentSP = 9500;
    Give(*hero, {.kind = 77, .value = "200"});
    stats.updateSp();
    EXPECT_EQ(stats.CurrentSP, 10200);
    EXPECT_EQ(stats.SPGain, 0);
}

TEST_F(StatsTest, EachCopyOfAModelGetsItsOwnRecordFromTheModelsValues) {
    engine::Shared<engine::Registry>().Add<PaperUnit>();
    const engine::Ref<engine::Object> first = SpawnJson(R"({"PaperUnit": {"_data": {"fShieldValue": 250}}})");
    // The live record is changed before copying, so a copy that took over the live value would
    // show 1 instead of 250.
    first->Get<PaperUnit>()->data()->fShieldValue = 1;
    EXPECT_EQ(engine::Instantiate(first)->Get<PaperUnit>()->data()->fShieldValue, 250);
}

class GradeTest : public RulesTest {
protected:
    void SetUp() override {
        // Level 1 stands here twice, and the later row wins, as the 20, 50 and 75 used in the last
        // test show. Numbers may be written as strings.
        WriteContent("Datas/Stage/LevelUpConfig.json", R"([
            {"Level": 1, "Atk": 99, "Def": 99, "Sp": 99, "MaxHp": 99},
            {"Level": "1", "Atk": "20", "Def": "25", "Sp": "50", "MaxHp": "75"},
            {"Level": 2, "Atk": 0, "Def": 100, "Sp": 0, "MaxHp": 0}])");
        WriteContent("Datas/Stage/StageGradeConfig.json", R"([
            {"Id": 1, "StageEstimateGrade": "D", "HpRecoveryValue": 10, "AttributeLevelUpNum": 1},
            {"Id": 2, "StageEstimateGrade": "C", "HpRecoveryValue": 20, "AttributeLevelUpNum": 2},
            {"Id": 3, "StageEstimateGrade": "B", "HpRecoveryValue": 30, "AttributeLevelUpNum": 4}])");
        WriteContent("Datas/Stage/StageGradeValue.json", R"([
            {"StageID": 1, "C": 10, "B": 20}, {"StageID": 2, "C": 1000, "B": 3000}, {"StageID": 3, "C": 1}])");
        RulesTest::SetUp();
    }

    // Reloads the one shared instance, so a reference from an earlier call sees the new stage as
    // well.
    static BattleResultCalculator& LoadFor(int progress) {
        TorviUserData::Instance().stageProgress = progress;
        BattleResultCalculator::Instance().updateBattleResultConfigByJson();
        return BattleResultCalculator::Instance();
    }
};

TEST_F(GradeTest, AScoreEarnsTheLastGradeThatItReachesInThePresentStage) {
    const BattleResultCalculator& grades = LoadFor(2);
    for (const auto& [score, id] : {std::pair(0, 1), {999, 1}, {2999, 2}, {3000, 3}}) {
        EXPECT_EQ(grades.getStageEstimateData(score)->Id, id) << score;
    }
    EXPECT_EQ(grades.getStageEstimateData(3000)->HpRecoveryValue, 30);
    // Points add up over calls: 4 for grade B and 1 for grade D make 5.
    grades.setAttributeLevelUpPoint(3000);
    grades.setAttributeLevelUpPoint(0);
    EXPECT_EQ(TorviUserData::Instance().AttributeLevelUpPoint, 5);
}

TEST_F(GradeTest, MissingOrBrokenTablesGiveNoGradeAndNoPoints) {
    EXPECT_FALSE(LoadFor(4).getStageEstimateData(5000));
    EXPECT_FALSE(LoadFor(3).getStageEstimateData(5000));
    EXPECT_TRUE(TakeError("column \"B\""));

    // The grade table is now missing, so no points are given, but the level-up table is still
    // loaded.
    BattleResultCalculator::Instance().path_StageGradeConfig = "Datas/Gone";
    const BattleResultCalculator& grades = LoadFor(1);
    EXPECT_TRUE(TakeError("未找到 Datas/Gone"));
    grades.setAttributeLevelUpPoint(5000);
    EXPECT_EQ(TorviUserData::Instance().AttributeLevelUpPoint, 0);
    EXPECT_TRUE(grades.getLevelUpData(1));
}

TEST_F(GradeTest, EachAttributeTakesTheBonusOfItsOwnLevel) {
    LoadFor(1);
    CharacterData& stats = *foe->data();
    stats.BaseAtk = 1234;
    stats.BaseDef = 100;
    stats.BaseSp = 10;
    EXPECT_EQ(stats.ATK(), 1234);

    TorviUserData& save = TorviUserData::Instance();
    // The bonuses are percentages: 1234 * 1.20 is 1480.8, cut to 1480, and 10000 * 1.75 is 17500.
    // Defence alone is at level 2, whose 100 percent doubles it, so a mix-up of the levels would
    // show.
    save.AtckLevel = save.SpLevel = save.HpLevel = 1;
    save.DefLevel = 2;
    stats.setAttackSPGain(50);
    EXPECT_EQ(std::tuple(stats.ATK(), stats.DEF(), stats.MaxHP(), stats.SPGain), std::tuple(1480, 200, 17500, 750));
}

}  // namespace
}  // namespace torvi
