/*
 * Combines the canvas groups above a component into one alpha and two flags. The static EffectOn
 * walks the hierarchy at each call, while Chain::EffectOn keeps the list of groups and walks again
 * only for another component or a new structure version.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Each group on the chain from the component's object up, in component order, with a mark on
// the last one of each object: the walk stops at the end of an object whose group ignores its
// parents.
template <class Visit>
void VisitChain(const Component& component, Visit&& visit) {
  for (const Transform* t = component.GetTransform(); t != nullptr; t = t->Parent()) {
    const GameObject* object = t->GetGameObject();
    const CanvasGroup* pending = nullptr;
    for (int i = 0; i < object->ComponentCount(); ++i) {
      const auto* group = detail::As<const CanvasGroup>(object->GetComponentAt(i));
      if (group == nullptr) continue;
      // Visiting runs one group behind, so the last group of an object is known as such: groups A
      // and B on one object give visit(A, false), then visit(B, true).
      if (pending != nullptr && !visit(*pending, false)) return;
      pending = group;
    }
    if (pending != nullptr && !visit(*pending, true)) return;
  }
}

}  // namespace

void CanvasGroup::Apply(Effect& effect, bool& stop) const {
  // A disabled group returns before its ignore flag is read too, so it does not cut the chain.
  if (!IsActiveAndEnabled()) return;
  effect.alpha *= _alpha;
  effect.interactable = effect.interactable && _interactable;
  effect.blocksRaycasts = effect.blocksRaycasts && _blocksRaycasts;
  stop = stop || _ignoreParentGroups;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Component& component) {
  Effect effect;
  bool stop = false;
  VisitChain(component, [&effect, &stop](const CanvasGroup& group, bool lastOnItsObject) {
    group.Apply(effect, stop);
    // A parent-ignoring group ends the walk only after the remaining groups on its own object have
    // been applied.
    return !(stop && lastOnItsObject);
  });
  return effect;
}

CanvasGroup::Effect CanvasGroup::Chain::EffectOn(const Component& component) {
  const GameObject* object = component.GetGameObject();
  if (object == nullptr) return Effect{};
  const std::uint64_t version = object->GetEngine().StructureVersion();
  if (_of != &component || _version != version) {
    _links.clear();
    // Collects the whole chain up to the root without stopping, because an ignore flag or a
    // group's activity can change later while the structure version stays the same.
    VisitChain(component, [this](const CanvasGroup& group, bool lastOnItsObject) {
      _links.push_back({&group, lastOnItsObject});
      return true;
    });
    _of = &component;
    _version = version;
  }
  Effect effect;
  bool stop = false;
  for (const Link& link : _links) {
    link.group->Apply(effect, stop);
    if (stop && link.lastOnItsObject) break;
  }
  return effect;
}

}  // namespace engine
