// A match in play must run its frames without touching the heap once warm: hundreds of balls
// bouncing, hitting blocks and barriers, the score and the barriers' hit points redrawn as
// text, every update, tween, timer and physics step (nothing drawn: the headless platform
// without a device), with the tween capacity the boot scene sets. The scenario is the frame
// benchmark's own (BusyMatch), at 500 balls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "BusyMatch.h"
#include "InGameScene.h"
#include "audio/Vibration.h"
#include "common/GameState.h"
#include "data/GameDataLoader.h"
#include "data/ShippedAssets.h"
#include "engine/core/GameObject.h"
#include "match/BallManager.h"
#include "match/Barrier.h"
#include "match/InGameManager.h"
#include "support/AllocationCounter.h"
#include "ui/GameStartViewController.h"

namespace {

constexpr int kWarmUpFrames = 300;
constexpr int kBallsInPlay = 500;
constexpr int kCountedFrames = 600;

class MatchFrameAllocationTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    GameDataLoadResult loaded = LoadGameData(data_testing::ShippedAssetsDir());
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    _scenario = std::make_unique<HeadlessBusyMatch>(loaded.data, kBallsInPlay);
    _match = &_scenario->Match();
    Vibration::Instance()->_muteVibration = !GetParam();
  }

  std::unique_ptr<HeadlessBusyMatch> _scenario;
  BusyMatch* _match = nullptr;
};

TEST_P(MatchFrameAllocationTest, FramesInPlayAllocateNothingOnceWarm) {
  const InGameScene::Parts& parts = _match->Parts();
  for (int i = 0; i < kWarmUpFrames; ++i) {
    _match->TopUp();
    _match->Frame();
  }
  const float playerHp = parts.playerBarrier->Hp();
  const float enemyHp = parts.enemyBarrier->Hp();
  std::uint64_t counted = 0;
  int framesWithAllocations = 0;
  for (int i = 0; i < kCountedFrames; ++i) {
    _match->TopUp();  // adding balls may grow the pool's lists; only the frame itself is counted
    const std::uint64_t before = testing_support::AllocationCount();
    _match->Frame();
    const std::uint64_t made = testing_support::AllocationCount() - before;
    counted += made;
    if (made != 0) ++framesWithAllocations;
  }
  EXPECT_EQ(counted, 0u) << framesWithAllocations << " of " << kCountedFrames << " frames allocated";
  // The counted frames were real play: still in play with the start panel gone, balls in
  // flight, both walls hit.
  EXPECT_EQ(parts.manager->State(), GameState::Play);
  EXPECT_FALSE(parts.hud.gameStart->GetGameObject()->ActiveInHierarchy());
  EXPECT_GE(parts.ballManager->BallCount(), kBallsInPlay * 9 / 10);
  EXPECT_NE(parts.playerBarrier->Hp(), playerHp);
  EXPECT_NE(parts.enemyBarrier->Hp(), enemyHp);
}

INSTANTIATE_TEST_SUITE_P(Vibration, MatchFrameAllocationTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& testCase) {
                           return testCase.param ? "On" : "Muted";
                         });

}  // namespace
