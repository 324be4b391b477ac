/*
 * Tests the battle HUD, its panels and banners, and the arrow and ring that mark the target. The
 * first tests run over a still battle, act through setters or taps, and step the time until bars,
 * countdowns and banners have run. The layout tests then compare rectangles in screen pixels on
 * several shapes of screen, first in a still battle, next in a played one, and last frame by frame
 * while the target is struck and thrown. The last test checks the cards of the victory panel.
 */
#include <optional>

#include <gmock/gmock.h>

#include "battle/field/battle_ground.h"
#include "battle/hits/attacked.h"
#include "battle/rules/battle_result_calculator.h"
#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/hud/middle_info_effect.h"
#include "battle_view/hud/score_progress_bar.h"
#include "battle_view/hud/skill_info_bar.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/battle_setting_interface.h"
#include "battle_view/panels/guide_ui.h"
#include "battle_view/panels/player_info.h"
#include "data/language/language_system.h"
#include "data/tables/battle_tables.h"
#include "engine/animation/pose_tweens.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/anchor.h"
#include "engine/ui/geometry.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/ui_input.h"
#include "framework/game_client.h"
#include "support/hud_fixture.h"

namespace support {

/// So that the tests over planned battles keep one name from build to build.
inline void PrintTo(const BattlePlan& plan, std::ostream* out) {
    *out << "stage " << plan.stageId << (plan.enemyList.empty() ? "" : " against ") << plan.enemyList;
}

}  // namespace support

namespace torvi {
namespace {

class BattleHud : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetStory(2, {kKaia, kBram});
        ShowStillBattle();
    }

    /// The real time until what `start` begins calls back.
    double TimeOf(const std::function<void(engine::Callback<>)>& start) {
        const double began = engine::Time().ExactReal();
        bool done = false;
        start([&done] { done = true; });
        WaitUntil("the callback", [&done] { return done; });
        return engine::Time().ExactReal() - began;
    }
};

TEST_F(BattleHud, AChainOfHitsLastsUntilItsCounterHasFaded) {
    // The two hits are 1.3 s apart and still count as one chain. The sum, 150.9, is shown without
    // its fraction and not rounded up.
    Hud().OnHitEnemy(100.9f);
    StepSeconds(1.3);
    Hud().OnHitEnemy(50);
    StepSeconds(0.5);
    EXPECT_EQ(Hud().labHitCount->Text(), "2");
    EXPECT_THAT(VisibleTexts(), testing::Contains("150"));
    // 1.6 s after the last hit the counter has faded, so the next hit begins at 1 again.
    StepSeconds(1.1);
    EXPECT_EQ(Hud().panelHitInfo->Alpha(), 0);
    Hud().OnHitEnemy(7);
    EXPECT_EQ(Hud().labHitCount->Text(), "1");
}

TEST_F(BattleHud, EnergyRollsOverOnceAndOnlyAboveItsMaximum) {
    // Exactly 3000 stays. 3000.5 rolls over and keeps 0.5, and 7000 rolls over once to 4000,
    // although that is still above the maximum.
    for (const auto& [gain, left, rolls] : {std::tuple(3000.0f, 3000.0f, 0), {3000.5f, 0.5f, 1}, {7000, 4000, 1}}) {
        Hud().fCurEnegy = Hud().nExSkillCount = 0;
        Hud().EnegyUp(gain);
        EXPECT_EQ(Hud().fCurEnegy, left);
        EXPECT_EQ(Hud().nExSkillCount, rolls);
    }
}

TEST_F(BattleHud, ANewTargetStopsTheBarOfTheLast) {
    const auto dying = Battle().enemyTeam[0];
    // HP below zero must be shown as 0.
    dying->data()->CurrentHP = -5;
    Hud().OnReloadEnemyHP(dying, true);
    EXPECT_EQ(Hud().labEnemyHP->Text(), fmt::format("0/{}", dying->data()->MaxHP()));
    // Three frames let the bar of the dying enemy start to run, so there is a run for the new
    // target to stop. If it went on, the full bar of the second enemy would be pulled down.
    Step(3);
    Hud().OnReloadEnemyHP(Battle().enemyTeam[1], false);
    StepSeconds(0.3);
    EXPECT_EQ(Hud().sprEnemyHPLine->FillAmount(), 1);
}

