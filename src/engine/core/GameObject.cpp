#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// One count for every engine: a change elsewhere only costs a cache one needless look.
std::atomic<std::uint64_t> layerChanges{0};
}  // namespace

void GameObject::SetLayer(int layer) {
  if (layer == _layer) return;
  _layer = layer;
  layerChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t GameObject::LayerChanges() { return layerChanges.load(std::memory_order_relaxed); }

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
  // Release components newest first; the Transform ([0]) goes last.
  while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  Engine& engine = parent != nullptr ? *parent->GetGameObject()->_engine : Engine::Current();
  auto* object = new GameObject(std::move(name));
  object->_engine = &engine;
  object->_scene = parent != nullptr ? parent->GetGameObject()->_scene : engine.SceneForNewObject();
  transform->_gameObject = object;
  transform->_transform = transform.get();
  transform->_isTransform = true;
  transform->_awoken = true;
  transform->_started = true;
  object->_transform = transform.get();
  // Room for the Transform and the few components most objects carry, in one allocation
  // instead of a growth step for each.
  object->_components.reserve(kComponentsReserved);
  object->_components.push_back(std::move(transform));
  if (parent != nullptr) {
    object->_transform->_parent = parent;
    parent->_children.push_back(object->_transform);
  }
  object->_activeInHierarchy = parent == nullptr || parent->GetGameObject()->_activeInHierarchy;
  engine.RegisterObject(object);
  engine.StructureChanged();
  return object;
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* object : Engine::Current().Objects()) {
    if (object != nullptr && object->_activeInHierarchy && object->_name == name) return object;
  }
  return nullptr;
}

void GameObject::SetActive(bool active) {
  // Setting the same value again must not propagate, or callbacks could follow without a change.
  if (_activeSelf == active) return;
  _activeSelf = active;
  _engine->PropagateActivity(*this);
}

bool GameObject::IsDestroyed() const {
  // Asked for every component in every frame loop: most frames have nothing to destroy.
  if (!_engine->DestroyUnderWay()) return false;
  // Walks up rather than marking the subtree: a child moved out of a doomed parent before the
  // Destroy phase lives on.
  for (const Transform* t = _transform; t != nullptr; t = t->Parent()) {
    const GameObject* object = t->GetGameObject();
    if (object->_destroyRequested || object->_dying) return true;
  }
  return false;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  // The reference is taken before the move empties the pointer. Both back pointers are set before
  // the engine hears of the component.
  Component& attached = *component;
  attached._gameObject = this;
  attached._transform = _transform;
  _components.push_back(std::move(component));
  _engine->StructureChanged();
  _engine->OnComponentAttached(attached);
}

void Destroy(GameObject* object) {
  if (object != nullptr) object->_engine->RequestDestroy(*object);
}

void Destroy(Component* component) {
  if (component == nullptr || component->GetGameObject() == nullptr) return;
  if (component->_isTransform) {
    Log::Error("Destroy: the Transform of '" + component->Name() +
               "' cannot be destroyed alone; destroy the GameObject");
    return;
  }
  component->GetGameObject()->_engine->RequestDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  // The whole tree moves, so passing a grandchild also keeps its siblings and ancestors.
  GameObject& root = *object->GetTransform()->Root()->GetGameObject();
  root._engine->SetSceneOfTree(root, root._engine->_dontDestroyScene);
}

std::span<GameObject* const> detail::AllObjects() { return Engine::Current().Objects(); }

}  // namespace engine
