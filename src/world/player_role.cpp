#include "world/player_role.h"

namespace torvi {

void PlayerRole::SetIsCanMove(bool) {}

}  // namespace torvi
