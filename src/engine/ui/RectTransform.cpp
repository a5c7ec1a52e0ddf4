/*
 * Lays out a rectangle relative to its parent's through anchors, pivot and size delta. The
 * Transform's local position is the stored truth: the anchored position is that minus an anchor
 * reference, which Sync recomputes when the layout key changes. The key pairs the engine's
 * structure version with a geometry counter shared by all rects, so one real change makes every
 * cached size and reference stale. Setters therefore read the anchored position, bump the counter,
 * store the value and write the position back.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// Starts at 1 so that a zero key never matches. Main thread only, like every object.
std::uint64_t geometryVersion = 1;
}  // namespace

void RectTransform::GeometryChanged() { ++geometryVersion; }

RectTransform::LayoutKey RectTransform::CurrentKey(const Engine& engine) {
  return LayoutKey{engine.StructureVersion(), geometryVersion};
}

RectTransform::LayoutKey RectTransform::CurrentKey() const { return CurrentKey(GetGameObject()->GetEngine()); }

void RectTransform::Awake() { Sync(); }

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform()->Parent();
  if (parent == nullptr) return nullptr;
  const std::uint64_t version = GetGameObject()->GetEngine().StructureVersion();
  // The version is checked besides the parent pointer, as the same parent may gain or lose its
  // RectTransform. A null result is cached too.
  if (parent != _parentRectOf || version != _parentRectVersion) {
    _parentRect = parent->GetGameObject()->GetComponent<RectTransform>();
    _parentRectOf = parent;
    _parentRectVersion = version;
  }
  return _parentRect;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect();
  return parent == nullptr ? Vector2::Zero() : parent->Size();
}

Vector2 RectTransform::Size() const {
  // Every element's size climbs its parents: worked out once per layout key.
  const LayoutKey key = CurrentKey();
  if (!(_sizeKey == key)) {
    // With equal anchors the size is just the delta. Anchors 0 to 1 in a 540x960 parent with delta
    // (-20, -20) give 520x940.
    _size = Mul(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta;
    _sizeKey = key;
  }
  return _size;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return Vector2::Zero();
  const Vector2 parentSize = parent->Size();
  // Local coordinates start at the parent's pivot: a parent 540 wide with pivot 0.5 begins at
  // -270, so both x anchors at 1 put the reference at 270.
  const Vector2 parentMin = -Mul(parent->_pivot, parentSize);
  return parentMin + Mul(parentSize, Lerp2(_anchorMin, _anchorMax, _pivot));
}

void RectTransform::Sync() {
  Transform* transform = GetTransform();
  if (transform == nullptr) return;
  // The reference depends only on rect geometry and the hierarchy: unchanged key, same spot.
  const LayoutKey key = CurrentKey();
  if (_based && _basedKey == key && _lastParent == transform->Parent()) return;
  _basedKey = key;
  const Vector2 reference = AnchorReference();
  // Under the same parent the element follows its reference: if that goes from 270 to 320, local x
  // grows by 50 and the anchored position is kept. On the first call or after a change of parent
  // the local position stays, and the anchored position follows from the new reference.
  if (_based && _lastParent == transform->Parent() && !(reference == _lastReference)) {
    Vector3 local = transform->LocalPosition();
    local.x += reference.x - _lastReference.x;
    local.y += reference.y - _lastReference.y;
    transform->SetLocalPosition(local);
  }
  _lastReference = reference;
  _lastParent = transform->Parent();
  _based = true;
}

Vector2 RectTransform::AnchoredPosition() {
  Sync();
  return GetTransform()->LocalPosition().XY() - _lastReference;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Sync();
  Vector3 local = GetTransform()->LocalPosition();
  local.x = _lastReference.x + position.x;
  local.y = _lastReference.y + position.y;
  GetTransform()->SetLocalPosition(local);
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  // Taken while the old anchors still apply, and restored below against the new reference.
  const Vector2 anchored = AnchoredPosition();
  // Bumps only on a real change, since each bump makes every element recompute its layout. It has
  // to happen before SetAnchoredPosition, whose Sync would otherwise keep the old reference.
  if (!SameBits(anchorMin, _anchorMin) || !SameBits(anchorMax, _anchorMax)) GeometryChanged();
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vector2 pivot) {
  const Vector2 anchored = AnchoredPosition();
  // The pivot takes part in the element's own reference when its anchors differ, and in its
  // children's through the rectangle's minimum.
  if (!SameBits(pivot, _pivot)) GeometryChanged();
  _pivot = pivot;
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  const Vector2 anchored = AnchoredPosition();
  if (!SameBits(sizeDelta, _sizeDelta)) GeometryChanged();
  _sizeDelta = sizeDelta;
  SetAnchoredPosition(anchored);
}

// For anchored 10, delta 100 and pivot 0.5 the offsets are -40 and 60; SetOffsets turns those back
// into delta 100 and anchored 10.
Vector2 RectTransform::OffsetMin() { return AnchoredPosition() - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() { return AnchoredPosition() + Mul(_sizeDelta, Vector2::One() - _pivot); }

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
  const Vector2 sizeDelta = offsetMax - offsetMin;
  const Vector2 anchored = offsetMin + Mul(sizeDelta, _pivot);
  if (!SameBits(sizeDelta, _sizeDelta)) GeometryChanged();
  _sizeDelta = sizeDelta;
  SetAnchoredPosition(anchored);
}

void RectTransform::Stretch(float inset) {
  SetAnchors(Vector2::Zero(), Vector2::One());
  // An inset of 10 gives a delta of -20 on both axes, so the element ends 10 units inside each
  // parent edge.
  SetOffsets({inset, inset}, {-inset, -inset});
}

UiRect RectTransform::Rect() {
  // Brings the local position up to date, so callers that transform this rectangle to world space
  // use the current place.
  Sync();
  const Vector2 size = Size();
  return UiRect{-Mul(_pivot, size), size};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() {
  const UiRect rect = Rect();
  const Transform* transform = GetTransform();
  const Vector2 max = rect.Max();
  // Bottom-left, top-left, top-right, bottom-right, as seen before any rotation or mirroring.
  return {transform->TransformPoint(Vector3(rect.min.x, rect.min.y)).XY(),
          transform->TransformPoint(Vector3(rect.min.x, max.y)).XY(),
          transform->TransformPoint(Vector3(max.x, max.y)).XY(),
          transform->TransformPoint(Vector3(max.x, rect.min.y)).XY()};
}

Bounds RectTransform::WorldBounds() {
  const auto corners = GetWorldCorners();
  Vector2 lo = corners[0];
  Vector2 hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // Centre and half size of the upright box around the corners, which is larger than the element
  // when it is rotated.
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) {
  const UiRect rect = Rect();
  const Vector3 scale = GetTransform()->LossyScale();
  // A collapsed element (scaled to zero) covers nothing; its inverse would not be finite.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  // Tests in local space, so a rotated element is matched by its own outline and not by its
  // bounding box.
  const Vector2 local = GetTransform()->InverseTransformPoint(Vector3(worldPoint.x, worldPoint.y)).XY();
  return rect.Contains(local);
}

GameObject* CreateUiObject(std::string name, Transform* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  // Added up front; Canvas and Graphic would otherwise add one themselves when they wake.
  object->AddComponent<RectTransform>();
  return object;
}

}  // namespace engine
