#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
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
constexpr std::size_t kPrefetchAhead = 6;

// Objects span more than one cache line; the fields the step reads are in the first two.
void Prefetch(const void* object) {
  const char* p = static_cast<const char*>(object);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
}

// x - x is 0 for every finite x and NaN for infinities and NaN: 0 when all four are finite.
float NonFiniteSum(const Shape2D& s) {
  return (s.center.x - s.center.x) + (s.center.y - s.center.y) + (s.extents.x - s.extents.x) +
         (s.extents.y - s.extents.y);
}

// Zero of either sign, told by the bits: a float compare costs a chain of flag juggling.
bool IsZero(float x) { return (std::bit_cast<std::uint32_t>(x) << 1u) == 0u; }

std::uint32_t LayerOf(const GameObject& object) {
  const int layer = object.Layer();
  return CollisionMatrix::IsValidLayer(layer) ? static_cast<std::uint32_t>(layer) : 0u;
}

// Unit scale, no turn and no offset: every point keeps its value through this level (x * 1
// and x + 0 are x, a zero's sign aside), so the placement may leave it out.
bool KeepsPointsInPlace(const Transform& t) {
  const Vector3 scale = t.LocalScale();
  const Vector3 at = t.LocalPosition();
  return scale.x == 1.0f && scale.y == 1.0f && t.LocalEulerZ() == 0.0f && at.x == 0.0f && at.y == 0.0f;
}

// The lowest ancestor from which every level up to the root keeps points in place; nullptr
// when the root itself does not.
const Transform* FirstIdleAncestor(const Transform* parent) {
  const Transform* top = parent;
  for (const Transform* p = parent; p != nullptr; p = p->Parent()) {
    if (!KeepsPointsInPlace(*p)) top = p->Parent();
  }
  return top;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
  _colliders.reserve(kInitialColliders);
  _activeColliders.reserve(kInitialColliders);
  _movableBodies.reserve(kInitialColliders);
  _colliderChanges.reserve(kInitialColliders);
  _arrivals.reserve(kInitialColliders);
  _arrivalProxies.reserve(kInitialColliders);
  _bodyChanges.reserve(kInitialColliders);
  _listMerge.Reserve(kInitialColliders);
  _proxies.reserve(kInitialColliders);
  _finiteProxies.reserve(kInitialColliders);
  _seenLayers = GameObject::LayerChanges();
  _began.reserve(kInitialPairs);
  _detector.Reserve(kInitialColliders, kInitialPairs);
  _engine.AddFrameStep(
      FramePhase::Physics, [this] { Step(); }, "Physics");
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Subsystem<PhysicsWorld>(); }

std::uint32_t PhysicsWorld::AddCollider(Collider2D& collider) {
  const std::uint32_t id = _nextColliderId++;
  _colliders.push_back({id, false, &collider});
  return id;
}

std::size_t PhysicsWorld::LowerBound(std::uint32_t id) const {
  // Without branches on the comparison: delivery looks up two ids per began pair, and a
  // branching search mispredicts about half of its steps.
  const ColliderEntry* entries = _colliders.data();
  std::size_t lo = 0;
  std::size_t n = _colliders.size();
  if (n == 0 || id <= entries[0].id) return 0;
  // Ids ascend by at least one per entry, so the entry sits at id - first id or before it;
  // while no collider has gone that is exactly where it is.
  const std::size_t guess = id - entries[0].id;
  if (guess < n) {
    if (entries[guess].id == id) return guess;
    n = guess + 1;
  }
  while (n > 0) {
    const std::size_t half = n / 2;
    const bool below = entries[lo + half].id < id;
    lo = below ? lo + half + 1 : lo;
    n = below ? n - half - 1 : half;
  }
  return lo;
}

PhysicsWorld::ColliderEntry* PhysicsWorld::FindEntry(std::uint32_t id) {
  const std::size_t i = LowerBound(id);
  return i < _colliders.size() && _colliders[i].id == id && _colliders[i].collider != nullptr ? &_colliders[i]
                                                                                              : nullptr;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  SetColliderActive(collider, false);
  if (ColliderEntry* entry = FindEntry(collider.Id())) {
    entry->collider = nullptr;
    ++_colliderHoles;
  }
}

void PhysicsWorld::SetColliderActive(Collider2D& collider, bool active) {
  ColliderEntry* entry = FindEntry(collider.Id());
  if (entry == nullptr || entry->active == active) return;
  entry->active = active;
  _colliderChanges.push_back(collider.Id());
  if (active) _bodyFlagsStale = true;  // its body is looked up at the step
}

