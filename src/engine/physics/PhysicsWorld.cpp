#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

constexpr std::size_t kInitialColliders = 1024;
constexpr std::size_t kInitialPairs = 1024;

bool IsFinite(const Shape2D& s) {
  return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.extents.x) &&
         std::isfinite(s.extents.y);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
  _colliders.reserve(kInitialColliders);
  _proxies.reserve(kInitialColliders);
  _began.reserve(kInitialPairs);
  _detector.Reserve(kInitialColliders, kInitialPairs);
  _engine.AddFrameStep(FramePhase::Physics, [this] { Step(); }, "Physics");
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Subsystem<PhysicsWorld>(); }

std::uint32_t PhysicsWorld::AddCollider(Collider2D& collider) {
  const std::uint32_t id = _nextColliderId++;
  _colliders.push_back({id, &collider});
  return id;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  const auto it = std::lower_bound(_colliders.begin(), _colliders.end(), collider.Id(),
                                   [](const ColliderEntry& e, std::uint32_t id) { return e.id < id; });
  if (it != _colliders.end() && it->id == collider.Id() && it->collider != nullptr) {
    it->collider = nullptr;
    ++_colliderHoles;
  }
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  _bodies.push_back(&body);
  BodiesChanged();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  const auto it = std::find(_bodies.begin(), _bodies.end(), &body);
  if (it != _bodies.end()) {
    *it = nullptr;
    ++_bodyHoles;
  }
  BodiesChanged();
}

void PhysicsWorld::BodiesChanged() {
  if (++_bodyEpoch == 0) _bodyEpoch = 1;  // 0 means "not resolved" in the colliders
}

Collider2D* PhysicsWorld::FindCollider(std::uint32_t id) const {
  const auto it = std::lower_bound(_colliders.begin(), _colliders.end(), id,
                                   [](const ColliderEntry& e, std::uint32_t v) { return e.id < v; });
  return it != _colliders.end() && it->id == id ? it->collider : nullptr;
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  return _detector.Contacts().IsTouching(a.Id(), b.Id());
}

void PhysicsWorld::Step() {
  // Holes are compacted here, never while events are out: ids stay findable during delivery.
  if (_colliderHoles > 0) {
    std::erase_if(_colliders, [](const ColliderEntry& e) { return e.collider == nullptr; });
    _colliderHoles = 0;
  }
  if (_bodyHoles > 0) {
    std::erase(_bodies, nullptr);
    _bodyHoles = 0;
  }
  MoveBodies();
  GatherProxies();
  _detector.Step(_proxies, _began);
  Deliver();
}

void PhysicsWorld::MoveBodies() {
  const float dt = _engine.DeltaTime();
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    Rigidbody2D* body = _bodies[i];
    if (body == nullptr || body->_bodyType == RigidbodyType2D::Static || !body->IsActiveAndEnabled()) continue;
    const Vector2 v = body->_velocity;
    if (v.x == 0.0f && v.y == 0.0f) continue;
    Transform* t = body->GetTransform();
    t->SetPosition(t->Position() + Vector3(v.x * dt, v.y * dt, 0.0f));
  }
}

void PhysicsWorld::GatherProxies() {
  _proxies.clear();
  for (const ColliderEntry& entry : _colliders) {
    Collider2D* c = entry.collider;
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    const Shape2D shape = c->WorldShape();
    if (!IsFinite(shape)) continue;  // a NaN placement would poison the grid; it touches nothing
    const Rigidbody2D* body = c->AttachedRigidbody();
    const int layer = c->GetGameObject()->Layer();
    ContactDetector::Proxy p;
    p.shape = shape;
    p.id = entry.id;
    p.layer = CollisionMatrix::IsValidLayer(layer) ? static_cast<std::uint32_t>(layer) : 0u;
    p.hasBody = body != nullptr && body->_bodyType != RigidbodyType2D::Static && body->Enabled();
    p.restarted = c->_leftSimulation;
    c->_leftSimulation = false;
    _proxies.push_back(p);
  }
}

bool PhysicsWorld::Receives(const Collider2D& receiver) {
  return receiver.IsActiveAndEnabled() && !receiver.IsDestroyed();
}

void PhysicsWorld::SendTriggerEnter(Collider2D& receiver, Collider2D& other) {
  GameObject* object = receiver.GetGameObject();
  // By index: a callback may add components to its own object.
  for (int i = 0; i < object->ComponentCount(); ++i) {
    if (!Receives(receiver)) return;
    Component* component = object->GetComponentAt(i);
    if (component->IsDestroyed()) continue;
    CallGuarded(*component, "OnTriggerEnter2D", [&] { component->OnTriggerEnter2D(other); });
  }
}

void PhysicsWorld::Deliver() {
  for (const ContactSet::Key key : _began) {
    Collider2D* first = FindCollider(ContactSet::LowId(key));
    Collider2D* second = FindCollider(ContactSet::HighId(key));
    if (first == nullptr || second == nullptr) continue;
    if (Receives(*first)) SendTriggerEnter(*first, *second);
    if (Receives(*second)) SendTriggerEnter(*second, *first);
  }
}

}  // namespace engine
