/*
 * Follows status effects through their life: a table row becomes an effect, a unit takes it on, a
 * time point fires it if its conditions hold, and a duration or removal point ends it. Most tests
 * call Give, which numbers its rows from 1001 in order of the calls, so the ids expected here
 * depend on that order. Define sets a row under a chosen id, for effects that others add by id.
 * Results are read from the stats, the held ids, the notes of PaperUnit and the log.
 */
#include "battle/status/figure_effect_manager.h"
#include "rules_fixture.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using enum FigureEffect::TimePoint;
using Wave = CharacterWaveData::Type;

constexpr int kAttackUp = 55;
constexpr int kDefenceUp = 59;
constexpr int kAddEffect = 87;

using StatusEffectTest = RulesTest;

TEST_F(StatusEffectTest, TargetRulesNameUnitsInTeamOrderWithTheDead) {
    const auto names = [this](int rule) {
        std::string text;
        for (const auto& unit : FigureEffectManager::Instance().getTargets(*hero, EffectTarget{rule}))
            text += unit->Name + " ";
        return text;
    };
    EXPECT_EQ(names(2), "");
    hero->target = foe2;
    foe->dead = true;
    // Only the rules for a random unit take a roll, and the loop meets them in this order: 1 picks
    // mate for rule 3, and 2 picks foe3 for rule 5, both counted from 0.
    LoadDice({1, 2});
    const char* expected[] = {
        "", "hero ", "foe2 ", "mate ", "hero mate ", "foe3 ", "foe foe2 foe3 ", "hero mate foe foe2 foe3 ", ""};
    for (int rule = 0; rule < std::ssize(expected); ++rule) EXPECT_EQ(names(rule), expected[rule]) << rule;
}

TEST_F(StatusEffectTest, ConditionsHoldAtTheirLimitsAndNotBeyond) {
    Give(*hero, {.kind = kAttackUp});   // 1001
    Give(*hero, {.kind = kDefenceUp});  // 1002
    Give(*mate, {.kind = kAttackUp});   // 1003
    hero->data()->CurrentHP = 5000;
    mate->data()->CurrentHP = 2500;
    foe->data()->BaseHp = 0;
    struct Case {
        const char *holds, *fails, *target;
    };
    // Each pair lies on both sides of a limit, in round 4 with an HP change of -300. With target 4
    // both hero and mate must pass, so the lower or the higher HP of the two decides. Kind 14
    // accepts 1002&1003, split between the two units, but not 1001&1002, which hero holds
    // together. Without a target "9_99999" holds, yet the malformed "9_" fails. A unit with no
    // maximum HP counts as having a share of 0.
    const Case cases[] = {
        {"0", "99", "1"},
        {"12", "15", "1"},
        {"1_0", "1_1", "1"},
        {"2_0", "2_-1", "1"},
        {"3_4", "3_5", "1"},
        {"4_4", "4_3", "1"},
        {"5_300", "5_301", "1"},
        {"6_300", "6_299", "1"},
        {"7_2500", "7_2501", "4"},
        {"8_5000", "8_4999", "4"},
        {"9_2500", "9_2501", "4"},
        {"10_5000", "10_4999", "4"},
        {"7_0", "7_1", "6"},
        {"11_1001&1002", "11_1001&1003", "1"},
        {"14_1002&1003", "14_1001&1002", "4"},
        {"13_3001", "13_3000", "1"},
        {"9_99999", "9_", "2"},
        {"11_5", "11", "2"},
        {"3_4_ignored", "3_four", "1"},
        {"0|3_4", "0|3_5", "1|1"},
        {"HP_ABS_LessOrEqual_5000", "HP_ABS_LessOrEqual_4999", "MySideAll"},
        {"MUSTBE_MATCHED", "NEVER_MATCHED", "OneSelf"},
    };
    // Condition 13 needs a roll below its number, so 3000 passes for 3001 and fails for 3000.
    engine::Shared<LoadedDice>().roll = [](int, int) { return 3000; };
    const auto holds = [this](const char* condition, const char* target, const EffectArguments& arguments) {
        Define(1, {.condition = condition, .conditionTarget = target});
        return FigureEffectManager::Instance().getFigureEffect("1")->ifMatchAllCondition(*hero, arguments);
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(holds(test.holds, test.target, EffectArguments::InRound(4, -300))) << test.holds;
        EXPECT_FALSE(holds(test.fails, test.target, EffectArguments::InRound(4, -300))) << test.fails;
    }
    EXPECT_FALSE(holds("4_9", "1", EffectArguments::RelatedTo("1"))) << "this time point tells no round";
}

