/*
 * Computes with numbers, angles, colours, vectors and rotations on top of glm. The functions share
 * no state; the spring's velocity belongs to the caller, who passes it back in at each step.
 * `Normalized` turns too short a vector into zero, and the rotation builders test for that zero to
 * fall back on another axis or on no rotation. Angles wrap through `Repeat`, and conversions to
 * integers saturate through `TruncateToInt`.
 */
#include "engine/core/maths.h"

#include <charconv>
#include <limits>

#include <glm/gtc/noise.hpp>

#include "engine/core/error.h"

namespace engine {
namespace {

constexpr float kTinyLength = 1e-5f;

// Solves the spring exactly for the step instead of adding up small steps, so a long `deltaTime`
// stays stable. From 0 to 10 at rest, with `smoothTime` 1 and `deltaTime` 0.5, `omega` is 2,
// `push` -10 and `left` about -7.36: the result is 2.64 and the velocity 7.36.
template <class Value>
Value Damp(Value current, Value target, Value& velocity, float smoothTime, float deltaTime) {
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-omega * deltaTime);
    const Value offset = current - target;
    const Value push = (velocity + offset * omega) * deltaTime;
    const Value left = (offset + push) * decay;
    // A remainder that points the other way has passed the target, so the step ends there at rest.
    if (glm::dot(offset, left) < 0) {
        velocity = Value(0);
        return target;
    }
    velocity = (velocity - push * omega) * decay;
    return target + left;
}

Vec3 AnyPerpendicular(Vec3 direction) {
    // Crossing with a nearly parallel axis would leave almost nothing to normalize.
    return glm::normalize(glm::cross(std::abs(direction.y) < 0.9f ? kUp : kForward, direction));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t bits = 0;
    // Parsing stops at the first character that is not a hex digit, so the end must be reached.
    if (std::from_chars(text.data(), text.data() + text.size(), bits, 16).ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if (text.size() == 6) bits = bits << 8 | 0xFF;
    return FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; the sign flip takes the shorter way.
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + (target > current ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const float distance = glm::distance(current, target);
    return distance <= maxStep || distance == 0 ? target : current + (target - current) * (maxStep / distance);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, deltaTime);
}

std::int32_t TruncateToInt(double value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Not-a-number would pass through the clamp, and casting it or a value out of range is
    // undefined.
    return std::isnan(value) ? 0 : static_cast<std::int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

std::int32_t FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

std::int32_t CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

std::int32_t RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

std::int32_t Divide(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0 || (divisor == -1 && dividend == std::numeric_limits<std::int32_t>::min())) {
        throw Error("cannot divide {} by {}", dividend, divisor);
    }
    return dividend / divisor;
}

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can lift a tiny negative value to `length` itself, and a zero `length` gives
    // not-a-number; both become 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // From 350 to 10 gives 20; from 10 to 350 wraps to 340 and gives -20.
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    // The result is not wrapped: 350 towards 10 by 15 gives 365.
    return std::abs(turn) <= maxStep ? target : MoveTowards(current, current + turn, maxStep);
}

float AngleBetween(Vec3 a, Vec3 b) {
    a = Normalized(a);
    b = Normalized(b);
    if (a == Vec3(0) || b == Vec3(0)) return 0;
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kTinyLength ? vector / length : Vec3(0);
}

bool NearlyEqual(Vec3 a, Vec3 b) {
    return glm::distance(a, b) < kTinyLength;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? kNoRotation : glm::angleAxis(glm::radians(degrees), axis);
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    const Vec3 forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // Undoes the order of `FromEuler`: there `forward` is (sin y cos x, -sin x, cos y cos x), so
    // `level` is the cosine of the pitch.
    Vec3 radians{std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(axes[0].y, axes[1].y)};
    // Looking straight up or down, yaw and roll are one and the same turn.
    if (level < 1e-4f) radians = {radians.x, std::atan2(-axes[0].z, axes[0].x), 0};
    const Vec3 degrees = glm::degrees(radians);
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0)) return kNoRotation;
    Vec3 right = Normalized(glm::cross(up, forward));
    if (right == Vec3(0)) right = AnyPerpendicular(forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const Vec3 axis = Normalized(glm::cross(from, to));
    if (axis != Vec3(0)) return AngleAxis(AngleBetween(from, to), axis);
    // No axis means the directions are parallel, opposite or zero; only opposite ones need a half
    // turn.
    return glm::dot(from, to) < 0 ? AngleAxis(180, glm::cross(from, AnyPerpendicular(from))) : kNoRotation;
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // The columns carry the scale, so a point is scaled, then rotated, then moved.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

float PerlinNoise(float x, float y) {
    return Clamp01(0.5f + 0.5f * glm::perlin(Vec2(x, y)));
}

}  // namespace engine
