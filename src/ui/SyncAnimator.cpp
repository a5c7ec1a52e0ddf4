/*
 * Keeps lists of weak animator handles by key. The AddElementList overloads differ only in where
 * they search; Register filters the found elements by key, and Play later works on the stored
 * handles without searching again. Elements that appear after registration therefore join only
 * when the group is added again.
 */
#include "ui/SyncAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "ui/SyncAnimatorElement.h"

namespace {

bool IsUsable(const engine::Animator* animator) { return animator != nullptr && animator->IsActiveAndEnabled(); }

}  // namespace

void SyncAnimator::AddElementList(const std::string& key) {
  Register(key, engine::FindObjectsOfType<SyncAnimatorElement>());
}

void SyncAnimator::AddElementList(const std::string& key, const engine::Transform& transform) {
  Register(key, transform.GetGameObject()->GetComponentsInChildren<SyncAnimatorElement>(true));
}

void SyncAnimator::Register(const std::string& key, const std::vector<SyncAnimatorElement*>& elements) {
  std::vector<engine::WeakRef<engine::Animator>> animators;
  for (const SyncAnimatorElement* element : elements) {
    if (element->GetKey() == key) animators.emplace_back(element->GetAnimator());
  }
  // Replaces the whole group, and stores an empty one when nothing matched, so Play then does
  // nothing instead of throwing.
  _animatorDictionary[key] = std::move(animators);
}

void SyncAnimator::RemoveElementList(const std::string& key) { _animatorDictionary.erase(key); }

void SyncAnimator::Play(const std::string& key, const std::string& stateName, int layerIndex) {
  const auto& animators = _animatorDictionary.at(key);
  // Read before the first Play call, which would change the state being measured.
  float phase = 0.0f;
  for (const auto& handle : animators) {
    if (const engine::Animator* animator = handle.Get(); IsUsable(animator)) {
      phase = animator->GetCurrentAnimatorStateInfo(layerIndex).NormalizedTime();
      break;
    }
  }
  for (const auto& handle : animators) {
    if (engine::Animator* animator = handle.Get(); IsUsable(animator)) animator->Play(stateName, layerIndex, phase);
  }
}

std::vector<engine::Animator*> SyncAnimator::GetAnimators(const std::string& key) const {
  std::vector<engine::Animator*> out;
  auto found = _animatorDictionary.find(key);
  if (found == _animatorDictionary.end()) return out;
  // Unfiltered, unlike Play: a destroyed animator yields a null entry.
  for (const auto& handle : found->second) out.push_back(handle.Get());
  return out;
}
