#pragma once

#include "data/tables/item_tables.h"
#include "framework/windows/ui_window.h"

namespace engine {
class Label;
}  // namespace engine

namespace torvi {

class PageBtnItem;

/// Which currency pays for an offer: inspiration fragments or inspiration particles.
enum class ExchangeType { Frag = 1, Part = 2 };

/// What the player has of that currency.
int BalanceOf(ExchangeType type);

/// The store: a page for each card draw, then the two exchanges. It asks the server for nothing itself.
class StoreUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/StoreUI/StoreUI";

    static void Describe(engine::Schema<StoreUI>& schema);

    /// Also tests again which offers the player can afford.
    void ShowCurrency();
    void ShowPageItem();
    /// Gives the draws' pages their latest records. It adds no page.
    void RefreshPageBtn();
    /// Both do nothing until the pages are built, which fills them anyway.
    void ShowInspirationFragmenList();
    void ShowInspritationParticleList();
    void HideUI();

    /// Empty until the pages are built.
    engine::Ref<engine::Object> ExchangePage(ExchangeType type);

    engine::Ref<engine::Object> btnCont;
    engine::Ref<engine::Object> pageCont;
    int btnPosX = 127;
    int firstBtnPoxY = 358;
    int btnOffsetVert = 117;
    engine::Ref<engine::Label> inspirationparticleLabel, inspirationfragmentLabel, inspirationLabel;
    /// The offer that was clicked last, and the currency that pays for it.
    std::optional<RewardInfo> currentSelectExchangeInfo;
    ExchangeType currentSelectExchangeType = ExchangeType::Frag;

private:
    void OnFirstFrame() override;
    /// Appends a page and the button that shows it.
    std::pair<engine::Ref<PageBtnItem>, engine::Ref<engine::Object>> AddPage(std::string_view path, std::string name);
    void ShowOffers(ExchangeType type, std::vector<RewardInfo> offers);
};

}  // namespace torvi
