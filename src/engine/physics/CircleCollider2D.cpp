#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
  Vector2 scale;
  const Vector2 center = LocalToWorld(Offset(), scale);
  return Shape2D::Circle(center, _radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
