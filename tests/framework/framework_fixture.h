#pragma once

#include "engine/ui/label.h"
#include "engine/ui/ui_camera.h"
#include "framework/windows/ui_system.h"
#include "support/game_driver.h"

namespace torvi {

/// The started framework, with no window open.
class FrameworkTest : public support::GameDriver {
protected:
    void SetUp() override {
        GameDriver::SetUp();
        StartGame("Bare");
    }

    static UISystem& Ui() { return UISystem::Instance(); }
    engine::Ref<engine::Object> SpawnUi(std::string_view json) { return SpawnJson(json, &Ui().uiCamera->Owner()); }
    engine::Ref<engine::Label> MakeLabel() { return SpawnUi(R"({"Label": {}})")->Get<engine::Label>(); }
};

}  // namespace torvi
