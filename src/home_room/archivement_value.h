#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// A role's progress at its present position, which ends the stay when it is full, and the loops of its activity.
class ArchivementValue : public engine::Component {
public:
    static void Describe(engine::Schema<ArchivementValue>& schema);

    void resetValue();
    void updateValue() { currentValue = std::min(currentValue + increaseValue, archivementValueMax); }
    void updateLoopCount();
    bool ifCurrentValueMax() const { return currentValue >= archivementValueMax; }
    bool ifAnimLoopFinished() const { return !isLoopInfinite && currentLoopCount == 0; }
    /// A new draw on every call.
    bool ifReachedWalkOffProbability() const;

    float currentValue = 0;
    /// For each loop.
    float increaseValue = 0;
    /// Chosen for the activity, and still to play.
    int actionLoopCount = 0;
    int currentLoopCount = 0;
    float archivementValueMax = 20;
    /// The chance, in percent, that a role whose progress is full leaves the room.
    int walkOffProbability = 20;
    bool isLoopInfinite = false;
};

}  // namespace torvi
