#pragma once
// The static face of the tween engine, working on Engine::Current()'s TweenManager: sequences,
// generic tweens over getter/setter pairs, capacity and kill-all.
#include <functional>

#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class DOTween {
 public:
  static engine::Sequence Sequence();
  // A tween of any float / vector value; getter is read once, when the tween first advances.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration);
  // Reserves storage so start-up, not play, pays for it.
  static void SetTweensCapacity(int tweens, int sequences);
  // Kills every tween (complete: completing those that can first); returns how many.
  static int KillAll(bool complete = false);
  static int TotalActiveTweens();
};

}  // namespace engine