TEST_F(StatusEffectTest, BadIdsAndRowsGiveNoEffect) {
    // Gives id 0 a row, so the refusal of "0" below is due to the id and not to a missing row.
    Define(0, {});
    for (const char* id : {"", "0", "x", "77"}) EXPECT_FALSE(FigureEffectManager::Instance().getFigureEffect(id)) << id;
    // The rows fail for different reasons: two conditions with one target, an unknown condition
    // word, and an empty target.
    for (const EffectRow& row : {EffectRow{.condition = "0|0"}, {.condition = "SOON"}, {.conditionTarget = ""}}) {
        EXPECT_FALSE(Give(*hero, row));
        EXPECT_TRUE(TakeError("status effect"));
    }
}

// 1004 pushes out 1001 of the same kind and joins at the end. 1005 stacks and is turned away while
// 1004 is held, so ATK is 1000 + 20. Kind 87 is exempt, so 1002 and 1003 stay side by side.
TEST_F(StatusEffectTest, AUnitHoldsOneEffectOfAKind) {
    Give(*hero, {.kind = kAttackUp, .value = "1"});
    Give(*hero, {.kind = kAddEffect});
    Give(*hero, {.kind = kAddEffect});
    Give(*hero, {.kind = kAttackUp, .value = "20"});
    Give(*hero, {.kind = kAttackUp, .value = "300", .stacks = true});
    EXPECT_THAT(hero->HeldIds(), ElementsAre("1002", "1003", "1004"));
    EXPECT_EQ(hero->data()->ATK(), 1020);
}

TEST_F(StatusEffectTest, FiringAgainStacksOrReplacesAndAlwaysChangesTheHolder) {
    foe2->data()->Level = 2;
    foe3->data()->Level = 9;
    // A list of values is read by the target's level, and a level past its end takes the last
    // value. The foes give 1, 20 and 300, but the bonus goes to the holder: 1000 + 321.
    Give(*hero, {.kind = kAttackUp, .value = "1|20|300", .timing = ATTACK_HIT, .target = EffectTarget::OpponentAll});
    Give(*hero, {.kind = kDefenceUp, .value = "5", .timing = ATTACK_HIT, .stacks = true});
    hero->figureEffectActive(DAMAGED);
    EXPECT_EQ(hero->data()->ATK(), 1000);

    hero->figureEffectActive(ATTACK_HIT);
    EXPECT_EQ(hero->data()->ATK(), 1321);
    EXPECT_EQ(foe->data()->ATK(), 1000);
    EXPECT_THAT(foe->notes, ElementsAre("label and icon 1001"));

    // On a second firing each target's value replaces the one before it, which leaves the 300 of
    // foe3. The stacking effect adds its 5 once more and reaches 10.
    hero->figureEffectActive(ATTACK_HIT);
    EXPECT_EQ(hero->data()->ATK(), 1300) << "only the last target's value is left";
    EXPECT_EQ(hero->data()->DEF(), 10);
}

TEST_F(StatusEffectTest, AtRelatedPointsOnlyTheEffectOfTheCommandInUseFires) {
    for (const auto point :
         {RELATED_ATTACK_BEGIN, RELATED_ATTACK_HIT, RELATED_ATTACK_END, RELATED_SKILL_BEGIN, RELATED_SKILL_END}) {
        const auto effect = Give(*hero, {.kind = kAttackUp, .timing = point});
        hero->figureEffectActive(point, EffectArguments::RelatedTo("5"));
        EXPECT_FALSE(effect->Actived());
        hero->figureEffectActive(point, EffectArguments::RelatedTo(effect->effectID));
        EXPECT_TRUE(effect->Actived());
    }
}

