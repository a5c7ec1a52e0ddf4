/*
 * The circle also uses PlaceShape, its radius stored as size x.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const { return PlaceShape(); }

}  // namespace engine
