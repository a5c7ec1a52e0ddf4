/*
 * Builds a small playable match without a window, from the real components and the shipped game
 * data with selected values replaced by the test's options. The constructor goes from preferences
 * and platform to data, HUD, paddles and barriers, then the managers, and ends with the match
 * manager, which needs pointers to the others. After that the match waits until StartPlay. The
 * remaining helpers add balls, gates and faces to the finished scene, and the pointers they return
 * belong to the scene, not to the caller.
 */
#include "BallTestScene.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "content/BallPrefab.h"
#include "content/ItemPrefabs.h"
#include "content/StageTemplate.h"
#include "data/DataHolder.h"
#include "data/GameData.h"
#include "data/GameDataLoader.h"
#include "data/GateLayout.h"
#include "data/ShippedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/Ball.h"
#include "match/BallManager.h"
#include "match/BallPool.h"
#include "match/BarBase.h"
#include "match/Barrier.h"
#include "match/BarrierManager.h"
#include "match/Gate.h"
#include "match/InGameManager.h"
#include "match/ItemManager.h"
#include "match/StageController.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace ball_testing {

namespace {

constexpr float kFieldWidth = 5.36f;

// Throws on a failed load because it runs inside a constructor, where GoogleTest's ASSERT macros
// cannot be used.
std::shared_ptr<GameData> MakeData(const SceneOptions& options) {
  GameDataLoadResult loaded = LoadGameData(data_testing::ShippedAssetsDir());
  if (!loaded.Ok()) throw std::runtime_error(loaded.ErrorText());
  auto data = loaded.data;
  // 0.05 is the block cooldown in seconds and 60 the paddle's steepest bounce angle. The last two
  // set a shot's lean: 45 degrees at a paddle movement of 3.6, so 22.5 at 1.8.
  data->ballData = std::make_shared<BallData>(options.ballSpeed, 0.05f, -kDeadLine, kDeadLine,
                                              options.ballFadeOutTimePassingGate, 60.0f, 45.0f, 3.6f);
  data->gateData = std::make_shared<GateData>(kFieldWidth, options.ballIncreaseAngle, options.increaseDatas);
  // Edited as a copy and then swapped in whole. Enemy levels in the StageData below pick the
  // entries: attack level 2 reads Attack[1], which keeps the enemy's attack apart from the
  // player's, while RapidFire[0] sets the interval of both sides.
  auto table = std::make_shared<CharacterParamTable>(*data->characterParamTable);
  table->RapidFire[0].element = options.rapidFire;
  table->Attack[0].element = options.playerAttack;
  table->Attack[1].element = options.enemyAttack;
  table->Barrier[0].element = options.barrier;
  data->characterParamTable = table;
  // One block well off the balls' straight paths, so the stage can be scored.
  auto layout = std::make_shared<StageLayout>();
  layout->name = "test";
  BlockLayout block;
  block.id = 1;
  // Covers x 2.1 to 2.5 and y -0.2 to 0.2, so a ball of radius 0.08 flying straight up at x 2.0
  // reaches only 2.08 and passes it.
  block.position = {2.3f, 0.0f};
  block.size = {0.4f, 0.4f};
  block.baseHp = 10.0f;
  layout->blocks.push_back(block);
  auto items = std::make_shared<ItemData>(0, 1, 1, 1, 1, std::vector<float>{1.0f}, std::vector<float>{1.0f},
                                          std::vector<float>{1.0f});
  // Enemy attack level 2, rapid fire 1, barrier 1.
  data->stageEnemyDataArray[0] = std::make_shared<StageData>(layout, 2, 1, 1, 0.25f, items);
  return data;
}

// The bar stays inactive until Configure has handed over its parts, so the BarBase is never active
// half set up. Sprite and collider share one size; the ball tests rely on the half height of 0.1.
BarBase* BuildBar(const char* tag, float x, float y) {
  GameObject* bar = GameObject::Create(tag);
  bar->SetActive(false);
  bar->SetTag(tag);
  bar->GetTransform()->SetPosition({x, y, 0.0f});
  auto& body = bar->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  auto& sprite = bar->AddComponent<engine::SpriteRenderer>(engine::Sprite::RoundedBox(0.05f), Vector2(kBarWidth, 0.2f));
  auto& box = bar->AddComponent<engine::BoxCollider2D>(Vector2(kBarWidth, 0.2f));
  GameObject* overlay = GameObject::Create("FireAnimation", bar->GetTransform());
  auto& overlaySprite =
      overlay->AddComponent<engine::SpriteRenderer>(engine::Sprite::RoundedBox(0.05f), Vector2(kBarWidth, 0.2f));
  overlay->SetActive(false);
  auto& component = bar->AddComponent<BarBase>();
  component.Configure({&body, &sprite, &box, &overlaySprite});
  bar->SetActive(true);
  return &component;
}

// Built inactive first for the same reason as the bar. The side given to Configure tells the
// barrier whose it is, and the damage and recovery overlays start hidden.
Barrier* BuildBarrier(const char* tag, PlayerType side, float y) {
  GameObject* wall = GameObject::Create(tag);
  wall->SetActive(false);
  wall->SetTag(tag);
  wall->GetTransform()->SetPosition({0.0f, y, 0.0f});
  auto& sprite = wall->AddComponent<engine::SpriteRenderer>(engine::Sprite::Rect(), Vector2(kFieldWidth, 0.2f));
  auto& box = wall->AddComponent<engine::BoxCollider2D>(Vector2(kFieldWidth, 0.2f));
  GameObject* text = GameObject::Create("HpText", wall->GetTransform());
  auto& hpText = text->AddComponent<engine::TextMesh>();
  GameObject* damage = GameObject::Create("Damage", wall->GetTransform());
  auto& damageSprite = damage->AddComponent<engine::SpriteRenderer>(engine::Sprite::Rect(), Vector2(kFieldWidth, 0.2f));
  damage->SetActive(false);
  GameObject* recovery = GameObject::Create("Recovery", wall->GetTransform());
  auto& recoverySprite =
      recovery->AddComponent<engine::SpriteRenderer>(engine::Sprite::Rect(), Vector2(kFieldWidth, 0.2f));
  recovery->SetActive(false);
  auto& barrier = wall->AddComponent<Barrier>();
  barrier.Configure({&sprite, &box, &hpText, &damageSprite, &recoverySprite, side});
  wall->SetActive(true);
  return &barrier;
}

}  // namespace

