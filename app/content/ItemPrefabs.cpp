/*
 * Builds the game objects for the four item kinds and bundles their builders for the item manager.
 * Each public builder describes its item in an ItemLook (name, kind, shape, size and two gradient
 * colours) and leaves the assembly to BuildItem. ItemManagerSetup passes on the functions
 * themselves and not built objects, so calling it creates nothing; an item appears when a builder
 * is called with a parent.
 */
#include "content/ItemPrefabs.h"

#include <memory>
#include <string>

#include "common/ItemType.h"
#include "content/WorldParts.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "match/Item.h"

namespace {

// Above balls, paddles and barriers: an item is a reward and should read as one.
constexpr int kItemSortingOrder = 40;

// Filled by position in the brace lists below, so a field added or moved here means changing those
// lists too; top and bottom have the same type, and a swap of the two would still compile.
struct ItemLook {
  const char* name;
  ItemType itemType;
  std::shared_ptr<const engine::Sprite> sprite;
  engine::Vector2 size;
  engine::Color top;
  engine::Color bottom;
};

engine::GameObject* BuildItem(engine::Transform* parent, const ItemLook& look) {
  engine::GameObject* root = engine::GameObject::Create(look.name, parent);
  engine::SpriteRenderer& renderer =
      content_world::SpriteChild(root->GetTransform(), "Sprite", look.sprite->WithGradient(look.top, look.bottom),
                                 look.size, engine::Color::White(), kItemSortingOrder);
  // The picture has to exist first, because the Item is handed the renderer's address. The colours
  // are already in the gradient, so the renderer's tint is plain white.
  root->AddComponent<Item>().Configure({look.itemType, &renderer});
  return root;
}

}  // namespace

// Paddle speed: a quick, bright round token.
engine::GameObject* BuildItemBoostBarSpeed(engine::Transform* parent) {
  return BuildItem(parent, {"ItemBoostBarSpeed",
                            ItemType::BoostBarSpeed,
                            engine::Sprite::Circle(),
                            {0.34f, 0.34f},
                            engine::Color::Hex(0xFFF176),
                            engine::Color::Hex(0xF9A825)});
}

// Paddle size: a wide bar, the shape it gives the paddle.
engine::GameObject* BuildItemBoostBarSize(engine::Transform* parent) {
  // The corner radius 0.08 stays under half the height, 0.1, so the ends keep a short straight
  // edge.
  return BuildItem(parent, {"ItemBoostBarSize",
                            ItemType::BoostBarSize,
                            engine::Sprite::RoundedBox(0.08f),
                            {0.5f, 0.2f},
                            engine::Color::Hex(0xA5D6A7),
                            engine::Color::Hex(0x2E7D32)});
}

// Barrier heal: a pink ring, the colour of a heal.
engine::GameObject* BuildItemRecoveryBarrier(engine::Transform* parent) {
  return BuildItem(parent, {"ItemRecoveryBarrier",
                            ItemType::RecoveryBarrier,
                            engine::Sprite::Ring(0.07f),
                            {0.36f, 0.36f},
                            engine::Color::Hex(0xF8BBD0),
                            engine::Color::Hex(0xEC407A)});
}

// Rapid fire: a compact orange block.
engine::GameObject* BuildItemBoostRapidFire(engine::Transform* parent) {
  return BuildItem(parent, {"ItemBoostRapidFire",
                            ItemType::BoostRapidFire,
                            engine::Sprite::RoundedBox(0.1f),
                            {0.3f, 0.3f},
                            engine::Color::Hex(0xFFCC80),
                            engine::Color::Hex(0xEF6C00)});
}

ItemManager::Setup ItemManagerSetup() {
  // The four functions share one signature, so the compiler cannot notice two of them swapped;
  // keep the order in step with ItemManager::Setup.
  return {BuildItemBoostBarSpeed, BuildItemBoostBarSize, BuildItemRecoveryBarrier, BuildItemBoostRapidFire};
}
