/*
 * Initialize builds the stage and resets the score, GameStart opens play, and GameClear or
 * GameOver closes it and shows the result after a wait. In between, blocks report hits and breaks
 * here, and Update passes the running score to the UI. The remaining methods hand calls on to the
 * managers and bars from Configure, or read values from the stage instance. The stage is held by a
 * weak reference, so code that needs it goes through RequireStage.
 */
#include "match/InGameManager.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/SceneBuildIndex.h"
#include "common/TweenAwaiter.h"
#include "common/TweenCancelBehaviour.h"
#include "data/DataHolder.h"
#include "data/StageData.h"
#include "data/StandardSaveData.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Delay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "match/BallManager.h"
#include "match/BarBase.h"
#include "match/BarrierManager.h"
#include "match/ItemManager.h"
#include "match/StageController.h"
#include "scenes/SceneTransitionManager.h"
#include "ui/InGameUIViewController.h"

// The methods below use these pointers without checking them, so the setup has to be complete
// before the match runs.
void InGameManager::Configure(const Setup& setup) { _setup = setup; }

void InGameManager::Awake() { SingletonComponent<InGameManager>::Awake(); }

StageController* InGameManager::Stage() const { return _stage.Get(); }

StageController& InGameManager::RequireStage() const {
  // Asked before Initialize (or after the stage went): an exception the caller's guard logs,
  // rather than a null dereference.
  StageController* stage = _stage.Get();
  if (stage == nullptr) throw std::logic_error("InGameManager: there is no stage yet");
  return *stage;
}

// ---- match flow ------------------------------------------------------------------------

void InGameManager::Initialize() {
  if (StageController* previous = _stage.Get()) engine::Destroy(previous->GetGameObject());
  // Dropped at once, so a throw further down cannot leave the old stage in use.
  _stage.Reset();

  StageData& record = DataHolder::Instance()->GetStageData();
  const StageLayout* layout = record.Stage();
  if (layout == nullptr || !_setup.stageTemplate)
    throw std::logic_error("InGameManager: the stage record has no template");
  // Building the stage wakes its controller, which scales the blocks and reports the stage's
  // score base through SetStageScore before Instantiate returns.
  engine::GameObject* stageObject = engine::Instantiate(
      [this, layout](engine::Transform* parent) { return _setup.stageTemplate(parent, *layout); }, GetTransform());
  if (stageObject == nullptr) throw std::logic_error("InGameManager: the stage template built nothing");
  // Set only after Instantiate returns: code that the waking controller runs still finds no stage
  // here, and RequireStage would throw for it.
  _stage = stageObject->GetComponent<StageController>();
  stageObject->SetActive(true);

  // The stage's total hit points and base level are left alone, since building the stage has just
  // set them.
  _score = 0.0f;
  _hitCount = 0;
  _setup.itemManager->Init(*record.ItemData());
  _setup.ballManager->Reset();
  _setup.uiViewController->ShowGameStart();
  _setup.uiViewController->FadeOut();
}

// Blocks take damage only from here on, because BlockHit ignores contacts in any state but Play.
void InGameManager::GameStart() { _state = GameState::Play; }

engine::Task InGameManager::GameEnd() {
  // Set before the wait, so that blocks stop taking damage and the shown score freezes at once,
  // not when the panel opens.
  _state = GameState::End;
  co_await engine::Delay(kGameEndWaitMilliseconds);
}

engine::Task InGameManager::GameClear() {
  // Taken before the first suspension, while this object surely exists. After the wait no member
  // may be touched until the reference has been checked.
  engine::WeakRef<InGameManager> self(this);
  co_await GameEnd();
  // The scene may have been unloaded during the wait; then there is no panel to open.
  if (!self.IsAlive()) co_return;
  _setup.uiViewController->ShowGameClear(_score, 0, _breakBlockCount, 0.0f);
  // The end panel has saved the next stage already: 6 means stage 5 was just cleared.
  if (StandardSaveData::LoadStageLevel() == kStoreDialogStageLevel) _setup.uiViewController->ShowStoreDialog();
}

// Follows the same order as GameClear, with the same check after the wait, but never asks for the
// store dialog.
engine::Task InGameManager::GameOver() {
  engine::WeakRef<InGameManager> self(this);
  co_await GameEnd();
  if (!self.IsAlive()) co_return;
  _setup.uiViewController->ShowGameOver(_score, 0, _breakBlockCount, 0.0f);
}

engine::Task InGameManager::TransitionTitle() {
  engine::WeakRef<InGameManager> self(this);
  engine::Tween fade = _setup.uiViewController->FadeIn();
  TweenAwaiter awaiter(fade, engine::CancellationToken::None(), TweenCancelBehaviour::Kill);
  // A fade that is no longer playing is not waited for, and the flow goes straight on to the scene
  // change.
  if (fade.IsPlaying()) co_await awaiter;
  awaiter.GetResult();
  // The object may have gone during the fade, in which case the title scene is not loaded from
  // here.
  if (!self.IsAlive()) co_return;
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->Load(SceneBuildIndex::TitleScene, nullptr);
  }
}

void InGameManager::Update() {
  // Once the match has ended the shown score stays as it was.
  if (_state != GameState::End) _setup.uiViewController->UpdateUI(_score);
}

// ---- score -------------------------------------------------------------------------------

