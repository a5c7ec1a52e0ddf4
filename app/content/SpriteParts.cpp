/*
 * Attaches a SpriteRenderer with a size, tint and sorting order to an existing object or to a new
 * child. SpriteChild creates the child and passes the rest to AddSprite, so both set the renderer
 * up alike.
 */
#include "content/SpriteParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace content_sprites {

engine::SpriteRenderer& AddSprite(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite,
                                  engine::Vector2 size, engine::Color color, int sortingOrder) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>(std::move(sprite), size, color);
  renderer.SetSortingOrder(sortingOrder);
  // The object owns the renderer, so the reference is good only while the object lives.
  return renderer;
}

engine::SpriteRenderer& SpriteChild(engine::Transform* parent, const char* name,
                                    std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 size,
                                    engine::Color color, int sortingOrder) {
  return AddSprite(*engine::GameObject::Create(name, parent), std::move(sprite), size, color, sortingOrder);
}

}  // namespace content_sprites
