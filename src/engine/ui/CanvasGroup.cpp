#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const Component& component) {
  Effect effect;
  std::vector<CanvasGroup*> groups;
  for (const Transform* t = component.GetTransform(); t != nullptr; t = t->Parent()) {
    groups.clear();
    t->GetGameObject()->GetComponents<CanvasGroup>(groups);
    bool stop = false;
    for (const CanvasGroup* group : groups) {
      if (!group->IsActiveAndEnabled()) continue;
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
