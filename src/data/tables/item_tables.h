#pragma once

#include <optional>
#include <string>

#include "data/tables/table.h"

namespace torvi {

// In each kind of item, `count` is 0 in the table and tells the size of the stack in a copy that the player holds.

struct NormalItemInfo {
    int id = 0;
    std::string name;
    int rank = 0;
    int type = 0;
    int count = 0;
};

/// An item that gives experience.
struct ExpItemInfo {
    int id = 0;
    std::string name;
    int rank = 0;
    int applyType = 0;  ///< what it strengthens: 7 characters, 2 orders, 3 command cards
    int exp = 0;
    int count = 0;
};

/// An item that raises a level cap.
struct UnCapItemInfo {
    int id = 0;
    std::string name;
    int rank = 0;
    int applyRank = 0;
    int applyType = 0;  ///< as in `ExpItemInfo`
    int count = 0;
};

/// The three item tables, which follow the rules of `TableManager`.
class ItemMgr {
public:
    static Table<int, NormalItemInfo>& _normalInfos() { return TableOf<int, NormalItemInfo>(); }
    static Table<int, ExpItemInfo>& _expInfos() { return TableOf<int, ExpItemInfo>(); }
    static Table<int, UnCapItemInfo>& _unCapInfos() { return TableOf<int, UnCapItemInfo>(); }

    static std::shared_ptr<NormalItemInfo> GetNorInfoById(int id) { return _normalInfos().ValueOr(id); }
    static std::shared_ptr<ExpItemInfo> GetExpInfoById(int id) { return _expInfos().ValueOr(id); }
    static std::shared_ptr<UnCapItemInfo> GetUnInfoById(int id) { return _unCapInfos().ValueOr(id); }

    static void PaseJsonNor(const engine::Json& rows);
    static void PaseJsonExp(const engine::Json& rows);
    static void PaseJsonUn(const engine::Json& rows);
};

/// One reward, or one entry of an exchange list of the store.
struct RewardInfo {
    /// The values of `_type`, and of `ItemInfo::type`.
    static constexpr int kItem = 1, kOrder = 2, kCard = 3;

    RewardInfo() = default;
    RewardInfo(int type, int id, int count) : _type(type), _id(id), _count(count) {}

    /// The name of the thing, when a table has it.
    std::optional<std::string> GetName() const;

    int _type = 0;
    int _id = 0;
    int _count = 0;
    int _price = 0;
    std::string _name;
};

/// A row of the warehouse: an item stack, an order or a command card.
struct ItemInfo {
    int type = 0;
    int moudleId = 0;  ///< the id in the thing's table
    int id = 0;        ///< the id of the player's own copy
    int level = 0;
    int count = 0;
    int rank = 0;
    int isEquip = 0;
};

}  // namespace torvi
