#include "content/FadeContent.h"

#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/FadeManager.h"

using namespace engine;

namespace {

// Alpha of the cover, keeping the colour the fade set; a cover that shows anything blocks
// the buttons under it.
void SetCoverAlpha(GameObject& cover, float alpha) {
  Image* image = cover.GetComponent<Image>();
  if (image == nullptr) return;
  image->SetColor(image->GetColor().WithAlpha(alpha));
  image->SetRaycastTarget(alpha > 0.0f);
}

AnimationClip CoverClip(float fromAlpha, float toAlpha) {
  AnimationClip clip(kFadeClipLength, false);
  clip.AddCustomCurve(SetCoverAlpha, {{0.0f, fromAlpha}, {kFadeClipLength, toAlpha}});
  return clip;
}

}  // namespace

GameObject* BuildFadeContent(Transform* parent) {
  GameObject* canvasObject = CreateUiObject("FadeCanvas", parent);
  canvasObject->AddComponent<Canvas>().SetSortingOrder(kFadeSortingOrder);

  GameObject* cover = CreateUiObject("FadeImage", canvasObject->GetTransform());
  cover->GetComponent<RectTransform>()->Stretch();
  auto& image = cover->AddComponent<Image>();
  image.SetColor(Color::White());

  auto& animator = cover->AddComponent<Animator>();
  animator.AddState(FadeManager::FadeInStateName, CoverClip(1.0f, 0.0f));
  animator.AddState(FadeManager::FadeOutStateName, CoverClip(0.0f, 1.0f));
  // Off until the first fade: enabling it would sample its default state over the cover.
  animator.SetEnabled(false);

  cover->AddComponent<FadeManager>().Configure({&image, &animator});
  return canvasObject;
}
