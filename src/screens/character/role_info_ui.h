#pragma once

#include "data/tables/item_tables.h"
#include "framework/windows/ui_window.h"
#include "screens/character/role_info_widgets.h"
#include "screens/character/views.h"

namespace torvi {

class CardItem;
class CardOnStore;
class EquipOnStore;
class HandleMsgBox;
class HandleResultMsgBox;
class OrderRow;
class PieceBrakeItem;
class StrengthMatrialItem;

enum class MsgBoxType { Strength = 1, Break = 2, BreakDown = 3 };
enum class MsgResultBoxType { Strength = 1, Break = 2, BreakDown = 3 };

/// The window of the player's characters, their orders and their command cards.
///
/// It reads `RoleMsgController` and sends through it; the replies call the refreshes below. By then the player may have
/// moved on, so each of them shows whatever is selected now, and copes with there being no selection.
class RoleInfoUI : public UIWindow, public CharacterWidgets, public OrderWidgets, public CardWidgets {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/RoleInfoUI";
    /// How the confirm box numbers its targets for strengthening and dismantling, and for an uncap.
    static constexpr int kAskOrder = 1, kAskCard = 2, kAskCharacter = 7;
    static constexpr int kAskBreakOrder = 2, kAskBreakCard = 3;

    static void Describe(engine::Schema<RoleInfoUI>& schema);
    /// Empty while the window is closed.
    static engine::Ref<RoleInfoUI> Opened();

    // The frame, the header and the tabs: role_info_ui.cpp.

    void OnLoad(LoadOperation&) override {}
    void OnUnload() override;
    void HideWindow();
    void LeftArrow();
    void RightArrow();
    void RefreshBasePropteties();
    void RefreshBaseView();
    void RefreshMenuView();
    static void ChangeLayer(engine::Object& trans, std::string_view targetLayer);
    void Cha_ProperBtn();
    void Cha_StrengthBtn();
    void Cha_BreakBtn();
    void Cha_EquipBtn();
    void Cha_CardBtn();
    void Cha_InfoBtn();
    void OnRetureBtnClick();
    void OnHomeBtnClick();
    void OnSearchBtnClick();
    void OnShowBigBtnClick();
    void OnCommentBtnClick();
    void OnVoiceBtnClick();

    // Slots and bags: role_info_slots.cpp. A refresh keeps the bag's rows and its selection.

    void SetUpEqIndex(int index) { selectEqUpIndex = index; }
    void ShowOnEqList();
    void ShowEquipPop();
    void HideEquipPop();
    void ShowEquipBag(bool isRefresh);
    void CreatEquip(const std::vector<std::shared_ptr<EquipInfo>>& infolist);
    void ShowEqContentOld(const std::shared_ptr<EquipInfo>& info);
    void ShowEqContentNew(const std::shared_ptr<EquipInfo>& info);
    void RefreshEqContent();
    void TakeOn_OffEq();
    void TakeOffEq() { WearOrder(0); }

    void SetUpCardIndex(int index) { selectCardUpIndex = index; }
    void ShowOnCardList();
    void ShowCardPop();
    void HideCardPop();
    void ShowCardBag();
    void ShowDownCard(bool isRefresh);
    void CreatCard(const std::vector<std::shared_ptr<CardInfo>>& cards);
    void ShowCardContentOld(const std::shared_ptr<CardInfo>& info);
    void ShowCardContentNew(const std::shared_ptr<CardInfo>& info);
    void RefreshCardDataContent();
    void OnTakeOnCard();
    void TakeOffCard();

    // The detail of the selected order or card: role_info_details.cpp.

    void ShowEquipContent();
    void HideEquipContent() { LeaveDetail(*equipCountentPanel, *equipPop); }
    void ShowEqData(int eqId);
    void SeeEqContent() {}
    void ShowCardContent();
    void HideCardContent() { LeaveDetail(*cardContentPanel, *cardPop); }
    void ShowCardData(int cardId);
    void SeeCardContent() {}
    /// Shows the stored values again, in place of a preview.
    void RefreshDetails();

    // Strengthening: role_info_strength.cpp.

    void RefreshChaStrMatList();
    void RefreshEqStrMatrList();
    void ShowCardStrengthList();
    void StrengEq() { RefreshEqStrMatrList(); }
    void CardStrength() { ShowCardStrengthList(); }
    void AddStrMatrialClick();
    void RemoveStMatrialClick();
    void AddRemoveStrCountClick(bool isAdd);
    /// In the label of the selected material's own list.
    void SetSelectMatrialCount(int count);
    void SetMatrialCount(int count) { ShowNumber(*SelectedMatrialCount, count); }
    void RefreshLevel(int expnum);
    void RefreshOrderLevel(int expnum) { OrderLevel().Preview(SelectedOrder(), expnum); }
    void RefreshCardLevel(int expnum) { CardLevel().Preview(SelectedCard(), expnum); }
    void ChaStrengthBtnDelg() { SendStrength(Growable::Of(currentCharacter), *strengthMatrialList); }
    void EqStrengDel() { SendStrength(SelectedOrder(), *eq_StrengMatrilList); }
    void CardStrengthDel() { SendStrength(SelectedCard(), *card_StrengMatrilList); }

    // Uncap, dismantling and pieces: role_info_uncap.cpp.

