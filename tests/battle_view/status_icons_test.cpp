/*
 * Plays effects on the units of a still battle and checks what the HUD makes of them: icons on a
 * hero's button, icons in the target's list, labels that rise from a unit, and launch points on
 * the enemy's HP bar. Start and End change a unit's effects and tell the view; Page, Bar and
 * RisingLabels read back what can be seen. Since icons fade and labels queue, most checks come
 * after a stretch of stepped time, and a check with no step before it is about what changes at
 * once.
 */
#include <gmock/gmock.h>

#include "battle_view/status/character_value_info.h"
#include "battle_view/status/figure_effect_info.h"
#include "battle_view/status/launch_point.h"
#include "data/tables/battle_tables.h"
#include "engine/animation/pose_tweens.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/picture.h"
#include "support/hud_fixture.h"

namespace torvi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Seconds to let pass after a change so that the icons' fades are over.
constexpr double kFade = 0.7;

class StatusIcons : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetStory(2, {kKaia, kBram});
        ShowStillBattle();
        hero = Battle().playerTeam[0];
        enemy = Battle().enemyTeam[0];
        // The unit's list and the button's icons are both emptied, so that the effects a test
        // starts are the only ones and their places follow from their numbers.
        hero->figureEffects.clear();
        Button(1).clearFigureEffectInfo();
    }

    /// Its number is its id, its kind and its icon.
    static std::shared_ptr<FigureEffect> Effect(int number, bool helpful = true) {
        ExtraEffectInfo row;
        row.effectID = row.effectName = std::to_string(number);
        row.effectType = row.effectIcon = number;
        row.effectProp = helpful ? 1 : 2;
        row.effectCondition = row.effectRemoveCondition = "0";
        row.effectConditionTarget = row.effectRemoveTarget = "1";
        return std::make_shared<FigureEffect>(row);
    }

    /// Both go in the order of the rules: the view hears of an effect before it is on, and after it is off.
    static void Start(Character& unit, int first, int last) {
        for (int number = first; number <= last; ++number) {
            const auto effect = unit.figureEffects.emplace_back(Effect(number));
            unit.showFigureEffectAnim(effect, false, true);
            effect->actived = true;
        }
    }
    // The effect must be in the unit's list, because the search result is used at once.
    static void End(Character& unit, const std::string& id) {
        (*std::ranges::find(unit.figureEffects, id, &FigureEffect::effectID))->actived = false;
        unit.removeFigureEffectAndShowIt(id);
    }

    static std::vector<std::string> Ids(const std::vector<engine::Ref<FigureEffectInfo>>& icons) {
        std::vector<std::string> ids;
        for (const auto& icon : icons) {
            // An icon still fading has an alpha below 1 and is left out, so the tests see settled
            // icons only.
            if (IsShown(icon) && icon->icon->FinalAlpha() == 1) ids.push_back(icon->effect->effectID);
        }
        return ids;
    }
    static auto Page() { return Ids(Button(1).figureEffectInfos); }
    static auto Bar() { return Ids(Hud().figureEffectInfoList); }

    static std::vector<std::string> RisingLabels(const Character& unit) {
        std::vector<std::string> texts;
        for (const auto& label : unit.Owner().GetAllInChildren<CharacterValueInfo>()) {
            texts.push_back(label->effectDesc->Text());
        }
        return texts;
    }

    engine::Ref<Character> hero, enemy;
};

TEST_F(StatusIcons, AButtonTurnsItsPagesEveryFifteenSeconds) {
    // Three icons fill a page: 1 to 3 make the first and 4 the second, which the button turns to
    // as 4 arrives.
    Start(*hero, 1, 4);
    StepSeconds(kFade);
    EXPECT_THAT(Page(), ElementsAre("4"));
    WaitUntil("the first page", [] { return Page().size() == 3; });
    // Read once the first page is up and again once the second is, so the difference spans exactly
    // one page.
    const engine::FixedTime turned = Button(1).currentFixedTime;
    WaitUntil("the second page", [] { return Page() == std::vector<std::string>{"4"}; });
    EXPECT_EQ(Button(1).currentFixedTime.Steps() - turned.Steps(), 750) << "15 s of 0.02 s steps";
}

