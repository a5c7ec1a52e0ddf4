#pragma once
// The world-space pieces the field, stage and prefab builders place: a sized, tinted sprite
// renderer at a sorting order (on an object or on a new child of its own), and the bold white
// outlined number label of blocks, gates, popups and barriers.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace content_world {

engine::SpriteRenderer& AddSprite(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite,
                                  engine::Vector2 size, engine::Color color, int sortingOrder);
engine::SpriteRenderer& SpriteChild(engine::Transform* parent, const char* name,
                                    std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 size,
                                    engine::Color color, int sortingOrder);
engine::TextMesh& TextChild(engine::Transform* parent, const char* name, float fontSize, engine::Color outline,
                            float outlineWidth, int sortingOrder);

}  // namespace content_world
