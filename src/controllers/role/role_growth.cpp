/*
 * Handles strengthening, breaking through and dismantling of characters, orders and cards. Each
 * request stores what it asked for in a pending list, and the matching reply handler takes it out
 * again, because the replies do not say which materials or which target were meant. After an
 * accepted reply the handler changes the collections first and then the character window, if that
 * is open. Strengthening copies new values from the reply, while the costs of a break and the
 * yield of dismantling are worked out from table texts.
 */
#include <algorithm>

#include "controllers/role/materials.h"
#include "controllers/role/owned_rows.h"
#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "framework/windows/ui_system.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

using engine::Json;
using Network::MsgID;

/// How the replies name a kind of target, and what the character window redraws for it.
struct TargetKind {
    int type;
    std::string_view wireName;
    // Pointers to members let the reply handlers call the right redraw for a kind without a branch
    // for each.
    void (RoleInfoUI::*afterStrength)();
    void (RoleInfoUI::*afterBreak)();
};

// `SCBreak` searches this list from the top, so if a reply named two kinds, the earlier entry
// would win.
constexpr TargetKind kTargetKinds[] = {
    {RoleMsgController::kCharacter, "character", &RoleInfoUI::RefreshChaStrMatList, &RoleInfoUI::CharacterBreakShow},
    {RoleMsgController::kOrder, "order", &RoleInfoUI::RefreshEqStrMatrList, &RoleInfoUI::EqBreak},
    {RoleMsgController::kCard, "cmdcard", &RoleInfoUI::ShowCardStrengthList, &RoleInfoUI::ShowCardBreakList},
};

Json TargetJson(int type, int id) {
    return Json::Object({{"type", type}, {"value", std::to_string(id)}});
}

Json ItemJson(int id, int count) {
    return Json::Object({{"itemid", std::to_string(id)}, {"num", count}});
}

/// An item that is not held is passed over.
template <class Item>
void ChangeCount(Table<int, Item>& owned, int id, double change) {
    // The sum is formed in `double`, which holds every `int` exactly, and is then cut back to a
    // whole number.
    if (const auto item = owned.ValueOr(id)) item->count = engine::TruncateToInt(item->count + change);
}

/// Reads a record's new values now, and gives the step that stores them.
template <class Record>
engine::Callback<> ReadStrengthened(const Json* json, std::string_view idColumn, const Table<int, Record>& owned) {
    // Null when the reply has no part for this kind or the record is not held; there is then
    // nothing to store.
    const std::shared_ptr<Record> record = json ? owned.ValueOr(Columns(*json).Int(idColumn)) : nullptr;
    if (!record) return nullptr;
    // A malformed row fails while this copy is being read, and the held record is not touched.
    Record changed = *record;
    ReadGrowingValues(Columns(*json), changed);
    // The step writes into the existing object instead of replacing the pointer, so all holders of
    // the record see the new values.
    return [record, changed] { *record = changed; };
}

// Takes the cost of the current stage from `materials` and moves the record up by one. With
// `uncap` 0 and a first text of "301_2|302_5", it takes 2 of item 301 and 5 of item 302, and
// `uncap` becomes 1.
template <class Record>
void PayAndRaiseUncap(const std::shared_ptr<Record>& record, std::string Record::*firstStage,
                      std::string Record::*secondStage, Table<int, NormalItemInfo>& materials) {
    if (!record) return;
    // The texts cover only the steps from 0 and from 1. At other stages nothing is paid, but the
    // stage still rises.
    if (record->uncap == 0 || record->uncap == 1) {
        for (const MaterialCount& cost : ParseMaterials((*record).*(record->uncap == 0 ? firstStage : secondStage))) {
            ChangeCount(materials, cost.itemId, -1.0 * cost.count);
        }
    }
    record->uncap = engine::TruncateToInt(record->uncap + 1.0);
}

