#include "data/tables/item_tables.h"
#include "engine/ui/anchor.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/framework_fixture.h"
#include "framework/widgets/dynamic_ui.h"
#include "framework/widgets/key_discription.h"
#include "framework/widgets/layout_fitters.h"
#include "framework/widgets/progress_marks.h"
#include "framework/widgets/rewards.h"
#include "framework/widgets/toggle_manager.h"
#include "framework/widgets/tween_number.h"

namespace torvi {
namespace {

using ::testing::ElementsAre;
using Widgets = FrameworkTest;

TEST_F(Widgets, CurvesPlayToTheirExactEndsAndIgnoreASecondPlay) {
    const auto object = SpawnUi(R"({"Sprite": {"sprite": "white"}, "Anchor": {}, "DynamicUI": {
        "tweenMoveXCurve": [[0, 300], [0.33, 0.1]], "tweenAlphaCurve": [[0, 0], [0.21, 1]], "reverseStartTime": 0.5}})");
    const auto player = object->Get<DynamicUI>();
    int finished = 0;
    player->play([&finished] { ++finished; });
    EXPECT_EQ(object->Get<engine::Anchor>()->offset.x, 300);
    player->reverse([] { FAIL(); });
    WaitUntil(
        "the end", [&] { return finished == 1; }, 30);
    EXPECT_EQ(object->Get<engine::Anchor>()->offset.x, 0.1f);
    EXPECT_EQ(object->Get<engine::Sprite>()->Alpha(), 1);

    player->reverse([&finished] { ++finished; });
    StepSeconds(0.4);
    EXPECT_EQ(player->PlayStatus(), DynamicUI::kIdle);
    WaitUntil(
        "the way back", [&] { return finished == 2; }, 40);
    EXPECT_EQ(object->Get<engine::Sprite>()->Alpha(), 0);
}

TEST_F(Widgets, ACircleFillStopsAtFullAndRestartsOnTheNextCall) {
    const auto object = SpawnUi(R"({"Sprite": {"sprite": "white", "fillAmount": 0.8}, "DynamicUI": {}})");
    const auto sprite = object->Get<engine::Sprite>();
    int finished = 0;
    object->Get<DynamicUI>()->playDynamicOfFillAmountCircle(0.3f, 1, [&finished] { ++finished; });
    StepSeconds(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sprite->FillAmount(), 1);
    object->Get<DynamicUI>()->playDynamicOfFillAmountCircle(0.6f, 1);
    EXPECT_EQ(sprite->FillAmount(), 0);
    StepSeconds(1.1);
    EXPECT_EQ(sprite->FillAmount(), 0.6f);
}

TEST_F(Widgets, ANumberRollsOnFromWhatItShowsAndTakesItsColour) {
    const auto number = SpawnUi(R"({"Label": {}, "TweenNumber": {"m_strPrefix": "x"}})")->Get<TweenNumber>();
    const auto label = number->Get<engine::Label>();
    int calls = 0;
    number->StepTo(100, 0.3f, [&calls] { ++calls; });
    StepSeconds(0.15);
    EXPECT_NEAR(number->StepValue, 50, 1);
    number->StepTo(200, 0.3f, [&calls] { ++calls; });
    StepSeconds(0.15);
    EXPECT_NEAR(number->StepValue, 125, 1);
    StepSeconds(0.2);
    EXPECT_EQ(label->Text(), "x200");
    EXPECT_EQ(calls, 2);

    number->SetMax(100);
    for (const auto& [value, color] : {std::pair{15, number->m_colorDanger},
                                       {30, number->m_colorLow},
                                       {100, engine::kWhite},
                                       {101, number->m_colorOver}}) {
        number->SetCurrent(value);
        EXPECT_EQ(label->GetColor(), color) << value;
    }
    number->SetUnknown();
    number->SetCurrent(5);
    EXPECT_EQ(label->Text(), "x?????");
}

TEST_F(Widgets, SmallWidgetsArrangeWhatTheyAreGiven) {
    const auto root = SpawnUi(R"({"children": [
        {"name": "Dots", "RollingDots": {}, "GridAutoCenter": {}, "Grid": {"cell": 100, "direction": "Horizontal"},
         "children": [{}, {}, {}, {}]},
        {"name": "Bar", "SlicedProgressBar": {"value": 0.25, "foreground": "Clip/Fill"}, "children": [
            {"name": "Clip", "Panel": {"clip": 1}, "children": [{"name": "Fill", "scale": [400, 1], "Sprite": {"sprite": "white"}}]}]},
        {"name": "Icon", "scale": 2, "Widget": {"size": 30}},
        {"name": "Text", "Label": {"size": [500, 0]}, "UILabelAutoWidth": {"m_pobjLeft": "../Icon"}}]})");
    const auto dots = root->Find("Dots");
    dots->Get<GridAutoCenter>()->RefreshPosition();
    EXPECT_EQ(dots->LocalPosition().x, -150);
    Step();
    dots->Get<RollingDots>()->StartRoll();
    StepSeconds(1.2);
    EXPECT_TRUE(dots->Child(1)->IsActive() && !dots->Child(2)->IsActive());
    StepSeconds(1.5);
    EXPECT_FALSE(dots->Child(0)->IsActive());

    EXPECT_EQ(root->Find("Text")->Get<engine::Label>()->LineWidth(), 440);
    EXPECT_EQ(root->Find("Bar/Clip")->Get<engine::Panel>()->ClipRange(), engine::Vec4(50, 0, 100, 1024));
    root->Find("Bar")->Get<SlicedProgressBar>()->value = -0.2f;
    Step();
    EXPECT_FALSE(root->Find("Bar/Clip")->IsActive());
}

