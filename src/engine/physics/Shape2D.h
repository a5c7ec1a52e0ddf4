#pragma once
// A collider's shape placed in the world for one physics step: an axis-aligned box or a
// circle. Plain data, so the overlap rules can be tested and measured without objects.
// Guarantee: touching counts as overlapping (closed shapes), for every pair of kinds, so a
// ball resting exactly on a face still reports the contact.
#include <cmath>
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ShapeType : std::uint8_t { Circle, Box };

struct Shape2D {
  ShapeType type = ShapeType::Box;
  Vector2 center;
  Vector2 extents;      //!< half size of the bounding box; (radius, radius) for a circle
  float radius = 0.0f;  //!< circles only

  // Negative sizes are taken by magnitude, as a mirrored scale would give them.
  static Shape2D Circle(Vector2 center, float radius) {
    const float r = std::fabs(radius);
    return {ShapeType::Circle, center, {r, r}, r};
  }
  static Shape2D Box(Vector2 center, Vector2 size) {
    return {ShapeType::Box, center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, 0.0f};
  }

  engine::Bounds Bounds() const { return {center, extents}; }

  // Inline: the contact search calls it for every candidate pair.
  static bool Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.type == ShapeType::Circle) return b.type == ShapeType::Circle ? CircleCircle(a, b) : CircleBox(a, b);
    return b.type == ShapeType::Circle ? CircleBox(b, a) : BoxBox(a, b);
  }

  static bool CircleCircle(const Shape2D& a, const Shape2D& b) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= r * r;
  }
  static bool CircleBox(const Shape2D& circle, const Shape2D& box) {
    const Vector2 nearest = box.Bounds().ClosestPoint(circle.center);
    return (nearest - circle.center).SqrMagnitude() <= circle.radius * circle.radius;
  }
  static bool BoxBox(const Shape2D& a, const Shape2D& b) {
    return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
           std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
  }
};

}  // namespace engine
