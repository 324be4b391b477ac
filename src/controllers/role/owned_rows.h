#pragma once

#include <vector>

#include "data/tables/character_tables.h"
#include "data/tables/equipment_tables.h"
#include "data/tables/table_reader.h"

namespace torvi {

/// An empty text is an empty slot, which is 0.
std::vector<int> ReadSlots(const engine::Json& list);

/// The four values that worn goods change.
void ReadBattleValues(const Columns& row, UnitCharacterInfo& character);

/// The values that strengthening changes. The login's rows have them too.
void ReadGrowingValues(const Columns& row, UnitCharacterInfo& character);
void ReadGrowingValues(const Columns& row, EquipInfo& order);
void ReadGrowingValues(const Columns& row, CardInfo& card);

/// Lets `read` change a record, which stays as it was when that raises an error.
template <class Record, class Reader>
void UpdateWhole(Record& record, Reader read) {
    Record changed = record;
    read(changed);
    record = std::move(changed);
}

}  // namespace torvi
