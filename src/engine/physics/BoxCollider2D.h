#pragma once
// An axis-aligned box trigger collider. Size and offset may change at any time (a paddle
// widens its hit box); the next physics step uses the new values.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}) : Collider2D(ShapeType::Box, size) {}

  Vector2 Size() const { return ShapeSize(); }
  void SetSize(Vector2 size) { SetShapeSize(size); }

  Shape2D WorldShape() const override;
};

}  // namespace engine
