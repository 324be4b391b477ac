/*
 * Turns the text of a row's columns into typed fields and finds the row tables inside a server
 * reply. The typed reads share one helper that looks the column up, parses its text and puts the
 * column's name in front of the error when either step fails.
 */
#include "data/tables/table_reader.h"

namespace torvi {
namespace {

template <class Parser>
auto ReadColumn(const engine::Json& row, std::string_view column, Parser parse) {
    try {
        // The lookup is inside the try as well, so a missing column is named in the error just as
        // an unreadable one is.
        return parse(row[column].Text());
    } catch (const engine::Error& error) {
        throw engine::Error("column \"{}\": {}", column, error.what());
    }
}

}  // namespace

const Columns& Columns::Read(std::string_view column, std::string& field) const {
    field = ReadColumn(row_, column, [](std::string text) { return text; });
    return *this;
}

const Columns& Columns::Read(std::string_view column, int& field) const {
    field = Int(column);
    return *this;
}

const Columns& Columns::Read(std::string_view column, std::int64_t& field) const {
    field = ReadColumn(row_, column, engine::ParseInt64);
    return *this;
}

const Columns& Columns::Read(std::string_view column, float& field) const {
    field = ReadColumn(row_, column, engine::ParseFloat);
    return *this;
}

const Columns& Columns::Read(std::string_view column, double& field) const {
    field = ReadColumn(row_, column, engine::ParseDouble);
    return *this;
}

int Columns::Int(std::string_view column) const {
    return ReadColumn(row_, column, engine::ParseInt);
}

const engine::Json& RowsInContent(const engine::Json& content, std::string_view name) {
    return content[name]["table"];
}

const engine::Json& RowsInReply(const engine::Json& reply, std::string_view name) {
    // For "item" this gives reply["content"]["item"]["table"].
    return RowsInContent(reply["content"], name);
}

}  // namespace torvi
