// Battles as a player with a mouse fights them: every order goes through the touch test of the real HUD.

#include <set>

#include <gmock/gmock.h>

#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/hud/skill_info_bar.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/battle_setting_interface.h"
#include "battle_view/panels/guide_ui.h"
#include "data/game_settings.h"
#include "data/language/language_system.h"
#include "data/language/string_id_table.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/platform/preferences.h"
#include "engine/render/quality.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "support/hud_fixture.h"

namespace torvi {
namespace {

// Fights whole stage battles by tapping, dragging and pressing keys on the live HUD, then checks
// the battle state, the HUD objects, the stored progress and the preferences. A test stores a
// stage and a party, changes records while they can still shape the fight, loads the battle, and
// then alternates waits with orders until the result panel shows. The fixture's helpers hold the
// waits and the checks on how the screen looks, and the suite with a language parameter repeats
// its battles in Chinese, English and Japanese. The limit below is for waits that can span many
// turns.
constexpr int kLongBattle = 60 * 600;

class BattleByTouch : public HudFixture {
protected:
    void WaitForTurn() {
        WaitForOrders();
        WaitForSlideIn();
    }

    // The id is looked up in the language in force, so the same call works in each language; the
    // id itself names the wait if it fails.
    void WaitForBanner(std::string_view stringId) {
        WaitUntil(
            stringId, [&] { return ShowsText(UIString(stringId)); }, kLongBattle);
        StepSeconds(0.4);
    }

    // Returns for a victory and a defeat alike, so callers check isPlayerWin themselves.
    void WaitForPanel() {
        WaitUntil(
            "the end of the battle", [] { return IsShown(Hud().battleResult); }, kLongBattle);
        StepSeconds(1.5);
    }

    /// Plays the fourth stage on auto with a party of 1 HP, until the fail face shows.
    void LoseWithAFrailParty() {
        SetStory(4, {kKaia, kBram, kSuvi});
        // Must come before LoadBattle, so that the fight begins with these values. The attack is
        // lowered as well, or the party might win before it falls.
        for (const int slot : {1, 2, 3}) Record(slot).CurrentHP = Record(slot).BaseHp = Record(slot).BaseAtk = 1;
        LoadBattle();
        WaitForTurn();
        Tap("Auto");
        WaitForPanel();
    }

    void WaitForTitleScene() {
        WaitUntil("the title scene",
                  [] { return engine::Shared<engine::Scenes>().CurrentName() == "GameTitleNetWork"; });
        // The fixture's handle to the battle must be empty by now: leaving for the title must not
        // keep the battle alive.
        EXPECT_FALSE(battle);
    }

    /// Taps the members in turn, as fast as a hand would, and closes the guides that open meanwhile.
    void AttackUntil(std::string_view what, const std::function<bool()>& reached) {
        int frame = 0;
        const auto play = [&] {
            // Asked on each call before any tap, so no order is given once the goal is reached.
            if (reached()) return true;
            // Chosen before the counter moves on: the tenth call still has frame 9 and taps
            // CharaBtn_1, the twentieth has 19 and taps CharaBtn_2, the thirtieth has 29 and taps
            // CharaBtn_3, and the fortieth starts over. The calls between only check the goal.
            const std::string button = fmt::format("CharaBtn_{}", frame / 10 % 3 + 1);
            if (++frame % 10 != 0) return false;
            // Comes before the member's tap, so that a guide closed here can free the button
            // within the same call.
            if (CanTap("Guide/Close")) Tap("Guide/Close");
            if (CanTap(button)) Tap(button);
            return false;
        };
        WaitUntil(what, play, kLongBattle);
    }

    static engine::Json StringTable(std::string_view language) {
        const auto file = support::BuildFolder() / fmt::format("content/Localization/{0}/language_{0}.json", language);
        return engine::Json::Parse(engine::ReadFile(file).value());
    }

    /// The battle's labels, shown or not, that still hold a text of that language which the present one words
    /// otherwise.
    static std::vector<std::string> TextsLeftIn(std::string_view language) {
        const engine::Json table = StringTable(language);
        std::set<std::string, std::less<>> others;
        for (const std::string& id : table.Keys()) {
            // An id worded alike in both languages is left out, since a label showing it proves
            // nothing about which language it is in.
            if (table[id].Text() != UIString(id)) others.insert(table[id].Text());
        }
        std::vector<std::string> left;
        for (const auto& label : engine::FindComponents<engine::Label>(engine::Search::IncludeInactive)) {
            // Compares whole texts, so a label that joins a table text with a number or a name is
            // not caught.
            if (others.contains(label->Text())) left.push_back(label->Owner().Path() + ": " + label->Text());
        }
        return left;
    }

