#pragma once
// Prefabs are factories: a function that builds an object hierarchy under the given parent
// and returns its root. Instantiate runs it with Awake held back, then sends Awake/OnEnable to
// everything it built (that is active in the hierarchy), so a prefab's components may find
// each other in Awake whatever order they were added in.
#include <functional>

namespace engine {

class GameObject;
class Transform;

using Prefab = std::function<GameObject*(Transform* parent)>;

// instantiateInWorldSpace=false: built under parent, keeping the prefab's own local placement.
// true: built at the root and then moved under parent keeping its world placement.
// An empty prefab or a factory that returns nullptr logs an error and returns nullptr.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool instantiateInWorldSpace = false);

}  // namespace engine
