#pragma once
// One physics step's contact search on plain data: the proxies of the enabled colliders go
// through the grid broadphase, the layer matrix and the body rule, then the exact shape
// test, and the resulting overlap set is diffed with the last step's to find the contacts
// that begin now. The component layer (PhysicsWorld) only gathers proxies and delivers.
// Guarantees: a pair is tested only when at least one side has a rigid body and the layer
// matrix lets the two layers collide; began pairs are ascending by (lower id, higher id);
// no allocation once the buffers have grown to the scene's size.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactSet.h"
#include "engine/physics/GridBroadphase.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class ContactDetector {
 public:
  struct Proxy {
    Shape2D shape;
    std::uint32_t id = 0;     //!< the collider's creation id; fixes the delivery order
    std::uint32_t layer = 0;  //!< 0..31
    bool hasBody = false;     //!< a rigid body is attached (static bodies count)
    bool restarted = false;   //!< left the simulation since the last step and came back
  };

  CollisionMatrix& Matrix() { return _matrix; }
  const CollisionMatrix& Matrix() const { return _matrix; }
  GridBroadphase& Broadphase() { return _grid; }

  void Reserve(std::size_t proxies, std::size_t pairs);

  // Replaces `began` with the keys (ContactSet::Key) of the pairs that start touching.
  void Step(std::span<const Proxy> proxies, std::vector<ContactSet::Key>& began);

  const ContactSet& Contacts() const { return _contacts; }
  void Clear() { _contacts.Clear(); }

 private:
  CollisionMatrix _matrix;
  GridBroadphase _grid;
  ContactSet _contacts;
  std::vector<Bounds> _bounds;
};

}  // namespace engine
