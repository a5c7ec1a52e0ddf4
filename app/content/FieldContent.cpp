/*
 * Builds the playing field as a tree of game objects under one "Field" root and returns raw
 * pointers to the pieces that need further wiring. BuildField switches the root off, lets the
 * helpers add background, walls, dead lines, barriers and paddles, and switches it on once the
 * references are set. The barrier and paddle helpers share one pattern: create the object, add its
 * parts, collect their addresses in a Setup, then add the game component and configure it. The
 * barriers come before the BarrierManager, which takes pointers to both.
 */
#include "content/FieldContent.h"

#include <memory>
#include <string>

#include "content/WorldParts.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/Ball.h"
#include "match/BarEnemy.h"
#include "match/BarPlayer.h"
#include "match/Barrier.h"
#include "match/BarrierManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using namespace field_content;
using content_world::AddSprite;

// Ball has its own constants for these tags. If one set is changed alone, the build stops here
// instead of producing a field tagged differently from what Ball names.
static_assert(kWallTag == Ball::kWallTag && kPlayerBarTag == Ball::kPlayerBarTag &&
              kEnemyBarTag == Ball::kEnemyBarTag && kPlayerBarrierTag == Ball::kPlayerBarrierTag &&
              kEnemyBarrierTag == Ball::kEnemyBarrierTag);

// One palette per side: the paddle's gradient, the barrier's body, the flashes.
struct SideLook {
  Color barTop;
  Color barBottom;
  // Goes to the paddle's "FireAnimation" overlay; the two flash colours below go to the barrier's
  // overlays.
  Color telegraph;
  Color barrierTop;
  Color barrierBottom;
  Color damageFlash;
  Color recoveryFlash;
  Color deadLine;
};
// A busy wall flashes several times a second, so its damage flash is a light shade of its own
// side's colour: the wall keeps reading as blue or red under fire.
constexpr SideLook kPlayerLook{Color::Hex(0x90CAF9),        Color::Hex(0x1565C0),        Color::Hex(0xE3F2FD),
                               Color::Hex(0x1E88E5, 0.75f), Color::Hex(0x0D47A1, 0.75f), Color::Hex(0x64B5F6),
                               Color::Hex(0xB9F6CA),        Color::Hex(0x42A5F5, 0.45f)};
// The values are matched to SideLook's fields by position, so reordering those fields means
// reordering both palettes.
constexpr SideLook kEnemyLook{Color::Hex(0xEF9A9A),        Color::Hex(0xC62828),        Color::Hex(0xFFEBEE),
                              Color::Hex(0xE53935, 0.75f), Color::Hex(0xB71C1C, 0.75f), Color::Hex(0xEF5350),
                              Color::Hex(0xB9F6CA),        Color::Hex(0xEF5350, 0.45f)};

constexpr float kBarCornerRadius = 0.08f;
constexpr float kBarrierCornerRadius = 0.06f;
constexpr float kHpTextFontSize = 30.0f;
constexpr float kHpTextOutlineWidth = 3.0f;
constexpr float kDeadLineThickness = 0.02f;
constexpr float kWallEdgeThickness = 0.03f;
constexpr Color kWallEdgeColor = Color::Hex(0xB0BEC5, 0.5f);
constexpr Color kFieldEnemyTint = Color::Hex(0x2B1B2E);
constexpr Color kFieldPlayerTint = Color::Hex(0x16233F);

GameObject* Child(const char* name, Transform* parent, engine::Vector3 localPosition = {}) {
  GameObject* object = GameObject::Create(name, parent);
  object->GetTransform()->SetLocalPosition(localPosition);
  return object;
}

// The enemy tint is the gradient's top colour, matching the side the enemy plays on. At 12 high
// against a view of 9.6, a centred background runs 1.2 past the view at either end.
void BuildBackground(Transform* parent) {
  GameObject* background = Child("FieldBackground", parent);
  AddSprite(*background, engine::Sprite::Rect()->WithGradient(kFieldEnemyTint, kFieldPlayerTint),
            {kFieldHalfWidth * 2.0f, kWallHeight}, Color::White(), kBackgroundSortingOrder);
  GameObject* centre = Child("CenterLine", parent);
  AddSprite(*centre, engine::Sprite::Rect(), {kFieldHalfWidth * 2.0f, kDeadLineThickness},
            Color::White().WithAlpha(0.08f), kBackgroundSortingOrder);
}

GameObject* BuildWall(Transform* parent, const char* name, float side) {
  // The wall's collider lies just outside the field; only its inner edge is drawn.
  GameObject* wall = Child(name, parent, {side * (kFieldHalfWidth + kWallThickness * 0.5f), 0.0f, 0.0f});
  wall->SetTag(std::string(kWallTag));
  wall->AddComponent<engine::BoxCollider2D>(Vector2{kWallThickness, kWallHeight});
  // The offset is relative to the wall, hence the flipped sign: for side 1 it is -(0.5 - 0.03) / 2
  // = -0.235. That centres the line at 2.695, with its inner border at 2.68, flush with the
  // collider's face.
  GameObject* edge =
      Child("Edge", wall->GetTransform(), {-side * (kWallThickness - kWallEdgeThickness) * 0.5f, 0.0f, 0.0f});
  AddSprite(*edge, engine::Sprite::Rect(), {kWallEdgeThickness, kWallHeight}, kWallEdgeColor, kBackgroundSortingOrder);
  return wall;
}

void BuildDeadLine(Transform* parent, const char* name, float y, Color color) {
  GameObject* line = Child(name, parent, {0.0f, y, 0.0f});
  AddSprite(*line, engine::Sprite::Rect(), {kFieldHalfWidth * 2.0f, kDeadLineThickness}, color,
            kBackgroundSortingOrder);
}

