#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/gradient.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

struct View;

/// A number that each particle draws for itself. In a template it is one number or [min, max].
struct Range {
    Range(float value = 0) : min(value), max(value) {}
    Range(float from, float to) : min(from), max(to) {}

    void Read(const Json& json, Object* owner);
    Range& operator*=(float factor) { return *this = {min * factor, max * factor}; }
    bool operator==(const Range&) const = default;

    float min, max;
};

/// Gives off short-lived sprites or meshes: sparks, smoke, rings, auras. It starts anew whenever it starts
/// running. docs/rendering.md describes the fields.
///
/// A particle's whole path follows from how it was born, so frames that are not drawn only add and drop particles.
class ParticleSystem : public Renderer {
public:
    /// Where particles start, and which way they fly. Shapes lie around the object's y axis.
    enum class Shape { Sphere, Hemisphere, Cone, Circle, Disc, Box };
    /// How a particle is drawn.
    enum class Mode { Billboard, Stretched, Flat, Upright, Mesh };

    /// Particles that are born at one moment of each round.
    struct Burst {
        static void Describe(Schema<Burst>& schema);

        float time = 0;
        int count = 0;
    };

    static void Describe(Schema<ParticleSystem>& schema);

    ParticleSystem();

    /// Starts it unless it is still playing. "Children" are the systems on the active objects under it.
    void Play(bool withChildren = true);
    /// No more are born; the living finish their lives.
    void Stop(bool withChildren = true);
    /// Whether none is alive and none is still to come. A system that is not running has stopped.
    bool HasStopped(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;

    /// It may be changed until the first particle is born. A negative delay starts it that far into its run.
    float startDelay = 0;
    float simulationSpeed = 1;
    Range startSize = 0.3f;
    Range startSpeed = 0;
    Range startRotation = 0;
    float duration = 1;
    bool loop = false;

private:
    /// Places and speeds are in the world for a world-space system, else in its object's space.
    struct Particle {
        double birth;
        float lifetime;
        Vec3 position, velocity;
        float size, rotation, spin;
        Vec3 tumbleAxis;
        Color color;
        bool optional;  ///< left out at the lowest quality
    };

    /// A particle at this moment, in the world.
    struct Pose {
        Vec3 position, velocity;
        float size, rotation;
        Color color;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    void CheckFields() const;
    template <class Visitor>
    bool VisitFamily(bool withChildren, Visitor visit) const;
    void Restart();
    void EmitBetween(double from, double to);
    void Emit(double birth, bool optional);
    float Pick(Range range) { return random_.Range(range.min, range.max); }
    /// A place on the shape and the direction away from it.
    Ray PickStart();

    Pose PoseOf(const Particle& particle) const;
    void AddSprite(Geometry& geometry, const View& view, const Pose& pose) const;
    void AddMesh(Geometry& geometry, const Particle& particle, const Pose& pose) const;

    bool playOnEnable_ = true;
    bool worldSpace_ = false;
    int maxParticles_ = 256;
    float rate_ = 0;
    int burst_ = 0;
    std::vector<Burst> bursts_;

    Shape shape_ = Shape::Sphere;
    Range radius_ = 0;
    float angle_ = 25;
    Vec3 box_{1};

    Range lifetime_ = 1;
    Range spin_ = 0;
    Vec3 velocity_{0};
    float gravity_ = 0;
    float drag_ = 0;
    float orbit_ = 0;

    Gradient startColor_;
    Gradient colorOverLife_;
    Curve alphaOverLife_;
    Curve sizeOverLife_;

    Mode mode_ = Mode::Billboard;
    float aspect_ = 1;
    float stretch_ = 0.05f;
    float nudge_ = 0.5f;
    bool tumble_ = false;
    MeshField mesh_;

    Random random_{0};
    std::vector<Particle> particles_;
    double time_ = 0;          ///< since it was started, the delay included
    double emittedUntil_ = 0;  ///< since the delay ended
    bool emitting_ = false;
};

std::span<const std::pair<std::string_view, ParticleSystem::Shape>> EnumNames(ParticleSystem::Shape);
std::span<const std::pair<std::string_view, ParticleSystem::Mode>> EnumNames(ParticleSystem::Mode);

}  // namespace engine
