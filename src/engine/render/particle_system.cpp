/*
 * Runs the life of particle systems: reading and checking their fields, starting and stopping
 * them, and giving birth to particles. OnLateFrame advances time_, drops the dead and hands the
 * stretch of time since the last emission to EmitBetween, which calls Emit for each birth due;
 * Emit takes place and direction from PickStart. Living particles are not touched in between, as
 * only their birth state is stored. Restart must set the clock back before a new run, and
 * emitting_ tells whether births are still to come.
 */
#include "engine/render/particle_system.h"

#include "engine/render/soft_dot.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Limits both maxParticles and the rate.
constexpr int kMostParticles = 10000;
// EmitBetween applies this again, since duration is public and can change after the check; a round
// of zero length would mean a division by zero.
constexpr float kShortestDuration = 0.01f;

/// Particles have a generator of their own, so that how a scene looks never changes how a battle goes.
struct ParticleSeeds {
    Random random{1};
};

}  // namespace

// PickStart needs a case for each shape as well; one without it would start like Sphere.
std::span<const EnumName<ParticleSystem::Shape>> EnumNames(ParticleSystem::Shape) {
    using enum ParticleSystem::Shape;
    static constexpr EnumName<ParticleSystem::Shape> kNames[] = {{"Sphere", Sphere}, {"Hemisphere", Hemisphere},
                                                                 {"Cone", Cone},     {"Circle", Circle},
                                                                 {"Disc", Disc},     {"Box", Box}};
    return kNames;
}

std::span<const EnumName<ParticleSystem::Mode>> EnumNames(ParticleSystem::Mode) {
    using enum ParticleSystem::Mode;
    static constexpr EnumName<ParticleSystem::Mode> kNames[] = {
        {"Billboard", Billboard}, {"Stretched", Stretched}, {"Flat", Flat}, {"Upright", Upright}, {"Mesh", Mesh}};
    return kNames;
}

void Range::Read(const Json& json, Object*) {
    if (json.IsArray() && json.Size() != 2) throw Error("expected a number or [min, max]");
    *this = json.IsArray() ? Range(json[0].AsFloat(), json[1].AsFloat()) : Range(json.AsFloat());
}

void ParticleSystem::Burst::Describe(Schema<Burst>& schema) {
    schema.Optional("time", &Burst::time).Required("count", &Burst::count);
}

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Extends<Renderer>()
        .Optional("playOnEnable", &ParticleSystem::playOnEnable_)
        .Optional("startDelay", &ParticleSystem::startDelay)
        .Optional("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Optional("duration", &ParticleSystem::duration)
        .Optional("loop", &ParticleSystem::loop)
        .Optional("worldSpace", &ParticleSystem::worldSpace_)
        .Optional("maxParticles", &ParticleSystem::maxParticles_)
        .Optional("rate", &ParticleSystem::rate_)
        .Optional("burst", &ParticleSystem::burst_)
        .Optional("bursts", &ParticleSystem::bursts_)
        .Optional("shape", &ParticleSystem::shape_)
        .Optional("radius", &ParticleSystem::radius_)
        .Optional("angle", &ParticleSystem::angle_)
        .Optional("box", &ParticleSystem::box_)
        .Optional("lifetime", &ParticleSystem::lifetime_)
        .Optional("size", &ParticleSystem::startSize)
        .Optional("speed", &ParticleSystem::startSpeed)
        .Optional("rotation", &ParticleSystem::startRotation)
        .Optional("spin", &ParticleSystem::spin_)
        .Optional("velocity", &ParticleSystem::velocity_)
        .Optional("gravity", &ParticleSystem::gravity_)
        .Optional("drag", &ParticleSystem::drag_)
        .Optional("orbit", &ParticleSystem::orbit_)
        .Optional("color", &ParticleSystem::startColor_)
        .Optional("colorOverLife", &ParticleSystem::colorOverLife_)
        .Optional("alphaOverLife", &ParticleSystem::alphaOverLife_)
        .Optional("sizeOverLife", &ParticleSystem::sizeOverLife_)
        .Optional("mode", &ParticleSystem::mode_)
        .Optional("aspect", &ParticleSystem::aspect_)
        .Optional("stretch", &ParticleSystem::stretch_)
        .Optional("nudge", &ParticleSystem::nudge_)
        .Optional("tumble", &ParticleSystem::tumble_)
        .Optional("mesh", &ParticleSystem::mesh_)
        .Check(&ParticleSystem::CheckFields);
}

