/*
 * The box leaves its world shape entirely to the inherited PlaceShape.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const { return PlaceShape(); }

}  // namespace engine
