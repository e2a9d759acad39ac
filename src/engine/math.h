#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
};

/// A placement in 2D: position (with depth z), rotation in degrees, scale.
struct Transform2D {
  Vec3 position;
  float rotation = 0;
  Vec2 scale{1, 1};

  /// Maps a point given in this transform's local frame to its parent's frame.
  Vec2 Apply(Vec2 p) const {
    const float r = rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float sx = p.x * scale.x, sy = p.y * scale.y;
    return {position.x + c * sx - s * sy, position.y + s * sx + c * sy};
  }
};

}  // namespace engine
