#pragma once

#include "framework/windows/ui_message_box.h"
#include "screens/features/store/store_ui.h"

namespace engine {
class Button;
class Picture;
}  // namespace engine

namespace torvi {

/// One offer on an exchange page.
class ExchangeItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/StoreUI/ExchangeItem";

    static void Describe(engine::Schema<ExchangeItem>& schema);

    void SetData(RewardInfo info) { _info = std::move(info); }
    void SetExType(ExchangeType type) { exType = type; }
    void ShowItem();
    /// The button works while the player can afford one.
    void RefreshButton();
    void OnExchangeClick();

    engine::Ref<engine::Label> nameLabel, priceLabel, canExchangeLabel;
    engine::Ref<engine::Picture> itemTex;
    engine::Ref<engine::Button> btn;
    RewardInfo _info;
    ExchangeType exType = ExchangeType::Frag;
};

/// Confirms the store's selected offer: one order or command card, or a chosen quantity of an item.
class ExchangeMoreMsgBox : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MessageBox/ExchangeMore";

    static void Describe(engine::Schema<ExchangeMoreMsgBox>& schema);

    void Refresh();
    void AddCount();
    /// It may go down to 0, which the server refuses.
    void RemoveCount();
    void MaxCount();
    void SendExchangeMsg();
    void Hide();

    engine::Ref<engine::Label> titelName;
    engine::Ref<engine::Object> singleExchangeType, MoreExchangeType;
    engine::Ref<engine::Label> singleItemName;
    engine::Ref<engine::Picture> singleItemTex;
    engine::Ref<engine::Label> SingleneedAndHaveMoney;
    engine::Ref<engine::Picture> itemTex;
    engine::Ref<engine::Label> ExchangeCountLabel, nameLabel, needAndHaveMoney;
    int _exchangeCount = 1;
    std::string _name;
    int needInsNum = 0, haveInsNum = 0;
    int _type = 0;
    int _haveInsFrag = 0, _needInsFrag = 0;
    engine::Ref<StoreUI> storeui;
    engine::Ref<engine::Button> addBtn, removeBtn;

private:
    void OnFirstFrame() override;
    /// Null without a store window or a selection in it.
    const RewardInfo* Offer() const;
    int Balance() const { return BalanceOf(storeui->currentSelectExchangeType); }
    int MostAffordable() const;
};

}  // namespace torvi