/// Takes the goods out of the collection and gives what they yield.
template <class Goods>
std::vector<MaterialCount> TakeApart(Table<int, Goods>& owned, int id, std::string Goods::*yieldText) {
    const std::shared_ptr<Goods> goods = owned.ValueOr(id);
    if (!goods) return {};
    // The local pointer keeps the goods alive after their removal, since their text and stage are
    // still needed for the yield.
    owned.Remove(id);
    return BreakDownYield((*goods).*yieldText, goods->uncap);
}

void ShowResult(RoleInfoUI& screen, MsgResultBoxType result, int targetType) {
    screen.HideHandlePopUp();
    screen.ShowHandleResultPopUp(result, targetType);
}

}  // namespace

void RoleMsgController::CSStrength(int type, int targetid, const ItemCounts& streMatrialList) {
    Json items = Json::Array();
    for (const auto& [id, count] : streMatrialList) items.Add(ItemJson(expItemDic.At(id)->id, count));
    // The whole list is kept, because `SCStrength` subtracts exactly these counts when the reply
    // is accepted.
    strengthens_.Add(streMatrialList);
    SendLoggedRequest(MsgID::StrengthReq, Json::Object({{"expitems", items}, {"target", TargetJson(type, targetid)}}));
}

void RoleMsgController::CSBreakNor(int type, int targetid) {
    // The empty second part marks a break that is paid with materials; `CSBreakPiece` puts the id
    // of the piece there instead.
    breaks_.Add({{type, targetid}, std::nullopt});
    SendLoggedRequest(MsgID::BreakReq, Json::Object({{"target", TargetJson(type, targetid)}}));
}

void RoleMsgController::CSBreakPiece(int targetType, int targetid, int pieceitemId, int pieceitemNum) {
    breaks_.Add({{targetType, targetid}, pieceitemId});
    SendLoggedRequest(MsgID::BreakReq,
                      Json::Object({{"target", TargetJson(targetType, targetid)},
                                    {"uncapitems", Json::Array({ItemJson(pieceitemId, pieceitemNum)})}}));
}

void RoleMsgController::CSBreakDown(int id, int type) {
    // A `Target` starts with the type, so the order is the reverse of this method's parameters.
    breakDowns_.Add({type, id});
    const Json element = Json::Object({{"id", std::to_string(id)}, {"type", type}});
    SendLoggedRequest(MsgID::BreakDownReq, Json::Object({{"element", Json::Array({element})}}));
}

bool RoleMsgController::SCStrength(std::string_view message) {
    // Taken before the reply is checked, so that a refused request does not stay in the list and
    // get matched with a later reply. With nothing pending the list is empty and no material is
    // subtracted.
    const ItemCounts spent = strengthens_.Take().value_or(ItemCounts());
    const Reply reply(message, "返回强化消息");
    if (!reply.Accept()) return false;

    // The server has taken the materials, whatever else its reply holds.
    for (const auto& [id, count] : spent) ChangeCount(expItemDic, id, -1.0 * count);
    // All three parts are read while the list is built, before the first step runs. An error in
    // any of them therefore leaves every record unchanged.
    for (const engine::Callback<>& store : {ReadStrengthened(reply.Find("character"), "charaid", characterDic),
                                            ReadStrengthened(reply.Find("order"), "id", equipDic),
                                            ReadStrengthened(reply.Find("cmdcard"), "id", cardDic)}) {
        store();
    }

    const auto screen = UISystem::Instance().FindWindow<RoleInfoUI>();
    for (const TargetKind& kind : kTargetKinds) {
        // A reply may hold several kinds, and the window is updated for each kind it names.
        if (!screen || !reply.Find(kind.wireName)) continue;
        ShowResult(*screen, MsgResultBoxType::Strength, kind.type);
        if (kind.type == kCharacter) screen->RefreshBaseView();
        ((*screen).*kind.afterStrength)();
    }
    return true;
}

