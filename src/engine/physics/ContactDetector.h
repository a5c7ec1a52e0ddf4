#pragma once
// One physics step's contact search on plain data, and the diff with the last step that
// finds the contacts beginning now. The component layer (PhysicsWorld) only gathers proxies
// and delivers events.
//
// How pairs are found: colliders without a body never pair with each other, so they go
// into a grid of their own, binned with a margin as large as the largest small body, so that
// such a body (a ball) looks at one cell only; every collider with a body queries that grid.
// The grid is kept while its colliders stay as they were: one that moved, changed or came
// since the last build is tested directly against the bodies instead (content animates a few
// bars every frame), and the grid is rebuilt when those become many, every
// kLooseRebuildSteps steps while there are any, or when the margin no longer fits.
// Body-against-body pairs are tried per pair of layers the matrix lets collide (balls
// against paddles, never balls against balls), by direct test while that is cheap and
// through a grid of all bodies once it is not.
//
// Guarantees: a pair is tested only when at least one side has a rigid body and the layer
// matrix lets the two layers collide; began pairs are ascending by (higher id, lower id); no
// allocation once the buffers have grown to the scene's size.
#include <array>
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
    std::uint32_t layer = 0;  //!< 0..31 (higher bits are ignored)
    bool hasBody = false;     //!< a rigid body is attached (static bodies count)
    bool restarted = false;   //!< left the simulation since the last step and came back
  };

  //!< Above this many direct body-against-body tests a step uses the body grid instead.
  static constexpr std::size_t kDirectBodyPairLimit = 4096;
  //!< While colliders without a body are outside the grid, it is rebuilt this often.
  static constexpr std::uint32_t kLooseRebuildSteps = 30;
  //!< Grid slots whose collider left or changed that a small grid may carry before a rebuild.
  static constexpr std::size_t kEmptySlotAllowance = 32;

  CollisionMatrix& Matrix() { return _matrix; }
  const CollisionMatrix& Matrix() const { return _matrix; }
  void SetCellSize(float cellSize);

  void Reserve(std::size_t proxies, std::size_t pairs);

  // Replaces `began` with the keys (ContactSet::Key) of the pairs that start touching.
  void Step(std::span<const Proxy> proxies, std::vector<ContactSet::Key>& began);

  const ContactSet& Contacts() const { return _contacts; }
  void Clear();

 private:
  void TestBodyPair(const Proxy& a, const Proxy& b);  //!< into _bodyPairs, merged later
  // Whether the two shapes overlap; a touching pair with a side that came back is marked to
  // begin again. Every pair test (body or static, grid or direct) goes through here.
  template <class A, class B>
  bool Touches(const A& a, const B& b) {
    if (!Shape2D::Overlap(a.shape, b.shape)) return false;
    if (a.restarted || b.restarted) _contacts.MarkRestarted(a.id, b.id);
    return true;
  }
  void FindBodyPairs(std::span<const Proxy> proxies);
  // Matches this step's statics to the grid's slots; true when the grid must be rebuilt.
  bool MatchStatics();
  void TestLooseStatics(std::span<const Proxy> proxies);
  // The candidates' hits into this step's contacts with statics, in _found; returns the count.
  std::size_t AddStaticContacts(std::span<const Proxy> proxies);
  // The range bodies' contacts with statics, into _bodyPairs.
  void AddRangeContacts(std::span<const Proxy> proxies);
  // Tests every body against a grid built this step (candidates and range bodies anew).
  void RetestBodies(std::span<const Proxy> proxies);

  CollisionMatrix _matrix;
  GridBroadphase _staticGrid;
  GridBroadphase _bodyGrid;
  ContactSet _contacts;
  struct StaticProxy {
    Shape2D shape;
    std::uint32_t id;
    std::uint32_t layer;  //!< 0..31
    bool restarted;
  };
  std::vector<StaticProxy> _statics;  //!< this step's statics, in proxy order
  struct BuiltStatic {
    std::uint32_t id;
    std::uint32_t layer;
    Bounds bounds;
  };
  std::vector<BuiltStatic> _builtStatics;                                 //!< what _staticGrid holds, by grid slot
  std::vector<GridBroadphase::Item> _staticItems;                         //!< the same as the grid takes them
  std::array<std::uint32_t, CollisionMatrix::kLayerCount> _builtMasks{};  //!< the matrix they were built with
  static constexpr std::uint32_t kNoStatic = 0xFFFFFFFFu;
  std::vector<std::uint32_t> _slotStatic;    //!< per grid slot: this step's static, or kNoStatic
  std::vector<std::uint32_t> _looseStatics;  //!< this step's statics the grid does not hold
  std::uint32_t _stepsSinceBuild = 0;
  std::vector<std::uint32_t> _bodyProxy;  //!< body proxy indices, in proxy order
  // A body whose cell quad has hits.
  struct Candidate {
    std::uint32_t proxy;
    std::uint32_t quad;
    unsigned hits;
  };
  std::vector<Candidate> _candidates;
  std::vector<std::uint32_t> _rangeBodies;  //!< proxy indices of bodies that take the range query
  std::size_t _candidateCount = 0;          //!< this step's, in the two above
  std::size_t _rangeCount = 0;
  // Per body, in proxy order: bounds one array per edge (for four tests at a time), sized
  // to the largest proxy count seen.
  std::vector<float> _bodyMinX, _bodyMinY, _bodyMaxX, _bodyMaxY;
  std::uint32_t _bodyRuns = 0;       //!< runs of equal layers among the bodies this step
  std::uint32_t _presentLayers = 0;  //!< bit per layer that has bodies this step
  std::array<std::uint32_t, CollisionMatrix::kLayerCount> _layerCounts{};  //!< bodies per layer this step
  // The same grouped by layer, when the layers do not come in one run each.
  std::vector<std::uint32_t> _bodyByLayer;
  std::vector<float> _groupMinX, _groupMinY, _groupMaxX, _groupMaxY;
  std::array<std::uint32_t, CollisionMatrix::kLayerCount> _groupBegin{};  //!< a layer's group in group order
  std::array<std::uint32_t, CollisionMatrix::kLayerCount> _groupEnd{};
  std::vector<GridBroadphase::Item> _bodyItems;
  std::vector<ContactSet::Key> _found;      //!< this step's body-against-grid-static pairs
  std::vector<ContactSet::Key> _bodyPairs;  //!< body-against-body pairs, merged in sorted
  bool _staticGridValid = false;
  float _builtMargin = -1.0f;  //!< margin _staticGrid was binned with
};

}  // namespace engine