TEST_F(StatusIcons, AnEndedEffectLeavesItsButtonAndAnEmptiedPageTurnsBack) {
    Start(*hero, 1, 5);
    End(*hero, "1");
    EXPECT_THAT(Page(), ElementsAre("5")) << "an effect of the first page has gone, so the fourth moves there";
    // Ending 5 empties the second page, so the button goes back to 2, 3 and 4; ending 3 then
    // leaves 2 and 4 there.
    for (const auto& [ended, left] : {std::pair("5", std::vector<std::string>{"2", "3", "4"}), {"3", {"2", "4"}}}) {
        End(*hero, ended);
        StepSeconds(kFade);
        EXPECT_EQ(Page(), left);
    }
}

TEST_F(StatusIcons, TheTargetsIconsWrapAfterThirteenAndCloseTheirGaps) {
    Start(*enemy, 1, 14);
    // Holds the icon's object, not its index, which drops from 13 to 12 when effect 2 ends.
    const engine::Object& last = Hud().figureEffectInfoList.at(13)->Owner();
    EXPECT_EQ(last.LocalPosition(), engine::Vec3(0, -62, 0));
    EXPECT_EQ(Hud().figureEffectInfoList[6]->icon->TextureName(), "buff_7");

    // Stopping the scaled clock parts the two motions. The fade runs out while the last icon stays
    // at 13 * 62 = 806, just past the first row; once time flows it slides to 12 * 62 = 744.
    engine::Time().SetScale(0);
    End(*enemy, "2");
    StepSeconds(kFade);
    EXPECT_EQ(Bar().size(), 13u) << "fades ignore the time scale";
    EXPECT_EQ(last.LocalPosition(), engine::Vec3(806, 0, 0)) << "moves wait for it";
    engine::Time().SetScale(1);
    StepSeconds(0.5);
    EXPECT_EQ(last.LocalPosition(), engine::Vec3(744, 0, 0));
}

TEST_F(StatusIcons, ARemovalSparesAnIconThatWasReusedOrDestroyedDuringItsFade) {
    Start(*enemy, 1, 3);
    End(*enemy, "1");
    End(*enemy, "3");
    Step(10);
    // Rebuilds the icons for the one effect left while two removals are still fading. Waiting two
    // fades lets those removals run out, and they must not take the icon that now shows effect 2.
    Hud().OnReloadEnemyHP(enemy, true);
    StepSeconds(2 * kFade);
    EXPECT_THAT(Bar(), ElementsAre("2"));
}

TEST_F(StatusIcons, EachUnitsLabelsRiseInTurnFacingTheCamera) {
    StepSeconds(BattleUI::interval);
    for (const int number : {1, 2}) Hud().showCharacterValueInfo(enemy, Effect(number, number == 1));
    // A scale of -1 mirrors the hero with its children, yet the label's text must still read from
    // left to right.
    hero->Owner().SetLocalScale({-1, 1, 1});
    Hud().showCharacterValueInfo(hero, Effect(3));
    // One unit's labels start 0.6 s apart, so after 0.5 s the enemy's second is still waiting and
    // after 0.7 s it is up. The hero's label does not wait for the enemy's.
    StepSeconds(0.5);
    EXPECT_THAT(RisingLabels(*enemy), ElementsAre("[96fffe]1"));
    EXPECT_THAT(RisingLabels(*hero), ElementsAre("[96fffe]3"));
    for (const auto& unit : {hero, enemy}) {
        const engine::Object& label = unit->GetInChildren<CharacterValueInfo>()->Owner();
        // A point 200 units along the label's own x axis must lie 1 world unit to the right; a
        // mirrored label would give -1.
        EXPECT_NEAR(label.ToWorld({200, 0, 0}).x - label.Position().x, 1, 0.001) << unit->Owner().Name();
    }
    StepSeconds(0.2);
    EXPECT_THAT(RisingLabels(*enemy), ElementsAre("[96fffe]1", "[fed139]2"));
    std::vector<std::string> frames;
    for (const auto& label : enemy->Owner().GetAllInChildren<CharacterValueInfo>()) {
        frames.push_back(label->figureEffectInfo->bg->SpriteName() + " " +
                         label->figureEffectInfo->arrow->SpriteName());
    }
    EXPECT_THAT(frames, ElementsAre("buff_di buff_jiantou", "debuff_di debuff_jiantou"));
    StepSeconds(1.5);
    EXPECT_THAT(RisingLabels(*enemy), IsEmpty());
}

