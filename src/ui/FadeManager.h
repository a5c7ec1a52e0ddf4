#pragma once
// The full-screen fade: a cover image animated by an animator with the states "In" (uncovers
// the screen) and "Out" (covers it). PlayFadeAnimationRoutine colours the cover, scales the
// animator's speed so that a state of L seconds lasts L × sec seconds (sec 0 ends it at the
// next animator update) and ends once the state has played through. The routine is returned
// unstarted: start it or co_await it.
#include "common/SingletonComponent.h"
#include "engine/async/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class FadeManager : public SingletonComponent<FadeManager> {
 public:
  static constexpr const char* FadeInStateName = "In";
  static constexpr const char* FadeOutStateName = "Out";

  struct Setup {
    engine::Image* fadeImage = nullptr;
    engine::Animator* fadeAnimator = nullptr;
  };
  void Configure(const Setup& setup);

  engine::Routine PlayFadeAnimationRoutine(bool isFadeIn, engine::Color color, float sec);

 private:
  Setup _setup;
};
