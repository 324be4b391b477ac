/*
 * Lets constraints move their objects once a frame without building on their own earlier effect.
 * `Apply` takes back what the constraint wrote last time, keeps the pose found then as the rest,
 * lets the subclass move the object, and reads the result back as the mark for the next `Undo`.
 * Disabling a constraint takes its effect back too.
 */
#include "engine/animation/constraints.h"

#include "engine/core/system.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Constraints : System {
    Constraints() : System(SystemOrder::Constraints) {}

    void OnAnimate() override {
        running.ForEach([](Constraint& constraint) { constraint.Apply(); });
    }

    ActiveSet<Constraint> running;
};

}  // namespace

void Constraint::OnEnable() {
    Shared<Constraints>().running.Add(this);
}

void Constraint::OnDisable() {
    Shared<Constraints>().running.Remove(this);
    Undo();
}

// A value that somebody else has written since the last frame is the new rest.
void Constraint::Undo() {
    if (!written_) return;
    // Position and rotation are judged apart: if an animator has written only the rotation, that
    // becomes the new rest while the position still goes back.
    if (Owner().LocalPosition() == written_->position) Owner().SetLocalPosition(rest_.position);
    if (Owner().LocalRotation() == written_->rotation) Owner().SetLocalRotation(rest_.rotation);
    written_.reset();
}

void Constraint::Apply() {
    Undo();
    rest_ = LocalPose();
    Constrain();
    written_ = LocalPose();
}

void ParentConstraint::Source::Describe(Schema<Source>& schema) {
    schema.Optional("transform", &Source::transform)
        .Optional("weight", &Source::weight)
        .Optional("offset", &Source::offset)
        .Optional("rotation", &Source::rotation);
}

void ParentConstraint::Describe(Schema<ParentConstraint>& schema) {
    schema.Required("sources", &ParentConstraint::sources).Operation("SetWeight", &ParentConstraint::SetWeight);
}

void ParentConstraint::SetWeight(float weight) {
    sources.at(0).weight = weight;
}

void ParentConstraint::Constrain() {
    float total = 0;
    for (const Source& source : sources) total += source.transform ? Clamp01(source.weight) : 0;

    // A running mean, which starts with the rest pose's share.
    float sum = std::max(1 - total, 0.0f);
    // With weights 0.5 and 0.25 the sum starts at 0.25 and the shares are 0.5 / 0.75 and 0.25 / 1.
    // That leaves 0.25 for the rest pose, 0.5 for the first source and 0.25 for the second.
    for (const Source& source : sources) {
        const float weight = source.transform ? Clamp01(source.weight) : 0;
        // Also avoids 0 / 0 while the sum is still 0.
        if (weight == 0) continue;
        sum += weight;
        const Quat turn = source.transform->Rotation();
        Owner().SetPosition(
            Lerp(Owner().Position(), source.transform->Position() + turn * source.offset, weight / sum));
        Owner().SetRotation(Slerp(Owner().Rotation(), turn * source.rotation, weight / sum));
    }
}

void AimConstraint::Describe(Schema<AimConstraint>& schema) {
    schema.Optional("source", &AimConstraint::source)
        .Optional("weight", &AimConstraint::weight)
        .Optional("constraintActive", &AimConstraint::constraintActive);
}

void AimConstraint::Constrain() {
    // At equal positions there is no direction to look in.
    if (!constraintActive || !source || weight <= 0 || NearlyEqual(source->Position(), Owner().Position())) return;
    Owner().SetRotation(Slerp(Owner().Rotation(), LookRotation(source->Position() - Owner().Position()), weight));
}

}  // namespace engine
