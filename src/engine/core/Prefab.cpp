/*
 * Runs a prefab factory between HoldAwake and ReleaseAwake, turning exceptions into log entries so
 * that the hold is released on those paths too.
 */
#include "engine/core/Prefab.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool instantiateInWorldSpace) {
  if (!prefab) {
    Log::Error("Instantiate: the prefab is empty");
    return nullptr;
  }
  Engine& engine = Engine::Current();
  GameObject* root = nullptr;
  engine.HoldAwake();
  try {
    // For world-space placement the factory gets no parent; SetParent then attaches the finished
    // root with its world placement kept.
    root = prefab(instantiateInWorldSpace ? nullptr : parent);
    if (root != nullptr && instantiateInWorldSpace && parent != nullptr) root->GetTransform()->SetParent(parent, true);
  } catch (const std::exception& e) {
    Log::Error(std::string("Instantiate: the prefab threw: ") + e.what());
  } catch (...) {
    Log::Error("Instantiate: the prefab threw an unknown exception");
  }
  // Whatever was built gets its Awake, even when the factory failed half-way.
  engine.ReleaseAwake();
  // A throwing factory leaves root null, so this error follows the one logged in the catch block.
  if (root == nullptr) Log::Error("Instantiate: the prefab built nothing");
  return root;
}

}  // namespace engine