// The overlay sits at its parent's origin, and callers pass the body's size and a sorting order
// one higher, so it covers the body exactly. Its own active flag is off, so switching on the field
// root does not reveal it.
SpriteRenderer& BuildOverlay(Transform* parent, const char* name, Vector2 size, Color color, int sortingOrder,
                             float cornerRadius) {
  GameObject* overlay = Child(name, parent);
  SpriteRenderer& renderer = AddSprite(*overlay, engine::Sprite::RoundedBox(cornerRadius), size, color, sortingOrder);
  overlay->SetActive(false);  // shown only while its flash plays
  return renderer;
}

// Sprite, collider and both overlays share one size. The enemy barrier spans y from 3.85 to 4.15,
// behind the paddle, which ends at 3.68, and in front of the dead line at 4.4; the player's side
// mirrors this.
Barrier* BuildBarrier(Transform* parent, const char* name, std::string_view tag, float y, PlayerType playerType,
                      const SideLook& look) {
  const Vector2 size{kFieldHalfWidth * 2.0f, kBarrierHeight};
  GameObject* root = Child(name, parent, {0.0f, y, 0.0f});
  root->SetTag(std::string(tag));
  Barrier::Setup setup;
  setup.spriteRenderer = &AddSprite(
      *root, engine::Sprite::RoundedBox(kBarrierCornerRadius)->WithGradient(look.barrierTop, look.barrierBottom), size,
      Color::White(), kBarrierSortingOrder);
  setup.boxCollider = &root->AddComponent<engine::BoxCollider2D>(size);
  setup.damageAnimationSprite = &BuildOverlay(root->GetTransform(), "DamageAnimation", size, look.damageFlash,
                                              kBarrierSortingOrder + 1, kBarrierCornerRadius);
  setup.recoveryAnimationSprite = &BuildOverlay(root->GetTransform(), "RecoveryAnimation", size, look.recoveryFlash,
                                                kBarrierSortingOrder + 1, kBarrierCornerRadius);
  // The barrier manager tints the outline by who is ahead.
  setup.hpText = &content_world::TextChild(root->GetTransform(), "HpText", kHpTextFontSize, Color::White(),
                                           kHpTextOutlineWidth, kBarrierSortingOrder + 2);
  setup.playerType = playerType;
  auto& barrier = root->AddComponent<Barrier>();
  barrier.Configure(setup);
  return &barrier;
}

// setup is taken by value: the caller fills in what is special to one paddle type, and the shared
// references are added to that copy here. TBar's Setup must therefore have the four members
// assigned below.
template <class TBar>
TBar* BuildBar(Transform* parent, const char* name, std::string_view tag, float y, const SideLook& look,
               typename TBar::Setup setup) {
  const Vector2 size{kBarWidth, kBarHeight};
  GameObject* root = Child(name, parent, {0.0f, y, 0.0f});
  root->SetTag(std::string(tag));
  // Kinematic, so the paddle is moved by code and not pushed around by what hits it.
  setup.rigidBody = &root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  setup.spriteRenderer =
      &AddSprite(*root, engine::Sprite::RoundedBox(kBarCornerRadius)->WithGradient(look.barTop, look.barBottom), size,
                 Color::White(), kBarSortingOrder);
  setup.boxCollider = &root->AddComponent<engine::BoxCollider2D>(size);
  // Drawn at the base width: its scale carries the size boost.
  setup.barAnimationSprite = &BuildOverlay(root->GetTransform(), "FireAnimation", size, look.telegraph,
                                           kBarSortingOrder + 1, kBarCornerRadius);
  auto& bar = root->AddComponent<TBar>();
  bar.Configure(setup);
  return &bar;
}

}  // namespace

// The returned pointers do not own anything; they are valid only while the objects under root
// exist. Add and configure new pieces between the two SetActive calls on root, or they may wake
// unwired.
FieldContent BuildField(Transform* parent, engine::Camera* mainCamera) {
  FieldContent field;
  field.root = GameObject::Create("Field", parent);
  // Wired first, woken last.
  field.root->SetActive(false);
  Transform* root = field.root->GetTransform();

  BuildBackground(root);
  field.leftWall = BuildWall(root, "Left", -1.0f);
  field.rightWall = BuildWall(root, "Right", 1.0f);
  BuildDeadLine(root, "DeadLineTop", kDeadLineY, kEnemyLook.deadLine);
  BuildDeadLine(root, "DeadLineBottom", -kDeadLineY, kPlayerLook.deadLine);

  field.playerBarrier =
      BuildBarrier(root, "PlayerBarrier", kPlayerBarrierTag, kPlayerBarrierY, PlayerType::Player, kPlayerLook);
  field.enemyBarrier =
      BuildBarrier(root, "EnemyBarrier", kEnemyBarrierTag, kEnemyBarrierY, PlayerType::Enemy, kEnemyLook);

  BarPlayer::Setup playerSetup;
  playerSetup.mainCamera = mainCamera;
  field.playerBar = BuildBar<BarPlayer>(root, "PlayerBar", kPlayerBarTag, kPlayerBarY, kPlayerLook, playerSetup);
  field.enemyBar = BuildBar<BarEnemy>(root, "EnemyBar", kEnemyBarTag, kEnemyBarY, kEnemyLook, BarEnemy::Setup{});

  GameObject* manager = Child("BarrierManager", root);
  field.barrierManager = &manager->AddComponent<BarrierManager>();
  field.barrierManager->Configure({field.playerBarrier, field.enemyBarrier});

  field.root->SetActive(true);
  return field;
}
