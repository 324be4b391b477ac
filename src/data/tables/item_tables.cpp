/*
 * Loads the three item tables and finds the display name of a reward. Each kind of item has a
 * table of its own, filled by its own parser, and a reward's type decides which tables are
 * searched for its id. Names are looked up at the time of the call, so the tables must be loaded
 * by then.
 */
#include "data/tables/item_tables.h"

#include "data/tables/equipment_tables.h"
#include "data/tables/table_reader.h"

namespace torvi {

void ItemMgr::PaseJsonNor(const engine::Json& rows) {
    ParseRows(_normalInfos(), rows, [](const Columns& columns, NormalItemInfo& row) {
        columns.Read("ItemID", row.id).Read("ItemName", row.name).Read("ItemRank", row.rank).Read("ItemType", row.type);
        return row.id;
    });
}

void ItemMgr::PaseJsonExp(const engine::Json& rows) {
    ParseRows(_expInfos(), rows, [](const Columns& columns, ExpItemInfo& row) {
        columns.Read("ItemID", row.id)
            .Read("ItemName", row.name)
            .Read("ItemRank", row.rank)
            .Read("ApplyType", row.applyType)
            .Read("Exp", row.exp);
        return row.id;
    });
}

void ItemMgr::PaseJsonUn(const engine::Json& rows) {
    ParseRows(_unCapInfos(), rows, [](const Columns& columns, UnCapItemInfo& row) {
        columns.Read("ItemID", row.id)
            .Read("ItemName", row.name)
            .Read("ItemRank", row.rank)
            .Read("ApplyType", row.applyType);
        // An item uncaps things of its own rank.
        row.applyRank = row.rank;
        return row.id;
    });
}

std::optional<std::string> RewardInfo::GetName() const {
    if (_type == kCard) {
        if (const auto card = CardMgr::GetInfoById(_id)) return card->cmdCardName;
    } else if (_type == kOrder) {
        if (const auto order = EquipMgr::GetInfoById(_id)) return order->orderName;
    } else if (_type == kItem) {
        // A reward does not tell the kind of item, so the three tables are tried in turn. If an id
        // stood in two of them, the normal item's name would win.
        if (const auto item = ItemMgr::GetNorInfoById(_id)) return item->name;
        if (const auto item = ItemMgr::GetExpInfoById(_id)) return item->name;
        if (const auto item = ItemMgr::GetUnInfoById(_id)) return item->name;
    }
    // Reached for an unknown type, such as the default 0, and for an id that its tables lack.
    return std::nullopt;
}

}  // namespace torvi
