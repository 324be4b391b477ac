#pragma once

#include <gmock/gmock.h>

#include "controllers/role/role_msg_controller.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/windows/ui_system.h"
#include "support/online_driver.h"

namespace torvi {

/// A player in the hub, with the real local server. It is noon on 2024-03-10, eight hours ahead of UTC.
class FeatureTest : public support::OnlineDriver {
protected:
    static UISystem& Ui() { return UISystem::Instance(); }
    static RoleMsgController& Player() { return RoleMsgController::Instance(); }

    /// Logs in and opens a feature with its button in the hub.
    template <class Window>
    engine::Ref<Window> Open(const char* button) {
        LogIn();
        TapWhenReady(button);
        return Await<Window>();
    }

    /// Waits until that window or box is open and no reply is awaited.
    template <class Window>
    engine::Ref<Window> Await() {
        WaitForPeer("the window", [] { return engine::FindComponent<Window>() && !Ui().inLoading(); });
        Step(2);
        return engine::FindComponent<Window>();
    }

    template <class Row>
    static std::vector<engine::Ref<Row>> Rows(const support::UiTarget& parent) {
        return parent.object->GetAllInChildren<Row>(engine::Search::IncludeInactive);
    }

    /// What one label says in each row.
    template <class Row>
    static std::vector<std::string> Column(const support::UiTarget& parent, engine::Ref<engine::Label> Row::*label) {
        std::vector<std::string> texts;
        for (const auto& row : Rows<Row>(parent)) texts.push_back(((*row).*label)->Text());
        return texts;
    }

    static bool IsShown(const support::UiTarget& part) { return part.object->IsActive(); }

    /// Saves the screen, whose texts must all fit.
    void Look(std::string_view name) {
        Step(15);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << name;
        Screenshot(name);
    }
};

}  // namespace torvi
