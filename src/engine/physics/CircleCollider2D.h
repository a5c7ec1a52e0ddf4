#pragma once
// A circle trigger collider. Its world radius is the radius times the larger of the absolute
// world scales on x and y, so a uniformly scaled ball keeps its proportions.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : Collider2D(ShapeType::Circle, {radius, 0.0f}) {}

  float Radius() const { return ShapeSize().x; }
  void SetRadius(float radius) { SetShapeSize({radius, 0.0f}); }

  Shape2D WorldShape() const override;
};

}  // namespace engine
