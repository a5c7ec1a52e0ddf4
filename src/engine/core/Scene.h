#pragma once
// A value handle to one loaded (or once loaded) scene of the current engine.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene() = default;

  bool IsValid() const;
  bool IsLoaded() const;
  int Handle() const { return _handle; }
  int BuildIndex() const;  //!< -1 for the start-up scene and the DontDestroyOnLoad scene
  const std::string& Name() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  bool operator==(const Scene&) const = default;

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  explicit Scene(int handle) : _handle(handle) {}
  int _handle = -1;
};

}  // namespace engine