    void CharacterBreakShow();
    void EqBreak();
    void ShowCardBreakList();
    void ShowBreakDownEq_list();
    void ShowBreakDownCard_list();
    void BreakEq() { EqBreak(); }
    void CardBreak() { ShowCardBreakList(); }
    void BreakDownEq() { ShowBreakDownEq_list(); }
    void cardBreakDown() { ShowBreakDownCard_list(); }
    /// A character's uncap is never sent.
    void CharaBreakDel();
    void EqBreakBrnDel() { SendUncap(SelectedOrder(), *eq_BreakMatriLiist); }
    void CardBreakDel() { SendUncap(SelectedCard(), *card_BreakMatriLiist); }
    void EqBreakDownDel();
    void CardBreakDownDel();
    void ChaDebrisPop();
    void EqDebrisPop();
    void CardDebrisPop();
    void ShowPieceData(int targetType);
    void HideDebrisPop();

    // The confirm box and the result box: role_info_boxes.cpp.

    void ShowHandlePopUp(MsgBoxType type, int targetType);
    void HideHandlePopUp();
    /// Tells about the target that was sent, whatever is selected by now.
    void ShowHandleResultPopUp(MsgResultBoxType type, int targetType);
    void HideHandleResultPopUp();
    void EqBreakDownOver();
    void CardBreakDownOver();
    void OnChaStrengClick() { ShowHandlePopUp(MsgBoxType::Strength, kAskCharacter); }
    void OnEqStrengClick() { ShowHandlePopUp(MsgBoxType::Strength, kAskOrder); }
    void OnCardStrengClick() { ShowHandlePopUp(MsgBoxType::Strength, kAskCard); }
    void OnCharaBreakClick() { ShowHandlePopUp(MsgBoxType::Break, kAskCharacter); }
    void OnEqBreakClick() { ShowHandlePopUp(MsgBoxType::Break, kAskBreakOrder); }
    void OnCardBreakClick() { ShowHandlePopUp(MsgBoxType::Break, kAskBreakCard); }
    void OnEqBreakDownClick() { ShowHandlePopUp(MsgBoxType::BreakDown, kAskOrder); }
    void OnCardBreakDownClick() { ShowHandlePopUp(MsgBoxType::BreakDown, kAskCard); }
    // Second names for the same buttons.
    void SureStrengCha() { OnChaStrengClick(); }
    void EqStrengthSure() { OnEqStrengClick(); }
    void SureCardStrength() { OnCardStrengClick(); }
    void CharaBreakSure() { OnCharaBreakClick(); }
    void EqBreakSure() { OnEqBreakClick(); }
    void CardBreakSure() { OnCardBreakClick(); }
    void EqBreakDownSure() { OnEqBreakDownClick(); }
    void CardBreakDownSure() { OnCardBreakDownClick(); }

    /// Null only for a player who owns no character.
    std::shared_ptr<UnitCharacterInfo> currentCharacter;
    std::vector<int> chaList;
    /// What the bags hold, in the order of their rows.
    std::vector<std::shared_ptr<EquipInfo>> equipList;
    std::vector<std::shared_ptr<CardInfo>> cardList;

    // A selection ends with its row.
    engine::Ref<OrderRow> selectEquip;
    engine::Ref<EquipOnStore> UpStore_Eq;
    engine::Ref<CardItem> selectCard;
    engine::Ref<CardOnStore> UpStore_Card;
    engine::Ref<StrengthMatrialItem> selectStrengMatrial;
    engine::Ref<PieceBrakeItem> selectPieceItem;
    int selectCardUpIndex = 0, selectEqUpIndex = 0;

    std::shared_ptr<UnCapItemInfo> uncapInfoTemp;
    /// What was last sent to be dismantled.
    std::shared_ptr<EquipInfo> BreakDownEqinfo;
    std::shared_ptr<CardInfo> BreakDownCardInfo;
    engine::Ref<HandleMsgBox> msgBox;
    engine::Ref<HandleResultMsgBox> msgRelultBox;
    /// Dims the model behind a pop-up. The UI root need not have one.
    engine::Ref<engine::Object> BlurBg;

    // Not used.
    std::vector<std::shared_ptr<EquipInfo>> onEquipList;
    MsgBoxType msgType = MsgBoxType::Strength;
    MsgResultBoxType msgResyltType = MsgResultBoxType::Strength;
    int characterIndexer = 1;

private:
    struct MaterialPage;

    void OnFirstFrame() override;
    /// Makes an object a child of the camera that draws this window.
    static void PlaceBeforeCamera(engine::Object& object, engine::Vec3 position);
    void ShowNeighbour(int step);
    void ShowModel();
    void ShowTabPages(bool infoPage);
    void SetBlurred(bool blurred);

    std::optional<Growable> SelectedOrder() const;
    std::optional<Growable> SelectedCard() const;
    /// Each puts an item, or 0 for none, into the selected slot and sends the whole list.
    void WearOrder(int id);
    void WearCard(int id);

    LevelView CharacterLevel() const { return {"", chalevel, expNum, expSize, expBar}; }
    LevelView OrderLevel() const { return {"LV.", eqLevel, eqExp, eqExpSize, eqExpBar}; }
    LevelView CardLevel() const { return {"LV.", cardLevel, cardExpNum, cardExpSize, cardExpBar}; }
    void EnterDetail(engine::Object& detail, engine::Object& popUp, engine::Object& firstTab);
    void LeaveDetail(engine::Object& detail, engine::Object& popUp);

    std::optional<MaterialPage> PageOfSelectedMaterial();
    /// Notes the target of a request. False when there is none, or while an earlier request is unanswered.
    bool BeginRequest(const std::optional<Growable>& target);
    void SendStrength(const std::optional<Growable>& target, engine::Object& materials);
    void SendUncap(const std::optional<Growable>& target, engine::Object& materials);
    void FinishDismantling(int kind);

    /// The target of the last request, as it was then.
    std::optional<Growable> sent_;
};

}  // namespace torvi
