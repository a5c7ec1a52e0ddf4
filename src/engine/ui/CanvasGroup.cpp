#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const Component& component) {
  Effect effect;
  for (const Transform* t = component.GetTransform(); t != nullptr; t = t->Parent()) {
    const GameObject* object = t->GetGameObject();
    bool stop = false;
    for (int i = 0; i < object->ComponentCount(); ++i) {
      const auto* group = dynamic_cast<const CanvasGroup*>(object->GetComponentAt(i));
      if (group == nullptr || !group->IsActiveAndEnabled()) continue;
      effect.alpha *= group->_alpha;
      effect.interactable = effect.interactable && group->_interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && group->_blocksRaycasts;
      stop = stop || group->_ignoreParentGroups;
    }
    if (stop) break;
  }
  return effect;
}

}  // namespace engine