// The reply tells only the kind of target. The new stage and its cost are worked out here, from the tables.
bool RoleMsgController::SCBreak(std::string_view message) {
    const BreakRequest sent = breaks_.Take().value_or(BreakRequest());
    const Reply reply(message, "返回突破消息");
    if (!reply.Accept()) return false;

    const TargetKind* kind = std::ranges::find_if(
        kTargetKinds, [&reply](const TargetKind& candidate) { return reply.Find(candidate.wireName) != nullptr; });
    // The kind in the reply must agree with the request that was taken. The test for the end comes
    // first, since `kind` points to no entry when the reply names none of the kinds.
    const bool applies = kind != std::end(kTargetKinds) && kind->type == sent.target.type;
    // The two ways of paying exclude each other: a break with a piece takes one piece, any other
    // pays materials and raises the stage.
    if (applies && sent.pieceId) ChangeCount(upItemDic, *sent.pieceId, -1);
    if (applies && !sent.pieceId) RaiseUncap(sent.target);

    const auto screen = UISystem::Instance().FindWindow<RoleInfoUI>();
    if (!screen) return true;
    if (applies) {
        if (const auto pieces = sent.pieceId ? screen->Owner().Find("DebrisPop") : nullptr) pieces->SetActive(false);
        ((*screen).*kind->afterBreak)();
    }
    // The result box gets the kind only for a break paid with materials that matched its request,
    // and 0 otherwise.
    ShowResult(*screen, MsgResultBoxType::Break, applies && !sent.pieceId ? kind->type : 0);
    screen->uncapInfoTemp = nullptr;
    return true;
}

void RoleMsgController::RaiseUncap(const Target& target) {
    if (target.type == kCharacter) {
        PayAndRaiseUncap(characterDic.ValueOr(target.id), &UnitCharacterInfo::u1_uncapMaterials,
                         &UnitCharacterInfo::u2_uncapMaterials, norItemDic);
    } else if (target.type == kOrder) {
        PayAndRaiseUncap(equipDic.ValueOr(target.id), &EquipInfo::u_OrderUncapMaterials,
                         &EquipInfo::u2_OrderUncapMaterials, norItemDic);
    } else {
        PayAndRaiseUncap(cardDic.ValueOr(target.id), &CardInfo::u_CMDCardUncapMaterials,
                         &CardInfo::u2_CMDCardUncapMaterials, norItemDic);
    }
}

bool RoleMsgController::SCBreakDown(std::string_view message) {
    const Target sent = breakDowns_.Take().value_or(Target());
    if (!Reply(message, "返回秩序分解消息").Accept()) return false;

    // `Dismantle` treats whatever is not an order as a card, so other types, such as that of an
    // unmatched reply, must be kept out here.
    if (sent.type == kOrder || sent.type == kCard) Dismantle(sent);
    if (const auto screen = UISystem::Instance().FindWindow<RoleInfoUI>()) {
        ShowResult(*screen, MsgResultBoxType::BreakDown, sent.type);
    }
    return true;
}

void RoleMsgController::Dismantle(const Target& target) {
    const bool isOrder = target.type == kOrder;
    // The slots are emptied while the goods are still in the collection; `TakeApart` removes them
    // in the next step.
    EmptySlotsHolding(isOrder ? orderSlots_ : cardSlots_, target.id);
    for (const MaterialCount& gain : isOrder ? TakeApart(equipDic, target.id, &EquipInfo::orderDecomposed)
                                             : TakeApart(cardDic, target.id, &CardInfo::cmdCardDecomposed)) {
        const std::shared_ptr<NormalItemInfo> tableRow = ItemMgr::GetNorInfoById(gain.itemId);
        // `ChangeCount` passes over items that are not held, so a yield of a new item would be
        // lost unless its stack is added first. An id without a row in the table gives nothing.
        if (tableRow && !norItemDic.Contains(gain.itemId)) {
            norItemDic.Add(gain.itemId, std::make_shared<NormalItemInfo>(*tableRow));
        }
        ChangeCount(norItemDic, gain.itemId, gain.count);
    }
}

}  // namespace torvi
