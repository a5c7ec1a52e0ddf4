/*
 * Fits a screen-space root to the current screen: Refresh derives one scale from the screen size,
 * then writes it to the object's Transform and the matching size to its RectTransform. Awake finds
 * or adds that RectTransform first, since Refresh does nothing without it or without a running
 * engine. Enabling registers with the UI system and fits at once; disabling or destroying
 * unregisters if still registered.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) {
  const float scale =
      std::min(static_cast<float>(screenWidth) / kReferenceWidth, static_cast<float>(screenHeight) / kReferenceHeight);
  // A zero or negative screen size falls back to 1, because Refresh divides by this factor.
  return scale > 0.0f ? scale : 1.0f;
}

void Canvas::Awake() {
  _rect = GetComponent<RectTransform>();
  if (_rect == nullptr) _rect = &GetGameObject()->AddComponent<RectTransform>();
  Refresh();
}

void Canvas::OnEnable() {
  if (_system == nullptr) {
    if (Engine* engine = Engine::TryCurrent()) engine->Subsystem<UiSystem>().Register(this);
  }
  Refresh();
}

void Canvas::OnDisable() {
  if (_system != nullptr) _system->Unregister(this);
}

void Canvas::OnDestroy() {
  if (_system != nullptr) _system->Unregister(this);
}

void Canvas::Refresh() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr || _rect == nullptr) return;
  const int width = engine->ScreenWidth();
  const int height = engine->ScreenHeight();
  _scaleFactor = ScaleFactorFor(width, height);

  Transform* transform = GetTransform();
  const Transform* parent = transform->Parent();
  const Vector3 parentScale = parent == nullptr ? Vector3::One() : parent->LossyScale();
  const auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
  // Divides the parent's scale out so that the world scale comes to _scaleFactor: factor 2 under a
  // parent scaled by 4 gives a local 0.5. A zero parent axis counts as 1 to avoid dividing by
  // zero.
  const Vector3 scale{_scaleFactor / safe(parentScale.x), _scaleFactor / safe(parentScale.y), 1.0f};
  const Vector3 position{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f};
  const Vector2 centre{0.5f, 0.5f};
  const Vector2 size{static_cast<float>(width) / _scaleFactor, static_cast<float>(height) / _scaleFactor};
  // Every frame asks, and a root canvas is nearly always fitted already: each setter below
  // would store what is there (at the root, world is local and the anchor reference is zero).
  if (parent == nullptr && SameBits(transform->LocalEulerZ(), 0.0f) && SameBits(transform->LocalScale(), scale) &&
      SameBits(transform->LocalPosition(), position) && SameBits(_rect->AnchorMin(), centre) &&
      SameBits(_rect->AnchorMax(), centre) && SameBits(_rect->Pivot(), centre) && SameBits(_rect->SizeDelta(), size)) {
    return;
  }
  transform->SetLocalEulerZ(0.0f);
  transform->SetLocalScale(scale);
  transform->SetPosition(position);
  _rect->SetAnchors(centre, centre);
  _rect->SetPivot(centre);
  _rect->SetSizeDelta(size);
}

}  // namespace engine
