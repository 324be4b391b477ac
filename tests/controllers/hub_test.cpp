/*
 * Logs a player in and works the hub window through taps, keys, resizing and changes of language.
 * The checks look at the requests sent, the window on top, the texts shown and which buttons can
 * be tapped. Most requests are left unanswered, so tests close the loading box themselves where
 * one would block the next tap.
 */
#include "controllers/wire_fixture.h"
#include "data/language/language_system.h"
#include "engine/audio/audio.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "screens/features/currency_ui.h"
#include "screens/features/main_ui.h"

namespace torvi {
namespace {

using testing::IsEmpty;

// "Hide" is left out on purpose of the count: it must stay tappable while these nine are away, or
// the menus could not be brought back.
constexpr const char* kButtons[] = {"Map",        "Characters", "Store", "Phone", "Gifts",
                                    "Expedition", "Warehouse",  "Team",  "Guild"};

class HubTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LogIn();
        Settle();
    }

    // Lets 0.6 seconds pass so that sliding menus reach their place before buttons are counted or
    // pictures taken.
    void Settle() { StepSeconds(0.6); }
    // Looks the window up on each call, since a test may replace the hub. The hub must be open, as
    // the result is dereferenced.
    static MainUI& Hub() { return *Ui().FindWindow<MainUI>(); }
    std::size_t TappableButtons() {
        return static_cast<std::size_t>(
            std::ranges::count_if(kButtons, [this](const char* name) { return CanTap(name); }));
    }
};

TEST_F(HubTest, ShowsTheLevelAndFollowsTheCoins) {
    EXPECT_EQ(Hub().roleLevel->Text(), "3");
    EXPECT_EQ(engine::FindObject("BGM")->Get<engine::AudioSource>()->clip, Hub().ac);
    for (const auto& [level, fill] : {std::pair(3, 0.5f), {99, 0.5f}, {4, 0.0f}}) {
        Player().SetRoleLevel(level);
        Hub().ShowRoleLevel();
        EXPECT_EQ(Hub().roleLevelSpr->FillAmount(), fill) << level;
    }

    // Asking for a currency display when the hub has one must not add a second.
    CurrencyMgr::Instance().CreatCurrencyUI(Hub().Owner());
    EXPECT_EQ(engine::FindComponents<CurrencyUI>().size(), 1u);
    EXPECT_TRUE(ShowsText("2000"));
    // The coins change while the hub is inactive, so the display has to pick up 1750 once it is
    // active again.
    Hub().Owner().SetActive(false);
    Player().currencyData.SetAll(0, 1750, 0, 0, 0, 0);
    Hub().Owner().SetActive(true);
    EXPECT_EQ(engine::FindComponent<CurrencyUI>()->coin->Text(), "1750");
}

TEST_F(HubTest, EachButtonLeadsToItsFeature) {
    const struct {
        // A row with waits set expects a loading box, and the default window means the hub stays
        // on top until a reply comes.
        const char* button;
        std::vector<int> requests;
        bool waits = false;
        const char* window = "MainUI";
    } cases[] = {
        {"Map", {900}},
        {"Store", {750, 754, 756}},
        {"Phone", {960}, true},
        {"Gifts", {250}, true},
        {"Expedition", {962}, true},
        {"Characters", {}, false, "RoleInfoUI"},
        {"Warehouse", {}, false, "WareHouseUI"},
    };
    for (const auto& [button, requests, waits, window] : cases) {
        SCOPED_TRACE(button);
        Tap(button);
        EXPECT_EQ(Sent(), requests);
        EXPECT_EQ(Ui().inLoading(), waits);
        EXPECT_EQ(Ui().TopWindow()->Owner().Name(), window);
        // No reply will close the box in this test, so it is removed before going back to the hub
        // for the next row.
        Ui().DestroyLoadingBox();
        Ui().Backward();
    }

    // Team and Guild each raise the same notice, hence Times(2).
    Tap("Team");
    Tap("Guild");
    PressKey(engine::Key::A);
    WaitUntil("the toasts", [this] { return ShowsText("显示Tips"); });
    EXPECT_THAT(VisibleTexts(), testing::Contains("尚未开放，敬请期待！").Times(2));
}

TEST_F(HubTest, DuringAStayTheMapButtonLeadsBackIntoAKnownDistrict) {
    // A non-null state marks a stay; login leaves it null. District 555 is unknown and "x" is no
    // number, so neither opens a box. The known district 101 comes last because its box stays
    // open.
    Player().playerStateInfo = std::make_shared<PlayerStateInfo>();
    for (const auto& [district, boxes] : {std::pair("555", 0), {"x", 0}, {"101", 1}}) {
        Player().playerStateInfo->DistrictID = district;
        Tap("Map");
        EXPECT_EQ(CountOpen("EnterSiteMsgBox"), boxes) << district;
    }
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(HubTest, TheMenusSlideOutAndBackAtEveryWidth) {
    // From 4:3 to 21:9. Hide is tapped twice per width, so the next round starts with the menus
    // shown.
    for (const int width : {1440, 2520}) {
        Resize(width, 1080);
        EXPECT_EQ(TappableButtons(), std::size(kButtons));
        Screenshot(fmt::format("hub_{}", width));

        Tap("Hide");
        Settle();
        EXPECT_EQ(Hub().btn_hideUI->TextureName(), "zhankai");
        EXPECT_EQ(TappableButtons(), 0u);
        EXPECT_THAT(VisibleTexts(), IsEmpty());
        Screenshot(fmt::format("hub_{}_hidden", width));

        Tap("Hide");
        Settle();
        EXPECT_TRUE(Hub().btn_hideUI->TextureName() == "shouhui" && ShowsText("2000"));
    }
}

TEST_F(HubTest, ItsTextsFitInEveryLanguage) {
    for (const char* language : {"chs", "en", "jp"}) {
        Settings().SetLang(language);
        LanguageSystem::Instance()->ReInit();
        // The hub is created again after the language tables are reloaded, so the texts measured
        // belong to the new window.
        Ui().CreateRootWindow(MainUI::kTemplate);
        Settle();
        EXPECT_THAT(TextFaults(), IsEmpty());
        Screenshot(fmt::format("hub_{}", language));
    }
}

}  // namespace
}  // namespace torvi
