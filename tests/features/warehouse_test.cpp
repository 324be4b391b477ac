#include "engine/render/render_system.h"
#include "engine/ui/grid.h"
#include "engine/ui/scroll_view.h"
#include "features/feature_fixture.h"
#include "screens/features/warehouse/ware_house_ui.h"

namespace torvi {
namespace {

using testing::ElementsAre;

using WarehouseTest = FeatureTest;

TEST_F(WarehouseTest, ListsWhatIsOwnedBestRankFirst) {
    StartServer({}, R"({"items":{"305":1,"304":7}})");
    const auto window = Open<WareHouseUI>("Warehouse");
    const auto icons = [](const engine::Ref<engine::Grid>& grid) {
        std::vector<int> ids;
        for (const auto& row : Rows<WareItem>(grid)) ids.push_back(row->_info->moudleId);
        return ids;
    };
    EXPECT_THAT(icons(window->cardGrid), ElementsAre(508, 504, 505, 506, 507, 511, 512, 501, 502, 503, 501));
    EXPECT_THAT(icons(window->orderGrid), ElementsAre(406, 407, 404, 405, 401, 402, 403, 401));
    EXPECT_THAT(icons(window->itemGrid), ElementsAre(305, 303, 304, 301, 302));
    EXPECT_FALSE(CanTap("Gifts")) << "the hub is covered";
    Look("warehouse_cards");

    Tap("OrdersTab");
    for (const auto& row : Rows<WareItem>(window->orderGrid)) {
        EXPECT_EQ(IsShown(row->useBg), row->_info->id == 1001 || row->_info->id == 1004);
        EXPECT_EQ(row->levelLabel->Text(), fmt::format("Lv.{}", Player().equipDic.At(row->_info->id)->orderLevel));
    }
    Look("warehouse_orders");

    Tap("ItemsTab");
    EXPECT_THAT(Column(window->itemGrid, &WareItem::countLabel),
                ElementsAre("1", testing::_, "7", testing::_, testing::_));
    EXPECT_TRUE(IsShown(window->itemGrid) && !IsShown(window->cardGrid) && !IsShown(window->orderGrid));
    Look("warehouse_items");
    Tap("Heading/Close");
    EXPECT_TRUE(CanTap("Gifts"));
}

TEST_F(WarehouseTest, AFullBagScrollsAndItsHiddenRowsAreNotDrawn) {
    StartServer({"hoarder"});
    const auto window = Open<WareHouseUI>("Warehouse");
    const auto triangles = [this] {
        Look("warehouse_full");
        return engine::Shared<engine::RenderSystem>().Stats().triangles;
    };
    engine::Object& grid = window->cardGrid->Owner();
    ASSERT_EQ(grid.ChildCount(), 300);
    Drag({640, 150}, {640, 350});
    StepSeconds(3);
    EXPECT_GT(window->cardScroll->ScrollFraction(), 0);

    window->cardScroll->ResetPosition();
    const int withAll = triangles();
    constexpr int kRowsInView = 4 * 9;
    while (grid.ChildCount() > kRowsInView) grid.Child(kRowsInView)->DestroyNow();
    EXPECT_EQ(triangles(), withAll);
}

}  // namespace
}  // namespace torvi
