/*
 * Builds scene objects in one call and returns references to their components, so a test can place
 * a box, nest others under its transform and adjust it afterwards.
 */
#pragma once
// Small builders for UI tests: a canvas and boxes placed by anchored position and size.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

// The null parent makes the canvas a root object.
inline engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
  engine::GameObject* object = engine::CreateUiObject(name, nullptr);
  return object->AddComponent<engine::Canvas>();
}

inline engine::RectTransform& MakeBox(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                      engine::Vector2 size) {
  engine::GameObject* object = engine::CreateUiObject(name, parent);
  // Dereferenced below without a check: objects from CreateUiObject are relied on to have a rect
  // transform.
  auto* rect = object->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return *rect;
}

// A box with an image added, so placement follows the same rules as MakeBox.
inline engine::Image& MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size) {
  return MakeBox(name, parent, position, size).GetGameObject()->AddComponent<engine::Image>();
}

}  // namespace ui_test
