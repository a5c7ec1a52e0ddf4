#pragma once
// Per-engine canvas registry: fits every canvas to the screen, draws them as a screen-space
// pass after the world, and answers which graphic is top-most under a screen point.
// Draw order: canvases by ascending SortingOrder (then registration order); inside a canvas
// depth first in hierarchy order, so later siblings and children cover earlier ones. Objects
// inactive in the hierarchy are skipped with their subtree; canvas groups multiply alpha
// down the tree and a group that does not block raycasts hides its subtree from hit tests.
// A canvas nested under another canvas draws as part of its parent.
// Each canvas's tree is read once into a flat depth-first list of its elements with their
// groups, rect and graphics, and read again only when the engine's structure version moves:
// the per-frame walks look no component up. The layout pass leaves out a canvas whose
// elements were all based under the current layout key (RectTransform::LayoutKey) and whose
// subtrees left out as inactive are inactive still: every Sync there would change nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class IRenderDevice;
class RectTransform;
class Renderer;
class Transform;

class UiSystem {
 public:
  static constexpr int kScreenPassOrder = 100;

  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Root canvases, in drawing order. The list is reused: valid until the next call.
  const std::vector<Canvas*>& CanvasesInOrder();

  // Fits canvases to the current screen size and re-bases their elements (Input phase, every
  // frame; the event system repeats it before a raycast).
  void RefreshCanvases();
  void Draw(IRenderDevice& device);
  // The top-most raycast-target graphic containing the point, or nullptr.
  Graphic* Raycast(Vector2 screenPoint);

 private:
  // One element of a canvas's tree; the tree is a run of these, parents before children.
  struct Node {
    GameObject* object;
    RectTransform* rect;                       //!< nullptr when the object has none
    std::uint32_t parent;                      //!< index of the parent's node; kNoParent for the canvas itself
    std::uint32_t end;                         //!< one past the node's last descendant
    std::uint32_t groupsBegin, groupsEnd;      //!< its canvas groups in _groups
    std::uint32_t graphicsBegin, graphicsEnd;  //!< its graphics in _graphics
    CanvasGroup::Effect effect;                //!< worked out by the walk under way
    bool skipped;                              //!< inactive, with its subtree, in the last walk
  };
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
  struct Entry {
    Canvas* canvas;
    std::uint64_t sequence;
    bool nested = false;               //!< under another canvas; as of _readVersion
    std::uint32_t begin = 0, end = 0;  //!< its tree in _nodes; as of _readVersion
    RectTransform::LayoutKey walked;   //!< key its last whole walk ran under; {0, 0}: none
  };

  // Re-reads every canvas's tree when the hierarchy changed since the last read.
  void ReadTrees();
  void ReadTree(Transform& transform, std::uint32_t parent);
  // Depth first in drawing order; visit(Graphic&, const CanvasGroup::Effect&). Allocates
  // nothing, so the per-frame layout pass stays free of allocations.
  template <class Visit>
  void Walk(const Canvas* canvas, Visit& visit);
  // A subtree the last walk of the entry left out as inactive is active now.
  bool SkippedSubtreeWoke(const Entry& entry) const;
  static bool IsNested(const Canvas& canvas);
  Entry* Find(const Canvas* canvas);

  Renderer* _renderer = nullptr;
  std::uint32_t _pass = 0;
  Engine& _engine;
  std::vector<Entry> _canvases;
  std::vector<Entry> _sorted;     //!< scratch of CanvasesInOrder
  std::vector<Canvas*> _ordered;  //!< result of CanvasesInOrder
  std::uint64_t _nextSequence = 1;
  std::vector<Node> _nodes;
  std::vector<CanvasGroup*> _groups;
  std::vector<Graphic*> _graphics;
  std::uint64_t _readVersion = 0;  //!< structure version the trees were read at; 0: never
};

}  // namespace engine
