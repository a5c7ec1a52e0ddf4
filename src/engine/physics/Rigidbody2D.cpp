#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::Rigidbody2D(RigidbodyType2D bodyType) : _world(&PhysicsWorld::Current()), _bodyType(bodyType) {
  _world->AddBody(*this);
}

Rigidbody2D::~Rigidbody2D() { _world->RemoveBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D bodyType) { _bodyType = bodyType; }

}  // namespace engine
