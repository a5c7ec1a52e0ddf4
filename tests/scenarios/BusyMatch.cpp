#include "BusyMatch.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/PlayerType.h"
#include "content/FieldContent.h"
#include "data/DataHolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/BallManager.h"
#include "match/Barrier.h"
#include "match/InGameManager.h"
#include "scenes/BootManager.h"

namespace {
// Balls appear inside the stage area, clear of the side walls.
constexpr float kStageHalfHeight = 2.6f;
constexpr float kWallClearance = 0.2f;
// Long enough for the start panel's fade, with room to spare.
constexpr int kMaxFramesToPlay = 120;

// The platform records every draw by default; this scenario measures the frame without drawing.
std::function<void()> FramesDrawingNothing(engine::HeadlessPlatform& platform) {
  platform.GetEngine().Subsystem<engine::Renderer>().SetDevice(nullptr);
  return [&platform] { platform.RunFrame(); };
}
}  // namespace

BusyMatch::BusyMatch(std::shared_ptr<const GameData> data, int ballsInPlay, std::function<void()> runFrame)
    : _runFrame(std::move(runFrame)), _ballsInPlay(ballsInPlay) {
  if (ballsInPlay < 0 || ballsInPlay > BallManager::kMaxBallCount) {
    throw std::invalid_argument("a match holds at most " + std::to_string(BallManager::kMaxBallCount) + " balls");
  }
  engine::PlayerPrefs::SetStore(nullptr);
  engine::Random::InitState(1);
  engine::DOTween::SetTweensCapacity(BootManager::kTweensCapacity, BootManager::kSequencesCapacity);
  InGameScene::Options options;
  options.data = data;
  options.onBuilt = [this](const InGameScene::Parts& parts) { _parts = parts; };
  InGameScene::Register(std::move(options));
  InGameScene::BuildServices(*data);
  InGameScene::Enter();
  // The pool fills 50 balls a frame; let it finish before play.
  for (int i = 0; i < BallManager::kPoolPreloadCount / BallManager::kPoolPreloadPerFrame + 5; ++i) _runFrame();
  if (_parts.manager == nullptr) throw std::logic_error("the in-game scene did not build");
  StartPlay();
  _speed = DataHolder::Instance()->BallData().Speed();
  _barrierFloor = _parts.playerBarrier->Hp() * 0.5f;
}

void BusyMatch::StartPlay() {
  // As a player does: tap the start panel's button, then let its fade run out, so the frames
  // that follow show the field as it looks in play.
  const engine::Vector2 button = _parts.hud.startButton->GetComponent<engine::RectTransform>()->WorldBounds().center;
  engine::Input::FeedPointer(0, true, button);
  _runFrame();
  engine::Input::FeedPointer(0, false, button);
  _runFrame();
  for (int i = 0; i < kMaxFramesToPlay && _parts.manager->State() != GameState::Play; ++i) _runFrame();
  if (_parts.manager->State() != GameState::Play) throw std::logic_error("the start panel did not start play");
}

void BusyMatch::TopUp() {
  if (_parts.playerBarrier->Hp() < _barrierFloor) _parts.playerBarrier->RecoveryBarrier();
  if (_parts.enemyBarrier->Hp() < _barrierFloor) _parts.enemyBarrier->RecoveryBarrier();
  constexpr float kHalfWidth = field_content::kFieldHalfWidth - kWallClearance;
  while (_parts.ballManager->BallCount() < _ballsInPlay) {
    const float x = engine::Random::Range(-kHalfWidth, kHalfWidth);
    const float y = engine::Random::Range(-kStageHalfHeight, kStageHalfHeight);
    const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const PlayerType side = engine::Random::Range(0, 2) == 0 ? PlayerType::Player : PlayerType::Enemy;
    _parts.manager->CreateGateBall({x, y, 0.0f}, {std::cos(angle), std::sin(angle), 0.0f}, _speed, side);
  }
}

HeadlessBusyMatch::HeadlessBusyMatch(std::shared_ptr<const GameData> data, int ballsInPlay)
    : _match(std::move(data), ballsInPlay, FramesDrawingNothing(_platform)) {}
