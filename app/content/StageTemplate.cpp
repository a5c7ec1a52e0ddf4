/*
 * Turns a StageLayout into a tree of game objects: a stage root with parents for walls, blocks and
 * gates, plus a hidden score popup. BuildStage walks the layout's lists and calls one builder per
 * entry; blocks and walls both get their four face colliders from FacesOf and MakeFace, and a gate
 * contains a wall body of its own. Builders create the children first and pass their addresses to
 * the Block, Gate or StageController through Configure, so a part must exist before the component
 * that uses it is configured.
 */
#include "content/StageTemplate.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/WorldParts.h"
#include "data/StageLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/Block.h"
#include "match/BlockHit.h"
#include "match/Gate.h"
#include "match/StageController.h"

using namespace stage_template;
using content_world::SpriteChild;

namespace {

// Strong to weak, as the designers' block palette reads: red, orange, yellow, green, blue.
constexpr std::array<engine::Color, Block::kColorStepCount> kBlockColors = {
    engine::Color::Hex(0xE74C3C), engine::Color::Hex(0xF39C12), engine::Color::Hex(0xF4D03F),
    engine::Color::Hex(0x2ECC71), engine::Color::Hex(0x3498DB)};
constexpr float kBlockCornerRadius = 0.08f;
constexpr float kBlockFontSize = 24.0f;
constexpr float kGateCornerRadius = 0.06f;
constexpr float kGateFontSize = 28.0f;
constexpr float kPopupFontSize = 30.0f;
constexpr float kTextOutlineWidth = 3.0f;
constexpr engine::Color kTextOutline = {0.08f, 0.08f, 0.12f, 0.9f};
constexpr engine::Color kWallColor = {0.62f, 0.66f, 0.74f, 1.0f};
// Each time is used both as the length of its clip and as the time of the clip's last key, so the
// curves end exactly when the clip does.
constexpr float kBreakBodyTime = 0.3f;
constexpr float kBreakEffectTime = 0.4f;

// Sorting inside the stage band: bodies, then flashes, then numbers on top.
constexpr int kBodyOrder = kStageSortingOrder;
constexpr int kFlashOrder = kStageSortingOrder + 1;
constexpr int kTextOrder = kStageSortingOrder + 2;
constexpr int kEffectOrder = kStageSortingOrder + 3;

// The offset is the centre of the face measured from the centre of the box, and the size is its
// full extent.
struct Face {
  const char* name;
  engine::Vector2 offset;
  engine::Vector2 size;
};

// The four faces of a box of this size, each lying just inside the edge it guards.
std::array<Face, 4> FacesOf(engine::Vector2 size) {
  // Capping at half the box keeps opposite faces from overlapping. A 0.8 by 0.4 box keeps the full
  // 0.06, so its "Right" face is centred at x = -0.37 and covers -0.40 to -0.34; a box only 0.08
  // high gets 0.04, and its top and bottom faces just meet in the middle.
  const float t = std::min({kFaceThickness, size.x * 0.5f, size.y * 0.5f});
  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  return {{
      {"Right", {-hx + t * 0.5f, 0.0f}, {t, size.y}},  // left side: sends balls left
      {"Left", {hx - t * 0.5f, 0.0f}, {t, size.y}},    // right side: sends balls right
      {"Bottom", {0.0f, hy - t * 0.5f}, {size.x, t}},  // top side: sends balls up
      {"Top", {0.0f, -hy + t * 0.5f}, {size.x, t}},    // bottom side: sends balls down
  }};
}

// Makes one face as a tagged trigger, which reports a touch without pushing the ball by itself.
// Pass nullptr as colliderOut when the collider is not needed later, as walls do.
engine::GameObject* MakeFace(engine::Transform* parent, const Face& face, std::string_view tag,
                             engine::BoxCollider2D** colliderOut) {
  engine::GameObject* object = engine::GameObject::Create(face.name, parent);
  object->SetTag(std::string(tag));
  object->GetTransform()->SetLocalPosition({face.offset.x, face.offset.y, 0.0f});
  auto& collider = object->AddComponent<engine::BoxCollider2D>(face.size);
  collider.SetIsTrigger(true);
  if (colliderOut != nullptr) *colliderOut = &collider;
  return object;
}

engine::TextMesh& MakeText(engine::Transform* parent, const char* name, float fontSize, int order) {
  return content_world::TextChild(parent, name, fontSize, kTextOutline, kTextOutlineWidth, order);
}

// An animator at rest (disabled) whose "Main" state plays the clip once.
engine::Animator& MakeBreakAnimator(engine::GameObject& object, engine::AnimationClip clip) {
  auto& animator = object.AddComponent<engine::Animator>();
  // The state is registered under Block's own constant, so the name cannot differ from the one
  // Block declares.
  animator.AddState(Block::kBreakStateName, std::move(clip));
  animator.SetEnabled(false);
  return animator;
}

engine::GameObject* BuildBlock(engine::Transform* parent, const BlockLayout& layout) {
  // Unnamed blocks are named after their id, so id 7 becomes "Block7"; walls and gates follow the
  // same scheme.
  const std::string name = layout.name.empty() ? "Block" + std::to_string(layout.id) : layout.name;
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->GetTransform()->SetLocalPosition({layout.position.x, layout.position.y, 0.0f});
  engine::Transform* rootTransform = root->GetTransform();

  // The base gives the size only; the colour steps are what shows.
  auto& base = SpriteChild(rootTransform, "Base", engine::Sprite::RoundedBox(kBlockCornerRadius), layout.size,
                           engine::Color::White(), kBodyOrder);
  // Switching off the renderer hides it but leaves the object and its size in place for the Block
  // to read.
  base.SetEnabled(false);

  // One white-to-grey sprite is shared by the colour steps; the tint of each renderer gives the
  // step its colour, so the shading stays the same across them.
  const auto body =
      engine::Sprite::RoundedBox(kBlockCornerRadius)->WithGradient(engine::Color::White(), engine::Color::Grey(0.72f));
  std::vector<engine::SpriteRenderer*> steps;
  for (int i = 0; i < Block::kColorStepCount; ++i) {
    const std::string stepName = "Color" + std::to_string(i);
    // The index in steps equals the index in kBlockColors, so 0 is the strongest colour, red.
    // These renderers are made at size one; the layout's size is carried by the base renderer.
    steps.push_back(&SpriteChild(rootTransform, stepName.c_str(), body, engine::Vector2::One(),
                                 kBlockColors[static_cast<std::size_t>(i)], kBodyOrder));
  }

  std::vector<engine::BoxCollider2D*> hitBoxes;
  // Added ahead of the faces because each BlockHit is configured with this block's address. The
  // block's own Configure waits until the renderers, text and animators exist.
  Block& block = root->AddComponent<Block>();
  for (const Face& face : FacesOf(layout.size)) {
    engine::BoxCollider2D* collider = nullptr;
    engine::GameObject* faceObject = MakeFace(rootTransform, face, kBlockTag, &collider);
    faceObject->AddComponent<BlockHit>().Configure({&block});
    // Collected in the order of FacesOf: Right, Left, Bottom, Top.
    hitBoxes.push_back(collider);
  }

  engine::TextMesh& text = MakeText(rootTransform, "HpText", kBlockFontSize, kTextOrder);

  // Break: a white flash of the body that swells and fades, and a soft burst around it.
  auto& flash = SpriteChild(rootTransform, "BreakBlock", engine::Sprite::RoundedBox(kBlockCornerRadius), layout.size,
                            engine::Color::White().WithAlpha(0.0f), kFlashOrder);
  engine::AnimationClip flashClip(kBreakBodyTime, false);
  // The sprite is created with alpha 0 and stays invisible until the clip runs; the first key then
  // jumps to 0.9, and the fade to 0 leaves it invisible again.
  flashClip.AddCurve(engine::AnimatedProperty::Alpha, {{0.0f, 0.9f}, {kBreakBodyTime, 0.0f}});
  flashClip.AddCurve(engine::AnimatedProperty::LocalScale, {{0.0f, 1.0f}, {kBreakBodyTime, 1.15f}});
  engine::Animator& blockBreak = MakeBreakAnimator(*flash.GetGameObject(), std::move(flashClip));

  // The glow is a square based on the longer side, so it surrounds wide and tall blocks alike. A
  // 0.8 by 0.4 block gives 1.04, which the scale curve takes from 0.52 to about 1.46.
  const float burst = std::max(layout.size.x, layout.size.y) * 1.3f;
  auto& glow = SpriteChild(rootTransform, "BreakEffect", engine::Sprite::Glow(), {burst, burst},
                           engine::Color::Hex(0xFFF3C4, 0.0f), kEffectOrder);
  engine::AnimationClip glowClip(kBreakEffectTime, false);
  glowClip.AddCurve(engine::AnimatedProperty::Alpha, {{0.0f, 0.85f}, {kBreakEffectTime, 0.0f}});
  glowClip.AddCurve(engine::AnimatedProperty::LocalScale, {{0.0f, 0.5f}, {kBreakEffectTime, 1.4f}});
  engine::Animator& effectBreak = MakeBreakAnimator(*glow.GetGameObject(), std::move(glowClip));

  Block::Setup setup;
  setup.baseHp = layout.baseHp;
  setup.text = &text;
  setup.blockHitColliders = hitBoxes;
  setup.baseSpriteRenderer = &base;
  setup.spriteRenderers = steps;
  setup.blockBreakAnimator = &blockBreak;
  setup.effectBreakAnimator = &effectBreak;
  block.Configure(setup);
  return root;
}

// A box that turns balls back on every side, tagged "Wall".
engine::GameObject* BuildWallBody(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->SetTag(std::string(kWallTag));
  root->GetTransform()->SetLocalPosition({position.x, position.y, 0.0f});
  // The radius is capped at half the shorter side, so a wall 0.06 thick gets 0.03 instead of 0.05.
  const auto look = engine::Sprite::RoundedBox(std::min({0.05f, size.x * 0.5f, size.y * 0.5f}))
                        ->WithGradient(engine::Color::White(), engine::Color::Grey(0.7f));
  SpriteChild(root->GetTransform(), "Sprite", look, size, kWallColor, kBodyOrder);
  // Root and faces carry the same tag, but the colliders sit on the faces alone.
  for (const Face& face : FacesOf(size)) MakeFace(root->GetTransform(), face, kWallTag, nullptr);
  return root;
}

struct GateLook {
  engine::Color top;
  engine::Color bottom;
};

// Picks the gradient for a gate kind. The switch has no default, so compilers that check enum
// coverage can warn when a kind is added without a look; None and unlisted values fall through to
// a paler, more transparent grey.
GateLook LookOf(GateType type) {
  switch (type) {
    case GateType::Increase:
      return {engine::Color::Hex(0x7CF5B5, 0.9f), engine::Color::Hex(0x17A589, 0.9f)};
    case GateType::Delete:
      return {engine::Color::Hex(0x9B59B6, 0.9f), engine::Color::Hex(0x3B1650, 0.9f)};
    case GateType::ReflectBlock:
      return {engine::Color::Hex(0xD5DBDB, 0.9f), engine::Color::Hex(0x7F8C8D, 0.9f)};
    case GateType::None:
      break;
  }
  return {engine::Color::Grey(1.0f, 0.45f), engine::Color::Grey(0.8f, 0.45f)};
}

}  // namespace

