/*
 * Builds the in-game scene on a headless platform and checks its wiring, the start of a match and
 * the built-in player's way from boot through the title. The fixture registers the scene with a
 * callback that copies the parts of each build into _built. Tests then enter the scene directly or
 * start at boot, and step frames until a condition holds. Game data comes from the shipped assets,
 * while progress goes through the global PlayerPrefs store, which is reset around each test.
 */
#include "InGameScene.h"

#include <gtest/gtest.h>

#include "AutoPlayer.h"
#include "common/GameState.h"
#include "content/TitleScene.h"
#include "data/GameDataLoader.h"
#include "data/ProgressionFormulas.h"
#include "data/ShippedAssets.h"
#include "data/StandardSaveData.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "match/BallManager.h"
#include "match/InGameManager.h"
#include "match/StageController.h"
#include "scenes/InGameTransition.h"
#include "scenes/SceneTransitionManager.h"
#include "ui/GameStartViewController.h"

namespace {

using data_testing::ShippedAssetsDir;

class InGameSceneTest : public testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can use _data without
  // checking it.
  void SetUp() override {
    engine::PlayerPrefs::SetStore(nullptr);
    GameDataLoadResult loaded = LoadGameData(ShippedAssetsDir());
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    _data = loaded.data;
  }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  // Every later build of the in-game scene leaves its parts in _built.
  void Register(bool autoplay) {
    InGameScene::Options options;
    options.data = _data;
    options.autoplay = autoplay;
    // The callback holds a pointer to this fixture, so each test has to register again before it
    // builds the scene.
    options.onBuilt = [this](const InGameScene::Parts& parts) { _built = parts; };
    InGameScene::Register(std::move(options));
  }

  // The parts of the latest build (every later scene load builds again).
  InGameScene::Parts Enter(bool autoplay) {
    // Registration comes first because entering builds from the registered options, and the
    // services must exist before the scene starts. The three frames let the load finish and the
    // transition hand over.
    Register(autoplay);
    InGameScene::BuildServices(*_data);
    InGameScene::Enter();
    _platform.RunFrames(3);
    return _built;
  }

  std::shared_ptr<const GameData> _data;
  InGameScene::Parts _built;
  // Declared last and so destroyed first, while _data and _built still exist.
  engine::HeadlessPlatform _platform;
};

