#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controllers/map/map_records.h"
#include "controllers/role/currency_data.h"
#include "controllers/role/team_unit_info.h"
#include "controllers/session/pending_requests.h"
#include "data/tables/character_tables.h"
#include "data/tables/equipment_tables.h"
#include "data/tables/item_tables.h"
#include "engine/core/json.h"

namespace torvi {

class Timer;

/// The online player's state, which screens read directly, and the requests that change characters, orders and cards.
/// A reply is applied to the target that was sent, whether the character window is open or not.
class RoleMsgController {
public:
    /// The kinds of target of a request.
    static constexpr int kOrder = 2, kCard = 3, kCharacter = 7;

    /// Counts by item id.
    using ItemCounts = engine::OrderedMap<int, int>;
    using RawRows = engine::OrderedMap<int, engine::Json>;

    static RoleMsgController& Instance() { return engine::Shared<RoleMsgController>(); }

    void InInRoleID(std::string id) { roleId = std::move(id); }
    void SetRoleLevel(int level) { roleLevel = level; }
    void SetRoleExp(int exp) { roleExp = exp; }

    // The stay in a district.

    /// A stay starts its countdown, in place of an earlier one.
    void SetPlayerStateInfo(std::shared_ptr<PlayerStateInfo> info);
    /// Does nothing outside a district.
    void SetPlayerEnergy(int energy, int native, int takeEnergy);
    /// The seconds left of the stay. It keeps its last value when no countdown runs.
    int remainTime() const { return time_; }
    static void SetTime(int currentTime) { Instance().time_ = currentTime; }
    /// Asks to leave the district one second after `remainTime` has reached 0.
    static void ShowDownTime(int time);

    // From the raw rows of the login to owned records. A bad row raises an error; the rows before it stay.

    void ParseCharaData();
    void ParseEquipData();
    void ParseCardData();
    void ParseNormalMatrial();
    /// `data` is the whole login or role-creation reply.
    void ParseTeamInfo(const engine::Json& data);
    /// Forgets the stay, the teams and all that is owned, for a new login.
    void Reset();
    /// Adds goods that the server says it has given, and refreshes the currency bars. A reply that also brings the
    /// totals applies them afterwards, so that they win. Orders and cards wait for the server's rows, which alone give
    /// their ids; experience waits for the server's level.
    void Receive(const std::vector<RewardInfo>& goods);

    // Requests.

    /// Both take the character's whole slot list. On a refusal the list goes back to what the server last confirmed.
    void CSTakeOnRq(const std::string& characterId, const std::vector<int>& eqIdStr);
    void CSTakeOnCard(const std::string& characterId, const std::vector<int>& eqIdStr);
    /// Every material must be in `expItemDic`.
    void CSStrength(int type, int targetid, const ItemCounts& streMatrialList);
    void CSBreakNor(int type, int targetid);
    void CSBreakPiece(int targetType, int targetid, int pieceitemId, int pieceitemNum);
    void CSBreakDown(int id, int type);

    bool SCTakeOnEquip(std::string_view message);
    bool SCTakeOnCard(std::string_view message);
    bool SCStrength(std::string_view message);
    bool SCBreak(std::string_view message);
    bool SCBreakDown(std::string_view message);

    /// The requests that are out may never be answered.
    void DoubtRequests();

    /// Whether a strengthening, an uncap or a dismantling is waiting for its reply.
    bool IsSpending() const { return strengthens_.IsWaiting() || breaks_.IsWaiting() || breakDowns_.IsWaiting(); }

    // Of the request of its kind that is answered next; empty, 0 or false when none is out.
    ItemCounts strengItenList() const { return strengthens_.Oldest(); }
    int breakDownType() const { return breakDowns_.Oldest().type; }
    int breakDownID() const { return breakDowns_.Oldest().id; }
    bool isUncapItem() const { return breaks_.Oldest().pieceId.has_value(); }

    CurrencyData currencyData;
    std::string roleId;  ///< a 64-bit number
    /// Null outside every district.
    std::shared_ptr<PlayerStateInfo> playerStateInfo;
    int roleLevel = 0;
    int roleExp = 0;

    /// The character table's own rows, with the player's values written into them.
    Table<int, UnitCharacterInfo> characterDic;
    RawRows charaDataDic;
    /// Orders and cards are keyed by the id of the player's own copy.
    Table<int, EquipInfo> equipDic;
    RawRows equipDataDic;
    Table<int, CardInfo> cardDic;
    RawRows cardDataDic;
    /// A material stays listed when its count reaches 0.
    Table<int, NormalItemInfo> norItemDic;
    RawRows ItemAllDataDic;
    Table<int, ExpItemInfo> expItemDic;
    Table<int, UnCapItemInfo> upItemDic;
    /// By the team's position, from 0.
    engine::OrderedMap<int, std::vector<TeamUnitInfo>> battleTeamInfo;

private:
    struct Target {
        int type = 0;
        int id = 0;
    };

    struct BreakRequest {
        Target target;
        std::optional<int> pieceId;
    };

    /// The order slots, or the card slots, of all characters.
    struct Slots {
        std::vector<int> UnitCharacterInfo::*list;
        std::string_view wireName;
        PendingRequests<int> wearers{};
        engine::OrderedMap<int, std::vector<int>> confirmed{};
    };

    void TickStay(int secondsLeft);
    void StopStayCountdown();

    bool ApplySlots(Slots& slots, std::string_view message, std::string_view logPrefix);
    void RestoreSlots(const Slots& slots, int characterId);
    void EmptySlotsHolding(Slots& slots, int id);
    void MarkWornOrders();
    void RaiseUncap(const Target& target);
    void Dismantle(const Target& target);

    int time_ = 0;
    std::shared_ptr<Timer> stayTimer_;
    Slots orderSlots_{&UnitCharacterInfo::orderList, "orders"};
    Slots cardSlots_{&UnitCharacterInfo::cardList, "cmdcards"};
    PendingRequests<ItemCounts> strengthens_;
    PendingRequests<BreakRequest> breaks_;
    PendingRequests<Target> breakDowns_;
};

}  // namespace torvi