TEST_F(StatusEffectTest, TimedEffectsExpireUnlessRenewedOrHeldBackInTheirLastRound) {
    Give(*hero, {.kind = kAttackUp, .duration = 2});
    const auto renewed = Give(*hero, {.kind = kDefenceUp, .duration = 2});
    // Its duration ends in round 2, but the removal condition asks for round 3. Once held back it
    // stays, in rounds 3 and 4 as well.
    Give(*hero, {.kind = 65, .duration = 1, .removeCondition = "3_3"});
    Give(*hero, {.kind = 69});
    const auto nextRound = [this] {
        ++hero->round;
        hero->updateDurationOfFigureEffects();
        return hero->HeldIds();
    };
    EXPECT_THAT(nextRound(), ElementsAre("1001", "1002", "1003", "1004"));
    // Firing again in round 2 starts the duration anew, so 1002 ends in round 4, while 1001 ends
    // in round 3.
    renewed->active(*hero, false, false);
    EXPECT_THAT(nextRound(), ElementsAre("1002", "1003", "1004"));
    EXPECT_THAT(nextRound(), ElementsAre("1003", "1004"));
    EXPECT_THAT(hero->notes, Contains("no icon 1001"));
    EXPECT_TRUE(Logged("hero 清除了 INCREASE_ATKBOOST"));
}

TEST_F(StatusEffectTest, EffectsEndAtTheirRemovalPointWhenItsConditionsHold) {
    Give(*hero, {.kind = kAttackUp, .removeTiming = DAMAGED, .removeCondition = "5_100"});
    Give(*hero, {.kind = kDefenceUp, .timing = ROUND_OVER, .removeTiming = ROUND_OVER});
    Give(*hero, {.kind = 65});
    // NEVER is no removal point of its own: 1003 has it as its removal timing and still stays.
    hero->clearActivedFigureEffect(NEVER, EffectArguments::InRound(1));
    hero->removeFigureEffectByTimePoint({HEALED, DAMAGED}, -99);
    EXPECT_THAT(hero->HeldIds(), ElementsAre("1001", "1002", "1003"));

    // The condition "5_100" needs a loss of at least 100, so -99 was one point short.
    hero->removeFigureEffectByTimePoint({HEALED, DAMAGED}, -100);
    hero->PassRoundTimePoint(ROUND_OVER);
    EXPECT_THAT(hero->HeldIds(), ElementsAre("1003"));
    EXPECT_FALSE(Logged("激活了 INCREASE_DEFBOOST")) << "removal comes before firing";
}

// The effect added by 1003 is of the same kind as 1001 and pushes it out. As 1001 stands first and
// still does not fire, 1003 must have its turn earlier. The newcomer joins during the pass and
// does not fire in it either, which leaves 1002 as the only one shown.
TEST_F(StatusEffectTest, EachHeldEffectFiresOnceWhileHandlersChangeTheList) {
    Define(1, {.kind = kAttackUp, .value = "7", .timing = ROUND_START});
    const auto replaced = Give(*hero, {.kind = kAttackUp, .timing = ROUND_START});
    Give(*hero, {.kind = kDefenceUp, .value = "5", .timing = ROUND_START, .stacks = true});
    Give(*hero, {.kind = kAddEffect, .value = "1", .timing = ROUND_START});
    hero->PassRoundTimePoint(ROUND_START);
    EXPECT_THAT(hero->notes, ElementsAre("label and icon 1002"));
    EXPECT_THAT(hero->HeldIds(), ElementsAre("1002", "1003", "1"));
    EXPECT_FALSE(replaced->Actived());
}

