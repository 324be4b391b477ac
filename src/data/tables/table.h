#pragma once

#include <memory>

#include "engine/core/ordered_map.h"
#include "engine/core/shared.h"

namespace engine {
class Json;
}

namespace torvi {

/// Rows by key, in the order they were added. A row is shared: what one reader writes into it, every other sees.
template <class Key, class Row>
using Table = engine::OrderedMap<Key, std::shared_ptr<Row>>;

/// The run's one table of that kind of row.
template <class Key, class Row>
Table<Key, Row>& TableOf() {
    return engine::Shared<Table<Key, Row>>();
}

/// The base of a manager that owns one table.
///
/// Tables only grow. Parsing skips the rows that an earlier call stored, so a table may be downloaded again. A missing
/// or unreadable column, or a key that one input gives twice, raises an error, and the rows before it stay.
template <class Key, class Row>
class TableManager {
public:
    static Table<Key, Row>& _infos() { return TableOf<Key, Row>(); }
    /// Null when there is no such row.
    static std::shared_ptr<Row> GetInfoById(const Key& id) { return _infos().ValueOr(id); }
};

}  // namespace torvi
