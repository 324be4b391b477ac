#pragma once

#include <array>

#include "engine/scene/fields.h"

namespace engine {

class SplinePath;

/// Carries its object along a path in game time, and stops at the end.
class PathFollower : public Component {
public:
    /// Whether it turns its object's z axis along the path.
    enum class Orientation { None, Path };

    static void Describe(Schema<PathFollower>& schema);

    /// Puts its object at the start of the path.
    void Prepare();
    /// Goes on from where it is.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    friend std::array<EnumName<Orientation>, 2> EnumNames(Orientation) {
        return {{{"None", Orientation::None}, {"Path", Orientation::Path}}};
    }

    Ref<SplinePath> path;
    /// A negative speed runs back to the start.
    float speed = 1;
    Orientation orientation = Orientation::Path;
    /// Keeps it facing along the path while it runs backwards.
    bool ignoreDirection = false;

private:
    // It moves in physics steps, so that a long frame cannot carry it through a trigger, and in frames, to look smooth.
    void OnPhysicsStep() override { CatchUp(); }
    void OnFrame() override { CatchUp(); }
    void CatchUp();
    void Place();

    float distance_ = 0;
    float movedUntil_ = 0;
    bool playing_ = false;
};

}  // namespace engine
