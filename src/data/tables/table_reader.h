#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "data/tables/table.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace torvi {

/// Reads the required columns of one row through their text, so that 7 and "7" are the same. An error names the column.
class Columns {
public:
    explicit Columns(const engine::Json& row) : row_(row) {}

    const Columns& Read(std::string_view column, std::string& field) const;
    const Columns& Read(std::string_view column, int& field) const;
    const Columns& Read(std::string_view column, std::int64_t& field) const;
    const Columns& Read(std::string_view column, float& field) const;
    const Columns& Read(std::string_view column, double& field) const;
    int Int(std::string_view column) const;

    /// A column that holds columns of its own.
    Columns Block(std::string_view name) const { return Columns(row_[name]); }
    bool Has(std::string_view name) const { return row_.Has(name); }

private:
    const engine::Json& row_;
};

/// Stores the entries of one input, by the rules of `TableManager`.
template <class Key, class Value>
class TableFiller {
public:
    explicit TableFiller(engine::OrderedMap<Key, Value>& table) : table_(table) {}

    void Store(const Key& key, Value value) {
        if (!given_.insert(key).second)
            throw engine::Error("the key {} is given twice", engine::Excerpt(fmt::format("{}", key)));
        if (!table_.Contains(key)) table_.Add(key, std::move(value));
    }

private:
    engine::OrderedMap<Key, Value>& table_;
    std::unordered_set<Key> given_;
};

/// The rows of a named table in the "content" object of a server reply.
const engine::Json& RowsInContent(const engine::Json& content, std::string_view name);
/// The same, from the whole reply.
const engine::Json& RowsInReply(const engine::Json& reply, std::string_view name);

/// Calls `visit(key, value)` for each member of an object whose member names are integers.
template <class Visitor>
void ForEachKeyed(const engine::Json& object, Visitor visit) {
    const auto names = object.Keys();
    for (std::size_t i = 0; i < names.size(); ++i) visit(engine::ParseInt(names[i]), object[i]);
}

/// Fills a table from rows taken by position. `read(columns, row)` fills a new row and returns its key.
template <class Key, class Row, class Reader>
void ParseRows(Table<Key, Row>& table, const engine::Json& rows, Reader read) {
    TableFiller filler(table);
    for (const engine::Json& json : rows) {
        const auto row = std::make_shared<Row>();
        filler.Store(read(Columns(json), *row), row);
    }
}

/// Fills a table from an object of rows, skipping those whose member name is a key that the table holds.
/// `read(name, columns, row)` fills a new row and returns its key.
template <class Row, class Reader>
void ParseKeyedRows(Table<int, Row>& table, const engine::Json& rows, Reader read, std::string_view skipNote = {}) {
    TableFiller filler(table);
    ForEachKeyed(rows, [&](int name, const engine::Json& json) {
        if (!table.Contains(name)) {
            const auto row = std::make_shared<Row>();
            filler.Store(read(name, Columns(json), *row), row);
        } else if (!skipNote.empty()) {
            engine::LogInfo("{}", skipNote);
        }
    });
}

/// Fills a table from rows taken by position, skipping those whose id the table holds: the first one wins.
/// `read(columns, row)` fills the rest of a new row.
template <class Row, class Reader>
void ParseUnknownRows(Table<int, Row>& table, const engine::Json& rows, std::string_view idColumn, int Row::*idField,
                      Reader read) {
    for (const engine::Json& json : rows) {
        const Columns columns(json);
        const int id = columns.Int(idColumn);
        if (table.Contains(id)) continue;
        const auto row = std::make_shared<Row>();
        (*row).*idField = id;
        read(columns, *row);
        table.Add(id, row);
    }
}

}  // namespace torvi