engine::GameObject* BuildGate(engine::Transform* parent, const GateLayout& layout) {
  const std::string name = layout.name.empty() ? "Gate" + std::to_string(layout.id) : layout.name;
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->GetTransform()->SetLocalPosition({layout.position.x, layout.position.y, 0.0f});
  engine::Transform* rootTransform = root->GetTransform();
  // The trigger sits on the root and covers the whole gate, apart from the face colliders of the
  // wall child.
  root->AddComponent<engine::BoxCollider2D>(layout.size).SetIsTrigger(true);

  const GateLook look = LookOf(layout.gateType);
  const auto sprite = engine::Sprite::RoundedBox(kGateCornerRadius)->WithGradient(look.top, look.bottom);
  engine::SpriteRenderer& renderer =
      SpriteChild(rootTransform, "Sprite", sprite, layout.size, engine::Color::White(), kBodyOrder);
  engine::TextMesh& label = MakeText(rootTransform, "Label", kGateFontSize, kTextOrder);

  // A wall size counts only if both sides are positive: a layout with 1.0 by 0 falls back to the
  // gate's own size.
  const engine::Vector2 wallSize = layout.wallSize.x > 0.0f && layout.wallSize.y > 0.0f ? layout.wallSize : layout.size;
  // As a child at offset zero the wall stays centred on the gate and moves along with it.
  engine::GameObject* wall = BuildWallBody(rootTransform, "Wall", engine::Vector2::Zero(), wallSize);
  // The wall is built even when it starts inactive, so the Gate receives a valid object in either
  // case.
  wall->SetActive(layout.wallActive);

  Gate::Setup setup;
  setup.increaseCount = layout.increaseCount;
  setup.increaseRateText = &label;
  setup.isMoveGate = layout.isMoveGate;
  setup.moveTime = layout.moveTime;
  setup.moveWidthRate = layout.moveWidthRate;
  setup.isRightMove = layout.isRightMove;
  setup.gateType = layout.gateType;
  setup.wall = wall;
  setup.spriteRenderer = &renderer;
  root->AddComponent<Gate>().Configure(setup);
  return root;
}

