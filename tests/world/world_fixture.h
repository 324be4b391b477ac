#pragma once

#include <gmock/gmock.h>

#include "battle/field/battle_ground.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "framework/windows/ui_system.h"
#include "story/windows/talk_ui.h"
#include "support/online_driver.h"
#include "world/map_site_info.h"
#include "world/map_ui.h"
#include "world/player_role.h"
#include "world/quest_rows.h"
#include "world/site_map_ui.h"
#include "world/team_ui.h"

namespace torvi {

/// A player of the local server, on the hub, a world map or a district away.
class WorldTest : public support::OnlineDriver {
protected:
    static UISystem& Ui() { return UISystem::Instance(); }
    static MapMsgController& Map() { return MapMsgController::Instance(); }
    static RoleMsgController& Player() { return RoleMsgController::Instance(); }

    /// Waits until that window or box is open and no reply is awaited.
    template <class Window>
    engine::Ref<Window> Await() {
        WaitForPeer("the window", [] { return engine::FindComponent<Window>() && !Ui().inLoading(); });
        Step(2);
        return engine::FindComponent<Window>();
    }

    /// From the hub through the world map's enter box into the first district.
    engine::Ref<SiteMapUI> EnterDistrict() {
        TapWhenReady("Map");
        Await<MapUI>();
        TapAt(ScreenPositionOf("Site1"));
        StepSeconds(1);
        Tap("ActionPanel/Enter");
        Await<EnterSiteMsgBox>();
        Tap("Frame/Ok");
        const auto district = Await<SiteMapUI>();
        StepSeconds(1.5);
        return district;
    }

    /// The title row of that quest over its point.
    static engine::Ref<QuestItem> Title(int quest) {
        for (const auto& row : engine::FindComponents<QuestItem>()) {
            if (row->_info && row->_info->questID == quest) return row;
        }
        return nullptr;
    }

    static int StepOf(int quest) {
        const auto held = Map().questDic.ValueOr(quest);
        return held ? held->progress.stepType : 0;
    }

    /// Taps the title row and waits for the avatar to walk there and stand in the point.
    void WalkTo(int quest) {
        TapWhenReady(Title(quest));
        WaitUntil("the avatar stands on the quest's point", [quest] {
            const auto point = Map().currentSitObj ? Map().currentSitObj->Get<MapSiteInfo>() : nullptr;
            return point && point->_info && point->_info->questID == quest;
        });
        WaitUntil("the avatar to stop", [] {
            const auto role = engine::FindObject("City/Player")->Get<Role>();
            return role->m_list && role->currentWayPoint >= static_cast<int>(role->m_list->size());
        });
        Step(5);
    }

    /// Reads an open talk to its end, and waits until the server holds that quest at its next step.
    void ReadTheTalk(int quest, StepType next) {
        for (int line = 0; line < 10 && Ui().FindWindow<TalkUI>(); ++line) {
            TapWhenReady("Next");
            StepSeconds(0.6);
        }
        WaitForPeer("the talk to be reported", [quest, next] { return StepOf(quest) == next; });
        Step(5);
    }

    /// From the quest's title row, on its point, through its details and a saved team into its battle.
    void StartItsBattle(int quest) {
        AskForItsBattle(quest);
        WaitUntil(
            "the battle", [] { return static_cast<bool>(engine::FindComponent<BattleGround>()); }, 1200);
    }

    /// Taps through the quest's details and its team to the fight.
    void AskForItsBattle(int quest) {
        Tap(Title(quest));
        Await<QuestContentUI>();
        Tap("Frame/Fight");
        const auto team = Await<TeamUI>();
        Tap("Team/Save");
        WaitForPeer("the team to be saved", [&] { return team->startFightBtn->IsActive(); });
        Tap("Team/Fight");
    }

    engine::Ref<engine::Object> Avatar() { return engine::FindObject("City/Player"); }

    /// The story's save, which nothing online may touch.
    static std::string StorySave() {
        return engine::Prefs().GetString("PlayerInfo") + "|" + engine::Prefs().GetString("SettingInfo");
    }

    /// Saves the screen, whose texts must all fit.
    void Look(std::string_view name) {
        Step(15);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << name;
        Screenshot(name);
    }
};

}  // namespace torvi