TEST_F(BattleHud, ItSlidesOutOfReachAndFitsEveryShapeOfScreen) {
    for (const auto& [width, height] : {std::pair(1024, 768), {2520, 1080}}) {
        Resize(width, height);
        // After a resize the layout is given two frames before positions are read.
        Step(2);
        for (const char* control : {"CharaBtn_1", "CharaBtn_3", "ChangeTarget", "Progress/Settings"}) {
            EXPECT_TRUE(CanTap(control)) << control << " at " << width;
        }
        // The margin is a share of the screen's height, so it demands the same gap in proportion
        // on either shape.
        EXPECT_GT(ScreenPositionOf("CharaBtn_1/Pip").x, ScreenPositionOf("Auto").x + 0.08 * height);
    }
    Hud().playEnterBattleResultDynamic();
    WaitUntil("the HUD is out", [] { return !Hud().isPlayingEnterBattleResultDynamicEffect; });
    EXPECT_FALSE(CanTap("CharaBtn_1"));
    EXPECT_FALSE(CanTap("Progress/Settings"));
}

TEST_F(BattleHud, TheEdgesSlideAlongTheirCurvesAndFadeWithThem) {
    // Reads an edge's vertical offset and the alpha of its first label. Inactive labels are
    // searched too, as an edge may be hidden when it is read.
    const auto look = [](std::size_t part) {
        engine::Object& edge = *Hud().dynamitObjs.at(part);
        const float alpha = edge.GetInChildren<engine::Label>(engine::Search::IncludeInactive)->GetColor().a;
        return std::pair(edge.Get<engine::Anchor>()->offset.y, alpha);
    };
    // Two edges share a curve, so edges 0 and 3 use curves 0 and 1. The value at time 0 is the
    // place of the hidden edge.
    const auto hidden = [](std::size_t part) { return Hud().battleDynamicEffectCurve.at(part / 2).Evaluate(0); };
    const float half = Hud().battleDynamicEffectCurve[0].Duration() / 2;

    Hud().initDynamicEffect();
    for (std::size_t part : {0u, 3u}) EXPECT_EQ(look(part), std::pair(hidden(part), 0.0f)) << part;
    Hud().playDynamicEffect();
    StepSeconds(half);
    for (std::size_t part : {0u, 3u}) {
        const auto [offset, alpha] = look(part);
        EXPECT_NEAR(alpha, 0.5f, 0.15f) << part;
        // Halfway, the edge has to be on its way: off its resting place at 0, and nearer to it
        // than when hidden.
        EXPECT_TRUE(offset != 0 && std::abs(offset) < std::abs(hidden(part))) << part << " at " << offset;
    }
    WaitForSlideIn();
    for (std::size_t part : {0u, 3u}) EXPECT_EQ(look(part), std::pair(0.0f, 1.0f)) << part;

    Hud().playEnterBattleResultDynamic();
    StepSeconds(half);
    EXPECT_NEAR(look(0).second, 0.5f, 0.15f) << "the way back runs the curve backwards";
    WaitUntil("the HUD is out", [] { return !Hud().isPlayingEnterBattleResultDynamicEffect; });
    for (std::size_t part : {0u, 3u}) EXPECT_EQ(look(part), std::pair(hidden(part), 0.0f)) << part;
}

