#pragma once
// The rectangle of a UI element, kept beside the object's Transform. The Transform stays the
// truth for placement (local position = where the pivot sits in the parent's space, so tweens
// of the Transform move UI elements); the RectTransform adds anchors, pivot and size:
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   anchorReference = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot)
//   anchoredPosition = localPosition.xy - anchorReference
// As in the engine it mimics, anchoredPosition is what persists: when the parent's rect
// changes size (the canvas adapting to a new screen) or anchors/pivot/size change, the local
// position follows so that anchoredPosition stays. Reparenting keeps the local position and
// re-bases. A parent without a RectTransform counts as a zero-size rect at its origin.
// Canvas units are reference pixels; under a screen-space canvas, world = screen pixels.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// A local-space rectangle: min corner and size.
struct UiRect {
  Vector2 min;
  Vector2 size;
  Vector2 Max() const { return min + size; }
  Vector2 Center() const { return min + size * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform final : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 sizeDelta);
  Vector2 AnchoredPosition();
  void SetAnchoredPosition(Vector2 position);
  // Edges relative to the anchors, as the editor's stretch fields: lower-left and upper-right.
  Vector2 OffsetMin();
  Vector2 OffsetMax();
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
  // Fills the parent with the given insets.
  void Stretch(float inset = 0.0f);

  // The element's rectangle in its own local space (the pivot at the origin).
  UiRect Rect();
  // Corners in world space (screen pixels under a screen-space canvas): bottom-left,
  // top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetWorldCorners();
  // Axis-aligned world bounds of the corners.
  Bounds WorldBounds();
  // True when the world point lies in the rectangle (exact for rotated elements too).
  bool ContainsWorldPoint(Vector2 worldPoint);

  // Re-bases on the parent's current rect; the canvas does this for every element each frame
  // and every query above does it for its own element. Cheap when no rect's anchors, pivot or
  // size and nothing in the hierarchy changed since the element was last based.
  void Sync();

  // What a size or a basing was worked out under: the engine's structure version and the
  // process-wide count of rect geometry changes. While neither moves, Sync changes nothing.
  struct LayoutKey {
    std::uint64_t structure = 0;
    std::uint64_t geometry = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  static LayoutKey CurrentKey(const Engine& engine);

  void Awake() override;

 private:
  RectTransform* ParentRect() const;
  // Size of the parent's rect, and the anchor reference point relative to the parent's pivot.
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;
  Vector2 Size() const;

  LayoutKey CurrentKey() const;
  // Anchors, pivot or size delta took a new value: every cached size and basing is stale.
  static void GeometryChanged();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
  Vector2 _lastReference;  //!< anchor reference the local position was last based on
  const Transform* _lastParent = nullptr;
  bool _based = false;
  LayoutKey _basedKey;         //!< key of the last Sync
  mutable Vector2 _size;       //!< Size() as of _sizeKey
  mutable LayoutKey _sizeKey;  //!< {0, 0}: never worked out
  // The parent's RectTransform as last looked up, for this parent and structure version:
  // every size query climbs the parents, and looking a component up costs a type check per
  // component.
  mutable RectTransform* _parentRect = nullptr;
  mutable const Transform* _parentRectOf = nullptr;
  mutable std::uint64_t _parentRectVersion = 0;
};

// A new object with a RectTransform, under parent (a UI element or canvas) keeping its local
// placement.
GameObject* CreateUiObject(std::string name, Transform* parent);

}  // namespace engine
