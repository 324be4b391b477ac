/*
 * Sends a character's whole list of order or card slots, and brings the list in line with the
 * server's answer. Orders and cards share one path through `Slots`, which tells the list, the name
 * in the reply, the characters whose requests are out and the lists last confirmed. A request adds
 * its character to `wearers`; the reply takes it out again, puts the confirmed list back, and only
 * when accepted writes the server's row and confirms it.
 */
#include <algorithm>

#include "controllers/role/owned_rows.h"
#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "framework/windows/ui_system.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

using engine::Json;

// An empty slot is 0 and still gets an element, so positions survive: {12, 0, 7} becomes three
// elements, with 12 first and 7 third.
void SendSlots(Network::MsgID id, const std::string& characterId, const std::vector<int>& slots) {
    Json goods = Json::Array();
    for (const int slot : slots) goods.Add(Json::Object({{"id", slot == 0 ? "" : std::to_string(slot)}}));
    engine::LogInfo("{}", goods.Size());
    SendLoggedRequest(id, Json::Object({{"characterid", characterId}, {"goods", goods}}));
}

}  // namespace

void RoleMsgController::CSTakeOnRq(const std::string& characterId, const std::vector<int>& eqIdStr) {
    orderSlots_.wearers.Add(engine::ParseInt(characterId));
    SendSlots(Network::MsgID::TakeOn_Off_EquipReq, characterId, eqIdStr);
}

void RoleMsgController::CSTakeOnCard(const std::string& characterId, const std::vector<int>& eqIdStr) {
    cardSlots_.wearers.Add(engine::ParseInt(characterId));
    SendSlots(Network::MsgID::TakeOn_Off_CardReq, characterId, eqIdStr);
}

bool RoleMsgController::SCTakeOnEquip(std::string_view message) {
    if (!ApplySlots(orderSlots_, message, "装备返回消息")) return false;
    // The marks are derived from the slot lists, so this has to follow `ApplySlots` and come
    // before the window is refreshed.
    MarkWornOrders();
    if (const auto screen = UISystem::Instance().FindWindow<RoleInfoUI>()) {
        screen->ShowEquipBag(true);
        screen->RefreshEqContent();
        screen->RefreshBasePropteties();
    }
    return true;
}

bool RoleMsgController::SCTakeOnCard(std::string_view message) {
    if (!ApplySlots(cardSlots_, message, "指令卡返回消息")) return false;
    if (const auto screen = UISystem::Instance().FindWindow<RoleInfoUI>()) {
        screen->ShowCardBag();
        screen->ShowDownCard(true);
        screen->RefreshCardDataContent();
        screen->RefreshBasePropteties();
    }
    return true;
}

bool RoleMsgController::ApplySlots(Slots& slots, std::string_view message, std::string_view logPrefix) {
    // Taken before the reply is checked, so that a refusal uses up its entry too. Otherwise the
    // next reply would be applied to this character.
    const std::optional<int> wearer = slots.wearers.Take();
    // The window changed the list before it sent it. Only a sound reply makes a change stand.
    if (wearer) RestoreSlots(slots, *wearer);
    const Reply reply(message, logPrefix);
    if (!reply.Accept()) return false;

    // A reply with no request waiting, or for a character that is not in `characterDic`, is
    // accepted but writes nothing.
    if (const auto record = wearer ? characterDic.ValueOr(*wearer) : nullptr) {
        const Json& row = reply.Content()["character"];
        UpdateWhole(*record, [&](UnitCharacterInfo& character) {
            ReadBattleValues(Columns(row), character);
            character.*slots.list = ReadSlots(row[slots.wireName]);
        });
        // Comes after the update, so an error raised while the row is read leaves the earlier
        // confirmed list in force.
        slots.confirmed.Set(*wearer, (*record).*slots.list);
    }
    return true;
}

// Leaves the list alone for a character without a confirmed one.
void RoleMsgController::RestoreSlots(const Slots& slots, int characterId) {
    const auto character = characterDic.ValueOr(characterId);
    const std::vector<int>* confirmed = slots.confirmed.Find(characterId);
    if (character && confirmed) (*character).*slots.list = *confirmed;
}

// The confirmed lists must lose the id as well, or a later `RestoreSlots` would put it back. The
// other slots keep their places: without 9, {5, 9, 6} becomes {5, 0, 6}.
void RoleMsgController::EmptySlotsHolding(Slots& slots, int id) {
    for (auto& [characterId, character] : characterDic) std::ranges::replace((*character).*slots.list, id, 0);
    for (auto& [characterId, list] : slots.confirmed) std::ranges::replace(list, id, 0);
}

// All marks are cleared first, because an order that was taken off is in no list that could lead
// to it.
void RoleMsgController::MarkWornOrders() {
    for (auto& [id, order] : equipDic) order->isEquip = 0;
    for (const auto& [characterId, character] : characterDic) {
        for (const int id : character->orderList) {
            if (const auto order = equipDic.ValueOr(id)) order->isEquip = 1;
        }
    }
}

void RoleMsgController::DoubtRequests() {
    for (Slots* slots : {&orderSlots_, &cardSlots_}) {
        slots->wearers.Doubt();
        // Covers every character with a confirmed list, not just those whose request is out.
        for (const int characterId : slots->confirmed.Keys()) RestoreSlots(*slots, characterId);
    }
    strengthens_.Doubt();
    breaks_.Doubt();
    breakDowns_.Doubt();
}

}  // namespace torvi
