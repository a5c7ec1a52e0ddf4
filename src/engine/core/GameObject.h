#pragma once
// A named object in a scene: tag, layer, own active flag, one Transform and the components it
// owns. Effective activity (ActiveInHierarchy) is the own flag of the object and all its
// parents; changes send OnEnable/OnDisable to the components whose state changed.
// Destroy is deferred to the frame's Destroy phase: OnDisable, then OnDestroy, for the object,
// its components and all its children; only then is the memory released. The engine owns
// objects; hold a WeakRef where a pointer may outlive its target.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

namespace detail {
// dynamic_cast<T*>, but an object of a final class can only be of that exact type: one
// type_info compare instead of the run-time cast's walk up the hierarchy. Component lookups
// run every frame, and the walk compares type names as strings at each level.
template <class T>
T* As(Component* component) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}
}  // namespace detail

class GameObject : public Object {
 public:
  ~GameObject() override;

  // A new active object in the active scene (or the scene being built), or under parent and
  // in the parent's scene. TTransform lets a module give the object a Transform subclass.
  template <class TTransform = Transform>
  // NOLINTNEXTLINE(performance-unnecessary-value-param): name is moved into the object
  static GameObject* Create(std::string name, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
  }
  // First object with that name that is active in the hierarchy, in creation order.
  static GameObject* Find(std::string_view name);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  // How many times any object's layer has changed: a cache of layers (the physics step keeps
  // one per collider) looks at its objects again only when this moved.
  static std::uint64_t LayerChanges();

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform* GetTransform() const { return _transform; }
  Engine& GetEngine() const { return *_engine; }
  Scene GetScene() const { return Scene(_scene); }
  // True once Destroy was called on it or an ancestor (it lives until the Destroy phase).
  bool IsDestroyed() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    AttachComponent(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* found = detail::As<T>(c.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
      if (auto* found = detail::As<T>(c.get())) out.push_back(found);
    }
  }
  // Depth first over itself and its descendants; objects inactive in the hierarchy are
  // skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : _transform->_children) {
      if (T* found = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (const Transform* child : _transform->_children) {
      child->GetGameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // Itself, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = _transform; t != nullptr; t = t->Parent()) {
      const GameObject* go = t->GetGameObject();
      if (!includeInactive && !go->_activeInHierarchy) continue;
      if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  int ComponentCount() const { return static_cast<int>(_components.size()); }
  Component* GetComponentAt(int index) const { return _components[static_cast<std::size_t>(index)].get(); }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class Scene;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);

  static constexpr std::size_t kComponentsReserved = 4;

  explicit GameObject(std::string name);
  static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  void AttachComponent(std::unique_ptr<Component> component);

  Engine* _engine = nullptr;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyRequested = false;
  bool _dying = false;
  int _scene = -1;
  std::int32_t _registryIndex = -1;  //!< slot in the engine's creation-ordered object list
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;  //!< [0] is the Transform
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject != nullptr ? _gameObject->GetComponent<T>() : nullptr;
}

// Deferred to the Destroy phase of the current (or next) frame. nullptr is ignored.
void Destroy(GameObject* object);
// Destroys one component only; its object and the other components stay. The Transform
// cannot be destroyed alone (logged as an error).
void Destroy(Component* component);
// Moves the object's root into the DontDestroyOnLoad scene: it survives Single loads.
void DontDestroyOnLoad(GameObject* object);

namespace detail {
// Every live object of the current engine, in creation order (destroyed slots are nullptr).
std::span<GameObject* const> AllObjects();

// Hands each component of type T that is active and enabled (or any, with includeInactive) in
// the loaded scenes to visit, in object creation order, until visit returns false.
template <class T, class Visit>
void VisitObjectsOfType(bool includeInactive, Visit&& visit) {
  for (GameObject* go : AllObjects()) {
    if (go == nullptr || (!includeInactive && !go->ActiveInHierarchy())) continue;
    for (int i = 0; i < go->ComponentCount(); ++i) {
      auto* found = detail::As<T>(go->GetComponentAt(i));
      if (found != nullptr && (includeInactive || found->IsActiveAndEnabled()) && !visit(found)) return;
    }
  }
}
}  // namespace detail

// The first such component (see VisitObjectsOfType), or nullptr.
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
  T* first = nullptr;
  detail::VisitObjectsOfType<T>(includeInactive, [&first](T* found) {
    first = found;
    return false;
  });
  return first;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::VisitObjectsOfType<T>(includeInactive, [&out](T* found) {
    out.push_back(found);
    return true;
  });
  return out;
}

}  // namespace engine