TEST_F(StatusEffectTest, AddedEffectsBelongToTheTargetAndCanBeSwitchedOff) {
    Define(1, {.kind = kAttackUp, .value = "7"});
    Give(*hero, {.kind = kAddEffect, .value = "1", .target = EffectTarget::OpponentAll});
    EXPECT_EQ(foe3->data()->ATK(), 1007);
    EXPECT_EQ(hero->data()->ATK(), 1000);

    // Kind 88 takes a list of ids, and 9, which is not held, does no harm. Effect 1 loses its
    // bonus and its icon but stays on the list.
    Give(*foe3, {.kind = 88, .value = "9|1"});
    EXPECT_EQ(foe3->data()->ATK(), 1000);
    EXPECT_TRUE(foe3->HoldsEffect("1"));
    EXPECT_THAT(foe3->notes, Contains("no icon 1"));
}

TEST_F(StatusEffectTest, EffectsThatAddEachOtherStopAtTheFirstRepeat) {
    Define(1, {.kind = kAddEffect, .value = "2"});
    Define(2, {.kind = kAddEffect, .value = "1"});
    // Effect 1 adds 2 and 2 would add 1 again, without end. The second unit shows that a repeat is
    // judged within one chain: the effects hero has already received do not stop the chain on
    // mate.
    for (const auto& unit : {hero, mate}) Give(*unit, {.kind = kAddEffect, .value = "1"});
    EXPECT_THAT(hero->HeldIds(), ElementsAre("1001", "1", "2"));
    EXPECT_THAT(mate->HeldIds(), ElementsAre("1002", "1", "2"));
    EXPECT_TRUE(Logged("adding itself"));
}

TEST_F(StatusEffectTest, DamageKindsTakeTheValueOfTheirElementAndNeedTheServersCommand) {
    hero->target = foe;
    const auto hits = [this](int kind, const char* value) {
        foe->notes.clear();
        Give(*hero, {.kind = kind, .value = value, .target = EffectTarget::SelectTarget});
        // The first note is the icon shown when the effect fires, which comes even if no damage
        // follows. It is skipped, so only the hits are left.
        return std::vector(foe->notes.begin() + 1, foe->notes.end());
    };
    EXPECT_THAT(hits(1, "100"), IsEmpty());

    BattlecommandMgr::_infos().Add(BattlecommandMgr::kEffectDamageId, std::make_shared<BattleCommand>());
    // The value is picked by element here, not by level: kind 3 is element 2 and takes the third
    // entry. A list too short for the element or a value that is no number hits nobody.
    EXPECT_THAT(hits(3, "100|200|300"), ElementsAre("hit by hero with 2_300"));
    EXPECT_THAT(hits(10, "0|1|2|3|4|5|6|7|8|900"), ElementsAre("hit by hero with 9_900"));
    EXPECT_THAT(hits(3, "100|200"), IsEmpty());
    EXPECT_THAT(hits(1, "much"), IsEmpty());
    // Kinds from 11 on take a share of the target's current HP: 2500 ten-thousandths of 8000 are
    // 2000.
    EXPECT_THAT(hits(14, "0|0|0|2500"), ElementsAre("hit by hero with 3_2000"));
    // 2000000 * 5000 is more than 32 bits can hold, so this fails if the share is worked out in a
    // plain int.
    foe->data()->CurrentHP = 2000000;
    EXPECT_THAT(hits(11, "5000"), ElementsAre("hit by hero with 0_1000000"));
}

TEST_F(StatusEffectTest, ElementKindsFillTheSlotOfTheirElement) {
    // Each group has eight kinds in a row, one for each element: the first fills slot 0 and the
    // one 7 later slot 7. The last two of the ten slots stay 0.
    for (const auto& [first, wave] : {std::pair(21, Wave::ElementDefDown),
                                      {29, Wave::ElementDefBoost},
                                      {37, Wave::DamageElementDown},
                                      {45, Wave::DamageElementBoost}}) {
        Give(*hero, {.kind = first, .value = "10"});
        Give(*hero, {.kind = first + 7, .value = "80"});
        EXPECT_THAT(hero->data()->getWaveIntArrayValue(wave), ElementsAre(10, 0, 0, 0, 0, 0, 0, 80, 0, 0)) << first;
    }
    EXPECT_TRUE(Logged("hero 激活了 INCREASE_ATK_ATT8"));
}