TEST_F(Widgets, ABarUnderAPanelThatDoesNotClipScalesItselfAndHidesOnlyItself) {
    const auto box = SpawnUi(R"({"Panel": {}, "children": [
        {"name": "Bar", "SlicedProgressBar": {"foreground": "Fill"}, "children": [
            {"name": "Fill", "scale": [400, 1], "Sprite": {"sprite": "white"}}]}]})");
    const auto bar = box->Find("Bar")->Get<SlicedProgressBar>();
    Step();
    EXPECT_TRUE(box->IsActive() && !box->Find("Bar/Fill")->IsActive());
    bar->value = 0.25f;
    Step();
    EXPECT_TRUE(box->Find("Bar/Fill")->IsActive());
    EXPECT_EQ(box->Find("Bar/Fill")->LocalScale(), engine::Vec3(100, 1, 1));
    EXPECT_EQ(box->Get<engine::Panel>()->ClipRange(), engine::Vec4(0));
}

TEST_F(Widgets, TabsTakeTheLookOfTheirState) {
    WriteContent("Tab.object.json", R"({"Sprite": {"size": 100}, "Button": {}, "ToggleManager": {},
        "Toggle": {"group": 1, "onChange": "IsActive"},
        "TweenPosition": {"enabled": false}, "TweenScale": {"enabled": false, "from": 1, "to": 1.2, "duration": 0.1},
        "children": [{"name": "Name", "Label": {}}, {"name": "Selected", "active": false}]})");
    const auto tabs = SpawnUi(R"({"Panel": {}, "children": [{"name": "Tab", "include": "Tab"},
        {"name": "Page", "include": "Tab", "position": [300, 0], "Toggle": {"onChange": "IsActivePhonePage"}}]})");
    const auto tab = tabs->Find("Tab"), page = tabs->Find("Page");
    const auto choose = [&](const engine::Ref<engine::Object>& chosen) {
        Step();
        Tap(chosen);
        StepSeconds(0.3);
        return std::tuple(tab->Get<engine::Sprite>()->SpriteName(), tab->LocalScale().x,
                          tab->GetInChildren<engine::Label>()->GetColor(), page->Find("Selected")->IsActive());
    };
    EXPECT_THAT(choose(tab), testing::FieldsAre("xuanzhong_yeqian", 1.2f, engine::kWhite, false));
    EXPECT_THAT(choose(page), testing::FieldsAre("weixuanzhong_yeqian", 1.0f, engine::kBlack, true));
}

TEST_F(Widgets, KeyHintsKeepBFirstAndALast) {
    const auto window = SpawnUi(R"({"Panel": {}, "UIWindow": {}})")->Get<UIWindow>();
    window->CreateKeyDiscription();
    KeyDiscription& bar = *window->keyDiscription;
    const auto shown = [&bar] {
        std::vector<std::string> keys;
        for (const auto& slot : bar.szKeys) {
            if (slot.obj->IsActive()) keys.push_back(slot.key->SpriteName() + slot.brief->Text());
        }
        return keys;
    };
    bar.Set(XboxKeyCode::A, "Pick");
    bar.Set(XboxKeyCode::X, "Sort");
    bar.Set(XboxKeyCode::B, "Back");
    bar.Set(XboxKeyCode::A, "Take");
    bar.SetWarn(XboxKeyCode::X, true);
    EXPECT_THAT(shown(), ElementsAre("BBack", "XSort", "ATake"));
    Step();
    Screenshot("framework/key_hints");
    bar.Remove(XboxKeyCode::X);
    EXPECT_THAT(shown(), ElementsAre("BBack", "ATake"));
    EXPECT_EQ(bar.szKeys[1].obj->LocalPosition().x, -bar.CellWidth);
}

TEST_F(Widgets, RewardsShowTheirPictureCountAndRank) {
    const auto box = Ui().CreateMessageBox<ReceiveRewardUI>(ReceiveRewardUI::kTemplate);
    box->ShowReward({{RewardItem::kGold, 0, 500}, {RewardItem::kExperience, 0, 1}, {RewardInfo::kOrder, 404, 5}});
    Step(20);
    Screenshot("framework/rewards");
    const auto icons = box->Owner().GetAllInChildren<RewardItem>();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->itemicon->TextureName(), "jinbi_icon");
    EXPECT_EQ(icons[0]->store_Quality->TextureName(), "rank_1");
    EXPECT_TRUE(ShowsText("500"));
    EXPECT_FALSE(icons[1]->numBg->Owner().IsActive());
    EXPECT_FALSE(icons[2]->itemicon->GetTexture() || icons[2]->numBg->Owner().IsActive());
    Tap("Frame/Ok");
    EXPECT_FALSE(box);
}

TEST_F(Widgets, AMessageHandlerSendsOnItsOwnTriggerOnly) {
    const auto dots = SpawnUi(R"({"Panel": {}, "Widget": {"size": 200}, "UIMessageBox": {},
        "UIMessageHandler": {"functionName": "Confirm", "trigger": 4}})");
    int answers = 0;
    dots->Get<UIMessageBox>()->SetCallback([&answers](int) { ++answers; });
    Step();
    PressAt({640, 360});
    EXPECT_EQ(answers, 0);
    Release();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(TakeError("non-top MessageBox"));
}

}  // namespace
}  // namespace torvi
