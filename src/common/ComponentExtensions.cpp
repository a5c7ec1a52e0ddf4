/*
 * Both helpers act on the component's owning object, so that object must exist when they are
 * called.
 */
#include "common/ComponentExtensions.h"

#include "engine/core/GameObject.h"

void ComponentExtensions::SetActive(engine::Component& component, bool isActive) {
  component.GetGameObject()->SetActive(isActive);
}

bool ComponentExtensions::GetActiveSelf(const engine::Component& component) {
  return component.GetGameObject()->ActiveSelf();
}
