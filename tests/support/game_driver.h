#pragma once

#include "support/driver.h"

namespace support {

/// A `Driver` that knows the game's components. The scene is empty until `StartGame`.
class GameDriver : public Driver {
public:
    /// Loads the start scene, or another, and runs the first frame, in which the game starts up.
    void StartGame(std::string_view scene = {});

protected:
    void Prepare(engine::Registry& registry) override;
};

}  // namespace support