TEST_F(StatusIcons, AUnitsLabelsStartExactlyThirtyStepsApart) {
    for (const int number : {1, 2, 3}) Hud().showCharacterValueInfo(enemy, Effect(number));
    std::vector<std::int64_t> starts;
    for (int frame = 0; frame < 100 && starts.size() < 3; ++frame) {
        // One physics step per frame lets a start be seen on the very step it happens.
        Step(1, engine::Clock::kPhysicsStep);
        // The count passes the number of starts only while the earlier labels are still up, so the
        // first must outlast the 60 steps until the third.
        if (RisingLabels(*enemy).size() > starts.size()) starts.push_back(engine::Time().Fixed().Steps());
    }
    ASSERT_EQ(starts.size(), 3);
    EXPECT_EQ(starts[1] - starts[0], 30);
    EXPECT_EQ(starts[2] - starts[1], 30);
}

TEST_F(StatusIcons, QueuedLabelsGoWithTheirUnit) {
    for (const int number : {1, 2, 3}) Hud().showCharacterValueInfo(enemy, Effect(number));
    // No frame has passed since the three labels were asked for, so they are still queued when the
    // unit goes.
    Battle().distroyEnemies();
    Step(3);
    EXPECT_THAT(Hud().dic.at("enemy0"), IsEmpty());
}

TEST_F(StatusIcons, LaunchPointsShowWhichSpecialAttacksAreDue) {
    // The grey icon outranks the tweens, and a tween that does not exist yet counts as not
    // running.
    const auto looks = [] {
        std::vector<std::string> found;
        for (const auto& point : Hud().launchPoints) {
            if (!IsShown(point)) continue;
            const bool pulses = point->ta && point->ta->IsEnabled(), throbs = point->ts && point->ts->IsEnabled();
            found.push_back(IsShown(point->disactivedIcon) ? "grey" : pulses ? "due" : throbs ? "used" : "idle");
        }
        return found;
    };
    // Just over half the HP counts as 50 percent: inside 20 to 50, already below 51 to 80, not yet
    // down to 0 to 49. The two entries that do not parse get no point.
    enemy->data()->CurrentHP = enemy->data()->MaxHP() / 2 + 1;
    enemy->specialAttackList = {{"1_0_49:1"}, {"nonsense"}, {"1_20_50:2"}, {"1_x_1:3"}, {"1_51_80:4"}};
    Hud().updateSpecialAttack(enemy);
    EXPECT_THAT(looks(), ElementsAre("idle", "idle", "idle"));
    // The range 20 to 50 has its point at its upper end, half the bar's width.
    EXPECT_EQ(Hud().launchPoints[1]->Owner().LocalPosition(), engine::Vec3(Hud().hpBarBorder->Width() / 2, -8.5, 0));
    // The first call lays the points out as idle; it takes a second one to mark them.
    Hud().updateSpecialAttack(enemy);
    EXPECT_THAT(looks(), ElementsAre("idle", "due", "grey"));

    Step(20);
    enemy->updateSpecialAttack("1_20_50:2");
    Step(20);
    EXPECT_THAT(looks(), ElementsAre("idle", "used", "grey"));
    EXPECT_EQ(Hud().launchPoints[1]->activedIcon->FinalAlpha(), 1);

    // With one entry fewer the third point is hidden, and the used one turns grey with its scale
    // back at 1.
    enemy->specialAttackList.pop_back();
    Hud().updateSpecialAttack(enemy);
    EXPECT_THAT(looks(), ElementsAre("idle", "grey"));
    EXPECT_EQ(Hud().launchPoints[1]->Owner().LocalScale(), engine::Vec3(1));

    enemy->data()->BaseHp = 0;
    Hud().OnReloadEnemyHP(enemy, false);
    EXPECT_EQ(Hud().sprEnemyHPLine->FillAmount(), 0);
}

}  // namespace
}  // namespace torvi