ParticleSystem::ParticleSystem()
    : Renderer(Shader::kAdditive),
      alphaOverLife_(Curve::EaseInOut(0.4f, 1, 1, 0)),
      sizeOverLife_(Curve::Linear(0, 1, 1, 1)) {}

void ParticleSystem::CheckFields() const {
    if (duration < kShortestDuration) throw Error("duration must be at least {}", kShortestDuration);
    // PoseOf divides by the lifetime.
    if (std::min(lifetime_.min, lifetime_.max) <= 0) throw Error("lifetime must be above 0");
    if (maxParticles_ < 1 || maxParticles_ > kMostParticles)
        throw Error("maxParticles must be 1 to {}", kMostParticles);
    if (rate_ < 0 || rate_ > kMostParticles) throw Error("rate must be 0 to {}", kMostParticles);
    if ((mode_ == Mode::Mesh) != (mesh_.mesh != nullptr)) throw Error("mode \"Mesh\" and the field mesh go together");
    for (const Burst& burst : bursts_) {
        // Rounds leave out their end: a burst at exactly the duration would fall on the start of
        // the next one.
        if (burst.time < 0 || burst.time >= duration)
            throw Error("a burst at {} lies outside the duration", burst.time);
    }
}

void ParticleSystem::OnCreate() {
    random_ = Random(Shared<ParticleSeeds>().random.NextBits());
    if (mode_ != Mode::Mesh && !GetMaterial().MainTexture()) GetMaterial().SetMainTexture(SoftDot());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable_) Restart();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    emitting_ = false;
    // With no particles and emitting_ off, a disabled system counts as stopped, and nothing old
    // appears when it is enabled again.
    particles_.clear();
}

template <class Visitor>
bool ParticleSystem::VisitFamily(bool withChildren, Visitor visit) const {
    // The visitor returns true to end the walk. The cast lets the const HasStopped share this walk
    // with Play and Stop, which do change the systems.
    if (visit(const_cast<ParticleSystem&>(*this))) return true;
    return withChildren && Owner().Visit(Search::ActiveOnly, [&](const Object& object) {
        const Ref<ParticleSystem> system = object.Get<ParticleSystem>();
        // Leaves out this system, which has had its visit above.
        return system && system != this && visit(*system);
    });
}