void PhysicsWorld::ApplyColliderChanges() {
  std::vector<std::uint32_t>& changes = _colliderChanges;
  std::sort(changes.begin(), changes.end());
  changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
  // Every changed collider leaves the list; those that are active now come back as new
  // entries, exactly as if each had been taken out and put back in when told.
  const std::size_t count = _activeColliders.size();
  const ActiveCollider* const listed = _activeColliders.data();
  _listMerge.Begin();
  _arrivals.clear();
  _arrivalProxies.clear();
  std::size_t from = 0;
  for (const std::uint32_t id : changes) {
    const std::size_t at = FirstNotBelow(from, count, id, [listed](std::size_t i) { return listed[i].id; });
    const ColliderEntry* entry = FindEntry(id);
    const bool arriving = entry != nullptr && entry->active;
    _listMerge.Add({at, at < count && listed[at].id == id, arriving});
    from = at;
    if (!arriving) continue;
    Collider2D& collider = *entry->collider;
    const GameObject* object = collider.GetGameObject();
    _arrivals.push_back({id, collider._shapeType, collider._offset, collider._shapeSize, -1, 0, &collider, object,
                         object->GetTransform()});
    ContactDetector::Proxy proxy;
    proxy.id = id;
    proxy.layer = LayerOf(*object);
    proxy.restarted = collider._leftSimulation;  // the proxy carries it to the contact search
    _restartPending = _restartPending || proxy.restarted;
    collider._leftSimulation = false;
    _arrivalProxies.push_back(proxy);
  }
  changes.clear();
  const std::size_t size = _listMerge.Plan(count);
  if (size > count) {
    _activeColliders.resize(size);
    _proxies.resize(size);
  }
  ActiveCollider* entries = _activeColliders.data();
  ContactDetector::Proxy* proxies = _proxies.data();
  _listMerge.ApplyShifts([entries, proxies](std::size_t src, std::size_t to, std::size_t n) {
    MoveBlock(entries, src, to, n);
    MoveBlock(proxies, src, to, n);
  });
  const std::span<const std::size_t> slots = _listMerge.ArrivalSlots();
  for (std::size_t j = 0; j < slots.size(); ++j) {
    entries[slots[j]] = _arrivals[j];
    proxies[slots[j]] = _arrivalProxies[j];
  }
  _activeColliders.resize(size);
  _proxies.resize(size);
}

PhysicsWorld::ActiveCollider* PhysicsWorld::FindActive(std::uint32_t id) {
  const auto at = std::lower_bound(_activeColliders.begin(), _activeColliders.end(), id,
                                   [](const ActiveCollider& a, std::uint32_t key) { return a.id < key; });
  return at != _activeColliders.end() && at->id == id ? &*at : nullptr;
}

void PhysicsWorld::ColliderShapeChanged(const Collider2D& collider) {
  if (ActiveCollider* entry = FindActive(collider.Id())) {
    entry->offset = collider._offset;
    entry->shapeSize = collider._shapeSize;
  }
}

std::uint32_t PhysicsWorld::AddBody(Rigidbody2D& body, RigidbodyType2D type) {
  _bodyStates.push_back({&body, nullptr, Vector2::Zero(), type, false});
  BodiesChanged();
  return static_cast<std::uint32_t>(_bodyStates.size() - 1);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  BodyState& state = _bodyStates[body._stateIndex];
  SetBodyVelocity(body._stateIndex, Vector2::Zero());
  state.body = nullptr;
  state.transform = nullptr;
  state.active = false;
  BodyStateChanged(body._stateIndex);
  ++_bodyHoles;
  BodiesChanged();
}

void PhysicsWorld::BodyStateChanged(std::uint32_t index) {
  _bodyFlagsStale = true;
  _bodyChanges.push_back(index);
}

void PhysicsWorld::ApplyBodyChanges() {
  std::vector<std::uint32_t>& changes = _bodyChanges;
  std::sort(changes.begin(), changes.end());
  changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
  // As for the colliders: every changed body leaves, the movable ones come back in order.
  std::vector<std::uint32_t>& list = _movableBodies;
  const std::size_t count = list.size();
  const std::uint32_t* const keys = list.data();
  _listMerge.Begin();
  std::size_t from = 0;
  for (const std::uint32_t index : changes) {
    const std::size_t at = FirstNotBelow(from, count, index, [keys](std::size_t i) { return keys[i]; });
    _listMerge.Add({at, at < count && keys[at] == index, CanMove(_bodyStates[index])});
    from = at;
  }
  const std::size_t size = _listMerge.Plan(count);
  if (size > count) list.resize(size);
  std::uint32_t* data = list.data();
  const std::span<const std::size_t> slots = _listMerge.ArrivalSlots();
  _listMerge.ApplyShifts([data](std::size_t src, std::size_t to, std::size_t n) { MoveBlock(data, src, to, n); });
  std::size_t j = 0;
  for (const std::uint32_t index : changes) {
    if (CanMove(_bodyStates[index])) data[slots[j++]] = index;
  }
  changes.clear();
  list.resize(size);
}

