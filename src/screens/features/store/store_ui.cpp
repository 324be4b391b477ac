/*
 * Builds the store window: the balances, a column of buttons with a page for each, and the two
 * lists of exchange offers. OnFirstFrame shows the balances, then adds one page per activity in
 * order of id, the two exchange pages after them, and finally the offers. Pages are found again by
 * name, so whatever refreshes them depends on the names given when they were built. Rows and
 * message boxes take their balance from here through BalanceOf.
 */
#include "screens/features/store/store_ui.h"

#include "controllers/features/store_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/stretch.h"
#include "engine/ui/toggle.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/main_ui.h"
#include "screens/features/store/exchange.h"
#include "screens/features/store/store_pages.h"

namespace torvi {
namespace {

constexpr int kPageToggleGroup = 5;
constexpr float kButtonSlideSeconds = 0.2f;
constexpr engine::Vec3 kButtonSlide{15, 0, 0};
constexpr engine::Vec3 kPagePosition{133, 381, 0};
/// From the edges of the screen to a page's sprite, which is the strip that the page hangs from.
constexpr engine::Vec4 kPageMargin{300, 134, 33, 896};

// The number is the page's position in the sorted ids, not the activity's id. RefreshPageBtn
// counts through the same positions to find the pages.
std::string ActivityPageName(std::size_t page) {
    return fmt::format("ActPanel{}", page);
}

std::string ExchangePageName(ExchangeType type) {
    return type == ExchangeType::Frag ? "InspirationFragmentExchange" : "InspirationParticleChange";
}

}  // namespace

// Decides which balance pays for an exchange. The rows' buttons and the exchange box both ask
// here, so they cannot disagree.
int BalanceOf(ExchangeType type) {
    const CurrencyData& purse = RoleMsgController::Instance().currencyData;
    return type == ExchangeType::Frag ? purse.inspirationfragment : purse.inspirationparticle;
}

void StoreUI::Describe(engine::Schema<StoreUI>& schema) {
    schema.Required("btnCont", &StoreUI::btnCont)
        .Required("pageCont", &StoreUI::pageCont)
        .Required("inspirationparticleLabel", &StoreUI::inspirationparticleLabel)
        .Required("inspirationfragmentLabel", &StoreUI::inspirationfragmentLabel)
        .Required("inspirationLabel", &StoreUI::inspirationLabel)
        .Operation("HideUI", &StoreUI::HideUI);
}

void StoreUI::OnFirstFrame() {
    UISystem::Instance().DestroyLoadingBox();
    ShowCurrency();
    ShowPageItem();
}

void StoreUI::ShowCurrency() {
    const CurrencyData& purse = RoleMsgController::Instance().currencyData;
    inspirationparticleLabel->SetText(std::to_string(purse.inspirationparticle));
    inspirationfragmentLabel->SetText(std::to_string(purse.inspirationfragment));
    // Only the first term is widened, but the sum runs from left to right, so every addition is
    // done in 64 bits.
    inspirationLabel->SetText(
        std::to_string(std::int64_t{purse.androidinspiration} + purse.iosinspiration + purse.freeinspiration));
    // What the player can afford changes with the balances, so the rows are checked again. On the
    // first call ShowPageItem has not yet added any.
    for (const auto& row : pageCont->GetAllInChildren<ExchangeItem>()) row->RefreshButton();
}

void StoreUI::ShowPageItem() {
    const auto& activities = StoreMsgController::Instance().activityDic;
    std::vector<int> ids = activities.Keys();
    // Sorting fixes the order of the buttons and the page numbers, whatever order the dictionary
    // gives its keys in.
    std::ranges::sort(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::shared_ptr<ActivityInfo> activity = activities.At(ids[i]);
        if (!activity) return;
        const auto [button, page] = AddPage(ActivityContent::kTemplate, ActivityPageName(i));
        button->SetData(activity);
        button->ShowItem();
        const auto content = page->Get<ActivityContent>();
        content->SetData(activity);
        content->Show();
    }
    for (const auto& [type, caption] :
         {std::pair(ExchangeType::Frag, "灵感碎片兑换"), std::pair(ExchangeType::Part, "灵感粒子兑换")}) {
        // One string serves as both the template's file name and the page's object name, by which
        // ExchangePage finds it later.
        const std::string name = ExchangePageName(type);
        AddPage("GUI/StoreUI/Page/" + name, name).first->activityName->SetText(caption);
    }
    // Done once all buttons exist, so that the window opens on its first page. Without activities
    // that is the fragment exchange.
    btnCont->Child(0)->Get<engine::Toggle>()->SetOn(true);

    // The offers usually arrive in the frame that opens the window, when there is no page to fill yet.
    ShowInspirationFragmenList();
    ShowInspritationParticleList();
}

std::pair<engine::Ref<PageBtnItem>, engine::Ref<engine::Object>> StoreUI::AddPage(std::string_view path,
                                                                                  std::string name) {
    // Counted before the new page is spawned: the first button lands at firstBtnPoxY, the third at
    // firstBtnPoxY - 2 * btnOffsetVert. Spawning the page earlier would move every button down by
    // one place.
    const engine::Vec3 place(btnPosX, firstBtnPoxY - btnOffsetVert * pageCont->ChildCount(), 0);
    const auto button = AddRow<PageBtnItem>(*btnCont);
    button->Owner().SetLocalPosition(place);
    const auto slide = button->Owner().Add<engine::TweenPosition>();
    // Kept off at first, so the button does not slide merely because it was created;
    // PageBtnToggle::IsActive plays the tweens when the toggle changes.
    slide->SetEnabled(false);
    slide->duration = kButtonSlideSeconds;
    slide->from = place;
    slide->to = place + kButtonSlide;

    const engine::Ref<engine::Object> page = engine::Spawn(path, pageCont);
    page->SetName(std::move(name));
    page->SetLocalPosition(kPagePosition);
    const auto anchors = page->GetOrAdd<engine::Stretch>();
    anchors->SetTarget(Owner().Parent());
    anchors->margin = kPageMargin;

    const auto toggle = button->Get<engine::Toggle>();
    // The shared group lets only one page button be on at a time.
    toggle->SetGroup(kPageToggleGroup);
    toggle->SetActiveSprite(page->Get<engine::Sprite>());
    return {button, page};
}

void StoreUI::RefreshPageBtn() {
    const auto& activities = StoreMsgController::Instance().activityDic;
    for (std::size_t i = 0; i < activities.Size(); ++i) {
        const engine::Ref<engine::Object> page = pageCont->Find(ActivityPageName(i));
        const engine::Ref<ActivityContent> content = page ? page->Get<ActivityContent>() : nullptr;
        // The position only finds the page; the activity is looked up by the id the page already
        // holds, so a page never switches to another draw. Only SetData is repeated, because a
        // second Show would add the click handlers twice.
        if (content && content->Info()) content->SetData(activities.ValueOr(content->Info()->id));
    }
}

void StoreUI::ShowInspirationFragmenList() {
    ShowOffers(ExchangeType::Frag, StoreMsgController::Instance().inspirationFragmenList);
}

void StoreUI::ShowInspritationParticleList() {
    ShowOffers(ExchangeType::Part, StoreMsgController::Instance().inspirationParticleList);
}

engine::Ref<engine::Object> StoreUI::ExchangePage(ExchangeType type) {
    return pageCont->Find(ExchangePageName(type));
}

// Takes the offers by value, so sorting them leaves the controller's list in its own order.
void StoreUI::ShowOffers(ExchangeType type, std::vector<RewardInfo> offers) {
    const engine::Ref<engine::Object> page = ExchangePage(type);
    const engine::Ref<engine::ScrollView> view = page ? page->GetInChildren<engine::ScrollView>() : nullptr;
    const engine::Ref<engine::Grid> grid = view ? view->GetInChildren<engine::Grid>() : nullptr;
    // Offers that arrive before the pages exist are not shown yet; ShowPageItem asks for both
    // lists again at its end.
    if (!grid) return;
    // The old rows go first, so the list can be filled again without duplicates.
    grid->Owner().DestroyChildren();
    // Stable, so offers that share an id but differ in type keep the order they came in.
    std::ranges::stable_sort(offers, {}, &RewardInfo::_id);
    for (const RewardInfo& offer : offers) {
        const auto row = AddRow<ExchangeItem>(grid->Owner());
        row->SetData(offer);
        row->SetExType(type);
        row->ShowItem();
    }
    grid->SetEnabled(true);
}

void StoreUI::HideUI() {
    UISystem::Instance().DestroyWindow(this);
    UISystem::Instance().CreateWindow(MainUI::kTemplate);
}

}  // namespace torvi
