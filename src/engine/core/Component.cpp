/*
 * Keeps a component's enabled and destroyed state and its destroy callbacks, while the engine acts
 * on that state: SetEnabled only records the change and leaves the notifications to
 * Engine::Refresh.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Shared by all components and starting at 1, so an id is not reused on another component and 0
// never names a callback.
std::uint64_t nextDestroyCallbackId = 1;
}

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::Name() const {
  static const std::string kNoName;
  return _gameObject != nullptr ? _gameObject->Name() : kNoName;
}

void Component::SetEnabled(bool enabled) {
  // A transform cannot be disabled, and setting the same value again does not reach the engine.
  if (_isTransform || _enabled == enabled) return;
  _enabled = enabled;
  if (_gameObject != nullptr) _gameObject->_engine->Refresh(*this);
}

void Component::Update() { _noUpdate = true; }

void Component::OnGUI() { _noGui = true; }

bool Component::IsActiveAndEnabled() const {
  return _gameObject != nullptr && _enabled && !_dying && _gameObject->_activeInHierarchy && !_gameObject->_dying;
}

bool Component::IsDestroyed() const {
  return _destroyRequested || _dying || (_gameObject != nullptr && _gameObject->IsDestroyed());
}

std::uint64_t Component::AddDestroyCallback(std::function<void()> callback) {
  const std::uint64_t id = nextDestroyCallbackId++;
  if (!_destroyCallbacks) _destroyCallbacks = std::make_unique<DestroyCallbacks>();
  _destroyCallbacks->emplace_back(id, std::move(callback));
  return id;
}

// An unknown or already removed id is ignored; the remaining callbacks keep their order.
void Component::RemoveDestroyCallback(std::uint64_t id) {
  if (!_destroyCallbacks) return;
  auto it = std::find_if(_destroyCallbacks->begin(), _destroyCallbacks->end(),
                         [id](const auto& entry) { return entry.first == id; });
  if (it != _destroyCallbacks->end()) _destroyCallbacks->erase(it);
}

}  // namespace engine