void PhysicsWorld::BodiesChanged() {
  if (++_bodyEpoch == 0) _bodyEpoch = 1;  // 0 means "not resolved" in the colliders
  _bodyFlagsStale = true;
}

void PhysicsWorld::RefreshBodyFlags() {
  // Raw pointers and locals, as in GatherProxies: the flag stores could otherwise alias the
  // members and force the lists to be reloaded for every collider. Runs in every step after
  // a ball was rented or returned.
  const std::uint32_t epoch = _bodyEpoch;
  ActiveCollider* const entries = _activeColliders.data();
  ContactDetector::Proxy* const proxies = _proxies.data();
  const BodyState* const bodies = _bodyStates.data();
  const std::size_t count = _activeColliders.size();
  for (std::size_t i = 0; i < count; ++i) {
    ActiveCollider& entry = entries[i];
    if (entry.bodyEpoch != epoch) [[unlikely]] {
      entry.bodySlot = entry.collider->AttachedBodySlot();
      entry.bodyEpoch = epoch;
    }
    bool hasBody = false;
    if (entry.bodySlot >= 0) {
      const BodyState& body = bodies[static_cast<std::size_t>(entry.bodySlot)];
      hasBody = body.active && body.type != RigidbodyType2D::Static;
    }
    proxies[i].hasBody = hasBody;
  }
  _bodyFlagsStale = false;
}

void PhysicsWorld::RefreshLayers() {
  for (std::size_t i = 0; i < _activeColliders.size(); ++i) _proxies[i].layer = LayerOf(*_activeColliders[i].object);
  _seenLayers = GameObject::LayerChanges();
}

Collider2D* PhysicsWorld::FindCollider(std::uint32_t id) const {
  const std::size_t i = LowerBound(id);
  return i < _colliders.size() && _colliders[i].id == id ? _colliders[i].collider : nullptr;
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
    std::erase_if(_bodyStates, [](const BodyState& b) { return b.body == nullptr; });
    _movableBodies.clear();
    for (std::size_t i = 0; i < _bodyStates.size(); ++i) {
      _bodyStates[i].body->_stateIndex = static_cast<std::uint32_t>(i);
      if (CanMove(_bodyStates[i])) _movableBodies.push_back(static_cast<std::uint32_t>(i));
    }
    _bodyHoles = 0;
    _bodyChanges.clear();  // the list was just rebuilt from every body
    BodiesChanged();
  }
  if (!_bodyChanges.empty()) ApplyBodyChanges();
  if (!_colliderChanges.empty()) ApplyColliderChanges();
  MoveBodies();
  if (_bodyFlagsStale) RefreshBodyFlags();
  if (GameObject::LayerChanges() != _seenLayers) RefreshLayers();
  _detector.Step(GatherProxies(), _began);
  // Marks set from here on (by callbacks) are for the next step.
  if (_restartPending) {
    for (ContactDetector::Proxy& proxy : _proxies) proxy.restarted = false;
    _restartPending = false;
  }
  Deliver();
}

void PhysicsWorld::MoveBodies() {
  // The game's balls move themselves: with every body at rest there is nothing to visit.
  if (_movingBodies == 0) return;
  const float dt = _engine.DeltaTime();
  const BodyState* states = _bodyStates.data();
  const std::uint32_t* movable = _movableBodies.data();
  const std::size_t count = _movableBodies.size();
  const Transform* chainOf = nullptr;  // the parent whose chain parentScale and plain describe
  Vector2 parentScale{1.0f, 1.0f};
  bool plain = true;
  auto move = [&](std::size_t i) {
    const BodyState& state = states[movable[i]];
    const Vector2 v = state.velocity;
    if (IsStill(v)) return;
    const Vector2 delta{v.x * dt, v.y * dt};
    Transform* t = state.transform;
    // Under unrotated parents the world step is the local step divided by the parents'
    // scale: no trigonometry, which Transform::SetPosition would spend on every level.
    // Bodies under one parent (a ball manager) come in runs; moving a body changes no
    // parent's scale or rotation, so the chain is walked once per run.
    if (t->Parent() != chainOf) {
      chainOf = t->Parent();
      parentScale = {1.0f, 1.0f};
      plain = true;
      for (const Transform* p = chainOf; p != nullptr; p = p->Parent()) {
        if (p->LocalEulerZ() != 0.0f) {
          plain = false;
          break;
        }
        parentScale = {parentScale.x * p->LocalScale().x, parentScale.y * p->LocalScale().y};
      }
      plain = plain && parentScale.x != 0.0f && parentScale.y != 0.0f;
    }
    if (plain) {
      const Vector3 local = t->LocalPosition();
      t->SetLocalPosition({local.x + delta.x / parentScale.x, local.y + delta.y / parentScale.y, local.z});
    } else {
      t->SetPosition(t->Position() + Vector3(delta.x, delta.y, 0.0f));
    }
  };
  // As in GatherProxies: the transforms are asked for ahead, the last few in a loop of their own.
  std::size_t i = 0;
  for (; i + kPrefetchAhead < count; ++i) {
    Prefetch(states[movable[i + kPrefetchAhead]].transform);
    move(i);
  }
  for (; i < count; ++i) move(i);
}

