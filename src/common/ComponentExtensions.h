#pragma once
// Activation helpers that read as if they were the component's own: switch the component's
// object on or off, and read that object's own active flag.
namespace engine {
class Component;
}

class ComponentExtensions {
 public:
  // Activates or deactivates the component's object.
  static void SetActive(engine::Component& component, bool isActive);
  // The object's own active flag, not the effective one through its parents.
  static bool GetActiveSelf(const engine::Component& component);
};
