#pragma once

#include <array>
#include <string_view>

namespace engine {
class Json;
}

namespace torvi {

/// The resource paths of the tables that are packed with the game, in the order that start-up loads them.
inline constexpr std::array<std::string_view, 6> kLocalTablePaths = {
    "Datas/Character/Character", "Datas/Stage/Stage",     "Datas/Dialogue/Dialogue",
    "Datas/Monster/Monster",     "Datas/Command/Command", "Datas/Extraeffect/ExtraEffect",
};

/// Hands the rows of a local asset to the table that the asset is named after. Any other name feeds no table.
/// A bad row raises an error.
void ParseLocalTable(std::string_view assetName, const engine::Json& rows);

/// The tables that the online login downloads, in the order that it asks for them.
inline constexpr std::array<std::string_view, 27> kServerTableNames = {
    "battlecommand", "character",     "cmdcard",        "order",          "item",         "expitem",     "uncapitem",
    "map",           "monster",       "characterlevel", "orderLevel",     "cmdcardLevel", "uncap",       "quest",
    "dialogue",      "characterinfo", "rolelevel",      "stage",          "extraeffect",  "gatchagoods", "posts",
    "postquest",     "postlevel",     "postcharaskill", "postcharaawake", "postchara",    "postability",
};

/// Hands the body of a static-table reply to the one table that its "content" holds, if it holds any. A bad reply is
/// logged as an error and never raises one, so that the download always goes on.
void ParseServerTable(const engine::Json& reply);

}  // namespace torvi
