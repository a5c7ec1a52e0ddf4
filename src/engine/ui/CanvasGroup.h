#pragma once
// Shared alpha and hit-testing for a UI subtree. Nested groups combine: alphas multiply,
// Interactable and BlocksRaycasts must hold on every enclosing group, up to and including
// a group that ignores its parents. A group whose component is disabled or whose object is
// inactive has no effect.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  // What the groups enclosing (and on) an object amount to.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const Component& component);

  // The groups enclosing one component, found again only when the hierarchy moves: for what
  // asks every frame (a button's state). Their flags and activity are read at each call.
  class Chain {
   public:
    Effect EffectOn(const Component& component);

   private:
    struct Link {
      const CanvasGroup* group;
      bool lastOnItsObject;
    };
    std::vector<Link> _links;  //!< nearest object first, components in order
    const Component* _of = nullptr;
    std::uint64_t _version = 0;  //!< structure version the links were found at; 0: never
  };

 private:
  // Folds this group into an effect; stop: a parent-ignoring group has been met.
  void Apply(Effect& effect, bool& stop) const;

  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
