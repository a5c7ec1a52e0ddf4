// Alpha accessors as plain function pointers over each component type, so fades carry no
// std::function and creating one allocates nothing in steady state.
#include "engine/tween/AlphaTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// T must offer GetColor and SetColor. The lambdas capture nothing and get the component back as
// void*, so their cast has to name the same T whose address is passed here.
template <class T>
Tween Fade(T& component, float endAlpha, float duration) {
  return TweenManager::Current().CreateTweener(
      &component, &component, 1, [](void* t, float* out) { out[0] = static_cast<T*>(t)->GetColor().a; },
      [](void* t, const float* v) {
        T& c = *static_cast<T*>(t);
        // The colour is fetched again at each write instead of being captured at the start; that
        // is what preserves RGB changes made mid-fade.
        c.SetColor(c.GetColor().WithAlpha(v[0]));
      },
      &endAlpha, duration);
}

}  // namespace

Tween DOFade(SpriteRenderer& renderer, float endAlpha, float duration) { return Fade(renderer, endAlpha, duration); }

Tween DOFade(TextMesh& text, float endAlpha, float duration) { return Fade(text, endAlpha, duration); }

// T is Graphic for derived components too, so the pointer goes in and comes out as Graphic*.
Tween DOFade(Graphic& graphic, float endAlpha, float duration) { return Fade(graphic, endAlpha, duration); }

// A group is read and written through Alpha and SetAlpha, so it cannot go through Fade.
Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
  return TweenManager::Current().CreateTweener(
      &group, &group, 1, [](void* t, float* out) { out[0] = static_cast<CanvasGroup*>(t)->Alpha(); },
      [](void* t, const float* v) { static_cast<CanvasGroup*>(t)->SetAlpha(v[0]); }, &endAlpha, duration);
}

}  // namespace engine
