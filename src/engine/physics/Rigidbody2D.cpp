/*
 * Keeps each body's state in a slot of the world's body table: the constructor registers with the
 * world current at that moment, and the accessors and enable hooks reach the slot through the
 * stored index. Changes to type or activity are followed by BodyStateChanged.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::Rigidbody2D(RigidbodyType2D bodyType)
    : _world(&PhysicsWorld::Current()), _stateIndex(_world->AddBody(*this, bodyType)) {}

Rigidbody2D::~Rigidbody2D() { _world->RemoveBody(*this); }

Vector2 Rigidbody2D::Velocity() const { return _world->_bodyStates[_stateIndex].velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) { _world->SetBodyVelocity(_stateIndex, velocity); }

RigidbodyType2D Rigidbody2D::BodyType() const { return _world->_bodyStates[_stateIndex].type; }

void Rigidbody2D::SetBodyType(RigidbodyType2D bodyType) {
  _world->_bodyStates[_stateIndex].type = bodyType;
  _world->BodyStateChanged(_stateIndex);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld::BodyState& state = _world->_bodyStates[_stateIndex];
  state.active = true;
  // The slot's transform is refreshed before the world is told of the change.
  state.transform = GetTransform();
  _world->BodyStateChanged(_stateIndex);
}

void Rigidbody2D::OnDisable() {
  _world->_bodyStates[_stateIndex].active = false;
  _world->BodyStateChanged(_stateIndex);
}

}  // namespace engine