// The in-memory store goes in before anything else, so saved preferences on the machine neither
// affect a test nor get changed by it.
BallTestScene::BallTestScene(const SceneOptions& options) {
  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  _platform = std::make_unique<engine::HeadlessPlatform>();
  _data = MakeData(options);

  _holder = &GameObject::Create("DataHolder")->AddComponent<DataHolder>();
  _holder->SetGameData(*_data);
  _hud = BuildHudContent(nullptr, _data->webSettings);

  _playerBar = BuildBar("PlayerBar", options.playerBarX, kPlayerBarY);
  _enemyBar = BuildBar("EnemyBar", options.enemyBarX, kEnemyBarY);
  _playerBarrier = BuildBarrier("PlayerBarrier", PlayerType::Player, kPlayerBarrierY);
  _enemyBarrier = BuildBarrier("EnemyBarrier", PlayerType::Enemy, kEnemyBarrierY);

  GameObject* barriers = GameObject::Create("BarrierManager");
  auto& barrierManager = barriers->AddComponent<BarrierManager>();
  barrierManager.Configure({_playerBarrier, _enemyBarrier});

  GameObject* items = GameObject::Create("ItemManager");
  auto& itemManager = items->AddComponent<ItemManager>();
  itemManager.Configure(ItemManagerSetup());

  GameObject* balls = GameObject::Create("BallManager");
  _ballManager = &balls->AddComponent<BallManager>();
  _ballManager->Configure({BuildBall, _hud.noneFireText, _playerBar->GetGameObject(), _enemyBar->GetGameObject()});

  GameObject* match = GameObject::Create("InGameManager");
  _manager = &match->AddComponent<InGameManager>();
  // The stage builder is passed as a function, so the manager creates the stage itself from the
  // layout made in MakeData.
  _manager->Configure(
      {_hud.viewController, _ballManager, &itemManager, &barrierManager, _playerBar, _enemyBar,
       [](engine::Transform* parent, const StageLayout& layout) { return BuildStage(parent, layout); }});
  _manager->Initialize();
}

// Reverse of the constructor's order: the platform goes while the preference store is still in
// place, and the store is cleared afterwards so the next scene starts without it.
BallTestScene::~BallTestScene() {
  _platform.reset();
  engine::PlayerPrefs::SetStore(nullptr);
}

void BallTestScene::StartPlay() { _manager->GameStart(); }

void BallTestScene::EndMatch() { _manager->GameClear(); }

// The new ball is recognised by the running total, which does not fall when balls are removed. At
// the cap of 500 nothing is made, the total stays put and the result is null; otherwise the newest
// ball is last in the list.
Ball* BallTestScene::GateBall(Vector3 position, Vector3 moveVector, float speed, PlayerType side) {
  const int before = _ballManager->TotalBallCount();
  _ballManager->CreateGateBall(position, moveVector, speed, side);
  if (_ballManager->TotalBallCount() == before) return nullptr;
  return _ballManager->GetBallList().back();
}

// Bypasses the manager, so the ball is in neither its list nor its counts. Run a frame first to
// give the pool its balls.
Ball* BallTestScene::RentLooseBall() { return _ballManager->Pool()->Rent(); }

Gate* BallTestScene::AddGate(const GateOptions& options) {
  GateLayout layout;
  layout.position = options.position;
  layout.size = options.size;
  layout.gateType = options.gateType;
  layout.increaseCount = options.increaseCount;
  layout.isMoveGate = options.isMoveGate;
  layout.moveTime = options.moveTime;
  layout.moveWidthRate = options.moveWidthRate;
  layout.isRightMove = options.isRightMove;
  // The gate hangs under the stage, which has to exist by now. The layout is captured by
  // reference, which works because the builder runs before Instantiate returns the root.
  GameObject* root = engine::Instantiate([&layout](engine::Transform* parent) { return BuildGate(parent, layout); },
                                         _manager->Stage()->GetTransform());
  Gate* gate = root->GetComponent<Gate>();
  GateLabel(gate)->SetText(options.label);
  return gate;
}

engine::TextMesh* BallTestScene::GateLabel(Gate* gate) const {
  return gate->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::TextMesh>();
}

// The name and tag matter here: the ball picks its turn by the object's name. The face has a
// collider and no sprite, as nothing needs to be drawn.
GameObject* BallTestScene::AddFace(const std::string& name, Vector2 center, Vector2 size, const std::string& tag) {
  GameObject* face = GameObject::Create(name);
  face->SetTag(tag);
  face->GetTransform()->SetPosition({center.x, center.y, 0.0f});
  face->AddComponent<engine::BoxCollider2D>(size);
  return face;
}

}  // namespace ball_testing
