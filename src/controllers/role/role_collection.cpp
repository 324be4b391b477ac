/*
 * Fills the player's collection from the raw rows of the server and adds rewards to it.
 * Characters, orders and cards already held are updated in place, so that pointers to them stay
 * valid, while new goods start as partial copies of their table rows. Item stacks are treated in
 * two ways: parsing leaves a held stack alone, and `Receive` adds to it. `Reset` returns the
 * controller to its initial state except for the currencies.
 */
#include "controllers/role/owned_rows.h"
#include "controllers/role/role_msg_controller.h"
#include "framework/widgets/rewards.h"

namespace torvi {
namespace {

using engine::Json;

// The player's own copy of a table row starts with only these of its columns.

EquipInfo OwnCopy(const EquipInfo& row) {
    // Fields not named in the two lists keep the defaults of `EquipInfo` until `ReadOwnedRow`
    // fills those that the server sends. A table column that is needed on owned orders has to be
    // added to the list of its type.
    EquipInfo order;
    for (const auto text : {&EquipInfo::orderName, &EquipInfo::orderDecomposed, &EquipInfo::u_OrderUncapMaterials,
                            &EquipInfo::u2_OrderUncapMaterials}) {
        order.*text = row.*text;
    }
    for (const auto number :
         {&EquipInfo::orderRank, &EquipInfo::uncapMax, &EquipInfo::orderAtkGrowth, &EquipInfo::orderDefGrowth,
          &EquipInfo::orderHPGrowth, &EquipInfo::orderCritLevelGrowth, &EquipInfo::u_OrderAtkGrowth,
          &EquipInfo::u_OrderDefGrowth, &EquipInfo::u_OrderHPGrowth, &EquipInfo::u_OrderCritLevelGrowth,
          &EquipInfo::u2_OrderAtkGrowth, &EquipInfo::u2_OrderDefGrowth, &EquipInfo::u2_OrderHPGrowth,
          &EquipInfo::u2_OrderCritLevelGrowth}) {
        order.*number = row.*number;
    }
    return order;
}

CardInfo OwnCopy(const CardInfo& row) {
    CardInfo card;
    // The lists hold pointers to members, so one loop copies all fields of one type.
    for (const auto text : {&CardInfo::cmdCardName, &CardInfo::cmdCardDecomposed, &CardInfo::u_CMDCardUncapMaterials,
                            &CardInfo::u2_CMDCardUncapMaterials}) {
        card.*text = row.*text;
    }
    for (const auto number :
         {&CardInfo::cmdCardNumber, &CardInfo::cmdCardRank, &CardInfo::uncapMax, &CardInfo::u_CMDCardAtkGrowth,
          &CardInfo::u_CMDCardDefGrowth, &CardInfo::u_CMDCardHPGrowth, &CardInfo::u_CMDCardCritLevelGrowth,
          &CardInfo::u2_CMDCardAtkGrowth, &CardInfo::u2_CMDCardDefGrowth, &CardInfo::u2_CMDCardHPGrowth,
          &CardInfo::u2_CMDCardCritLevelGrowth}) {
        card.*number = row.*number;
    }
    return card;
}

void ReadOwnedRow(const Columns& row, EquipInfo& order) {
    ReadGrowingValues(row, order);
    // "id" names the single piece that the player owns, "moudleid" the table row it is made from.
    // Two pieces of the same kind share the second but not the first.
    row.Read("id", order.id).Read("moudleid", order.orderID);
}

void ReadOwnedRow(const Columns& row, CardInfo& card) {
    ReadGrowingValues(row, card);
    row.Read("id", card.id).Read("moudleid", card.cmdCardID).Read("moudletype", card.cmdCardType);
}

// Merges raw rows into a collection of orders or cards. The row's own "id" decides whether the
// piece is held; the key of `rows` is not used. A new piece whose "moudleid" is not in the table
// is passed over.
template <class Goods>
void ParseGoods(const RoleMsgController::RawRows& rows, Table<int, Goods>& owned, std::string_view heldNote) {
    for (const auto& [key, json] : rows) {
        const Columns row(json);
        if (const auto held = owned.ValueOr(row.Int("id"))) {
            engine::LogInfo("{}", heldNote);
            // The row is read into a copy first, so a malformed one leaves the held piece as it
            // was.
            UpdateWhole(*held, [&row](Goods& goods) { ReadOwnedRow(row, goods); });
        } else if (const auto tableRow = TableOf<int, Goods>().ValueOr(row.Int("moudleid"))) {
            const auto goods = std::make_shared<Goods>(OwnCopy(*tableRow));
            // Read before the piece is added, both because `goods->id` is the key below and
            // because a row that fails must not leave a half-filled piece in the collection.
            ReadOwnedRow(row, *goods);
            owned.Add(goods->id, goods);
        }
    }
}

// Adds a stack only if the id is not held yet. The count of a held stack is not changed, even if
// `count` differs.
template <class Item>
void AddStack(Table<int, Item>& owned, int id, int count, std::string_view heldNote) {
    if (owned.Contains(id)) {
        engine::LogInfo("{}", heldNote);
    } else if (const auto tableRow = TableOf<int, Item>().ValueOr(id)) {
        owned.Add(id, std::make_shared<Item>(*tableRow))->count = count;
    }
}

/// A stack that the player did not hold starts from its table row; an id that no table of this kind has is passed over.
template <class Item>
void AddToStack(Table<int, Item>& owned, int id, int count) {
    if (const auto held = owned.ValueOr(id)) {
        // The sum is formed in `double`, because adding two large `int` values could overflow,
        // which is undefined.
        held->count = engine::TruncateToInt(static_cast<double>(held->count) + count);
    } else if (const auto tableRow = TableOf<int, Item>().ValueOr(id)) {
        owned.Add(id, std::make_shared<Item>(*tableRow))->count = count;
    }
}

std::vector<TeamUnitInfo> ReadTeam(const Json& members) {
    std::vector<TeamUnitInfo> team;
    for (const Json& member : members) {
        // The unit is added before its id is looked at, so an empty place still counts and the
        // members behind it keep their positions.
        TeamUnitInfo& unit = team.emplace_back();
        unit.roleId = member["Roleid"].ToInt64();
        // A role id of 0 marks an empty place, whose character id is left at its default.
        if (unit.roleId != 0) unit.charaId = member["Characterid"].Text();
    }
    return team;
}

}  // namespace

void RoleMsgController::ParseCharaData() {
    for (const auto& [key, json] : charaDataDic) {
        // The record from `CharacterInfoMgr` is filled and stored as it is; no copy is made here,
        // unlike for orders and cards.
        const std::shared_ptr<UnitCharacterInfo> record = CharacterInfoMgr::GetInfoById(key);
        if (!record) continue;
        // Worked out before the update, because it decides below whether "basesp" and "maxsp" are
        // read. They are taken only when the character is new to the collection.
        const bool held = characterDic.Contains(record->charaid);
        if (held) engine::LogInfo("包含该角色");

        UpdateWhole(*record, [&row = json, held](UnitCharacterInfo& character) {
            const Columns columns(row);
            columns.Read("charaid", character.charaid);
            ReadGrowingValues(columns, character);
            character.SetOrderList(ReadSlots(row["orders"]));
            character.SetCardList(ReadSlots(row["cmdcards"]));
            if (!held) columns.Read("basesp", character.baseSp).Read("maxsp", character.maxSp);
        });
        characterDic.Set(record->charaid, record);
        // What the server has just sent becomes the confirmed state of the slots, for orders and
        // cards alike.
        orderSlots_.confirmed.Set(record->charaid, record->orderList);
        cardSlots_.confirmed.Set(record->charaid, record->cardList);
    }
    // Worn orders depend on the characters' slots as well as on the orders, so this is called
    // after either of them has been parsed.
    MarkWornOrders();
}

void RoleMsgController::ParseEquipData() {
    ParseGoods(equipDataDic, equipDic, "修改秩序信息");
    MarkWornOrders();
}

void RoleMsgController::ParseCardData() {
    ParseGoods(cardDataDic, cardDic, "修改指令卡信息");
}

void RoleMsgController::ParseNormalMatrial() {
    for (const auto& [key, json] : ItemAllDataDic) {
        const int id = Columns(json).Int("id");
        const int count = Columns(json).Int("count");
        // The id is offered to all three collections, and each takes it only if its own table has
        // a row for it.
        AddStack(norItemDic, id, count, "包含该普通材料");
        AddStack(expItemDic, id, count, "包含该经验材料");
        AddStack(upItemDic, id, count, "包含该万能碎片材料");
    }
}

void RoleMsgController::ParseTeamInfo(const Json& data) {
    const Json& teams = data["content"]["role"]["combatteams"];
    // An empty list leaves `battleTeamInfo` unchanged.
    if (teams.Size() == 0) return;
    engine::LogInfo("{}", teams.Size());
    if (const Json& members = teams[0]["Team"]; members.Size() > 0) {
        engine::LogInfo("{} {} {}", members.Size(), members[0]["Characterid"].Text(), members[0]["Roleid"].Text());
    }
    int index = 0;
    // Teams are numbered from 0 by their position in the list, and a team already stored under
    // that number is replaced.
    for (const Json& team : teams) battleTeamInfo.Set(index++, ReadTeam(team["Team"]));
}

void RoleMsgController::Receive(const std::vector<RewardInfo>& goods) {
    // Gold is summed up in a copy and stored once at the end, so the currency displays are
    // refreshed a single time however many rewards there are. Rewards that are neither gold nor
    // items change nothing here.
    CurrencyData totals = currencyData;
    for (const RewardInfo& reward : goods) {
        if (reward._type == RewardItem::kGold) {
            totals.coin = engine::TruncateToInt(static_cast<double>(totals.coin) + reward._count);
        } else if (reward._type == RewardInfo::kItem) {
            // As at the login, an item id may stand in any of the three tables.
            AddToStack(norItemDic, reward._id, reward._count);
            AddToStack(expItemDic, reward._id, reward._count);
            AddToStack(upItemDic, reward._id, reward._count);
        }
    }
    currencyData.SetAll(totals);
}

void RoleMsgController::Reset() {
    // The countdown is stopped first, before the assignment below overwrites the members.
    StopStayCountdown();
    // Saved across the assignment, which would otherwise set the currencies back to their
    // defaults.
    const CurrencyData currencies = currencyData;
    *this = {};
    currencyData = currencies;
}

}  // namespace torvi
