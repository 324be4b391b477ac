#pragma once

#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

/// Remembers where something has lately been, in game time, and draws a fading strip through those places.
class Trail : public Renderer {
public:
    static void Describe(Schema<Trail>& schema);

    bool IsEmitting() const { return emitting_; }
    /// The trail's own switch, apart from the renderer's. What is left of it fades out when it is switched off.
    void SetEmitting(bool emitting);
    /// Wipes it at once, as after a jump to another place.
    void Clear() { samples_.clear(); }

    Bounds WorldBounds() const override;

protected:
    /// A cross line of the strip.
    struct Sample {
        Vec3 base{0}, tip{0};
        double time = 0;
    };

    explicit Trail(bool emitting) : Renderer(Shader::kAdditive), emitting_(emitting) {}

    /// The oldest first.
    const std::vector<Sample>& Samples() const { return samples_; }
    /// From 0 for a new sample to 1 for one that is about to go.
    float AgeOf(double time) const;
    Color ColorAt(float age) const;

private:
    virtual Sample Measure() const = 0;

    void OnLateFrame() override;
    void OnDisable() override;

    float seconds_ = 0.2f;
    Gradient color_;
    bool emitting_;
    std::vector<Sample> samples_;
};

/// The arc that a blade sweeps, between two of its points. It starts switched off.
class WeaponTrail : public Trail {
public:
    static void Describe(Schema<WeaponTrail>& schema);

    WeaponTrail() : Trail(false) {}

    void Submit(DrawList& list) const override;

private:
    Sample Measure() const override;

    Ref<Object> base_;
    Ref<Object> tip_;
};

/// A ribbon behind a moving object, which narrows to a point.
class TrailRenderer : public Trail {
public:
    static void Describe(Schema<TrailRenderer>& schema);

    TrailRenderer() : Trail(true) {}

    void Submit(DrawList& list) const override;

private:
    Sample Measure() const override { return {Owner().Position(), Owner().Position()}; }

    float width_ = 0.2f;
};

}  // namespace engine
