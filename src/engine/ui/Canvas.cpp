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
  transform->SetLocalEulerZ(0.0f);
  transform->SetLocalScale({_scaleFactor / safe(parentScale.x), _scaleFactor / safe(parentScale.y), 1.0f});
  transform->SetPosition({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f});
  _rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  _rect->SetPivot({0.5f, 0.5f});
  _rect->SetSizeDelta({static_cast<float>(width) / _scaleFactor, static_cast<float>(height) / _scaleFactor});
}

}  // namespace engine
