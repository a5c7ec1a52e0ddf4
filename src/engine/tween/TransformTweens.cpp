// Accessors as plain function pointers over the Transform, so a shortcut tween carries no
// std::function and creating one allocates nothing in steady state.
#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Undoes the type erasure for the accessors below. Valid only because Make1 and Make3 register the
// address of a Transform.
Transform& T(void* target) { return *static_cast<Transform*>(target); }

// The x, y, z order must match the end values in Make3 and the v[0] to v[2] used by the setters.
void Put3(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// Shared by the three-axis shortcuts. The lambdas handed in capture nothing, so they can convert
// to function pointers, and they reach the transform through their void* argument.
Tween Make3(Transform& transform, Vector3 end, float duration, TweenManager::Getter get, TweenManager::Setter set) {
  // This array lives only until the function returns.
  const float values[3] = {end.x, end.y, end.z};
  return TweenManager::Current().CreateTweener(&transform, &transform, 3, get, set, values, duration);
}

// Tweens a single channel, so the setter given here must itself keep the axes it does not animate.
Tween Make1(Transform& transform, float end, float duration, TweenManager::Getter get, TweenManager::Setter set) {
  return TweenManager::Current().CreateTweener(&transform, &transform, 1, get, set, &end, duration);
}

}  // namespace

Tween DOScale(Transform& transform, Vector3 endValue, float duration) {
  return Make3(
      transform, endValue, duration, [](void* t, float* out) { Put3(T(t).LocalScale(), out); },
      [](void* t, const float* v) {
        T(t).SetLocalScale({v[0], v[1], v[2]});
      });
}

// An end value of 2 becomes {2, 2, 2}. The axes remain separate channels, so a non-uniform scale
// starts from its own x, y and z and ends uniform.
Tween DOScale(Transform& transform, float endValue, float duration) {
  return DOScale(transform, Vector3{endValue, endValue, endValue}, duration);
}

// Writes world positions, so while it runs a moving parent does not carry the object along;
// DOLocalMove works relative to the parent instead.
Tween DOMove(Transform& transform, Vector3 endValue, float duration) {
  return Make3(
      transform, endValue, duration, [](void* t, float* out) { Put3(T(t).Position(), out); },
      [](void* t, const float* v) {
        T(t).SetPosition({v[0], v[1], v[2]});
      });
}

Tween DOMoveX(Transform& transform, float endValue, float duration) {
  return Make1(
      transform, endValue, duration, [](void* t, float* out) { out[0] = T(t).Position().x; },
      [](void* t, const float* v) {
        // The whole position is read again at each write, so y and z keep whatever other code set
        // meanwhile. This lets DOMoveX and DOMoveY run together on one transform.
        Vector3 p = T(t).Position();
        p.x = v[0];
        T(t).SetPosition(p);
      });
}

Tween DOMoveY(Transform& transform, float endValue, float duration) {
  return Make1(
      transform, endValue, duration, [](void* t, float* out) { out[0] = T(t).Position().y; },
      [](void* t, const float* v) {
        // Only y is replaced; x and z are taken fresh, as in DOMoveX.
        Vector3 p = T(t).Position();
        p.y = v[0];
        T(t).SetPosition(p);
      });
}

Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration) {
  return Make3(
      transform, endValue, duration, [](void* t, float* out) { Put3(T(t).LocalPosition(), out); },
      [](void* t, const float* v) {
        T(t).SetLocalPosition({v[0], v[1], v[2]});
      });
}

// The axis is the parent's x, so under a rotated parent the object does not travel along world x.
Tween DOLocalMoveX(Transform& transform, float endValue, float duration) {
  return Make1(
      transform, endValue, duration, [](void* t, float* out) { out[0] = T(t).LocalPosition().x; },
      [](void* t, const float* v) {
        Vector3 p = T(t).LocalPosition();
        p.x = v[0];
        T(t).SetLocalPosition(p);
      });
}

Tween DOLocalMoveY(Transform& transform, float endValue, float duration) {
  return Make1(
      transform, endValue, duration, [](void* t, float* out) { out[0] = T(t).LocalPosition().y; },
      [](void* t, const float* v) {
        // Reads and writes must both use the local position; mixing in the world one would make
        // the object jump under a moved parent.
        Vector3 p = T(t).LocalPosition();
        p.y = v[0];
        T(t).SetLocalPosition(p);
      });
}

}  // namespace engine
