/*
 * Reads the currency totals from a reply and, when all are replaced at once, brings the store
 * window and the currency bars up to date.
 */
#include "controllers/role/currency_data.h"

#include "data/tables/table_reader.h"
#include "engine/scene/scene_graph.h"
#include "framework/windows/ui_system.h"
#include "screens/features/currency_ui.h"
#include "screens/features/store/store_ui.h"

namespace torvi {

CurrencyData CurrencyData::Read(const engine::Json& currency) {
    CurrencyData totals;
    Columns(currency)
        .Read("androidinspiration", totals.androidinspiration)
        .Read("coin", totals.coin)
        .Read("freeinspiration", totals.freeinspiration)
        .Read("inspirationfragment", totals.inspirationfragment)
        .Read("inspirationparticle", totals.inspirationparticle)
        .Read("iosinspiration", totals.iosinspiration);
    return totals;
}

// The totals are stored before the displays are called, so a display that reads this object finds
// the new values.
void CurrencyData::SetAll(const CurrencyData& totals) {
    *this = totals;
    if (const auto store = UISystem::Instance().FindWindow<StoreUI>()) store->ShowCurrency();
    // Inactive bars are included, so that a hidden one is not out of date when it is shown again.
    for (const auto& bar : engine::FindComponents<CurrencyUI>(engine::Search::IncludeInactive)) bar->UpdateCurrency();
}

}  // namespace torvi
