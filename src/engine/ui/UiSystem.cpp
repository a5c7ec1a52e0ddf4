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

UiSystem::UiSystem(Engine& engine) : _engine(engine) {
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
  _canvases.push_back(Entry{canvas, _nextSequence++, false, 0, 0, {}});
  _readVersion = 0;
}

void UiSystem::Unregister(Canvas* canvas) {
  std::erase_if(_canvases, [canvas](const Entry& entry) { return entry.canvas == canvas; });
  canvas->_system = nullptr;
  _readVersion = 0;
}

bool UiSystem::IsNested(const Canvas& canvas) {
  const Transform* parent = canvas.GetTransform()->Parent();
  return parent != nullptr && parent->GetGameObject()->GetComponentInParent<Canvas>(true) != nullptr;
}

void UiSystem::ReadTrees() {
  const std::uint64_t version = _engine.StructureVersion();
  if (version == _readVersion) return;
  _nodes.clear();
  _groups.clear();
  _graphics.clear();
  for (Entry& entry : _canvases) {
    entry.walked = {};  // the new nodes know nothing of what the last walks left out
    entry.nested = IsNested(*entry.canvas);
    entry.begin = static_cast<std::uint32_t>(_nodes.size());
    if (!entry.nested) ReadTree(*entry.canvas->GetTransform(), kNoParent);
    entry.end = static_cast<std::uint32_t>(_nodes.size());
  }
  _readVersion = version;
}

void UiSystem::ReadTree(Transform& transform, std::uint32_t parent) {
  GameObject* object = transform.GetGameObject();
  const auto index = static_cast<std::uint32_t>(_nodes.size());
  Node node{object, nullptr, parent, 0, 0, 0, 0, 0, {}, false};
  node.groupsBegin = static_cast<std::uint32_t>(_groups.size());
  node.graphicsBegin = static_cast<std::uint32_t>(_graphics.size());
  // From 1: the object's own Transform, always first, is none of these.
  for (int i = 1; i < object->ComponentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    if (auto* group = detail::As<CanvasGroup>(component)) {
      _groups.push_back(group);
    } else if (auto* rect = detail::As<RectTransform>(component)) {
      if (node.rect == nullptr) node.rect = rect;
    } else if (auto* graphic = detail::As<Graphic>(component)) {
      _graphics.push_back(graphic);
    }
  }
  node.groupsEnd = static_cast<std::uint32_t>(_groups.size());
  node.graphicsEnd = static_cast<std::uint32_t>(_graphics.size());
  _nodes.push_back(node);
  for (int i = 0; i < transform.ChildCount(); ++i) ReadTree(*transform.GetChild(i), index);
  _nodes[index].end = static_cast<std::uint32_t>(_nodes.size());
}

UiSystem::Entry* UiSystem::Find(const Canvas* canvas) {
  for (Entry& entry : _canvases) {
    if (entry.canvas == canvas) return &entry;
  }
  return nullptr;
}

const std::vector<Canvas*>& UiSystem::CanvasesInOrder() {
  ReadTrees();
  _sorted.clear();
  for (const Entry& entry : _canvases) {
    if (entry.canvas->IsActiveAndEnabled() && !entry.nested) _sorted.push_back(entry);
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
    const Entry* entry = Find(canvas);
    if (entry != nullptr && entry->walked == RectTransform::CurrentKey(_engine) && !SkippedSubtreeWoke(*entry)) {
      continue;
    }
    Walk(canvas, none);
  }
}

bool UiSystem::SkippedSubtreeWoke(const Entry& entry) const {
  for (std::uint32_t i = entry.begin; i < entry.end;) {
    const Node& node = _nodes[i];
    if (!node.skipped) {
      ++i;
      continue;
    }
    if (node.object->ActiveInHierarchy()) return true;
    i = node.end;
  }
  return false;
}

template <class Visit>
void UiSystem::Walk(const Canvas* canvas, Visit& visit) {
  // The bounds are copied: a callback that registers a canvas may move the entries.
  Entry* entry = Find(canvas);
  if (entry == nullptr) return;
  const RectTransform::LayoutKey key = RectTransform::CurrentKey(_engine);
  const std::uint32_t end = entry->end;
  for (std::uint32_t i = entry->begin; i < end;) {
    Node& node = _nodes[i];
    node.skipped = !node.object->ActiveInHierarchy();
    if (node.skipped) {
      i = node.end;  // with its subtree
      continue;
    }
    CanvasGroup::Effect effect = node.parent == kNoParent ? CanvasGroup::Effect{} : _nodes[node.parent].effect;
    for (std::uint32_t g = node.groupsBegin; g < node.groupsEnd; ++g) {
      const CanvasGroup* group = _groups[g];
      if (group->IsActiveAndEnabled() && group->IgnoreParentGroups()) effect = CanvasGroup::Effect{};
    }
    for (std::uint32_t g = node.groupsBegin; g < node.groupsEnd; ++g) {
      const CanvasGroup* group = _groups[g];
      if (!group->IsActiveAndEnabled()) continue;
      effect.alpha *= group->Alpha();
      effect.interactable = effect.interactable && group->Interactable();
      effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts();
    }
    node.effect = effect;
    if (node.rect != nullptr) node.rect->Sync();  // parents before children
    for (std::uint32_t g = node.graphicsBegin; g < node.graphicsEnd; ++g) {
      Graphic* graphic = _graphics[g];
      if (graphic->Enabled()) visit(*graphic, effect);
    }
    ++i;
  }
  // Found again: the visit may have registered a canvas. A walk during which the layout moved
  // based some elements under the old key; it vouches for none.
  entry = Find(canvas);
  const bool settled = RectTransform::CurrentKey(_engine) == key && _engine.StructureVersion() == _readVersion;
  if (entry != nullptr) entry->walked = settled ? key : RectTransform::LayoutKey{};
}

void UiSystem::Draw(IRenderDevice& device) {
  auto draw = [&device](Graphic& graphic, const CanvasGroup::Effect& effect) {
    if (effect.alpha > 0.0f) graphic.DrawUi(device, effect.alpha);
  };
  for (Canvas* canvas : CanvasesInOrder()) Walk(canvas, draw);
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) {
  Graphic* top = nullptr;
  auto hit = [&top, screenPoint](Graphic& graphic, const CanvasGroup::Effect& effect) {
    if (!graphic.RaycastTarget() || !effect.blocksRaycasts) return;
    if (graphic.Rect()->ContainsWorldPoint(screenPoint)) top = &graphic;
  };
  for (Canvas* canvas : CanvasesInOrder()) Walk(canvas, hit);
  return top;
}

}  // namespace engine
