/*
 * Looks up the loaded roll on every call; while it is set, `random_` doesn't advance.
 */
#include "battle/rules/dice.h"

#include "engine/core/shared.h"

namespace torvi {

int Dice::Next(int min, int max) {
    const auto& roll = engine::Shared<LoadedDice>().roll;
    return roll ? roll(min, max) : random_.Next(min, max);
}

}  // namespace torvi
