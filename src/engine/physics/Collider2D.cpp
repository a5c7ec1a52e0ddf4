/*
 * Registers each collider with the PhysicsWorld current at construction, reports later shape and
 * enabled-state changes to it, and caches the attached body as a table slot, looked up again when
 * the epochs differ.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Members initialise in declaration order, so _world must stay declared first; AddCollider runs
// before the shape fields are set.
Collider2D::Collider2D(ShapeType shapeType, Vector2 size)
    : _world(&PhysicsWorld::Current()),
      _worldBodyEpoch(&_world->_bodyEpoch),
      _id(_world->AddCollider(*this)),
      _shapeSize(size),
      _shapeType(shapeType) {}

Collider2D::~Collider2D() { _world->RemoveCollider(*this); }

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  _world->ColliderShapeChanged(*this);
}

void Collider2D::SetShapeSize(Vector2 size) {
  _shapeSize = size;
  _world->ColliderShapeChanged(*this);
}

void Collider2D::OnEnable() {
  // Forces a new lookup, since the ancestors may have changed while disabled.
  _bodyEpoch = 0;
  _world->SetColliderActive(*this, true);
}

void Collider2D::OnDisable() {
  _leftSimulation = true;
  _world->SetColliderActive(*this, false);
}

void Collider2D::RefreshBodySlot() const {
  const Rigidbody2D* body = ResolveBody();
  // -1 is cached too, so a collider without a body skips the walk while the epochs match.
  _bodySlot = body != nullptr ? static_cast<std::int32_t>(body->_stateIndex) : -1;
  _bodyEpoch = _world->BodyEpoch();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  const std::int32_t slot = AttachedBodySlot();
  return slot >= 0 ? _world->_bodyStates[static_cast<std::size_t>(slot)].body : nullptr;
}

Rigidbody2D* Collider2D::ResolveBody() const {
  for (const Transform* t = GetTransform(); t != nullptr; t = t->Parent()) {
    Rigidbody2D* body = t->GetGameObject()->GetComponent<Rigidbody2D>();
    if (body != nullptr && !body->IsDestroyed()) return body;
  }
  return nullptr;
}

}  // namespace engine
