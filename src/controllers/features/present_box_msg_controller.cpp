/*
 * Fetches the gift lists, keeps the waiting gifts and the history in two tables, and credits the
 * player with what has moved from one to the other. The reply to a taking hands out nothing
 * itself: it leads to a new request for the lists, and comparing the old tables with the new ones
 * then yields the rewards. Both tables are therefore built aside and stored after the comparison.
 */
#include "controllers/features/present_box_msg_controller.h"

#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "data/tables/table_reader.h"
#include "engine/core/text.h"
#include "engine/scene/scene_graph.h"
#include "framework/windows/ui_system.h"
#include "screens/features/gifts/gift_box_ui.h"

namespace torvi {
namespace {

using engine::Json;
using Network::MsgID;

/// Adds the entries of a list whose ids are new. The list may be absent.
void AddGifts(PresentBoxMsgController::Gifts& gifts, const Json* list, PresentGetType getType,
              PresentType timeType = {}) {
    if (!list) return;
    for (const Json& json : *list) {
        const Columns entry(json);
        const int id = entry.Int("id");
        // The first entry of an id wins. A gift listed as both limited and termless stays limited,
        // because that list is added first, and a known history entry is not overwritten.
        if (gifts.Contains(id)) continue;
        const auto gift = std::make_shared<giftItemData>();
        gift->id = std::to_string(id);
        entry.Read("moudleid", gift->moudleid)
            .Read("type", gift->type)
            .Read("num", gift->num)
            .Read("source", gift->source)
            .Read("createtime", gift->createtime)
            .Read("deadtime", gift->deadtime)
            .Read("gettime", gift->gettime);
        gift->timeType = timeType;
        gift->getType = getType;
        gifts.Add(id, gift);
    }
}

/// What the gifts hold that were waiting and are now in the history: the player has taken them since.
std::vector<RewardInfo> TakenSince(const PresentBoxMsgController::Gifts& waiting,
                                   const PresentBoxMsgController::Gifts& history,
                                   const PresentBoxMsgController::Gifts& newHistory) {
    std::vector<RewardInfo> taken;
    for (const auto& [id, gift] : newHistory) {
        // With 5 and 6 waiting, 3 in the old history and 3, 5 and 9 in the new one, just 5 is
        // returned: 3 was there before, and 9 was never seen waiting. On the first reply nothing
        // has been waiting, so old history is not credited again.
        if (history.Contains(id) || !waiting.Contains(id)) continue;
        taken.emplace_back(gift->type, engine::TryParseInt(gift->moudleid).value_or(0), gift->num);
    }
    return taken;
}

}  // namespace

void PresentBoxMsgController::CSGetPresentInfo() {
    SendRequest(MsgID::GetPresentBoxInfoReq);
}

void PresentBoxMsgController::CSGetPresentAll() {
    SendRequest(MsgID::PresentBox_GetAllReq);
}

void PresentBoxMsgController::CSGetSingle(int giftId) {
    SendRequest(MsgID::PresentBox_GetSingleReq, Json::Object({{"id", std::to_string(giftId)}}));
}

bool PresentBoxMsgController::SCGetPresentInfo(std::string_view message) {
    const Reply reply(message, "返回礼物箱消息");
    if (!reply.Accept()) return false;

    const Json& lists = reply.Content()["gifts"];
    Gifts waiting;
    // Starts from the known history, so that gifts which the server has stopped listing stay in
    // it.
    Gifts history = giftHistoryDic;
    AddGifts(waiting, lists.Find("giftslimited"), PresentGetType::Await, PresentType::giftslimited);
    AddGifts(waiting, lists.Find("giftstermless"), PresentGetType::Await, PresentType::giftstermless);
    AddGifts(history, lists.Find("history"), PresentGetType::History);
    // This must run before the two moves below, as it needs the former tables beside the new
    // history. Afterwards the same gifts are in `giftHistoryDic` and a repeated reply credits
    // nothing.
    RoleMsgController::Instance().Receive(TakenSince(giftDic, giftHistoryDic, history));
    giftDic = std::move(waiting);
    giftHistoryDic = std::move(history);

    if (const auto box = engine::FindObject("GiftBoxUI")) {
        box->Get<GiftBoxUI>()->ShowGiftList(giftDic, giftHistoryDic);
    } else {
        UISystem::Instance().CreateMessageBox(GiftBoxUI::kTemplate);
    }
    UISystem::Instance().DestroyLoadingBox();
    return true;
}

bool PresentBoxMsgController::OnTaken(std::string_view message, std::string_view logPrefix) {
    // Accepting the reply is all that is done with it; the rewards are credited by
    // `SCGetPresentInfo` when the requested lists arrive.
    if (!Reply(message, logPrefix).Accept()) return false;
    CSGetPresentInfo();
    return true;
}

}  // namespace torvi