TEST_F(BattleHud, TheCountDownRunsFiveSecondsAndWaitsForTheSettings) {
    CountDownProgressBar& countDown = *Hud().countDownProgressBar;
    int finished = 0;
    countDown.onFinished = [&finished] { ++finished; };
    countDown.show();
    // The bar first opens and then counts, so the 1.5 s are measured only once counting has begun.
    WaitUntil("it counts", [&] { return countDown.startCountDown; });
    StepSeconds(1.5);
    Tap("Progress/Settings");
    StepSeconds(6);
    // 1.5 of the 5 s have gone, and the 3.5 left show as 4. The 6 s under the open settings would
    // have used up the rest, had they counted.
    EXPECT_EQ(countDown.CountDownSecond->SpriteName(), "4");

    Tap("Box/Close");
    // This tap falls on a panel that is already closing.
    Tap("Box/Close");
    WaitUntil("the panel has closed", [] { return !IsShown(Hud().battleSettings); });
    EXPECT_FALSE(Battle().isSettingsOn) << "the second tap must not switch it on again";
    // 1.5 + 3.3 = 4.8 s have been counted, so 0.2 s is left: the digit is still 1 and nothing has
    // been reported.
    StepSeconds(3.3);
    EXPECT_EQ(countDown.CountDownSecond->SpriteName(), "1");
    EXPECT_EQ(finished, 0);
    StepSeconds(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(countDown.Owner().IsActive());

    countDown.show();
    // After three frames the bar is still opening; hiding it now must also call off the count that
    // would have followed.
    Step(3);
    countDown.hide();
    StepSeconds(6);
    EXPECT_EQ(finished, 1) << "it was closed while it opened";
}

TEST_F(BattleHud, SettingsAreStoredWhenTheBattleEndsUnderTheOpenPanel) {
    Tap("Progress/Settings");
    TapWhenReady("Language_3");
    // The panel is never closed by a tap, so the choice has to be stored as the battle is disposed
    // of.
    BattleGround::DisposeBattle();
    EXPECT_EQ(engine::Prefs().GetInt("Language_type"), 3);
}

TEST_F(BattleHud, TheGradeBarShowsTheBandOfTheScoreAndFadesOut) {
    ScoreProgressBar& bar = *Hud().scoreProgressBar;
    struct Case {
        int score;
        const char* grade;
        float fill;
    };
    // The fill never runs backwards: asked for less, it stops at full, and starts anew from there.
    for (const Case& c : {Case{999, "grade_0", 0.999f}, Case{1000, "grade_1", 1}, Case{1800, "grade_1", 0.8f},
                          Case{2100, "grade_2", 1}, Case{3000, "grade_2", 0.5f}, Case{20000, "grade_4", 1}}) {
        bar.updateScore(c.score);
        StepSeconds(0.9);
        EXPECT_EQ(bar.ScoreGrade->SpriteName(), c.grade) << c.score;
        EXPECT_FLOAT_EQ(bar.bar->FillAmount(), c.fill) << c.score;
        EXPECT_EQ(bar.ScoreGrade->FinalAlpha(), 1);
    }
    // With the 0.9 s of the last case, 1.6 s have passed since the last score.
    StepSeconds(0.7);
    EXPECT_EQ(bar.ScoreGrade->FinalAlpha(), 0);
}

TEST_F(BattleHud, ASecondSkillNameDoesNotKeepTheBannerUp) {
    Battle().showSkillInfoBar("First");
    StepSeconds(0.6);
    Battle().showSkillInfoBar("Second");
    Step();
    EXPECT_TRUE(ShowsText("Second"));
    // Now 1.35 s after the first name but only 0.75 s after the second, the banner is gone: the
    // second name changes the text and does not start the time anew.
    StepSeconds(0.75);
    EXPECT_FALSE(ShowsText("Second"));
}

TEST_F(BattleHud, TheBannerNamesACommandInTheGamesLanguage) {
    GameClient::Instance()->SetLang("jp");
    // The tables are read again after the change of language; the name of the howl is looked up
    // only after that.
    LanguageSystem::Instance()->ReInit();
    const std::string howl = engine::Require(CommandMgr::GetInfoById("1039"), "the hound's howl").commandName;
    // "Cut" has no entry to be translated by and is shown as it was given, while the howl's name
    // turns into the game's language.
    for (const auto& [name, shown] : {std::pair<std::string, std::string>("Cut", "Cut"), {howl, "灰色の遠吠え"}}) {
        Battle().showSkillInfoBar(name);
        StepSeconds(0.3);
        EXPECT_EQ(Battle().skillInfoBar->skillName->Text(), shown);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << shown;
    }
    Screenshot("battle_banner_jp");
}

TEST_F(BattleHud, AGuideStopsTimeAndUsesUpItsCallback) {
    // Closing guide 1 is to open guide 2, once.
    Hud().setGuideCallBack(1, {&Battle(), &BattleGround::openGuide2});
    for (const bool leadsOn : {true, false}) {
        Hud().showGuideUI(1);
        EXPECT_EQ(engine::Time().Scale(), 0);
        EXPECT_EQ(Hud().guideUI->pic->TextureName(), "jibencaozuo");
        TapWhenReady("Guide/Close");
        // Time runs again even in the first round, where guide 2 has just opened.
        EXPECT_EQ(engine::Time().Scale(), 1);
        EXPECT_EQ(IsShown(Hud().guideUI), leadsOn);
        EXPECT_EQ(Hud().guideUI->pic->TextureName(), leadsOn ? "qiehuanmubiao" : "");
    }
    Hud().showGuideUI(6);
    // Guide 6 has no picture, so the panel opens without a texture.
    EXPECT_FALSE(Hud().guideUI->pic->GetTexture());
    Hud().hideGuideUI();

    // Slow motion changes the same time scale as the guide and sets it back by itself when it
    // ends, here while the guide is open.
    Battle().EffectTimeSlow(2);
    Step();
    Hud().showGuideUI(4);
    StepSeconds(1.5);
    EXPECT_EQ(engine::Time().Scale(), 0) << "slow motion must not wake a guide's stopped game";
    TapWhenReady("Guide/Close");
    StepSeconds(0.2);
    EXPECT_EQ(engine::Time().Scale(), 1);
}

TEST_F(BattleHud, BannersCallBackWhenTheyHaveGone) {
    MiddleInfoEffect& banner = *Battle().middleInfoEffect;
    banner.bg_duration = 0.3f;
    banner.txt_duration = 0.2f;
    for (int type = 0; type < 4; ++type) {
        // Each banner runs in for 0.3 s, shows its text for 0.2 s and runs out for 0.3 s, 0.8 s in
        // all.
        EXPECT_NEAR(TimeOf([&](auto done) { banner.show(type, done); }), 0.8, 0.06) << type;
        EXPECT_FALSE(banner.Owner().IsActive());
    }
    EXPECT_NEAR(TimeOf([&](auto done) { banner.showEnemyNumInfo("3/5", done); }), 2, 0.06);

    // The text has to be of the form 3/5; anything else is logged and leaves the banner hidden.
    banner.showEnemyNumInfo("3 of 5");
    EXPECT_FALSE(banner.Owner().IsActive());
    EXPECT_TRUE(Logged("names no wave"));
}

TEST_F(BattleHud, ANewBannerReplacesTheRunningOne) {
    MiddleInfoEffect& banner = *Battle().middleInfoEffect;
    // The callback of the banner that is replaced must not run at all, hence the failure inside
    // it.
    banner.showEnemyNumInfo(2, 3, [] { ADD_FAILURE() << "the replaced banner called back"; });
    // Read before a frame has moved the background, then compared after the second banner to show
    // that cutting the first one short did not shift it for good.
    const engine::Vec3 rest = banner.enemyNumInfoBgUpPos;
    StepSeconds(0.8);
    EXPECT_THAT(VisibleTexts(), testing::Contains("2/3"));
    EXPECT_NEAR(TimeOf([&](auto done) { banner.showEnemyNumInfo(3, 3, done); }), 2, 0.06);
    EXPECT_EQ(banner.bg->Owner().LocalPosition(), rest);
}

/// A full party against three enemies, on the shapes of screen between which the HUD's layout changes.
class HudLayout : public HudFixture {
protected:
    static constexpr std::pair<int, int> kScreens[] = {{1024, 768}, {1280, 720}, {1680, 720}};

    void SetUp() override {
        HudFixture::SetUp();
        SetStory(4, {kKaia, kBram, kSuvi});
    }

    // Rectangles that only touch along an edge do not overlap, as their common part has no width
    // or no height.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        const engine::Rect both = engine::Intersection(a, b);
        return both.width > 0 && both.height > 0;
    }

    /// The pixels that a box may cover through the camera that draws the model.
    static engine::Rect PixelsOf(const engine::Bounds& box, const engine::MeshRenderer& model) {
        return engine::View(engine::Require(engine::UiCameraOf(model.Owner()), "a camera that sees it")).PixelsOf(box);
    }

    /// What is drawn of the figure as it stands now, not the looser boxes of its parts.
    static engine::Rect FigureOnScreen(const engine::Ref<Character>& unit) {
        // Stays empty until the first enabled model, so the union does not start from a rectangle
        // at the origin. A figure with nothing drawn fails the test.
        std::optional<engine::Rect> figure;
        for (const auto& model : unit->Owner().GetAllInChildren<engine::MeshRenderer>()) {
            if (!model->IsEnabled()) continue;
            const engine::Rect drawn = PixelsOf(model->DrawnBounds(), *model);
            figure = figure ? engine::Union(*figure, drawn) : drawn;
        }
        return engine::Require(figure, "a drawn figure");
    }

    /// The target arrow over a figure: pointing down at it from just over it; or, where that would cover a panel
    /// that shows over the stage (the hit counter, the combo grade, the turn countdown, a skill's name), just over
    /// it; or, where the figure leaves no room under the bars along the top or under those panels, just under them,
    /// before the figure. It never covers any of them.
    void ExpectArrowOver(const engine::Rect& figure, std::string_view where) {
        const engine::Rect arrow = DrawnRectOf("TargetRing/Head/Arrow");
        // The gap, and the height of the arrow's bob on the screen.
        const engine::Object& bobbing = *FindUi("TargetRing/Head/Arrow");
        const auto& bob = *bobbing.Get<engine::TweenPosition>();
        const engine::Camera& world = *engine::UiCameraOf(bobbing);
        const engine::Object& head = *bobbing.Parent();
        // The greatest gap allowed, in pixels: 8, plus the height of the bob. Both ends of the bob
        // are projected to the screen because the arrow may be read at any point of it.
        const float few =
            8 + std::abs(world.WorldToScreen(head.ToWorld(bob.to)).y - world.WorldToScreen(head.ToWorld(bob.from)).y);
        std::vector<std::pair<std::string, engine::Rect>> tops;
        for (const char* bar : {"Controls/Target/Plate", "Progress/Plate"}) tops.emplace_back(bar, DrawnRectOf(bar));
        // What is seen of each panel, all its parts.
        for (const char* panel : {"Controls/Hits", "Controls/Grade", "Controls/CountDown", "Camera/SkillBanner"}) {
            std::optional<engine::Rect> seen;
            for (const auto& part : FindUi(panel)->GetAllInChildren<engine::Widget>()) {
                const engine::Rect drawn = DrawnRectOf(part->Owner());
                // Faded and empty parts are left out; otherwise a hidden panel would still claim
                // its place.
                if (part->FinalAlpha() <= 0 || drawn.width <= 0 || drawn.height <= 0) continue;
                seen = seen ? engine::Union(*seen, drawn) : drawn;
            }
            if (seen) tops.emplace_back(panel, *seen);
        }
        // A negative gap means that the arrow cuts into what it should stand over.
        const auto within = [few](float gap) { return gap >= 0 && gap < few; };
        // The y axis points up here, so the lower edge of the arrow is measured from the top of
        // the figure.
        bool placed = within(arrow.Min().y - figure.Max().y);
        for (const auto& [top, drawn] : tops) {
            EXPECT_FALSE(Overlap(arrow, drawn)) << top << " under the arrow, " << where;
            // A bar or panel that does not share any width with the arrow cannot explain its
            // height.
            if (drawn.x >= arrow.Max().x || arrow.x >= drawn.Max().x) continue;
            // Standing on a panel counts only if that panel rises above the figure; otherwise the
            // arrow belongs on the figure.
            if (drawn.Max().y > figure.Max().y) placed = placed || within(arrow.Min().y - drawn.Max().y);
            // Under a bar or panel, the arrow must still be above the figure's lowest point, so
            // that it is drawn before the figure and not beneath it.
            placed = placed || (within(drawn.y - arrow.Max().y) && arrow.Min().y > figure.y);
        }
        EXPECT_TRUE(placed) << "the arrow at " << arrow.y << " to " << arrow.Max().y << " over a figure at " << figure.y
                            << " to " << figure.Max().y << ", " << where;
        // The middle of the arrow has to lie within the width of the figure, wherever its height
        // was moved to.
        EXPECT_GT(arrow.Center().x, figure.x) << where;
        EXPECT_LT(arrow.Center().x, figure.Max().x) << where;
    }
};

