#include "engine/render/render_system.h"
#include "engine/ui/grid.h"
#include "framework/windows/ui_system.h"
#include "measuring.h"
#include "screens/features/warehouse/ware_house_ui.h"
#include "support/online_driver.h"

namespace {

using torvi::UISystem;
using torvi::WareHouseUI;

/// A player in the hub who has 300 orders and 300 cards.
class Hoarder : public bench::Running<support::OnlineDriver> {
public:
    Hoarder() {
        StartServer({"hoarder"});
        LogIn();
        // As in the game, the hub has been on screen before the warehouse opens over it.
        GetEngine().Draw();
    }

    /// Up to the end of the frame in which every row is made and laid out, and then drawn.
    engine::Ref<WareHouseUI> OpenWarehouse() {
        const auto window = UISystem::Instance().CreateWindow<WareHouseUI>(WareHouseUI::kTemplate);
        Step();
        GetEngine().Draw();
        return window;
    }

    int CountTriangles() {
        Screenshot("bench_warehouse");
        return engine::Shared<engine::RenderSystem>().Stats().triangles;
    }
};

/// The worst opening is the first, which also reads the templates and the icons.
void WarehouseOpening(benchmark::State& state) {
    Hoarder player;
    double worst = 0;
    for ([[maybe_unused]] const auto opening : state) {
        engine::Ref<WareHouseUI> window;
        const double milliseconds = bench::MillisecondsOf([&] { window = player.OpenWarehouse(); });
        state.SetIterationTime(milliseconds / 1e3);
        worst = std::max(worst, milliseconds);
        window->HideUI();
        player.Step();
    }
    state.counters["worst ms"] = worst;
}
BENCHMARK(WarehouseOpening)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The triangles drawn for 300 cards. The floor is the same screen with only the cards that are in view.
void WarehouseTriangles(benchmark::State& state) {
    constexpr int kCardsInView = 4 * 9;
    Hoarder player;
    engine::Object& cards = player.OpenWarehouse()->cardGrid->Owner();
    for ([[maybe_unused]] const auto once : state) {
        const int withAll = player.CountTriangles();
        while (cards.ChildCount() > kCardsInView) cards.Child(kCardsInView)->DestroyNow();
        bench::Compare(state, withAll, player.CountTriangles());
    }
}
BENCHMARK(WarehouseTriangles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
