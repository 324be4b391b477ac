#pragma once

#include <string>
#include <vector>

namespace torvi {

/// Everything about the fighter "Models/Prefabs/<model>" that would hang or spoil a battle, one sentence for each
/// fault. docs/content.md gives the rules. A monster's special move must also wait for its cinematic.
std::vector<std::string> CheckFighter(const std::string& model, bool isMonster);

}  // namespace torvi