TEST_F(InGameSceneTest, EnteringBuildsTheWiredSceneAndInitialisesTheMatch) {
  const InGameScene::Parts parts = Enter(false);
  ASSERT_NE(parts.manager, nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().BuildIndex(), 4);

  engine::Camera* camera = engine::Camera::Main();
  ASSERT_EQ(camera, parts.camera);
  EXPECT_EQ(camera->GetGameObject()->Tag(), "MainCamera");
  EXPECT_EQ(camera->OrthographicSize(), 4.8f);

  // The parts have unrelated types; casting them to const void* lets one list hold them all.
  for (const void* part :
       {static_cast<const void*>(parts.ballManager), static_cast<const void*>(parts.itemManager),
        static_cast<const void*>(parts.barrierManager), static_cast<const void*>(parts.playerBar),
        static_cast<const void*>(parts.enemyBar), static_cast<const void*>(parts.playerBarrier),
        static_cast<const void*>(parts.enemyBarrier), static_cast<const void*>(parts.hud.viewController)}) {
    EXPECT_NE(part, nullptr);
  }
  EXPECT_EQ(parts.autoPlayer, nullptr);
  EXPECT_NE(engine::FindFirstObjectOfType<InGameTransition>(), nullptr);

  // The transition manager handed over to the entry: the stage exists, the start panel is open.
  EXPECT_EQ(InGameManager::Instance(), parts.manager);
  EXPECT_NE(parts.manager->Stage(), nullptr);
  EXPECT_GT(parts.manager->StageTotalHp(), 0.0f);
  EXPECT_EQ(parts.manager->State(), GameState::Before);
  EXPECT_TRUE(parts.hud.gameStart->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(SceneTransitionManager::Instance()->IsLoading());
}

TEST_F(InGameSceneTest, TheBuiltInPlayerStartsTheMatchThroughTheStartButton) {
  const InGameScene::Parts parts = Enter(true);
  ASSERT_NE(parts.autoPlayer, nullptr);
  // Enter skipped the title, so the start panel's button is the only tap needed before play.
  ASSERT_TRUE(_platform.RunUntil([&] { return parts.manager->State() == GameState::Play; }, 300));
  EXPECT_EQ(parts.autoPlayer->TapCount(), 1);
  // Both sides fire from the first frame of play.
  _platform.RunFrames(2);
  EXPECT_GE(parts.ballManager->TotalBallCount(), 2);
}

TEST_F(InGameSceneTest, FromBootTheBuiltInPlayerGoesThroughTheTitleIntoAMatch) {
  Register(true);
  // The player is created before boot because it must already act on the title. The in-game build
  // then takes over this same player, as the check on _built.autoPlayer shows.
  AutoPlayer& player = AutoPlayer::Create();
  InGameScene::StartAtBoot();

  // Boot holds the loading bar up for 2 s, setup hands over to the title.
  ASSERT_TRUE(_platform.RunUntil([] { return FindTitleScene().startButton != nullptr; }, 600));
  // The title is up but no match scene has been built yet, so _built still has its initial null
  // parts.
  EXPECT_EQ(_built.manager, nullptr);
  ASSERT_TRUE(_platform.RunUntil([this] { return _built.manager != nullptr; }, 600));
  EXPECT_EQ(_built.autoPlayer, &player);
  ASSERT_TRUE(_platform.RunUntil([this] { return _built.manager->State() == GameState::Play; }, 600));
  // The title's start, then the versus panel's; nothing to buy with no coins.
  EXPECT_EQ(player.TapCount(), 2);
  EXPECT_EQ(player.LevelUpTapCount(), 0);
}

TEST_F(InGameSceneTest, OnTheTitleThePlayerSpendsItsCoinsBeforeStarting) {
  // Saved before boot so that the title finds the coins when it opens.
  StandardSaveData::SaveCoin(1000.0f);
  Register(true);
  AutoPlayer& player = AutoPlayer::Create();
  InGameScene::StartAtBoot();
  // Four times the 600 frames allowed above, leaving room for the purchase taps before the start.
  ASSERT_TRUE(_platform.RunUntil([this] { return _built.manager != nullptr; }, 2400));
  // The same purchases, made by hand: always the cheapest affordable level (ties to attack,
  // rapid fire, barrier), until none is affordable.
  const CharacterParamTable& table = *_data->characterParamTable;
  int levels[3] = {1, 1, 1};  // attack, rapid fire, barrier
  float coins = 1000.0f;
  int purchases = 0;
  for (;;) {
    const float costs[3] = {ProgressionFormulas::GetAttackCost(table, levels[0]),
                            ProgressionFormulas::GetRapidFireCost(table, levels[1]),
                            ProgressionFormulas::GetBarrierCost(table, levels[2])};
    int best = -1;
    for (int i = 0; i < 3; ++i) {
      // A cost of zero or less is not for sale; accepting it would keep this loop from ending, as
      // the coins would not shrink. The strict comparison keeps the earlier entry on a tie: with
      // 25 coins and costs 30, 20, 20, attack is too dear and rapid fire wins over barrier.
      if (costs[i] > 0.0f && costs[i] <= coins && (best < 0 || costs[i] < costs[best])) best = i;
    }
    if (best < 0) break;
    coins -= costs[best];
    ++levels[best];
    ++purchases;
  }
  EXPECT_EQ(player.LevelUpTapCount(), purchases);
  EXPECT_EQ(StandardSaveData::LoadAttackLevel(), levels[0]);
  EXPECT_EQ(StandardSaveData::LoadRapidFireLevel(), levels[1]);
  EXPECT_EQ(StandardSaveData::LoadBarrierLevel(), levels[2]);
  // Exact equality works because both sides subtract the same costs in the same order, so they
  // round alike.
  EXPECT_EQ(StandardSaveData::LoadCoin(), coins);
}

}  // namespace
