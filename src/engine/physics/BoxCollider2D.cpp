#include "engine/physics/BoxCollider2D.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
  Vector2 scale;
  const Vector2 center = LocalToWorld(Offset(), scale);
  return Shape2D::Box(center, {_size.x * scale.x, _size.y * scale.y});
}

}  // namespace engine