engine::GameObject* BuildStage(engine::Transform* parent, const StageLayout& layout) {
  engine::GameObject* root = engine::GameObject::Create(std::string(kStageName), parent);
  engine::Transform* rootTransform = root->GetTransform();

  // The parents are created even for empty lists, so a stage without blocks still has a "Blocks"
  // object to hand to the controller.
  engine::GameObject* walls = engine::GameObject::Create(std::string(kWallParentName), rootTransform);
  for (const WallLayout& wall : layout.walls) {
    const std::string name = wall.name.empty() ? "Wall" + std::to_string(wall.id) : wall.name;
    BuildWallBody(walls->GetTransform(), name, wall.position, wall.size);
  }
  engine::GameObject* blocks = engine::GameObject::Create(std::string(kBlockParentName), rootTransform);
  for (const BlockLayout& block : layout.blocks) BuildBlock(blocks->GetTransform(), block);
  engine::GameObject* gates = engine::GameObject::Create(std::string(kGateParentName), rootTransform);
  for (const GateLayout& gate : layout.gates) BuildGate(gates->GetTransform(), gate);

  // The popup template stays hidden; the pool shows copies of it.
  engine::TextMesh& popup = MakeText(rootTransform, kGetScoreTextName.data(), kPopupFontSize, kPopupSortingOrder);
  popup.SetText("+0");
  popup.GetGameObject()->SetActive(false);

  // Added last, since it takes the blocks' parent and the popup, which must both exist by now.
  root->AddComponent<StageController>().Configure({blocks, &popup});
  return root;
}

engine::Prefab MakeStagePrefab(const StageLayout& layout) {
  // The lambda captures the layout by value, so the caller's layout may be gone by the time the
  // prefab runs, and repeated calls build separate stages from the same copy.
  return [layout](engine::Transform* parent) { return BuildStage(parent, layout); };
}
