#pragma once
// Placement of a GameObject: parent/children, local position, local scale and a rotation about
// z (degrees, counter-clockwise). World values are composed through the parent chain on
// demand (parent * translate * rotate * scale), so they are always current. Reparenting moves
// the object into the parent's scene and updates effective activity (OnEnable/OnDisable).
// Every object has exactly one Transform, created with it; it cannot be destroyed alone.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  Transform* Parent() const { return _parent; }
  // worldPositionStays keeps world position, rotation and (axis-wise) scale; otherwise the
  // local values are kept. Refuses (logs an error) to parent under itself or a descendant.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* Root();
  // Direct child with that object name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position) { _localPosition = position; }
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  // SetPosition(Position() + worldDelta), in one walk.
  void Translate(Vector3 worldDelta);

  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale) { _localScale = scale; }
  Vector3 LossyScale() const;

  float LocalEulerZ() const { return _localEulerZ; }
  void SetLocalEulerZ(float degrees) { _localEulerZ = degrees; }
  float EulerZ() const;
  void SetEulerZ(float degrees);

  // Local point -> world point, and back.
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;

 private:
  friend class GameObject;
  friend class Engine;

  // One level of the placement: a point in this transform's space to its parent's, and back.
  Vector3 ToParent(Vector3 p) const;
  Vector3 FromParent(Vector3 inParent) const;

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Vector3 _localScale = Vector3::One();
  float _localEulerZ = 0.0f;
};

}  // namespace engine
