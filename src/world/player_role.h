#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// The player's avatar in a district.
class PlayerRole : public engine::Component {
public:
    void SetIsCanMove(bool);
};

}  // namespace torvi
