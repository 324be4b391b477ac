#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space has y up, z forward and x right. Angles are in degrees; a positive yaw turns forward to right.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// A display colour with straight alpha, each part from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From "rrggbb" or "rrggbbaa", with or without a leading '#'.
    static std::optional<Color> FromHex(std::string_view text);
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// An upright rectangle given by its lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect Between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return Min() + Size() * 0.5f; }
    bool Contains(Vec2 point) const { return point.x >= x && point.y >= y && point.x < Max().x && point.y < Max().y; }
    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vec3 min{0}, max{0};

    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    void Include(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
};

struct Ray {
    Vec3 origin{0}, direction = kForward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// Not-a-number gives 0.
inline float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

/// `t` is clamped, and the ends are met exactly.
template <class Value>
Value Lerp(Value from, Value to, float t) {
    return t >= 1 ? to : from + (to - from) * Clamp01(t);
}
Color Lerp(Color from, Color to, float t);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);

/// Where `value` lies between the two, from 0 to 1.
float InverseLerp(float from, float to, float value);
/// 3t^2 - 2t^3 of the clamped `t`.
float SmoothStep(float t);
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
/// One step of a critically damped spring that reaches `target` in about `smoothTime`, and never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

/// Conversions that are defined for every input: values out of range saturate, and not-a-number gives 0.
std::int32_t TruncateToInt(double value);
std::int32_t FloorToInt(double value);
std::int32_t CeilToInt(double value);
/// Ties go to the even neighbour.
std::int32_t RoundToInt(double value);
/// Integer division that raises an `Error` where the processor would trap.
std::int32_t Divide(std::int32_t dividend, std::int32_t divisor);

/// `value` wrapped into [0, length).
float Repeat(float value, float length);
/// The shortest turn from one angle to the other, from -180 to 180.
float DeltaAngle(float from, float to);
float MoveTowardsAngle(float current, float target, float maxStep);
/// The unsigned angle between two directions; 0 when either is zero.
float AngleBetween(Vec3 a, Vec3 b);

/// The unit vector, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);
/// Closer than 0.00001.
bool NearlyEqual(Vec3 a, Vec3 b);

Quat AngleAxis(float degrees, Vec3 axis);
/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle from 0 to 360.
Vec3 ToEuler(Quat rotation);
/// The rotation that points z along `forward`; none for a zero direction.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// The shortest rotation that takes one direction to the other.
Quat FromToRotation(Vec3 from, Vec3 to);

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix * Vec4(point, 1));
}

/// Smooth noise from 0 to 1, with features about one unit wide.
float PerlinNoise(float x, float y);

}  // namespace engine
