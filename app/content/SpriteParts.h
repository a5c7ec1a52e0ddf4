#pragma once
// The world-space sprite every field, stage and prefab builder places: a sized, tinted sprite
// renderer at a sorting order, on an object or on a new child of its own.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace content_sprites {

engine::SpriteRenderer& AddSprite(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite,
                                  engine::Vector2 size, engine::Color color, int sortingOrder);
engine::SpriteRenderer& SpriteChild(engine::Transform* parent, const char* name,
                                    std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 size,
                                    engine::Color color, int sortingOrder);

}  // namespace content_sprites
