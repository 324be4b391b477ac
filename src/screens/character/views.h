#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "screens/character/growth.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

// The ways of showing things that the pages of characters, orders and command cards share.
namespace torvi {

/// Four labels, in the order of `StatValues`.
struct StatLabels {
    void Show(const StatValues& values) const;
    /// Of a worn item; zeros for an empty slot.
    void ShowOrZero(const std::optional<Growable>& item) const { Show(item ? item->stats : StatValues{}); }
    /// Of a picked item; blank without one.
    void ShowOrBlank(const std::optional<Growable>& item) const;

    std::array<engine::Ref<engine::Label>, 4> labels;
};

/// A level with its experience bar.
struct LevelView {
    void Show(const LevelProgress& progress) const;
    void ShowStored(const Growable& target) const { Show(ProgressAt(target.Levels(), target.level, target.exp)); }
    /// As it would be with that much more experience. Nothing changes without a target.
    void Preview(const std::optional<Growable>& target, int gain) const;

    std::string_view prefix;  ///< before the level's number
    engine::Ref<engine::Label> level, have, need;
    engine::Ref<engine::Picture> bar;
};

/// Lights `uncap` of the two stars, which are children of `holder`. A stage that does not exist changes nothing.
void ShowStars(const engine::Object& holder, int uncap, int firstChild = 0);
/// A label keeps its text when the uncap table has no row for it.
void ShowLevelCap(engine::Label& label, int rank, int uncap);
void ShowRankFrame(engine::Picture& frame, int rank);
void ShowNumber(engine::Label& label, std::int64_t number);
void SetShown(const engine::Component& widget, bool shown);

// Lists: objects with a grid, whose children are rows.

/// Appends a row from its template.
engine::Ref<engine::Object> AddRowObject(engine::Object& list, std::string_view path);
/// Adds rows at the end, or destroys the last ones, and has the list laid out again.
void SetRowCount(engine::Object& list, std::string_view path, int count);

template <class Row>
engine::Ref<Row> AddRow(engine::Object& list) {
    return AddRowObject(list, Row::kTemplate)->template Get<Row>();
}

template <class Row>
std::vector<engine::Ref<Row>> RowsOf(engine::Object& list) {
    return list.GetAllInChildren<Row>(engine::Search::IncludeInactive);
}

/// Gives the list exactly that many rows, keeping those it has.
template <class Row>
std::vector<engine::Ref<Row>> ResizeList(engine::Object& list, std::size_t count) {
    SetRowCount(list, Row::kTemplate, static_cast<int>(count));
    return RowsOf<Row>(list);
}

}  // namespace torvi
