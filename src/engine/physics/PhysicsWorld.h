#pragma once
// The per-engine trigger physics (Engine::Subsystem<PhysicsWorld>), stepped in the frame's
// Physics phase. One step:
//  1. enabled, non-static Rigidbody2Ds on active objects move by velocity * delta time;
//  2. every collider that is enabled on an active object is placed in world space;
//  3. the contact search (ContactDetector) finds this step's overlapping pairs and the ones
//     that began since the last step;
//  4. only then are the events delivered: for each began pair, in ascending order of
//     (higher creation id, lower creation id), OnTriggerEnter2D(other) goes to every
//     component of the earlier-created collider's object, then of the later one's.
// Delivery rules: a callback may do anything (move, disable, deactivate, destroy, create);
// a receiver whose object was destroyed or deactivated, or whose collider was disabled, by
// an earlier callback gets no further events. (A single component whose own Destroy is
// pending still hears: it lives until the Destroy phase.) Pairs found in the step stay found: a pair
// whose other side went away in a callback is still delivered to a receiver that is still
// there. Colliders created in a callback first take part in the next step.
// Steady state allocates nothing: every buffer is reused.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactDetector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SortedListMerge.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class Transform;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of Engine::Current() (created on first use).
  static PhysicsWorld& Current();

  // One physics step; the engine runs it in FramePhase::Physics.
  void Step();

  CollisionMatrix& Matrix() { return _detector.Matrix(); }
  // The broadphase cell edge in world units (default GridBroadphase::kDefaultCellSize).
  void SetCellSize(float cellSize) { _detector.SetCellSize(cellSize); }

  // Whether the two colliders overlapped in the last step.
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  // Pairs that began in the last step.
  std::size_t BeganCount() const { return _began.size(); }
  // Overlapping pairs found by the last step.
  std::size_t ContactCount() const { return _detector.Contacts().Touching().size(); }
  // Colliders that exist in this world (enabled or not).
  std::size_t ColliderCount() const { return _colliders.size() - _colliderHoles; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // Every collider, for the id lookups of delivery; holes until the next step compacts.
  struct ColliderEntry {
    std::uint32_t id;
    bool active = false;   //!< enabled on an active object, as last told (listed from the next step)
    Collider2D* collider;  //!< nullptr once destroyed
  };
  // A collider that takes part in the step, with its object and transform, so that the
  // step can fetch them ahead of use instead of chasing pointers, and a copy of what it needs
  // of the collider, so that it never visits the collider itself. Pooled, inactive colliders
  // are not listed and cost the step nothing. Its proxy (same index in _proxies) is kept from
  // step to step: only the shape is placed every step; id, layer, body flag and restart mark
  // are written when they change. Colliders that come or go are queued and the list is put in
  // order once, at the next step: pools rent and return several balls a frame, and shifting
  // the list's tail for each of them was the largest cost of a busy frame's step.
  struct ActiveCollider {
    std::uint32_t id;
    ShapeType shapeType;
    Vector2 offset;
    Vector2 shapeSize;
    std::int32_t bodySlot;    //!< the attached body's slot, or -1
    std::uint32_t bodyEpoch;  //!< body epoch bodySlot was resolved at; 0 = not yet
    Collider2D* collider;
    const GameObject* object;
    const Transform* transform;
  };
  struct BodyState {
    Rigidbody2D* body;     //!< nullptr once destroyed (a hole until the next step compacts)
    Transform* transform;  //!< the body's transform, set when it becomes active
    Vector2 velocity;
    RigidbodyType2D type;
    bool active;  //!< mirrors the body's OnEnable/OnDisable
  };

  std::uint32_t AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void SetColliderActive(Collider2D& collider, bool active);
  // Brings the queued arrivals and departures into the active list (and the proxies), in order.
  void ApplyColliderChanges();
  // The same for the bodies the step may move.
  void ApplyBodyChanges();
  void ColliderShapeChanged(const Collider2D& collider);
  ActiveCollider* FindActive(std::uint32_t id);
  std::uint32_t AddBody(Rigidbody2D& body, RigidbodyType2D type);
  void RemoveBody(Rigidbody2D& body);
  // The body's activity or type changed: it joins or leaves the bodies the step may move.
  void BodyStateChanged(std::uint32_t index);
  static bool CanMove(const BodyState& state) {
    return state.body != nullptr && state.active && state.type != RigidbodyType2D::Static;
  }
  // A body was added, destroyed or moved in the table: cached attached bodies are looked up again.
  void BodiesChanged();
  // The proxies' body flags and layers, when something they come from may have changed.
  void RefreshBodyFlags();
  void RefreshLayers();
  // Both components zero (of either sign), tested on the bits: two float compares cost the
  // move loop a chain of flag juggling for every body.
  static bool IsStill(Vector2 v) {
    return ((std::bit_cast<std::uint32_t>(v.x) | std::bit_cast<std::uint32_t>(v.y)) << 1u) == 0u;
  }
  // Keeps the count of moving bodies; without branches, since ball code sets velocities often.
  void SetBodyVelocity(std::uint32_t index, Vector2 velocity) {
    Vector2& v = _bodyStates[index].velocity;
    _movingBodies += static_cast<std::size_t>(!IsStill(velocity));
    _movingBodies -= static_cast<std::size_t>(!IsStill(v));
    v = velocity;
  }
  std::uint32_t BodyEpoch() const { return _bodyEpoch; }
  ColliderEntry* FindEntry(std::uint32_t id);
  // Index of the first entry whose id is not below `id` (the size when none).
  std::size_t LowerBound(std::uint32_t id) const;

  void MoveBodies();
  // Places every active collider; returns the proxies for the contact search.
  std::span<const ContactDetector::Proxy> GatherProxies();
  // A point on its way to world space, and the scale of the levels it went through.
  struct Placement {
    Vector2 center;
    Vector2 scale{1.0f, 1.0f};
  };
  // A collider's offset placed through its transform and parents up to `top` (see
  // Collider2D::ThroughLevels).
  static Placement ThroughChain(const Transform* t, Vector2 offset, const Transform* top);
  void Deliver();
  Collider2D* FindCollider(std::uint32_t id) const;
  static bool Receives(const Collider2D& receiver);
  static void SendTriggerEnter(Collider2D& receiver, Collider2D& other);

  Engine& _engine;
  ContactDetector _detector;
  std::vector<ColliderEntry> _colliders;  //!< ascending id
  std::size_t _colliderHoles = 0;
  std::vector<ActiveCollider> _activeColliders;  //!< ascending id (put in order at each step)
  std::vector<BodyState> _bodyStates;            //!< creation order; holes until compacted
  std::vector<std::uint32_t> _movableBodies;     //!< ascending indices of the bodies CanMove
  // Ids of colliders whose activity changed since the list was last put in order (in the order
  // told, repeats allowed), and the new entries being merged in.
  std::vector<std::uint32_t> _colliderChanges;
  std::vector<ActiveCollider> _arrivals;
  std::vector<ContactDetector::Proxy> _arrivalProxies;
  // Indices of bodies that may have joined or left the movable ones since the list was sorted.
  std::vector<std::uint32_t> _bodyChanges;
  SortedListMerge _listMerge;  //!< scratch of ApplyColliderChanges / ApplyBodyChanges
  std::size_t _bodyHoles = 0;
  std::size_t _movingBodies = 0;  //!< bodies (holes excluded) whose velocity is not zero
  std::uint32_t _nextColliderId = 1;
  std::uint32_t _bodyEpoch = 1;
  std::vector<ContactDetector::Proxy> _proxies;        //!< one per active collider, same order
  std::vector<ContactDetector::Proxy> _finiteProxies;  //!< the placeable ones, when some are not
  bool _bodyFlagsStale = true;    //!< a body or a collider came, went or changed since the last step
  bool _restartPending = false;   //!< some proxy carries a restart mark
  std::uint64_t _seenLayers = 0;  //!< GameObject::LayerChanges() the proxies' layers are from
  std::vector<ContactSet::Key> _began;
};

}  // namespace engine
