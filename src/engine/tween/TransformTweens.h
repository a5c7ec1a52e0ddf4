#pragma once
// Shortcut tweens of a Transform: local scale, world position (all or one axis) and local
// position (all or one axis). Each reads its start value when it first advances and dies,
// without writing again, once the transform's object is destroyed.
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

Tween DOScale(Transform& transform, Vector3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);  // uniform, z too
Tween DOMove(Transform& transform, Vector3 endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);

}  // namespace engine