void InGameManager::AddScore(float maxHp, engine::Vector3 position) {
  // A block's share of the stage's score is its share of the stage's hit points, rounded up. An
  // infinite block of a stage whose total is infinite has no share (infinity over infinity): it
  // scores nothing rather than turning the score, and the coins after it, into NaN.
  const float share = maxHp / _stageTotalHp;
  // At base level 3, a block with 50 of the stage's 400 hit points has a share of 0.125 and gains
  // ceil(37.5) = 38. Each block is rounded up on its own, so the gains of a whole stage can add up
  // to more than base level times 100.
  const float gain = std::isnan(share) ? 0.0f : std::ceil(static_cast<float>(_baseLevel) * 100.0f * share);
  _score += gain;
  _setup.uiViewController->ExpandScoreAnimation();
  // Block calls AddScore only for breaks by the player's balls, so blocks broken by the enemy are
  // missing from this count.
  _breakBlockCount += 1;
  // Comes last because it throws when there is no stage; the score and the count are already
  // updated by then.
  ShowGetScoreText(gain, position);
}

// Must run before the first AddScore, which divides by this total. Initialize gets that order by
// building the stage before play can start.
void InGameManager::SetStageScore(float totalHp, int baseLevel) {
  _stageTotalHp = totalHp;
  _baseLevel = baseLevel;
}

// Counts hits by both sides' balls on blocks still standing; the hit that breaks a block is
// included.
void InGameManager::AddHitCount() { _hitCount += 1; }

void InGameManager::ShowGetScoreText(float score, engine::Vector3 position) {
  RequireStage().ShowGetScoreText(score, position);
}

// ---- forwarding --------------------------------------------------------------------------

void InGameManager::CreateGateBall(engine::Vector3 firePosition, engine::Vector3 moveVec, float ballSpeed,
                                   PlayerType ballPlayerType) {
  _setup.ballManager->CreateGateBall(firePosition, moveVec, ballSpeed, ballPlayerType);
}

void InGameManager::DeleteBall(Ball* deleteBall) { _setup.ballManager->DeleteBall(deleteBall); }

// Damage and recovery go through the barrier manager rather than straight to a wall, so that both
// outline colours are updated after each change.
void InGameManager::PlayerBarrierDamage(float damage) { _setup.barrierManager->PlayerDamage(damage); }
void InGameManager::EnemyBarrierDamage(float damage) { _setup.barrierManager->EnemyDamage(damage); }
void InGameManager::PlayerBarrierRecovery() { _setup.barrierManager->PlayerRecovery(); }
void InGameManager::EnemyBarrierRecovery() { _setup.barrierManager->EnemyRecovery(); }
engine::Vector3 InGameManager::GetPlayerBarrierPosition() const { return _setup.barrierManager->GetPlayerPosition(); }
engine::Vector3 InGameManager::GetEnemyBarrierPosition() const { return _setup.barrierManager->GetEnemyPosition(); }

// The type is the side whose ball broke the block, and breaks by either side arrive here.
void InGameManager::PopItem(engine::Vector3 itemPosition, PlayerType playerType) {
  _setup.itemManager->PopItem(itemPosition, playerType);
}

void InGameManager::ShowItemText(ItemType itemType) { _setup.uiViewController->ShowItemText(itemType); }

void InGameManager::BoostPlayerRapidFire(float boostRate) { _setup.ballManager->SetPlayerBoostTime(boostRate); }
void InGameManager::BoostEnemyRapidFire(float boostRate) { _setup.ballManager->SetEnemyBoostTime(boostRate); }
void InGameManager::PlayerBarBoostSpeed(float boostRate) { _setup.playerBar->SetBoostBarSpeed(boostRate); }
void InGameManager::EnemyBarBoostSpeed(float boostRate) { _setup.enemyBar->SetBoostBarSpeed(boostRate); }
void InGameManager::PlayerBarBoostSize(float boostRate) { _setup.playerBar->SetBoostBarSize(boostRate); }
void InGameManager::EnemyBarBoostSize(float boostRate) { _setup.enemyBar->SetBoostBarSize(boostRate); }
float InGameManager::GetPlayerBarMoveVectorX() const { return _setup.playerBar->GetMoveVectorX(); }
float InGameManager::GetEnemyBarMoveVectorX() const { return _setup.enemyBar->GetMoveVectorX(); }

// The enemy's levels and tap interval belong to the stage, so asking for them before Initialize
// has built one throws instead of returning a default.
int InGameManager::GetEnemyAttackLevel() const { return RequireStage().EnemyAttackLevel(); }
int InGameManager::GetEnemyRapidFireLevel() const { return RequireStage().EnemyRapidFireLevel(); }
float InGameManager::GetEnemyTapInterval() const { return RequireStage().EnemyTapInterval(); }

// A loop over this list must not call anything that adds or removes balls in it, since changing a
// vector can invalidate the loop's iterators. Copy the list first if balls may go during the walk.
const std::vector<Ball*>& InGameManager::GetBallList() const { return _setup.ballManager->GetBallList(); }

float InGameManager::GetPlayerBallFireWaitTime() const { return _setup.ballManager->PlayerFireWaitTime(); }
float InGameManager::GetEnemyBallFireWaitTime() const { return _setup.ballManager->EnemyFireWaitTime(); }