/// Against a wave of two enemies, which stand nearer, and one of three.
class TargetArrow : public HudLayout, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HudLayout::SetUp();
        // Replaces the stage set by the base class, which must happen before the battle is shown.
        SetStory(GetParam(), {kKaia, kBram, kSuvi});
        ShowStillBattle();
    }
};

INSTANTIATE_TEST_SUITE_P(Stages, TargetArrow, testing::Values(2, 4));

TEST_P(TargetArrow, KeepsOffTheControls) {
    Hud().setAttackSelectAnimVisible(true);
    std::vector<std::string> controls = {"ChangeTarget", "Auto", "Controls/Target/Plate", "Progress/Plate"};
    for (const int slot : {1, 2, 3}) {
        // The empty part stands for the button itself; the other two are the marks above it that
        // show a ready skill.
        for (const char* part : {"", "/SkillReady/Arrow", "/SkillReady/Caption"})
            controls.push_back(fmt::format("CharaBtn_{}{}", slot, part));
    }
    for (const auto& [width, height] : kScreens) {
        Resize(width, height);
        for (const auto& enemy : Battle().enemyTeam) {
            // Places the marks directly for each enemy, without a tap on the button that changes
            // the target.
            Hud().updateAttackSelectAnimPos(enemy);
            StepSeconds(0.3);
            const engine::Rect arrow = DrawnRectOf("TargetRing/Head/Arrow");
            for (const std::string& control : controls) {
                EXPECT_FALSE(Overlap(arrow, DrawnRectOf(control)))
                    << control << " under the arrow of enemy " << enemy->Index << " at " << width;
            }
        }
    }
}

