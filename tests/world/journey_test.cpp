#include "engine/ui/label.h"
#include "world/map_ui.h"
#include "world/site_map_ui.h"
#include "world_fixture.h"

namespace torvi {
namespace {

using WorldJourney = WorldTest;

TEST_F(WorldJourney, OpensTheWorldMapFromTheHubAndEntersTheDistrict) {
    LogIn();
    TapWhenReady("Map");
    const auto map = Await<MapUI>();
    Look("world_map");
    TapAt(ScreenPositionOf("Site1"));
    StepSeconds(1.2);
    EXPECT_TRUE(map->isOpenAction);
    Look("world_map_panel");

    Tap("ActionPanel/Enter");
    const auto box = Await<EnterSiteMsgBox>();
    EXPECT_EQ(box->content->Text(), "是否进入灯港旧城区域？");
    Look("world_map_enter_box");
    Tap("Frame/Ok");
    const auto district = Await<SiteMapUI>();
    EXPECT_FALSE(Ui().FindWindow<MapUI>());
    StepSeconds(2);
    Look("district");
}

}  // namespace
}  // namespace torvi
