// Thin forwarding to the current engine's TweenManager.
#include "engine/tween/DOTween.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

engine::Sequence DOTween::Sequence() { return TweenManager::Current().CreateSequence(); }

// Both callables are moved into the tween's closures, so whatever they capture by reference must
// outlive the tween. endValue is a parameter, so its address is good only during this call.
Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  // An empty getter reads as 0 and an empty setter is skipped, because calling an empty
  // std::function throws.
  return TweenManager::Current().CreateTweener([get = std::move(getter)](float* out) { out[0] = get ? get() : 0.0f; },
                                               [set = std::move(setter)](const float* value) {
                                                 if (set) set(value[0]);
                                               },
                                               1, &endValue, duration);
}

Tween DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration) {
  // The vector becomes three channels in x, y, z order; the getter and setter below must keep that
  // order or axes would swap.
  const float end[3] = {endValue.x, endValue.y, endValue.z};
  return TweenManager::Current().CreateTweener(
      [get = std::move(getter)](float* out) {
        // Without a getter the start is a default Vector3.
        const Vector3 v = get ? get() : Vector3{};
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
      },
      [set = std::move(setter)](const float* value) {
        if (set) set(Vector3{value[0], value[1], value[2]});
      },
      3, end, duration);
}

void DOTween::SetTweensCapacity(int tweens, int sequences) { TweenManager::Current().SetCapacity(tweens, sequences); }

int DOTween::KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

int DOTween::TotalActiveTweens() { return TweenManager::Current().ActiveCount(); }

}  // namespace engine