TEST_F(StatusEffectTest, HealingStopsAtTheMaximumAndPassesTheDeadBy) {
    foe->data()->Level = 5;
    foe2->data()->CurrentHP = 9900;
    // Only the HP marks foe3 as dead here, since its flag still says alive, so healing has to go
    // by the HP.
    foe3->data()->CurrentHP = 0;
    Give(*hero, {.kind = 53, .value = "500|800", .target = EffectTarget::OpponentAll});
    EXPECT_EQ(std::tie(foe->data()->CurrentHP, foe2->data()->CurrentHP, foe3->data()->CurrentHP),
              std::tuple(8800, 10000, 0));
    EXPECT_THAT(foe->notes, Contains("hp bar"));

    // Kind 54 heals a share of the maximum: half of 2000000 plus the 8000 still left. The product
    // again exceeds 32 bits.
    hero->data()->BaseHp = 2000000;
    Give(*hero, {.kind = 54, .value = "5000"});
    EXPECT_EQ(hero->data()->CurrentHP, 1008000);
}

TEST_F(StatusEffectTest, ExtraOperationsLastForTheBattleButReachNeitherTheSaveNorTheNextBattle) {
    const auto record = hero->data();
    record->nMaxAttackNum = record->nMaxOperateNum = 3;
    TorviUserData::Instance().AddCharacterInfo("1_7", record);
    // Give fires the effect once and active once more, so both limits go from 3 to 5. Removing the
    // effect does not take them back.
    Give(*hero, {.kind = 94, .value = "1"})->active(*hero, false, false);
    hero->removeFigureEffect("1001");
    EXPECT_EQ(std::tie(record->nMaxAttackNum, record->nMaxOperateNum), std::tuple(5, 5));

    TorviUserData::Instance().UpdatePlayerInfo();
    hero->Owner().DestroyNow();
    // Handing the record to another unit stands for the next battle, and brings back the limits of
    // 3.
    mate->setData(record);
    EXPECT_EQ(std::tie(record->nMaxAttackNum, record->nMaxOperateNum), std::tuple(3, 3));

    Restart();
    const auto loaded = TorviUserData::Instance().Members().at(0).data;
    EXPECT_EQ(std::tie(loaded->nMaxAttackNum, loaded->nMaxOperateNum), std::tuple(3, 3));
}

TEST_F(StatusEffectTest, AnEffectCanBeTakenOffTheListOnceOrAltogether) {
    Define(1, {.kind = kAddEffect});
    Define(2, {.kind = kAttackUp});
    for (const char* id : {"1", "1", "2", "1"})
        hero->addFigureEffect(FigureEffectManager::Instance().getFigureEffect(id));
    // The copy added last is the one that goes, otherwise 2 would not be at the end.
    hero->removeSingleFigureEffect("1");
    EXPECT_THAT(hero->HeldIds(), ElementsAre("1", "1", "2"));
    hero->removeAllFigureEffects("1");
    EXPECT_THAT(hero->HeldIds(), ElementsAre("2"));
}

TEST_F(StatusEffectTest, AMalformedValueIsLoggedAndChangesNothing) {
    // Kind 80 needs a rate and a cap joined by an underscore, so a lone "500" is malformed too.
    for (const auto& [kind, value] : {std::pair(kAttackUp, "lots"), {80, "500"}}) {
        Give(*hero, {.kind = kind, .value = value});
        EXPECT_TRUE(TakeError(value));
        EXPECT_EQ(hero->data()->ATK(), 1000);
    }
}

TEST_F(StatusEffectTest, KindsWithoutBehaviourAreOnlyLogged) {
    // Give still returns an effect for these kinds, even for 96 and -1, which are logged as out of
    // range, but it carries no wave data.
    for (const auto& [kind, line] : {std::pair(93, "EffectType:FORBID_ROUND_ACTION"),
                                     {99, "EffectType:COMBINE_EFFECT"},
                                     {96, "96 超过范围"},
                                     {-1, "-1 超过范围"}}) {
        EXPECT_THAT(Give(*hero, {.kind = kind, .value = "1"})->waveDatas, IsEmpty());
        EXPECT_TRUE(Logged(line)) << line;
    }
}

}  // namespace
}  // namespace torvi
