// A match in play must run its frames without touching the heap once warm: hundreds of balls
// bouncing, hitting blocks and barriers, the score and the barriers' hit points redrawn as
// text, every update, tween, timer and physics step (nothing drawn: the headless platform
// without a device), with the tween capacity the boot scene sets. Counted with a replaced
// global operator new, for this executable only.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "InGameScene.h"
#include "audio/Vibration.h"
#include "common/GameState.h"
#include "common/PlayerType.h"
#include "data/DataHolder.h"
#include "data/GameDataLoader.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/tween/DOTween.h"
#include "match/BallManager.h"
#include "match/Barrier.h"
#include "match/InGameManager.h"
#include "scenes/BootManager.h"


namespace {

constexpr int kBallsInPlay = 500;
constexpr int kWarmUpFrames = 300;
constexpr int kCountedFrames = 600;
constexpr float kFieldHalfWidth = 2.68f;
constexpr float kStageHalfHeight = 2.6f;

std::filesystem::path ShippedAssets() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::current_path() / "assets";
}

class MatchFrameAllocationTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetStore(nullptr);
    engine::Random::InitState(1);
    GameDataLoadResult loaded = LoadGameData(ShippedAssets());
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    _data = loaded.data;
    engine::Renderer::Current().SetDevice(nullptr);
    // As the boot scene does before the first match.
    engine::DOTween::SetTweensCapacity(BootManager::kTweensCapacity, BootManager::kSequencesCapacity);
    InGameScene::Options options;
    options.data = _data;
    options.onBuilt = [this](const InGameScene::Parts& parts) { _parts = parts; };
    InGameScene::Register(std::move(options));
    InGameScene::BuildServices(*_data);
    InGameScene::Enter();
    _platform.RunFrames(BallManager::kPoolPreloadCount / BallManager::kPoolPreloadPerFrame + 5);
    ASSERT_NE(_parts.manager, nullptr);
    _parts.manager->GameStart();
    _speed = DataHolder::Instance()->BallData().Speed();
    Vibration::Instance()->_muteVibration = !GetParam();
    _barrierFloor = _parts.playerBarrier->Hp() * 0.5f;
  }

  // Back to the full count of balls in both directions; both walls kept standing.
  void TopUp() {
    if (_parts.playerBarrier->Hp() < _barrierFloor) _parts.playerBarrier->RecoveryBarrier();
    if (_parts.enemyBarrier->Hp() < _barrierFloor) _parts.enemyBarrier->RecoveryBarrier();
    while (_parts.ballManager->BallCount() < kBallsInPlay) {
      const float x = engine::Random::Range(-kFieldHalfWidth + 0.2f, kFieldHalfWidth - 0.2f);
      const float y = engine::Random::Range(-kStageHalfHeight, kStageHalfHeight);
      const float angle = engine::Random::Range(0.0f, 6.2831853f);
      const PlayerType side = engine::Random::Range(0, 2) == 0 ? PlayerType::Player : PlayerType::Enemy;
      _parts.manager->CreateGateBall({x, y, 0.0f}, {std::cos(angle), std::sin(angle), 0.0f}, _speed, side);
    }
  }

  engine::HeadlessPlatform _platform;
  std::shared_ptr<const GameData> _data;
  InGameScene::Parts _parts;
  float _speed = 0.0f;
  float _barrierFloor = 0.0f;
};

TEST_P(MatchFrameAllocationTest, FramesInPlayAllocateNothingOnceWarm) {
  for (int i = 0; i < kWarmUpFrames; ++i) {
    TopUp();
    _platform.RunFrame();
  }
  const float playerHp = _parts.playerBarrier->Hp();
  const float enemyHp = _parts.enemyBarrier->Hp();
  std::uint64_t counted = 0;
  int framesWithAllocations = 0;
  for (int i = 0; i < kCountedFrames; ++i) {
    TopUp();  // adding balls may grow the pool's lists; only the frame itself is counted
    const std::uint64_t before = testing_support::AllocationCount();
    _platform.RunFrame();
    const std::uint64_t made = testing_support::AllocationCount() - before;
    counted += made;
    if (made != 0) ++framesWithAllocations;
  }
  EXPECT_EQ(counted, 0u) << framesWithAllocations << " of " << kCountedFrames << " frames allocated";
  // The counted frames were real play: still in play, balls in flight, both walls hit.
  EXPECT_EQ(_parts.manager->State(), GameState::Play);
  EXPECT_GE(_parts.ballManager->BallCount(), kBallsInPlay * 9 / 10);
  EXPECT_NE(_parts.playerBarrier->Hp(), playerHp);
  EXPECT_NE(_parts.enemyBarrier->Hp(), enemyHp);
}

INSTANTIATE_TEST_SUITE_P(Vibration, MatchFrameAllocationTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Muted"; });

}  // namespace
