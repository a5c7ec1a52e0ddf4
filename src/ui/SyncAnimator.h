#pragma once
// Named groups of animators that start a state together, in phase: Play reads the phase from
// the first usable animator of the group and starts the state on every usable one at it, so a
// group stays in step however its members were started. A group is registered from the
// SyncAnimatorElement tags with its key and kept until it is replaced or removed; animators
// destroyed meanwhile stay in it and are passed over.
#include <map>
#include <string>
#include <vector>

#include "common/SingletonComponent.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class SyncAnimatorElement;

class SyncAnimator : public SingletonComponent<SyncAnimator> {
 public:
  // The group from every active element of the loaded scenes.
  void AddElementList(const std::string& key);
  // The group from the elements on transform and all its descendants, inactive ones included.
  void AddElementList(const std::string& key, const engine::Transform& transform);
  // An unknown key is ignored.
  void RemoveElementList(const std::string& key);
  // Throws std::out_of_range for a key that was never registered.
  void Play(const std::string& key, const std::string& stateName, int layerIndex);

  // The animators registered under key (empty when none); for tests and debug tools.
  std::vector<engine::Animator*> GetAnimators(const std::string& key) const;

 private:
  void Register(const std::string& key, const std::vector<SyncAnimatorElement*>& elements);

  std::map<std::string, std::vector<engine::WeakRef<engine::Animator>>> _animatorDictionary;
};
