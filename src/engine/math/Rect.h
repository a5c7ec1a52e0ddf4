#pragma once
// Axis-aligned rectangle / bounds in world or canvas units.
#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
  Vector2 center;
  Vector2 extents;  //!< half the size

  constexpr Vector2 Min() const { return center - extents; }
  constexpr Vector2 Max() const { return center + extents; }
  constexpr Vector2 Size() const { return extents * 2.0f; }
  constexpr bool Contains(Vector2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  // The point of the box nearest to p (p itself when inside).
  constexpr Vector2 ClosestPoint(Vector2 p) const {
    return {std::clamp(p.x, center.x - extents.x, center.x + extents.x),
            std::clamp(p.y, center.y - extents.y, center.y + extents.y)};
  }
};

}  // namespace engine