    // Edges may touch: a name exactly as wide as its plate still counts as within it.
    static bool Within(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x &&
               inner.Max().y <= outer.Max().y;
    }

    // The checks are EXPECTs, so the picture is taken even when one fails. Its name carries the
    // language, which keeps the pictures of one moment in several languages apart; a second look
    // with the same name and language reuses the same file name.
    void Look(std::string_view name) {
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << name;
        // "N/A" is what a missing string id shows.
        EXPECT_FALSE(ShowsText("N/A")) << name;
        Screenshot(fmt::format("battle_{}_{}", name, LanguageSystem::lang()));
    }
};

class BattleInEachLanguage : public BattleByTouch, public testing::WithParamInterface<TorviLanguage> {
protected:
    void SetUp() override {
        BattleByTouch::SetUp();
        ApplyLanguage(GetParam());
    }
};

// The test's name comes from the position in the list, not from the value: English is second, so
// it takes langArr entry 1. The values must therefore stay in the order of langArr.
INSTANTIATE_TEST_SUITE_P(, BattleInEachLanguage,
                         testing::Values(TorviLanguage::Chinese, TorviLanguage::English, TorviLanguage::Japanese),
                         [](const auto& info) { return std::string(LanguageSystem::langArr.at(info.index)); });

TEST_P(BattleInEachLanguage, TheFirstStageIsTaughtWonAndRewarded) {
    SetStory(1, {kKaia, kBram});
    LoadBattle();
    WaitForBanner("BATTLE_START");
    Look("opening");
    WaitForBanner("BATTLE_MY_TURN");
    Look("turn");
    // The guides must come in this order, and each must be closed before the next is awaited.
    for (const char* picture : {"jibencaozuo", "qiehuanmubiao", "tedongdian"}) {
        WaitUntil("a guide", [] { return IsShown(Hud().guideUI); });
        EXPECT_EQ(Hud().guideUI->pic->TextureName(), picture);
        Look(picture);
        Tap("Guide/Close");
    }
    Look("hud");

    AttackUntil("a combo", [] { return Hud().nHitCount >= 4; });
    Look("combo");
    AttackUntil("the first wave is down", [this] { return Battle().GameFinished; });
    WaitForBanner("BATTLE_NEXT_WAVE");
    Look("wave");
    WaitForTurn();
    EXPECT_LT(glm::distance(Hud().tsfSelectArrow->Position(), Hud().currentTarget->Owner().Position()), 0.25)
        << "the ring lies where the new wave stands, not where it came in";
    // isPlayerWin is 0 while undecided, 1 for a win and -1 for a defeat. Waiting for any decision
    // makes a lost fight fail at the next line instead of running into the time limit.
    AttackUntil("the battle is decided", [this] { return Battle().isPlayerWin != 0; });
    ASSERT_EQ(Battle().isPlayerWin, 1);
    WaitForPanel();
    Look("victory");
    // Read before a point is spent, to compare with the saved count after the restart.
    const int points = Stored().AttributeLevelUpPoint;
    EXPECT_GT(points, 0);

    TapWhenReady("Guide/Close");
    Tap("Rewards/Attack/Add");
    Tap("Victory/Next");
    WaitForTitleScene();
    Restart();
    StartGame("Bare");
    // Read after a restart, so the values come from what was stored: with 3 points earned, stage
    // 2, attack level 1 and 2 points left are expected.
    EXPECT_EQ(std::tuple(Save().stageProgress, Save().AtckLevel, Save().AttributeLevelUpPoint),
              std::tuple(2, 1, points - 1));
}

TEST_F(BattleByTouch, TargetsCastsHandsOverToAutoHealsAndRevives) {
    SetStory(3, {kKaia, kBram, kSuvi});
    Save().AtckLevel = Save().DefLevel = 6;
    Save().AttributeLevelUpPoint = 2;
    // Gives the first member exactly the price of a skill, so it can be cast in the first turn;
    // the third member starts fallen, for the revival at the end.
    Record(1).CurrentSP = Character::kSkillCost;
    Record(3).CurrentHP = 0;
    LoadBattle();
    WaitForTurn();

    Tap("ChangeTarget");
    // The second enemy: one tap moves the choice on from the first.
    const engine::Ref<Character> target = Battle().enemyTeam.at(1);
    EXPECT_EQ(Hud().currentTarget, target);
    EXPECT_NEAR(Hud().tsfSelectArrow->Position().x, target->Owner().Position().x, 0.01);
    StepSeconds(0.8);
    Look("skill_ready");

    DragButton(1, 120);
    WaitUntil("the skill is named", [this] { return Battle().skillInfoBar->isShow; });
    StepSeconds(0.4);
    Look("skill");
    // Watches the chosen target's own health, so a skill that struck another enemy would not end
    // the wait.
    WaitUntil("the skill lands", [&] { return target->data()->CurrentHP < target->data()->MaxHP(); });
    EXPECT_LT(Record(1).CurrentSP, Character::kSkillCost);
    WaitUntil("the countdown", [] { return Hud().countDownProgressBar->startCountDown; });
    StepSeconds(1.5);
    Look("countdown");
    WaitForBanner("BATTLE_ENEMY_TURN");
    Look("enemy_turn");

    WaitForTurn();
    Tap("Auto");
    StepSeconds(1);
    Look("auto");
    WaitForPanel();
    ASSERT_EQ(Battle().isPlayerWin, 1);
    Look("fallen");
    Tap("Rewards/Revive/Add");
    Tap("Rewards/Recover/Add");
    // Holds for the third member too, who began at 0 HP, because the revival was tapped before the
    // healing.
    for (const PartyMember& member : Stored().Members()) EXPECT_EQ(member.data->CurrentHP, member.data->MaxHP());
    Tap("Rewards/Defence/Add");
    StepSeconds(1.2);
    Look("revived");
}

TEST_P(BattleInEachLanguage, ADefeatedPartyFightsOnAndThenLeaves) {
    LoseWithAFrailParty();
    ASSERT_EQ(Battle().isPlayerWin, -1);
    EXPECT_THAT(Hud().battleResult->continueFightNumLabel->Text(), testing::HasSubstr("1"));
    Look("defeat");

    Tap("Fail/Box/Continue");
    WaitUntil("the fight goes on", [] { return !IsShown(Hud().battleResult); });
    // Continuing restores full health, but the base values are still 1, so the party falls again
    // without further help.
    EXPECT_EQ(Record(1).CurrentHP, Record(1).MaxHP());
    WaitForPanel();
    EXPECT_THAT(Hud().battleResult->continueFightNumLabel->Text(), testing::HasSubstr("0"));
    // The continue is spent: its button is dimmed and does nothing.
    const engine::Button& spent = *Hud().battleResult->continueButton;
    EXPECT_EQ(spent.Get<engine::Sprite>()->emphasis.tint, spent.DisabledColor());
    Look("defeat_again");
    Tap("Fail/Box/Continue");
    // Leaves time for a wrongly accepted tap to close the panel before the checks that nothing
    // happened.
    StepSeconds(2.5);
    EXPECT_TRUE(IsShown(Hud().battleResult));
    EXPECT_LE(Record(1).CurrentHP, 0);
    Tap("Fail/Box/Return");
    WaitForTitleScene();
    // Neither the defeats nor the continue moved the story past the stage.
    EXPECT_EQ(Save().stageProgress, 4);
}

TEST_F(BattleByTouch, ARestartedBattleHasItsContinueAgain) {
    LoseWithAFrailParty();
    Tap("Fail/Box/Continue");
    WaitUntil("the fight goes on", [] { return !IsShown(Hud().battleResult); });
    // Makes sure the continue is really spent, or the check after the restart would prove nothing.
    ASSERT_FALSE(Hud().battleResult->canContinue());

    PressKey(engine::Key::R);
    Step(2);
    EXPECT_TRUE(Hud().battleResult->canContinue()) << "a restart is a new battle";
    WaitForPanel();
    EXPECT_THAT(Hud().battleResult->continueFightNumLabel->Text(), testing::HasSubstr("1"));
    const engine::Button& offered = *Hud().battleResult->continueButton;
    EXPECT_NE(offered.Get<engine::Sprite>()->emphasis.tint, offered.DisabledColor());

    Tap("Fail/Box/Return");
    WaitForTitleScene();
}

TEST_F(BattleByTouch, SettingsTakeEffectAtOnceAndLeadOutOfTheBattle) {
    ApplyLanguage(TorviLanguage::Japanese);
    SetStory(2, {kKaia, kBram});
    LoadBattle();
    WaitForTurn();
    Tap("Progress/Settings");
    StepSeconds(0.4);
    EXPECT_EQ(ScreenPositionOf("LanguageMark"), ScreenPositionOf("Language_3")) << "nothing is stored yet";
    Look("settings");

    // Every text of the battle, shown or waiting in a closed panel, follows at once; the target's name on its bar too.
    for (const auto& [button, title, hint, before, name] :
         {std::tuple("Language_1", "设置", "点击头像", "jp", "雾火"),
          {"Language_2", "Settings", "Click a portrait", "chs", "Wisp"}}) {
        // Each round names the language it leaves: the first goes from Japanese to Chinese and
        // looks for leftovers of "jp", the second from Chinese to English and looks for "chs".
        Tap(button);
        EXPECT_TRUE(ShowsText(title));
        EXPECT_TRUE(ShowsText(hint));
        EXPECT_THAT(TextsLeftIn(before), testing::IsEmpty()) << button;
        EXPECT_EQ(Hud().labEnemyName->Text(), name);
        EXPECT_TRUE(ShowsText(name));
        EXPECT_TRUE(Within(DrawnRectOf("Controls/Target/Name"), DrawnRectOf("Controls/Target/Plate")));
        Look("settings");
    }
    Tap("Box/Low");
    EXPECT_EQ(engine::QualityLevel(), 0);
    // A tap lands on the middle of the slider, hence a volume near 0.5.
    Tap("music_slider");
    EXPECT_NEAR(engine::Shared<engine::Audio>().masterVolume, 0.5, 0.02);
    const engine::Vec2 slider = ScreenPositionOf("sound_slider");
    // Ends at the left edge of the screen, beyond the slider, so the value must stop at exactly 0.
    Drag(slider, {0, slider.y});
    EXPECT_EQ(engine::Shared<engine::Audio>().uiVolume, 0);
    // The choices already work but are not stored while the panel is open; the preferences are
    // read again after giving up.
    EXPECT_FALSE(engine::Prefs().Has("Language_type"));

    Tap("Box/GiveUp");
    WaitForTitleScene();
    EXPECT_EQ(engine::Prefs().GetInt("Language_type"), 2);
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(engine::Prefs().GetInt("EffectQuality_type", -1), 0);
    EXPECT_NEAR(engine::Prefs().GetFloat("Music_value"), 0.5, 0.02);
    EXPECT_EQ(Save().stageProgress, 2);
}

TEST_F(BattleByTouch, TheNextTargetIsNamedInTheLanguageChosenInTheBattle) {
    ApplyLanguage(TorviLanguage::Japanese);
    SetStory(2, {kKaia, kBram});
    LoadBattle();
    WaitForTurn();
    Tap("Progress/Settings");
    TapWhenReady("Language_1");
    Tap("Box/Close");
    // The panel must be gone before ChangeTarget is tapped, as it would take the touch.
    WaitUntil("the panel has closed", [] { return !IsShown(Hud().battleSettings); });
    const engine::Ref<Character> first = Hud().currentTarget;
    Tap("ChangeTarget");
    ASSERT_NE(Hud().currentTarget, first);
    const std::string name = UIString(Hud().currentTarget->Name);
    // Compared with the Chinese table itself: UIString alone would agree with the bar even if the
    // language had never changed.
    EXPECT_EQ(name, StringTable("chs")[Hud().currentTarget->Name].Text());
    EXPECT_EQ(Hud().labEnemyName->Text(), name);
    EXPECT_TRUE(ShowsText(name));
    EXPECT_THAT(TextsLeftIn("jp"), testing::IsEmpty());
    Look("next_target");
}

TEST_F(BattleByTouch, ALanguageChosenInTheEnemysTurnNamesTheEnemyThatActsOnTheBar) {
    ApplyLanguage(TorviLanguage::Japanese);
    SetStory(4, {kKaia, kBram, kSuvi});
    LoadBattle();
    WaitForTurn();
    Tap("Auto");
    // In the enemy's turn the bar shows the enemy that acts, with its own health, while the party's target stays.
    WaitUntil(
        "an enemy other than the target acts",
        [] { return Hud().labEnemyName->Text() != UIString(Hud().currentTarget->Name); }, kLongBattle);
    const std::string health = Hud().labEnemyHP->Text();
    const engine::Json japanese = StringTable("jp");
    // Finds the id behind the shown name by searching the Japanese texts, so that the same enemy
    // can be looked up in Chinese. If two ids share a text, the first one is taken.
    const auto acting = std::ranges::find_if(
        japanese.Keys(), [&](const std::string& id) { return japanese[id].Text() == Hud().labEnemyName->Text(); });
    ASSERT_NE(acting, japanese.Keys().end());

    Tap("Progress/Settings");
    TapWhenReady("Language_1");
    const std::string name = StringTable("chs")[*acting].Text();
    EXPECT_EQ(Hud().labEnemyName->Text(), name);
    // Unchanged health shows that the switch renamed the acting enemy and did not put the party's
    // target on the bar.
    EXPECT_EQ(Hud().labEnemyHP->Text(), health);
    Tap("Box/Close");
    WaitUntil("the panel has closed", [] { return !IsShown(Hud().battleSettings); });
    EXPECT_TRUE(ShowsText(name));
    EXPECT_TRUE(ShowsText(health));
}

}  // namespace
}  // namespace torvi
