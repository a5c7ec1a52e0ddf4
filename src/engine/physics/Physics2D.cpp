/*
 * Forwards both static calls to the collision matrix of the current physics world, so no layer
 * setting is kept here.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Current().Matrix().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Current().Matrix().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine
