#pragma once

#include <gmock/gmock.h>

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "framework/windows/ui_system.h"
#include "support/online_driver.h"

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

    /// Saves the screen, whose texts must all fit.
    void Look(std::string_view name) {
        Step(15);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << name;
        Screenshot(name);
    }
};

}  // namespace torvi
