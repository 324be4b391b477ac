/*
 * Shows one gift as a row with its source, picture, count and dates, and a button that takes it.
 * SetData must come before ShowItem, which reads the record at once; a row of the history then
 * also goes through ShowReceived, which swaps the button for the received sign. The two bag checks
 * serve both these rows and the gift box's button for taking everything. Taking a gift sends its
 * id through PresentBoxMsgController.
 */
#include "screens/features/gifts/gift_item.h"

#include "controllers/features/present_box_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/widgets/rewards.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/formats.h"
#include "screens/features/common/rows.h"

namespace torvi {
namespace {

constexpr std::size_t kBagSize = 300;

/// By `PresentSource`.
constexpr const char* kSourceTexts[] = {"从宝箱里领取奖励", "任务奖励",     "关卡奖励",     "物品分解", "物品合成",
                                        "任务节点奖励",     "灵感碎片兑换", "灵感粒子兑换", "运营发放", "抽卡渠道"};

// If LocalDateText gives no text, the label keeps what it had.
void ShowDate(engine::Label& label, std::int64_t unixSeconds) {
    if (const auto text = LocalDateText(std::to_string(unixSeconds))) label.SetText(*text);
}

}  // namespace

bool IsOrderBagFull() {
    // A bag above the limit counts as full too: 299 gives false, 300 and 301 give true.
    return RoleMsgController::Instance().equipDic.Size() >= kBagSize;
}

bool IsCardBagFull() {
    return RoleMsgController::Instance().cardDic.Size() >= kBagSize;
}

void GiftItem::Describe(engine::Schema<GiftItem>& schema) {
    schema.Required("nameLabel", &GiftItem::nameLabel)
        .Required("contentLabel", &GiftItem::contentLabel)
        .Required("getTimeLabel", &GiftItem::getTimeLabel)
        .Required("deadTimeLabel", &GiftItem::deadTimeLabel)
        .Required("NumLabel", &GiftItem::NumLabel)
        .Required("timeSign", &GiftItem::timeSign)
        .Required("NumBg", &GiftItem::NumBg)
        .Required("itemTex", &GiftItem::itemTex)
        .Required("ReceiveBtn", &GiftItem::ReceiveBtn)
        .Required("receivedSign", &GiftItem::receivedSign)
        .Required("deadTimeBg", &GiftItem::deadTimeBg)
        .Operation("OnReceiveSingle", &GiftItem::OnReceiveSingle);
}

void GiftItem::ShowItem() {
    // There are ten texts, so sources 0 to 9 are known; source 1, for example, takes the second
    // text. For any other number sourceStr stays as it was, which in a new row is empty.
    if (_data->source >= 0 && _data->source < std::ssize(kSourceTexts)) sourceStr = kSourceTexts[_data->source];
    contentLabel->SetText(sourceStr);
    engine::LogInfo("类型{}", _data->type);
    ShowGoods();
    BlockIfBagIsFull();

    // A single gift shows no number: a num of 1 hides the badge and its label, a num of 3 shows
    // "3".
    const bool several = _data->num > 1;
    NumBg->SetActive(several);
    SetShown(NumLabel, several);
    if (several) NumLabel->SetText(std::to_string(_data->num));

    ShowDate(*getTimeLabel, _data->createtime);
    // Against its name, this is the group in which the server sends the gifts that never expire.
    if (_data->timeType == PresentType::giftslimited) {
        deadTimeLabel->SetText("无限期");
    } else {
        ShowDate(*deadTimeLabel, _data->deadtime);
    }
}

void GiftItem::ShowGoods() {
    // Gold and experience have fixed pictures and return here, before moudleid is used for an icon
    // path or a name.
    if (_data->type == RewardItem::kExperience || _data->type == RewardItem::kGold) {
        itemTex->LoadTexture(_data->type == RewardItem::kGold ? "Imgs/Comoon/jinbi_icon" : "Imgs/Comoon/jingyan_icon");
        return;
    }
    itemTex->LoadTexture(GoodsIconPath(_data->type, _data->moudleid));
    const std::optional<int> id = engine::TryParseInt(_data->moudleid);
    // An id that is not a number and an id without a name both end in the warning below, with
    // nameLabel left as it was.
    if (const auto name = id ? RewardInfo(_data->type, *id, _data->num).GetName() : std::nullopt) {
        nameLabel->SetText(*name);
    } else {
        engine::LogWarning("no table has the gift \"{}\" of type {}", _data->moudleid, _data->type);
    }
}

// Only orders and command cards are checked, each against its own bag; gifts of other types leave
// the button as it is.
void GiftItem::BlockIfBagIsFull() {
    const RoleMsgController& player = RoleMsgController::Instance();
    if (_data->type == RewardInfo::kOrder) {
        engine::LogInfo("秩序个数{}", player.equipDic.Size());
        if (IsOrderBagFull()) ReceiveBtn->SetInteractable(false);
    } else if (_data->type == RewardInfo::kCard) {
        engine::LogInfo("指令卡个数{}", player.cardDic.Size());
        if (IsCardBagFull()) ReceiveBtn->SetEnabled(false);
    }
}

// Reuses the creation date's label for the date of taking, so timeSign has to be retitled with it.
// The deadline no longer matters and is hidden.
void GiftItem::ShowReceived() {
    timeSign->SetText("领取时间");
    ShowDate(*getTimeLabel, _data->gettime);
    SetShown(ReceiveBtn, false);
    receivedSign->SetActive(true);
    deadTimeBg->SetActive(false);
}

void GiftItem::OnReceiveSingle() {
    // The record holds the id as text, while the request takes a number.
    const int id = engine::ParseInt(_data->id);
    UISystem::Instance().CreateLoadingBox();
    PresentBoxMsgController::Instance().CSGetSingle(id);
}

}  // namespace torvi
