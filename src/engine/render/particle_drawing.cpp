/*
 * Turns the birth state of particles into triangles for a view. Submit asks PoseOf for each
 * particle's state at time_ and passes it to AddSprite or AddMesh, which append to one shared
 * Geometry. WorldBounds relies on the same poses. Nothing here changes a particle, so the clock
 * and the fields may move on without any step per particle.
 */
#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality.h"

namespace engine {
namespace {

/// Below this the formulas for drag lose their precision, and it makes no difference anyway.
constexpr float kLeastDrag = 0.05f;

}  // namespace

ParticleSystem::Pose ParticleSystem::PoseOf(const Particle& particle) const {
    const auto age = static_cast<float>(time_ - particle.birth);
    const float life = age / particle.lifetime;

    // How much of its first speed is left, and the first and second integrals of that over its age.
    const bool dragged = drag_ >= kLeastDrag;
    // Drag slows a particle exponentially. With drag 1 at age 1, kept is 0.37, coasted 0.63 and
    // fallen 0.37; without drag they are 1, the age and half its square. Coasted also serves as
    // the speed gained per unit of steady pull, and fallen as the distance.
    const float kept = dragged ? std::exp(-drag_ * age) : 1;
    const float coasted = dragged ? (1 - kept) / drag_ : age;
    const float fallen = dragged ? (age - coasted) / drag_ : age * age / 2;

    Vec3 position = particle.position + particle.velocity * coasted;
    Vec3 velocity = particle.velocity * kept;
    const Mat4& toWorld = Owner().WorldMatrix();
    if (!worldSpace_) {
        if (orbit_ != 0) {
            const Quat turn = AngleAxis(orbit_ * age, kUp);
            position = turn * position;
            // Turning adds a sideways speed that grows with the distance from the axis. It is
            // taken from the position already turned, so the line above must come first.
            velocity = turn * velocity + glm::cross(kUp * glm::radians(orbit_), position);
        }
        position = TransformPoint(toWorld, position);
        velocity = glm::mat3(toWorld) * velocity;
    }

    const float scale = glm::length(Vec3(toWorld[1]));
    // Added after the step into the world, so the pull follows the world's up axis however the
    // object is tilted.
    const Vec3 pull = kUp * (-gravity_ * scale);
    Color color = particle.color * colorOverLife_.At(life);
    color.a *= alphaOverLife_.Evaluate(life);
    return {position + pull * fallen, velocity + pull * coasted, particle.size * sizeOverLife_.Evaluate(life) * scale,
            particle.rotation + particle.spin * age, color};
}

void ParticleSystem::AddSprite(Geometry& geometry, const View& view, const Pose& pose) const {
    Vec3 right = view.right, up = view.up;
    float length = pose.size * aspect_;
    if (mode_ == Mode::Stretched) {
        const Vec3 across = Normalized(glm::cross(pose.velocity, view.ToEye(pose.position)));
        // A particle that stands still or flies straight at the eye has no sideways direction; it
        // keeps the view's axes and its plain length.
        if (across != Vec3(0)) {
            right = Normalized(pose.velocity);
            up = across;
            // Size 0.3 at speed 4 with stretch 0.05 and aspect 1 becomes 0.5 long.
            length += glm::length(pose.velocity) * stretch_;
        }
    } else {
        const Mat4& toWorld = Owner().WorldMatrix();
        if (mode_ == Mode::Flat) {
            right = Normalized(Vec3(toWorld[0]));
            up = Normalized(Vec3(toWorld[2]));
        } else if (mode_ == Mode::Upright) {
            up = Normalized(Vec3(toWorld[1]));
            right = Normalized(glm::cross(view.ToEye(pose.position), up));
        }
        const float cosine = std::cos(glm::radians(pose.rotation)), sine = std::sin(glm::radians(pose.rotation));
        // The pair holds finished values before either axis is assigned, so both are computed from
        // the unturned axes.
        std::tie(right, up) = std::pair(right * cosine + up * sine, up * cosine - right * sine);
    }

    // A billboard is brought toward the eye, at the same apparent size, so that the ground and bodies do not slice it.
    const float distance = glm::distance(pose.position, view.position);
    // At most half the way, so the sprite cannot reach the eye. With nudge_ 0.5, size 2 and
    // distance 4 it moves by 1 and shrinks to 0.75. An orthographic view shows no change of size
    // with distance and needs no shrinking.
    const float nudge = mode_ == Mode::Billboard ? std::min(nudge_ * pose.size, distance / 2) : 0;
    const float shrink = view.orthographic || distance == 0 ? 1 : 1 - nudge / distance;
    const Vec3 center = pose.position + view.ToEye(pose.position) * nudge;

    right *= shrink * length / 2;
    up *= shrink * pose.size / 2;
    const PackedColor color = pose.color;
    geometry.AddQuad({{{center - right - up, {0, 1}, color},
                       {center - right + up, {0, 0}, color},
                       {center + right + up, {1, 0}, color},
                       {center + right - up, {1, 1}, color}}});
}

void ParticleSystem::AddMesh(Geometry& geometry, const Particle& particle, const Pose& pose) const {
    glm::mat3 axes(Owner().WorldMatrix());
    // The object's scale is taken out of the axes because pose.size already contains it.
    for (int axis = 0; axis < 3; ++axis) axes[axis] = Normalized(axes[axis]) * pose.size;
    axes[1] /= aspect_;
    // Multiplied from the right, the tumbling acts on the vertices first, so the aspect keeps
    // working along the object's y axis while the mesh turns.
    axes *= glm::mat3_cast(AngleAxis(pose.rotation, particle.tumbleAxis));

    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    for (const Mesh::Point& point : mesh_.mesh->Points()) {
        const Vertex& vertex = point.vertex;
        geometry.vertices.push_back(
            {pose.position + axes * vertex.position, vertex.uv, vertex.color.Unpacked() * pose.color});
    }
    for (const std::uint32_t index : mesh_.mesh->Indices()) geometry.indices.push_back(first + index);
}

void ParticleSystem::Submit(DrawList& list) const {
    const bool all = CurrentQuality().allParticles;
    list.AddTriangles(*this, [&](Geometry& geometry) {
        for (const Particle& particle : particles_) {
            if (particle.optional && !all) continue;
            const Pose pose = PoseOf(particle);
            if (pose.color.a <= 0) continue;
            mode_ == Mode::Mesh ? AddMesh(geometry, particle, pose) : AddSprite(geometry, list.GetView(), pose);
        }
    });
}

Bounds ParticleSystem::WorldBounds() const {
    // Starts from the object's position, so a system without particles still has a box.
    Bounds bounds = Renderer::WorldBounds();
    for (const Particle& particle : particles_) {
        const Pose pose = PoseOf(particle);
        bounds.Include(pose.position - pose.size / 2);
        bounds.Include(pose.position + pose.size / 2);
    }
    return bounds;
}

}  // namespace engine
