#pragma once
// Base of the 2D trigger colliders. A collider takes part in the physics step while it is
// enabled and its object is active in the hierarchy; leaving (disable, deactivate, destroy)
// drops its contacts, so coming back starts them again, even within one frame.
// Every collider is a trigger: there is no solid response, and a pair reports a contact when
// the layer matrix lets the two layers collide and at least one side has a moving (non-static)
// rigid body attached. The attached body is the nearest enabled Rigidbody2D on the collider's
// object or its ancestors; it is looked up again when a body comes or goes, or when the
// collider is re-enabled.
// Shapes are axis-aligned: offsets follow the transform chain (scale, rotation, position),
// sizes follow the world scale, but a rotated box stays axis-aligned.
// Each collider gets a creation id from its engine's PhysicsWorld; contacts are delivered in
// the order of these ids (see PhysicsWorld).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // Unique within its PhysicsWorld, ascending in creation order.
  std::uint32_t Id() const { return _id; }

  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);

  // Kept for content that sets it; every collider reports trigger contacts either way.
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

  // The world-space bounding box of the shape as the transforms are now.
  engine::Bounds Bounds() const { return WorldShape().Bounds(); }
  // The point of the bounding box nearest to `point` (the point itself when inside).
  Vector2 ClosestPointOnBounds(Vector2 point) const { return Bounds().ClosestPoint(point); }

  // The body whose step moves this collider and makes its contacts count; may be nullptr.
  Rigidbody2D* AttachedRigidbody() const;

  // The shape in world space as the transforms are now.
  virtual Shape2D WorldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // size: the box's size, or (radius, 0) for a circle.
  Collider2D(ShapeType shapeType, Vector2 size);

  Vector2 ShapeSize() const { return _shapeSize; }
  void SetShapeSize(Vector2 size);

  // What WorldShape returns, without the virtual call: the physics step places every
  // collider every frame.
  Shape2D PlaceShape() const { return PlaceShape(GetGameObject()->GetTransform(), _shapeType, _offset, _shapeSize); }
  // The same from a copy of the collider's fields, for the step, which keeps them beside the
  // transform so that it need not visit the collider.
  // Levels from `top` up are skipped: the caller knows they leave every point where it is.
  static Shape2D PlaceShape(const Transform* transform, ShapeType type, Vector2 offset, Vector2 size,
                            const Transform* top = nullptr) {
    Vector2 scale{1.0f, 1.0f};
    const Vector2 center = ThroughLevels(transform, offset, scale, top);
    Shape2D shape;
    ShapeAt(shape, type, center, scale, size);
    return shape;
  }
  // Writes the shape of that size around `center` under the world scale `scale` (what
  // Shape2D::Circle and Shape2D::Box make) into `out`, field by field: the step writes
  // straight into its proxies, and a whole shape assembled first goes through the stack.
  static void ShapeAt(Shape2D& out, ShapeType type, Vector2 center, Vector2 scale, Vector2 size) {
    out.type = type;
    out.center.x = center.x;
    out.center.y = center.y;
    if (type == ShapeType::Circle) {
      const float r = std::fabs(size.x * std::max(std::fabs(scale.x), std::fabs(scale.y)));
      out.extents.x = r;
      out.extents.y = r;
      out.radius = r;
    } else {
      out.extents.x = std::fabs(size.x * scale.x) * 0.5f;
      out.extents.y = std::fabs(size.y * scale.y) * 0.5f;
      out.radius = 0.0f;
    }
  }

  // Maps a point of this collider's local space (offset included by the caller) to world
  // space and returns the world scale: the same composition as Transform::TransformPoint,
  // without trigonometry for unrotated transforms, since the physics step does this for
  // every collider every frame.
  Vector2 LocalToWorld(Vector2 local, Vector2& worldScale) const {
    worldScale = {1.0f, 1.0f};
    return ThroughLevels(GetGameObject()->GetTransform(), local, worldScale);
  }
  // One level of that composition: `p` from t's local space to its parent's, and t's scale
  // multiplied into `scale`.
  static Vector2 ThroughLevel(const Transform* t, Vector2 p, Vector2& scale) {
    const Vector3 s = t->LocalScale();
    p = {p.x * s.x, p.y * s.y};
    const float euler = t->LocalEulerZ();
    if (euler != 0.0f) p = Rotate(p, euler);
    const Vector3 at = t->LocalPosition();
    p += {at.x, at.y};
    scale = {scale.x * s.x, scale.y * s.y};
    return p;
  }
  // The levels from `from` up to `top` (excluded; nullptr: the root included), in order.
  static Vector2 ThroughLevels(const Transform* from, Vector2 p, Vector2& scale, const Transform* top = nullptr) {
    for (const Transform* t = from; t != top; t = t->Parent()) p = ThroughLevel(t, p, scale);
    return p;
  }

 private:
  friend class PhysicsWorld;

  Rigidbody2D* ResolveBody() const;
  // The attached body's slot in the world's body table, or -1.
  std::int32_t AttachedBodySlot() const {
    if (_bodyEpoch != *_worldBodyEpoch) RefreshBodySlot();
    return _bodySlot;
  }
  void RefreshBodySlot() const;

  PhysicsWorld* _world;
  const std::uint32_t* _worldBodyEpoch;  //!< the world's body epoch, read every step
  std::uint32_t _id;
  Vector2 _offset;
  Vector2 _shapeSize;  //!< box size, or (radius, 0) for a circle
  ShapeType _shapeType;
  bool _isTrigger = true;
  bool _leftSimulation = false;          //!< disabled, not yet back: its contacts restart when it is
  mutable std::int32_t _bodySlot = -1;   //!< cached attached body's slot in the world's table
  mutable std::uint32_t _bodyEpoch = 0;  //!< world body epoch _bodySlot was resolved at; 0 = stale
};

}  // namespace engine
