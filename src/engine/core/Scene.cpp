/*
 * Looks a scene handle up, as an index into the current engine's scene table, afresh on each call.
 * The other queries go through IsValid first, so a missing engine or an out-of-range handle yields
 * false, -1, an empty name or an empty list.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

bool Scene::IsValid() const {
  const Engine* engine = Engine::TryCurrent();
  return engine != nullptr && _handle >= 0 && static_cast<std::size_t>(_handle) < engine->_scenes.size();
}

bool Scene::IsLoaded() const {
  return IsValid() && Engine::TryCurrent()->_scenes[static_cast<std::size_t>(_handle)].loaded;
}

int Scene::BuildIndex() const {
  return IsValid() ? Engine::TryCurrent()->_scenes[static_cast<std::size_t>(_handle)].buildIndex : -1;
}

const std::string& Scene::Name() const {
  // Static, so the returned reference outlives the call.
  static const std::string kNoName;
  return IsValid() ? Engine::TryCurrent()->_scenes[static_cast<std::size_t>(_handle)].name : kNoName;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  if (!IsValid()) return roots;
  for (GameObject* object : Engine::TryCurrent()->Objects()) {
    if (Engine::IsLiveRoot(object, _handle)) roots.push_back(object);
  }
  return roots;
}

}  // namespace engine
