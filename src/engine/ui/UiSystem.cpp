#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) {
  // Input state first, then the canvases fitted to this frame's screen, then pointer events.
  engine.Subsystem<InputSystem>();
  engine.AddFrameStep(
      FramePhase::Input, [this] { RefreshCanvases(); }, "ui layout");
  engine.Subsystem<EventSystem>();
  _renderer = &engine.Subsystem<Renderer>();
  _pass = _renderer->AddScreenPass(kScreenPassOrder, [this](IRenderDevice& device) { Draw(device); });
}

UiSystem::~UiSystem() {
  if (_renderer != nullptr) _renderer->RemoveScreenPass(_pass);
  for (const Entry& entry : _canvases) entry.canvas->_system = nullptr;
}

void UiSystem::Register(Canvas* canvas) {
  canvas->_system = this;
  _canvases.push_back(Entry{canvas, _nextSequence++});
}

void UiSystem::Unregister(Canvas* canvas) {
  std::erase_if(_canvases, [canvas](const Entry& entry) { return entry.canvas == canvas; });
  canvas->_system = nullptr;
}

bool UiSystem::IsNested(const Canvas& canvas) {
  const Transform* parent = canvas.GetTransform()->Parent();
  return parent != nullptr && parent->GetGameObject()->GetComponentInParent<Canvas>(true) != nullptr;
}

const std::vector<Canvas*>& UiSystem::CanvasesInOrder() {
  _sorted.clear();
  for (const Entry& entry : _canvases) {
    if (entry.canvas->IsActiveAndEnabled() && !IsNested(*entry.canvas)) _sorted.push_back(entry);
  }
  // Sequences are unique, so this order is total and a plain sort gives the stable result
  // without the temporary buffer std::stable_sort takes from the heap on every call.
  std::sort(_sorted.begin(), _sorted.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
      return a.canvas->SortingOrder() < b.canvas->SortingOrder();
    return a.sequence < b.sequence;
  });
  _ordered.clear();
  for (const Entry& entry : _sorted) _ordered.push_back(entry.canvas);
  return _ordered;
}

void UiSystem::RefreshCanvases() {
  // Re-basing every element here keeps anchored positions right for code that reads plain
  // Transform positions, even on frames where nothing is drawn or touched.
  auto none = [](Graphic&, const CanvasGroup::Effect&) {};
  for (Canvas* canvas : CanvasesInOrder()) {
    canvas->Refresh();
    Walk(*canvas->GetTransform(), CanvasGroup::Effect{}, none);
  }
}

template <class Visit>
void UiSystem::Walk(Transform& transform, CanvasGroup::Effect inherited, Visit& visit) {
  GameObject* object = transform.GetGameObject();
  if (!object->ActiveInHierarchy()) return;
  CanvasGroup::Effect effect = inherited;
  const int count = object->ComponentCount();
  for (int i = 0; i < count; ++i) {
    const auto* group = dynamic_cast<const CanvasGroup*>(object->GetComponentAt(i));
    if (group != nullptr && group->IsActiveAndEnabled() && group->IgnoreParentGroups()) effect = CanvasGroup::Effect{};
  }
  for (int i = 0; i < count; ++i) {
    const auto* group = dynamic_cast<const CanvasGroup*>(object->GetComponentAt(i));
    if (group == nullptr || !group->IsActiveAndEnabled()) continue;
    effect.alpha *= group->Alpha();
    effect.interactable = effect.interactable && group->Interactable();
    effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts();
  }
  if (RectTransform* rect = object->GetComponent<RectTransform>()) rect->Sync();  // parents before children
  for (int i = 0; i < count; ++i) {
    if (auto* graphic = dynamic_cast<Graphic*>(object->GetComponentAt(i)); graphic != nullptr && graphic->Enabled()) {
      visit(*graphic, effect);
    }
  }
  for (int i = 0; i < transform.ChildCount(); ++i) Walk(*transform.GetChild(i), effect, visit);
}

void UiSystem::Draw(IRenderDevice& device) {
  auto draw = [&device](Graphic& graphic, const CanvasGroup::Effect& effect) {
    if (effect.alpha > 0.0f) graphic.DrawUi(device, effect.alpha);
  };
  for (Canvas* canvas : CanvasesInOrder()) Walk(*canvas->GetTransform(), CanvasGroup::Effect{}, draw);
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) {
  Graphic* top = nullptr;
  auto hit = [&top, screenPoint](Graphic& graphic, const CanvasGroup::Effect& effect) {
    if (!graphic.RaycastTarget() || !effect.blocksRaycasts) return;
    if (graphic.Rect()->ContainsWorldPoint(screenPoint)) top = &graphic;
  };
  for (Canvas* canvas : CanvasesInOrder()) Walk(*canvas->GetTransform(), CanvasGroup::Effect{}, hit);
  return top;
}

}  // namespace engine
