/*
 * Records timed cross lines of a moving object and turns them into a strip that fades with age.
 * Each late frame first drops expired samples and then, while emitting, adds the place that the
 * subclass measures. Drawing only reads the samples and works out their age from game time, so the
 * strip goes on fading when nothing is added.
 */
#include "engine/render/trails.h"

#include "engine/render/draw_list.h"
#include "engine/render/ribbon.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// The Catmull-Rom curve from `b` to `c`.
Vec3 Spline(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    // At t = 0 this gives b; at t = 1 the outer bracket comes to 2(c - b), which gives c, so
    // neighbouring pieces meet. The points a and d only bend the curve between.
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

}  // namespace

void Trail::Describe(Schema<Trail>& schema) {
    schema.Extends<Renderer>()
        .Optional("seconds", &Trail::seconds_)
        .Optional("color", &Trail::color_)
        .Optional("emitting", &Trail::emitting_);
}

void Trail::SetEmitting(bool emitting) {
    // A new stroke must not be joined to what is left of the last.
    if (emitting && !emitting_) Clear();
    emitting_ = emitting;
}

void Trail::OnLateFrame() {
    // The last expired sample stays, so that the strip ends where it has faded to nothing.
    const auto alive = std::ranges::find_if(samples_, [this](const Sample& sample) { return AgeOf(sample.time) < 1; });
    if (alive == samples_.end()) {
        Clear();
    } else if (alive != samples_.begin()) {
        // With ages 1, 1, 1 and 0.5, the first two go and the third stays as the faded end.
        samples_.erase(samples_.begin(), alive - 1);
    }
    if (!emitting_) return;

    Sample sample = Measure();
    sample.time = Time().ExactGame();
    const bool moved = samples_.empty() || !NearlyEqual(sample.tip, samples_.back().tip);
    // Times must strictly rise, so nothing is added while game time stands still. A resting object
    // adds nothing either, and its strip runs out.
    if (moved && (samples_.empty() || sample.time > samples_.back().time)) samples_.push_back(sample);
}

void Trail::OnDisable() {
    Renderer::OnDisable();
    // Otherwise the strip would join the old place to the new one when it is enabled again.
    Clear();
}

float Trail::AgeOf(double time) const {
    // The difference is taken in double and only then narrowed, which keeps it exact late in a
    // long game. A lifetime of zero or less makes every sample expired and avoids the division.
    return seconds_ > 0 ? Clamp01(static_cast<float>(Time().ExactGame() - time) / seconds_) : 1;
}

Color Trail::ColorAt(float age) const {
    const Color color = color_.At(age);
    // This fade comes on top of the gradient's own alpha: at age 0.25, three quarters of it is
    // left.
    return color.WithAlpha(color.a * (1 - age));
}

Bounds Trail::WorldBounds() const {
    Bounds bounds = Renderer::WorldBounds();
    for (const Sample& sample : samples_) {
        bounds.Include(sample.base);
        bounds.Include(sample.tip);
    }
    return bounds;
}

void WeaponTrail::Describe(Schema<WeaponTrail>& schema) {
    schema.Extends<Trail>().Required("base", &WeaponTrail::base_).Required("tip", &WeaponTrail::tip_);
}

Trail::Sample WeaponTrail::Measure() const {
    return {base_->Position(), tip_->Position()};
}

void WeaponTrail::Submit(DrawList& list) const {
    // A swing lasts a handful of frames, so the arc between them is filled in.
    constexpr int kSteps = 5;
    const std::vector<Sample>& samples = Samples();
    // One sample spans nothing, and with none the subtraction below would wrap round to a huge
    // count.
    if (samples.size() < 2) return;
    list.AddTriangles(*this, [&](Geometry& geometry) {
        Ribbon ribbon(geometry);
        const std::size_t last = samples.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            // At either end the missing neighbour is replaced by the end sample itself. With two
            // samples, a equals b and d equals c.
            const Sample &a = samples[i == 0 ? 0 : i - 1], &b = samples[i], &c = samples[i + 1],
                         &d = samples[std::min(i + 2, last)];
            // Step 0 of a later span is step 5 of the one before, so only the first span adds it:
            // three samples give 6 + 5 = 11 cross lines.
            for (int step = i == 0 ? 0 : 1; step <= kSteps; ++step) {
                const float t = static_cast<float>(step) / kSteps;
                const float age = AgeOf(std::lerp(b.time, c.time, t));
                const Vec3 tip = Spline(a.tip, b.tip, c.tip, d.tip, t);
                const Vec3 base = Spline(a.base, b.base, c.base, d.base, t);
                // Bright at the edge and thinning with age: a crescent.
                const Color color = ColorAt(age);
                ribbon.Add(tip, Lerp(base, tip, age), 1 - age, color, color.WithAlpha(0));
            }
        }
    });
}

void TrailRenderer::Describe(Schema<TrailRenderer>& schema) {
    schema.Extends<Trail>().Optional("width", &TrailRenderer::width_);
}

void TrailRenderer::Submit(DrawList& list) const {
    const std::vector<Sample>& samples = Samples();
    list.AddTriangles(*this, [&](Geometry& geometry) {
        Ribbon ribbon(geometry);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Vec3 direction = samples[std::min(i + 1, samples.size() - 1)].tip - samples[i == 0 ? 0 : i - 1].tip;
            const float age = AgeOf(samples[i].time);
            ribbon.AddFacing(list.GetView(), samples[i].tip, direction, width_ * (1 - age), 1 - age, ColorAt(age));
        }
    });
}

}  // namespace engine
