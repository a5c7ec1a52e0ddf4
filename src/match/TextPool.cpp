/*
 * Builds popup texts by copying a template's look and world placement into a fresh object.
 */
#include "match/TextPool.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

// The factory is made from the parameter, not from _text, because the base class is constructed
// before the members.
TextPool::TextPool(engine::TextMesh* text, engine::Transform* parentTransform)
    : TemplatePool<engine::TextMesh>(CopyOf(text), parentTransform), _text(text) {}

engine::Prefab TextPool::CopyOf(engine::WeakRef<engine::TextMesh> text) {
  // Captures the weak reference by value, so the factory depends on neither the pool object nor
  // the template staying alive.
  return [text](engine::Transform* parent) -> engine::GameObject* {
    const engine::TextMesh* source = text.Get();
    if (source == nullptr) {
      engine::Log::Error("TextPool: the template text no longer exists");
      return nullptr;
    }
    const engine::GameObject* sourceObject = source->GetGameObject();
    const engine::Transform* sourceTransform = sourceObject->GetTransform();
    engine::GameObject* copy = engine::GameObject::Create(sourceObject->Name());
    copy->SetTag(sourceObject->Tag());
    copy->SetLayer(sourceObject->Layer());
    engine::Transform* transform = copy->GetTransform();
    transform->SetPosition(sourceTransform->Position());
    transform->SetEulerZ(sourceTransform->EulerZ());
    // The copy has no parent yet, so its local scale is its world scale: a template scaled 0.5
    // under a parent scaled 2 gives 1.
    transform->SetLocalScale(sourceTransform->LossyScale());
    // Each property is copied by hand; one left out here would keep its default in the copies.
    auto& mesh = copy->AddComponent<engine::TextMesh>(source->Text());
    mesh.SetColor(source->GetColor());
    mesh.SetOutlineColor(source->OutlineColor());
    mesh.SetOutlineWidth(source->OutlineWidth());
    mesh.SetFontSize(source->FontSize());
    mesh.SetBold(source->Bold());
    mesh.SetAnchor(source->Anchor());
    mesh.SetSortingOrder(source->SortingOrder());
    // Placed in the world first, so a parent keeps the template's world placement too.
    if (parent != nullptr) transform->SetParent(parent, true);
    return copy;
  };
}