/// A battle as it is played: the enemies stand where the scenery puts them, seen by the camera that the party's turn
/// uses, on each scenery, with two and three enemies, and against the tall boss that stands alone.
class TargetMarksInPlay : public HudLayout, public testing::WithParamInterface<support::BattlePlan> {
protected:
    void SetUp() override {
        HudLayout::SetUp();
        StartBattle(GetParam());
        StepSeconds(1);
    }
};

INSTANTIATE_TEST_SUITE_P(Stages, TargetMarksInPlay,
                         testing::Values(support::BattlePlan{.stageId = 2}, support::BattlePlan{.stageId = 4},
                                         support::BattlePlan{.stageId = 6}, support::BattlePlan{.stageId = 8},
                                         support::BattlePlan{.stageId = 11},
                                         support::BattlePlan{.stageId = 11, .enemyList = "1_0:201_8"}),
                         [](const testing::TestParamInfo<support::BattlePlan>& info) {
                             // Stage 11 is used twice, and test names must be unique, so the plan
                             // with its own enemy list gets a suffix.
                             return fmt::format("{}{}", info.param.stageId, info.param.enemyList.empty() ? "" : "Boss");
                         });

TEST_P(TargetMarksInPlay, KeepOffTheControlsAndTheArrowPointsAtTheFigure) {
    std::vector<std::string> controls = {"ChangeTarget", "Auto"};
    for (const int slot : {1, 2, 3}) {
        for (const char* part : {"", "/SkillReady/Arrow", "/SkillReady/Caption"})
            controls.push_back(fmt::format("CharaBtn_{}{}", slot, part));
    }
    // Counts the rings seen, because the ring check below passes by itself for a ring that is
    // hidden.
    int ringsShown = 0;
    for (const auto& [width, height] : kScreens) {
        Resize(width, height);
        for (const auto& enemy : Battle().enemyTeam) {
            Hud().updateAttackSelectAnimPos(enemy);
            // The hit counter shows, as it does while the target reels, and the turn countdown and a skill's name,
            // which may show with it.
            Hud().OnHitEnemy(1);
            // The countdown, the skill's name and the hit counter are up together, so the arrow is
            // judged against the fullest stage.
            Hud().countDownProgressBar->show();
            Battle().showSkillInfoBar("Cut");
            StepSeconds(0.3);
            const std::string where = fmt::format("enemy {} at {}x{}", enemy->Index, width, height);
            ExpectArrowOver(FigureOnScreen(enemy), where);
            const engine::Rect arrow = DrawnRectOf("TargetRing/Head/Arrow");
            for (const std::string& control : controls) {
                EXPECT_FALSE(Overlap(arrow, DrawnRectOf(control))) << control << " under the arrow of " << where;
            }
            // The ring at its feet gives way to the party's controls, which it would otherwise run under.
            const auto& ring = *engine::Require(FindUi("TargetRing/Ring"), "the ring").Get<engine::MeshRenderer>();
            ringsShown += ring.IsEnabled() ? 1 : 0;
            for (const std::string& control : controls) {
                // The ring is measured by its whole box and not by what is drawn of it, which is
                // the stricter test.
                EXPECT_FALSE(ring.IsEnabled() && Overlap(PixelsOf(ring.WorldBounds(), ring), DrawnRectOf(control)))
                    << control << " under the ring of " << where;
            }
            EXPECT_LE(arrow.Max().y, height) << where;
        }
    }
    // At least one ring has to show over all screens and enemies, or hiding every ring would pass.
    EXPECT_GT(ringsShown, 0);
}

