/*
 * Tests two placed shapes for overlap, choosing the routine by their pair of kinds.
 */
#include "engine/physics/Shape2D.h"

#include <cmath>

namespace engine {

namespace {

bool CircleCircle(const Shape2D& a, const Shape2D& b) {
  // Comparing squares avoids a square root: radii 1 and 2 with centers 3 apart give 9 <= 9, an
  // overlap.
  const float r = a.radius + b.radius;
  return (a.center - b.center).SqrMagnitude() <= r * r;
}

bool CircleBox(const Shape2D& circle, const Shape2D& box) {
  const Vector2 nearest = box.Bounds().ClosestPoint(circle.center);
  return (nearest - circle.center).SqrMagnitude() <= circle.radius * circle.radius;
}

bool BoxBox(const Shape2D& a, const Shape2D& b) {
  return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
         std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

}  // namespace

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
  if (a.type == ShapeType::Circle) {
    return b.type == ShapeType::Circle ? CircleCircle(a, b) : CircleBox(a, b);
  }
  // CircleBox takes the circle first, so a box-circle pair is passed swapped.
  return b.type == ShapeType::Circle ? CircleBox(b, a) : BoxBox(a, b);
}

}  // namespace engine
