/*
 * Boxes a set of weighted targets in two passes: the first finds their weighted mean and the
 * largest weight, the second pulls lighter members towards that mean and shrinks their radius.
 */
#include "engine/cinema/target_group.h"

#include "engine/scene/scene.h"

namespace engine {

void TargetGroup::Member::Describe(Schema<Member>& schema) {
    schema.Required("target", &Member::target).Optional("weight", &Member::weight).Optional("radius", &Member::radius);
}

void TargetGroup::Describe(Schema<TargetGroup>& schema) {
    schema.Optional("members", &TargetGroup::members);
}

std::optional<Bounds> TargetGroup::GetBounds() const {
    const auto counts = [](const Member& member) { return member.target && member.weight > 0; };
    Vec3 sum{0};
    float total = 0, heaviest = 0;
    for (const Member& member : members) {
        if (!counts(member)) continue;
        sum += member.target->Position() * member.weight;
        total += member.weight;
        heaviest = std::max(heaviest, member.weight);
    }
    // Counted weights are above 0, so a total of 0 means that no member counts, and the division
    // below is avoided.
    if (total == 0) return std::nullopt;

    const Vec3 mean = sum / total;
    Bounds bounds{mean, mean};
    for (const Member& member : members) {
        if (!counts(member)) continue;
        // With weight 2 at 0 and weight 1 at 9, the mean is 3. The lighter one has share 0.5, so
        // it counts as lying at 6 with half its radius.
        const float share = member.weight / heaviest;
        const Vec3 place = Lerp(mean, member.target->Position(), share);
        bounds.Include(place - member.radius * share);
        bounds.Include(place + member.radius * share);
    }
    return bounds;
}

}  // namespace engine
