/*
 * Creates the sprites and number labels that stand in the world and not on a canvas. SpriteChild
 * makes a new child object and passes it to AddSprite, which does the same work for an object that
 * already exists. The returned references point at components owned by their objects, and callers
 * use them for further changes.
 */
#include "content/WorldParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace content_world {

engine::SpriteRenderer& AddSprite(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite,
                                  engine::Vector2 size, engine::Color color, int sortingOrder) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>(std::move(sprite), size, color);
  renderer.SetSortingOrder(sortingOrder);
  return renderer;
}

engine::SpriteRenderer& SpriteChild(engine::Transform* parent, const char* name,
                                    std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 size,
                                    engine::Color color, int sortingOrder) {
  return AddSprite(*engine::GameObject::Create(name, parent), std::move(sprite), size, color, sortingOrder);
}

// Sets only the look of the label. The text itself is left for the caller to fill in, and the new
// child gets no position here.
engine::TextMesh& TextChild(engine::Transform* parent, const char* name, float fontSize, engine::Color outline,
                            float outlineWidth, int sortingOrder) {
  auto& text = engine::GameObject::Create(name, parent)->AddComponent<engine::TextMesh>();
  text.SetFontSize(fontSize);
  text.SetBold(true);
  text.SetColor(engine::Color::White());
  text.SetOutlineColor(outline);
  text.SetOutlineWidth(outlineWidth);
  text.SetSortingOrder(sortingOrder);
  return text;
}

}  // namespace content_world
