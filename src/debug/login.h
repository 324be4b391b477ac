#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// The way into the online mode: W on the title logs this device in at the passport server and then at the game server.
/// A press does nothing while a login runs or stands; after a failure it tries again.
class Login : public engine::Component {
    void OnFrame() override;
};

/// Only logs the press of W.
class LogoUI : public engine::Component {
    void OnFrame() override;
};

}  // namespace torvi