void ParticleSystem::Play(bool withChildren) {
    VisitFamily(withChildren, [](ParticleSystem& system) {
        // A system that is still emitting goes on undisturbed; one that only has particles left
        // starts a new run beside them.
        if (system.IsRunning() && !system.emitting_) system.Restart();
        return false;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // The assignment yields false, which also keeps the walk going through the rest of the family.
    VisitFamily(withChildren, [](ParticleSystem& system) { return system.emitting_ = false; });
}

bool ParticleSystem::HasStopped(bool withChildren) const {
    return !VisitFamily(withChildren,
                        [](const ParticleSystem& system) { return system.emitting_ || !system.particles_.empty(); });
}

void ParticleSystem::Restart() {
    // Those still alive from the last run keep their ages.
    for (Particle& particle : particles_) particle.birth -= time_;
    time_ = emittedUntil_ = 0;
    emitting_ = true;
}

void ParticleSystem::OnLateFrame() {
    if (!emitting_ && particles_.empty()) return;
    // A negative speed counts as 0, so the clock never runs backward.
    time_ += Time().Delta() * std::max(simulationSpeed, 0.0f);
    // Comes before the births, so that the dead free their places under maxParticles_.
    std::erase_if(particles_, [this](const Particle& particle) { return time_ - particle.birth >= particle.lifetime; });

    // Below 0 during the delay, which holds back all births. A delay of -2 puts the first frame
    // past 2, and the births up to then are made up at once with their proper ages.
    const double now = time_ - startDelay;
    if (!emitting_ || now <= emittedUntil_) return;
    // Whatever was born longer ago than a lifetime is dead already.
    const double from = std::max(emittedUntil_, now - std::max(lifetime_.min, lifetime_.max));
    EmitBetween(from, loop ? now : std::min<double>(now, duration));
    emittedUntil_ = now;
    if (loop) return;

    // A system of bursts alone is over with its last one, so a template need not match its duration to them.
    const auto pending = [now](const Burst& burst) { return burst.time >= now; };
    // Matches the open end of EmitBetween: a burst at exactly now has not fired yet, so it is
    // still pending.
    emitting_ = now < duration && (rate_ > 0 || std::ranges::any_of(bursts_, pending));
}

// Times count from the end of the delay. The start belongs to the stretch and the end does not, so
// consecutive calls neither skip nor repeat a birth.
void ParticleSystem::EmitBetween(double from, double to) {
    const auto fire = [&](double time, int count) {
        if (time < from || time >= to) return;
        for (int i = 0; i < std::min(count, maxParticles_); ++i) Emit(time, i % 2 == 1);
    };
    const double round = std::max(duration, kShortestDuration);
    // Begins with the round that holds the start, since its later bursts may still be due. With a
    // duration of 2 and a burst at 0.5, the stretch from 3.9 to 4.6 begins in round 1, where
    // nothing is due, and fires at 4 and 4.5 in round 2.
    for (double number = std::floor(from / round); number * round < to; ++number) {
        fire(number * round, burst_);
        for (const Burst& burst : bursts_) fire(number * round + burst.time, burst.count);
    }
    // At rate 10 the stretch from 0.25 to 0.5 covers numbers 3 and 4, born at 0.3 and 0.4; number
    // 5 is left to the next call. Births thus keep their spacing at any frame rate, and a rate of
    // 0 gives none. Odd numbers are the optional ones.
    for (double number = std::ceil(from * rate_); number < to * rate_; ++number)
        Emit(number / rate_, std::fmod(number, 2) == 1);
}

void ParticleSystem::Emit(double birth, bool optional) {
    const float lifetime = Pick(lifetime_);
    // The lifetime drawn may be shorter than the longest one that OnLateFrame allowed for, so a
    // late birth can already be over.
    if (ParticleCount() >= maxParticles_ || time_ - (birth + startDelay) >= lifetime) return;

    const Ray start = PickStart();
    // The values are drawn in the order written here, so moving a field changes the random numbers
    // that the others get.
    Particle particle{
        .birth = birth + startDelay,
        .lifetime = lifetime,
        .position = start.origin,
        .velocity = start.direction * Pick(startSpeed) + velocity_,
        .size = Pick(startSize),
        .rotation = Pick(startRotation),
        .spin = Pick(spin_),
        .tumbleAxis = tumble_ ? random_.OnUnitSphere() : kUp,
        .color = startColor_.At(random_.Value()),
        .optional = optional,
    };
    // Converted once, at birth, so these particles stay behind when the object moves. The others
    // are placed by PoseOf through the object's current matrix and move with it.
    if (worldSpace_) {
        particle.position = Owner().ToWorld(particle.position);
        particle.velocity = glm::mat3(Owner().WorldMatrix()) * particle.velocity;
    }
    particles_.push_back(particle);
}

Ray ParticleSystem::PickStart() {
    const float radius = Pick(radius_);
    const Vec3 around = AngleAxis(random_.Range(0, 360), kUp) * kForward;
    // The root spreads points evenly over a disc.
    const float outward = std::sqrt(random_.Value());
    // Drawn for every shape, used or not; only Box draws further numbers below.
    Vec3 anywhere = random_.OnUnitSphere();

    switch (shape_) {
        case Shape::Hemisphere: anywhere.y = std::abs(anywhere.y); break;
        case Shape::Sphere: break;
        case Shape::Circle: return {around * radius, around};
        case Shape::Disc: return {around * (radius * outward), kUp};
        case Shape::Cone: {
            // The same number sets place and tilt: with angle 25 and outward 0.5 a particle starts
            // halfway to the rim and leans 12.5 degrees, while one at the centre flies straight
            // up.
            const float tilt = glm::radians(angle_) * outward;
            return {around * (radius * outward), kUp * std::cos(tilt) + around * std::sin(tilt)};
        }
        case Shape::Box: return {(Vec3{random_.Value(), random_.Value(), random_.Value()} - 0.5f) * box_, anywhere};
    }
    // Sphere and Hemisphere start on the surface, not inside it; a range of radii fills a shell.
    return {anywhere * radius, anywhere};
}

}  // namespace engine