// Out of line: most colliders are unturned and sit right under an idle parent (or at the
// root), and the gather's loop stays small without this.
[[gnu::noinline]] PhysicsWorld::Placement PhysicsWorld::ThroughChain(const Transform* t, Vector2 offset,
                                                                     const Transform* top) {
  Placement at;
  at.center = Collider2D::ThroughLevels(t, offset, at.scale, top);
  return at;
}

std::span<const ContactDetector::Proxy> PhysicsWorld::GatherProxies() {
  // Raw pointers and locals: the proxies' stores could otherwise alias the members and force
  // them to be reloaded for every collider.
  const ActiveCollider* const entries = _activeColliders.data();
  const std::size_t count = _activeColliders.size();
  ContactDetector::Proxy* const out = _proxies.data();
  // A sum of every shape's values: finite while they all are (and do not add up past the
  // float range, which only sends the step to the exact test below), and infinite or NaN as
  // soon as one is not. One test after the loop instead of one per collider.
  float total = 0.0f;
  // Colliders under one parent (a ball manager, usually left at the origin) come in runs: the
  // parent's chain is looked at once per run, and the levels that change nothing are skipped.
  const Transform* runParent = nullptr;
  const Transform* runTop = nullptr;
  auto place = [&](std::size_t i) {
    const ActiveCollider& entry = entries[i];
    const Transform* t = entry.transform;
    const Transform* parent = t->Parent();
    if (parent != runParent) {
      runParent = parent;
      runTop = FirstIdleAncestor(parent);
    }
    const Vector3 scale = t->LocalScale();
    const Vector3 position = t->LocalPosition();
    Vector2 center;
    Vector2 worldScale;
    if (IsZero(t->LocalEulerZ()) && parent == runTop) [[likely]] {
      // Collider2D::ThroughLevel for an unturned level, the one level there is to go through.
      center = {entry.offset.x * scale.x + position.x, entry.offset.y * scale.y + position.y};
      worldScale = {scale.x, scale.y};
    } else {
      const Placement at = ThroughChain(t, entry.offset, runTop);
      center = at.center;
      worldScale = at.scale;
    }
    Shape2D& shape = out[i].shape;
    Collider2D::ShapeAt(shape, entry.shapeType, center, worldScale, entry.shapeSize);
    total += (shape.center.x + shape.center.y) + (shape.extents.x + shape.extents.y);
  };
  // The transforms lie scattered on the heap; asking for them a few entries ahead hides most
  // of the wait. The last few have nothing ahead to ask for: a loop of their own, so that the
  // main one need not test for the end.
  std::size_t i = 0;
  for (; i + kPrefetchAhead < count; ++i) {
    Prefetch(entries[i + kPrefetchAhead].transform);
    place(i);
  }
  for (; i < count; ++i) place(i);
  if (total - total == 0.0f) return _proxies;
  // A NaN or infinite placement would poison the grid; such a collider touches nothing.
  _finiteProxies.clear();
  for (const ContactDetector::Proxy& proxy : _proxies) {
    if (NonFiniteSum(proxy.shape) == 0.0f) _finiteProxies.push_back(proxy);
  }
  return _finiteProxies;
}

bool PhysicsWorld::Receives(const Collider2D& receiver) {
  return receiver.IsActiveAndEnabled() && !receiver.IsDestroyed();
}

void PhysicsWorld::SendTriggerEnter(Collider2D& receiver, Collider2D& other) {
  GameObject* object = receiver.GetGameObject();
  // By index: a callback may add components to its own object. Index 0 is the Transform,
  // which has nothing to hear. The caller checked Receives before the first call.
  for (int i = 1; i < object->ComponentCount(); ++i) {
    if (i > 1 && !Receives(receiver)) return;
    Component* component = object->GetComponentAt(i);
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