/// A target as the party strikes it and throws it into the air, watched frame by frame through the battle's own
/// cameras.
class ArrowOverAReelingTarget : public HudLayout, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        HudLayout::SetUp();
        // The size is set before the battle starts, so its cameras and layout begin with it.
        Resize(GetParam().first, GetParam().second);
        StartBattle({.stageId = 2});
        // Enough health for the target to outlast the blows, as the watch waits for it to come
        // back to Idle.
        for (const auto& enemy : Battle().enemyTeam) SetHealth(*enemy, 900000);
    }

    /// Runs frames until `done`, and checks the arrow in each as it is drawn. The figure's top must move at least
    /// `travel` pixels meanwhile.
    void Watch(std::string_view what, const std::function<bool()>& done, float travel) {
        // The target is held for the whole watch, so each frame is compared with the same figure.
        const engine::Ref<Character> target = Hud().currentTarget;
        ASSERT_TRUE(target);
        float lowest = std::numeric_limits<float>::max(), highest = 0;
        int frame = 0;
        Step();
        // The condition runs for every frame waited, which makes it the place to check the arrow
        // as well.
        WaitUntil(what, [&] {
            const engine::Rect figure = FigureOnScreen(target);
            ExpectArrowOver(figure, fmt::format("{}, frame {}", what, frame++));
            lowest = std::min(lowest, figure.Max().y);
            highest = std::max(highest, figure.Max().y);
            return done();
        });
        // Without enough travel the arrow would have had nothing to follow, and the watch would
        // prove little.
        EXPECT_GT(highest - lowest, travel) << what;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, ArrowOverAReelingTarget,
                         testing::Values(std::pair(1024, 768), std::pair(1280, 720), std::pair(1680, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

TEST_P(ArrowOverAReelingTarget, FollowsTheTopOfTheFigureAndKeepsOffTheHitCounter) {
    Character& target = *Hud().currentTarget;
    const float height = static_cast<float>(GetParam().second);
    Member(0).BeginAttack(false);
    bool struck = false;
    Watch(
        "the blows",
        [&] {
            // Both fighters are in Idle before the first blow as well, so the wait may end only
            // after the hit counter has been seen. Once set, `struck` stays set even when the
            // counter fades.
            struck = struck || Hud().panelHitInfo->Alpha() > 0;
            return struck && Member(0).IsInState("Idle") && target.IsInState("Idle");
        },
        height / 40);
    target.Get<Attacked>()->ascendAttacked_test();
    Watch(
        "the flight", [&] { return target.IsInState("Lying"); }, height / 8);
}

TEST_F(HudLayout, TheMarksOfBoughtLevelsLeaveTheFacesOfTheVictoryCardsFree) {
    battle = BattleGround::CreateBattle();
    // The panel reads its grade from this list, so it is filled before the panel is shown.
    BattleResultCalculator::Instance().stageEstimateDataList = {std::make_shared<StageEstimateData>(3, "B", 0, 4, 0)};
    Hud().showBattleResultUI();
    StepSeconds(1);
    // One level is bought in each row, which brings up the marks on the cards.
    for (const char* row : {"Attack", "Defence", "Sp", "MaxHp"}) Tap(fmt::format("Rewards/{}/Add", row));
    StepSeconds(1);
    for (const auto& [width, height] : kScreens) {
        Resize(width, height);
        Step(2);
        const engine::Rect grade = DrawnRectOf("Grade/Caption");
        for (const auto& card : Hud().battleResult->playerInfos) {
            // The portraits are drawn with the face between the crown and the collar.
            const engine::Rect portrait = DrawnRectOf(card->roleTex);
            // With y pointing up, this is the band from a third to five sixths of the portrait: of
            // 120 px, those from 40 to 100.
            const engine::Rect face{portrait.x, portrait.y + portrait.height / 3, portrait.width, portrait.height / 2};
            for (const auto& mark : card->effects) {
                // A hidden mark would cover nothing and pass unnoticed, so each has to be visible
                // first.
                ASSERT_TRUE(IsShown(mark));
                EXPECT_FALSE(Overlap(DrawnRectOf(mark), face)) << mark->Owner().Name() << " at " << width;
                EXPECT_FALSE(Overlap(DrawnRectOf(mark), grade)) << mark->Owner().Name() << " at " << width;
            }
        }
    }
}

}  // namespace
}  // namespace torvi
