#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "data/tables/post_tables.h"
#include "engine/ui/label.h"
#include "framework/windows/ui_system.h"
#include "screens/features/main_ui.h"
#include "support/online_driver.h"

namespace torvi {
namespace {

class OnlineLogin : public support::OnlineDriver {
protected:
    static RoleMsgController& Player() { return RoleMsgController::Instance(); }

    void RestartBothSides() {
        Restart();
        RestartServer();
        LogIn();
    }
};

TEST_F(OnlineLogin, ANewDeviceReachesTheHubAndIsTheSamePlayerAfterARestart) {
    LogIn();
    EXPECT_TRUE(Logged("发送创角"));
    WaitForPeer("the quests", [] { return !MapMsgController::Instance().questDic.IsEmpty(); });
    EXPECT_FALSE(engine::FindObject("LogoUI"));
    EXPECT_EQ(UISystem::Instance().RootWindow(), UISystem::Instance().FindWindow<MainUI>());
    EXPECT_FALSE(PostabilityMgr::_infos().IsEmpty()) << "the last of the tables";
    EXPECT_EQ(Player().characterDic.Size(), Player().charaDataDic.Size());
    ASSERT_FALSE(Player().equipDic.IsEmpty() || Player().cardDic.IsEmpty() || Player().expItemDic.IsEmpty());
    EXPECT_EQ(Player().currencyData.coin, ServerState()["currency"]["coin"].ToInt()) << "from the role-creation reply";

    // Something that the server must remember, and on which both sides must agree.
    const std::string roleId = Player().roleId;
    const std::vector<int> orders = Player().equipDic.Keys();
    const auto spare = std::ranges::find_if(orders, [](int id) { return Player().equipDic.At(id)->isEquip == 0; });
    ASSERT_NE(spare, orders.end());
    Player().CSBreakDown(*spare, RoleMsgController::kOrder);
    WaitForPeer("the order to go", [&] { return !Player().equipDic.Contains(*spare); });
    const auto materials = [] {
        std::map<int, int> counts;
        for (const auto& [id, item] : Player().norItemDic) counts[id] = item->count;
        return counts;
    };
    const std::map<int, int> reckoned = materials();

    RestartBothSides();
    EXPECT_EQ(Player().roleId, roleId);
    EXPECT_EQ(Player().equipDic.Size(), orders.size() - 1);
    EXPECT_EQ(materials(), reckoned);
    StepSeconds(1);
    EXPECT_GT(Player().currencyData.coin, 0);
    EXPECT_TRUE(ShowsText(std::to_string(Player().currencyData.coin)));
    EXPECT_EQ(UISystem::Instance().FindWindow<MainUI>()->roleLevel->Text(), std::to_string(Player().roleLevel));
    Screenshot("online_hub");
}

TEST_F(OnlineLogin, AStayKeepsItsTimeInEveryZone) {
    LogIn();
    MapMsgController::Instance().CSEnterDistrict(101, 1);
    WaitForPeer("the stay", [] { return Player().playerStateInfo != nullptr; });
    const int duration = Player().playerStateInfo->durateion;

    for (const std::chrono::minutes offset : {std::chrono::minutes(-5 * 60), std::chrono::minutes(5 * 60 + 45)}) {
        environment.utcOffset = offset;
        RestartBothSides();
        ASSERT_TRUE(Player().playerStateInfo);
        EXPECT_NEAR(Player().remainTime(), duration, 120);
    }
}

TEST_F(OnlineLogin, WithoutAServerTheTitleStaysAndALaterPressGetsIn) {
    StartOnlineGame();
    StopServer();
    PressKey(engine::Key::W);
    WaitForPeer("the notice", [] { return UISystem::Instance().TopMessageBox() != nullptr; });
    EXPECT_TRUE(TakeError("The passport request failed"));
    TapWhenReady("GeneralMessageBox/Frame/Ok");
    EXPECT_TRUE(engine::FindObject("LogoUI"));
    LogIn();
}

}  // namespace
}  // namespace torvi
