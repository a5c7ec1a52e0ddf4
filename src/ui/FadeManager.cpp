#include "ui/FadeManager.h"

#include "engine/core/WeakRef.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "ui/WaitForAnimation.h"

void FadeManager::Configure(const Setup& setup) { _setup = setup; }

engine::Routine FadeManager::PlayFadeAnimationRoutine(bool isFadeIn, engine::Color color, float sec) {
  if (_setup.fadeImage != nullptr) _setup.fadeImage->SetColor(color);
  if (_setup.fadeAnimator == nullptr) co_return;
  // 1 / 0 is an infinite speed: the state ends at the animator's next update.
  _setup.fadeAnimator->SetSpeed(1.0f / sec);
  _setup.fadeAnimator->SetEnabled(true);
  _setup.fadeAnimator->Play(isFadeIn ? FadeInStateName : FadeOutStateName, 0, 0.0f);
  // The caller's routine may outlive this manager's scene; hold the animator weakly over the frame.
  engine::WeakRef<engine::Animator> animator(_setup.fadeAnimator);
  co_await engine::NextFrame();
  engine::Animator* alive = animator.Get();
  if (alive == nullptr) co_return;
  WaitForAnimation played(*alive, 0);
  co_await played;
}
