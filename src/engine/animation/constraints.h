#pragma once

#include <optional>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// Changes its object's pose after the animators and timelines. It starts from the pose that they gave it, or that it
/// had before, so its effect never piles up and ends when its weight does.
class Constraint : public Component {
public:
    /// For the constraint system.
    void Apply();

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    virtual void Constrain() = 0;

    void OnEnable() override;
    void OnDisable() override;
    Pose LocalPose() const { return {Owner().LocalPosition(), Owner().LocalRotation()}; }
    void Undo();

    Pose rest_{};
    std::optional<Pose> written_;
};

/// Makes its object follow others as a child would, each by its weight. What is left of a weight of 1 stays at rest.
class ParentConstraint : public Constraint {
public:
    struct Source {
        static void Describe(Schema<Source>& schema);

        Ref<Object> transform;
        float weight = 0;
        /// In the source's space, but in the world's units.
        Vec3 offset{0};
        Quat rotation = kNoRotation;
    };

    static void Describe(Schema<ParentConstraint>& schema);

    /// Of the first source, for a clip to animate.
    void SetWeight(float weight);

    std::vector<Source> sources;

private:
    void Constrain() override;
};

/// Turns its object's z axis towards a source, by a weight from 0 to 1.
class AimConstraint : public Constraint {
public:
    static void Describe(Schema<AimConstraint>& schema);

    Ref<Object> source;
    float weight = 1;
    bool constraintActive = true;

private:
    void Constrain() override;
};

}  // namespace engine
