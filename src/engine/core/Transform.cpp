#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Most scales are 1, and x / 1 is x exactly: skipping the division keeps every result and spares
// a long-latency divide per axis and level in each world-to-local step.
inline float SafeDivide(float value, float by) {
  if (by == 1.0f) return value;
  return by != 0.0f ? value / by : 0.0f;
}

// Rotate returns v itself for no turn; deciding that here spares the call for the many
// transforms that are not turned.
inline Vector2 Turn(Vector2 v, float degrees) { return degrees == 0.0f ? v : Rotate(v, degrees); }
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // A root reports 0 whatever other roots there are.
  if (_parent == nullptr) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  siblings.erase(it);
  // The size is taken after the erase, so it counts only the other siblings: with three children,
  // index 5 becomes 2, the end.
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
  GetGameObject()->_engine->StructureChanged();
}

void Transform::SetAsLastSibling() {
  // One past the last index; the clamp in SetSiblingIndex brings it back to the end.
  if (_parent != nullptr) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent != nullptr) t = t->_parent;
  return t;
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : _children) {
    if (child->GetGameObject()->Name() == name) return child;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == ancestor) return true;
  }
  return false;
}

// One level of the placement, written out here rather than through the recursive public calls:
// balls move every frame, and each move composes and inverts the chain above them. Same
// arithmetic in the same order as parent * translate * rotate * scale, so the same bits.
Vector3 Transform::ToParent(Vector3 p) const {
  const Vector2 turned = Turn({p.x * _localScale.x, p.y * _localScale.y}, _localEulerZ);
  return {_localPosition.x + turned.x, _localPosition.y + turned.y, _localPosition.z + p.z * _localScale.z};
}

Vector3 Transform::FromParent(Vector3 inParent) const {
  const Vector3 d = inParent - _localPosition;
  const Vector2 turned = Turn(d.XY(), -_localEulerZ);
  return {SafeDivide(turned.x, _localScale.x), SafeDivide(turned.y, _localScale.y), SafeDivide(d.z, _localScale.z)};
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) p = t->ToParent(p);
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Root first: the chain is walked up once into a short list, deeper chains recurse.
  constexpr int kListed = 8;
  const Transform* chain[kListed];
  int depth = 0;
  const Transform* t = this;
  for (; t != nullptr && depth < kListed; t = t->_parent) chain[depth++] = t;
  Vector3 p = t != nullptr ? t->InverseTransformPoint(world) : world;
  while (depth > 0) p = chain[--depth]->FromParent(p);
  return p;
}

Vector3 Transform::Position() const {
  Vector3 p = _localPosition;
  for (const Transform* t = _parent; t != nullptr; t = t->_parent) p = t->ToParent(p);
  return p;
}

void Transform::SetPosition(Vector3 position) {
  if (_parent == nullptr) {
    _localPosition = position;
  } else if (_parent->_parent == nullptr) {
    _localPosition = _parent->FromParent(position);  // under a root, as every ball is
  } else {
    _localPosition = _parent->InverseTransformPoint(position);
  }
}

void Transform::Translate(Vector3 worldDelta) {
  if (_parent == nullptr) {
    _localPosition = _localPosition + worldDelta;
  } else if (_parent->_parent == nullptr) {
    _localPosition = _parent->FromParent(_parent->ToParent(_localPosition) + worldDelta);
  } else {
    SetPosition(Position() + worldDelta);
  }
}

Vector3 Transform::LossyScale() const {
  return _parent != nullptr ? Scale(_parent->LossyScale(), _localScale) : _localScale;
}

// Angles are summed without wrapping: 300 under a parent at 100 reads 400.
float Transform::EulerZ() const { return _parent != nullptr ? _parent->EulerZ() + _localEulerZ : _localEulerZ; }

void Transform::SetEulerZ(float degrees) { _localEulerZ = _parent != nullptr ? degrees - _parent->EulerZ() : degrees; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // IsChildOf also counts the transform itself, so one test covers both cases. A cycle would leave
  // the walks up the parent chain without an end.
  if (parent != nullptr && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + Name() + "' cannot become a child of itself or of its own child");
    return;
  }
  // Read before the links change, because world values are composed through the current parent.
  const Vector3 worldPosition = Position();
  const float worldEuler = EulerZ();
  const Vector3 worldScale = LossyScale();

  if (_parent != nullptr) {
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  _parent = parent;
  if (parent != nullptr) parent->_children.push_back(this);
  GetGameObject()->_engine->StructureChanged();

  if (worldPositionStays) {
    // These setters convert through _parent, so they must run after it has been switched.
    SetPosition(worldPosition);
    SetEulerZ(worldEuler);
    if (parent != nullptr) {
      const Vector3 parentScale = parent->LossyScale();
      // World scale 2 under a parent scale of 4 is stored as 0.5; an axis the parent scales by 0
      // is stored as 0.
      _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                     SafeDivide(worldScale.z, parentScale.z)};
    } else {
      _localScale = worldScale;
    }
  }

  GameObject& object = *GetGameObject();
  // Placement and scene are settled before activity is propagated, so callbacks run from there see
  // the new state. Without a parent the object stays in its scene.
  if (parent != nullptr) object._engine->SetSceneOfTree(object, parent->GetGameObject()->_scene);
  object._engine->PropagateActivity(object);
}

}  // namespace engine
