#include "engine/render/blob_shadow.h"

#include "engine/render/draw_list.h"
#include "engine/render/quality.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr Color kShade{0.05f, 0.04f, 0.14f, 1};
/// Keeps it clear of the ground and of thin things that lie there.
constexpr float kLift = 0.03f;
/// At this height the spot has half its strength.
constexpr float kHalvingHeight = 2.5f;
/// The share of its radius that is evenly dark.
constexpr float kCore = 0.5f;
constexpr std::uint32_t kSides = 16;

}  // namespace

void BlobShadow::Describe(Schema<BlobShadow>& schema) {
    schema.Extends<Renderer>()
        .Optional("radius", &BlobShadow::radius_)
        .Optional("opacity", &BlobShadow::opacity_)
        .Optional("ground", &BlobShadow::ground_)
        .Optional("follow", &BlobShadow::follow_);
}

Bounds BlobShadow::SortingBounds() const {
    // Wider than its figure, so that it is drawn first and shows through when that fades.
    const Vec3 reach = Vec3(3, 0, 3) * radius_;
    return {Owner().Position() - reach, Owner().Position() + reach};
}

void BlobShadow::Submit(DrawList& list) const {
    if (!CurrentQuality().shadows) return;
    const float feet = Owner().Position().y, ground = ground_.value_or(feet);
    Vec3 center = follow_ ? follow_->Position() : Owner().Position();
    center.y = ground + kLift;
    const float strength = kHalvingHeight / (kHalvingHeight + std::max(feet - ground, 0.0f));
    const float radius = radius_ * std::abs(Owner().WorldScale().y) * std::sqrt(strength);
    const Color dark = kShade.WithAlpha(opacity_ * strength);

    list.AddTriangles(*this, [&](Geometry& geometry) {
        const auto hub = static_cast<std::uint32_t>(geometry.vertices.size());
        geometry.vertices.push_back({center, {}, dark});
        for (std::uint32_t side = 0; side < kSides; ++side) {
            const Vec3 spoke = AngleAxis(360.0f * static_cast<float>(side) / kSides, kUp) * kForward * radius;
            geometry.vertices.push_back({center + spoke * kCore, {}, dark});
            geometry.vertices.push_back({center + spoke, {}, dark.WithAlpha(0)});
            const std::uint32_t here = hub + 1 + 2 * side, next = hub + 1 + 2 * ((side + 1) % kSides);
            geometry.indices.insert(geometry.indices.end(),
                                    {hub, here, next, here, here + 1, next + 1, here, next + 1, next});
        }
    });
}

}  // namespace engine
