/*
 * Resets a role's progress, counts down its loops and draws whether it walks off.
 */
#include "home_room/archivement_value.h"

#include "battle/rules/battle_calculator.h"
#include "engine/scene/scene.h"

namespace torvi {

void ArchivementValue::Describe(engine::Schema<ArchivementValue>& schema) {
    schema.Optional("archivementValueMax", &ArchivementValue::archivementValueMax)
        .Optional("walkOffProbability", &ArchivementValue::walkOffProbability);
}

void ArchivementValue::resetValue() {
    currentValue = increaseValue = 0;
    // isLoopInfinite keeps its value. If it is false, a count of 0 already reads as finished.
    actionLoopCount = currentLoopCount = 0;
}

void ArchivementValue::updateLoopCount() {
    // Stops at 0, since ifAnimLoopFinished tests for exactly that.
    if (!isLoopInfinite && currentLoopCount > 0) --currentLoopCount;
}

bool ArchivementValue::ifReachedWalkOffProbability() const {
    return BattleCalculator::RandomInstance().Next(1, 101) <= walkOffProbability;
}

}  // namespace torvi
