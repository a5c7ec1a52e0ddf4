/*
 * Prepares the blocks of a stage, times the play and shows score popups. Awake must run first: it
 * gathers the blocks, scales their hit points and keeps the stage record that the enemy getters
 * read. Start then builds the popup pool and tells the blocks that the stage has begun.
 * ShowGetScoreText rents a text from that pool, and the end of its animation returns it, unless
 * the stage or the pool has gone by then.
 */
#include "match/StageController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/GameState.h"
#include "data/DataHolder.h"
#include "data/StageData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "match/Block.h"
#include "match/InGameManager.h"
#include "match/TextPool.h"
#include "ui/UIUtility.h"

StageController::StageController() = default;
StageController::~StageController() = default;

void StageController::Configure(const Setup& setup) { _setup = setup; }

// Level 1 is the fallback while no stage record is held, that is before Awake or when Awake found
// no data holder.
int StageController::EnemyAttackLevel() const { return _stageData != nullptr ? _stageData->AttackLevel() : 1; }
int StageController::EnemyRapidFireLevel() const { return _stageData != nullptr ? _stageData->RapidFireLevel() : 1; }
float StageController::EnemyTapInterval() const { return _stageData != nullptr ? _stageData->BarTapInterval() : 0.0f; }

void StageController::Awake() {
  if (_setup.blockParent != nullptr) {
    engine::Transform* parent = _setup.blockParent->GetTransform();
    for (int i = 0; i < parent->ChildCount(); ++i) {
      engine::GameObject* child = parent->GetChild(i)->GetGameObject();
      if (Block* block = child->GetComponent<Block>()) {
        _blocks.push_back(block);
      } else {
        engine::Log::Error("StageController: '" + child->Name() + "' under the block parent has no Block");
      }
    }
  }

  DataHolder* dataHolder = DataHolder::Instance();
  // Without a data holder the blocks stay collected but unscaled, and no score base is reported.
  if (dataHolder == nullptr) return;
  const float hpRate = dataHolder->GetStageBaseHpRate();
  // Must precede the loop that reads GetMaxHp, so the maximum and the total are taken from scaled
  // values.
  for (Block* block : _blocks) block->SetMaxHp(hpRate);
  const int baseLevel = dataHolder->GetStageBaseLevel();
  // Points into the data holder's record, which this class does not own. It is set before the
  // check for blocks, so the enemy getters work even for an empty stage.
  _stageData = &dataHolder->GetStageData();

  // The largest block sets the colour scale and the score base; a stage without blocks has
  // neither and cannot be scored.
  if (_blocks.empty()) {
    engine::Log::Error("StageController: the stage has no block");
    return;
  }
  float stageMaxHp = _blocks.front()->GetMaxHp();
  float totalHp = 0.0f;
  // Blocks with 10, 30 and 20 hit points give a maximum of 30 and a total of 60.
  for (const Block* block : _blocks) {
    stageMaxHp = std::max(stageMaxHp, block->GetMaxHp());
    totalHp += block->GetMaxHp();
  }
  // Needs a second pass, because the largest value is known only once every block has been read.
  for (Block* block : _blocks) block->SetStageMaxHp(stageMaxHp);

  if (InGameManager* manager = InGameManager::Instance()) manager->SetStageScore(totalHp, baseLevel);
}

void StageController::Start() {
  _getScoreTextPool = std::make_unique<TextPool>(_setup.getScoreTextTemplate, GetTransform());
  _getScoreTextPool->PreloadAsync(kGetScoreTextPoolCount, kGetScoreTextPreloadPerFrame);
  _timer = 0.0f;
  for (Block* block : _blocks) block->OnStartStage();
}

void StageController::Update() {
  const InGameManager* manager = InGameManager::Instance();
  // Time counts only in the Play state, so the timer stands still before, between and after play.
  if (manager != nullptr && manager->State() == GameState::Play) _timer += engine::Time::DeltaTime();
}

void StageController::OnDestroy() {
  // The idle popups go with the stage; rented ones are children of the stage and go with it too.
  if (_getScoreTextPool != nullptr) _getScoreTextPool->Dispose();
}

void StageController::ShowGetScoreText(float score, engine::Vector3 position) {
  // Before Start there is no pool, and after OnDestroy it is disposed; in both cases the popup is
  // simply dropped.
  if (_getScoreTextPool == nullptr || _getScoreTextPool->IsDisposed()) return;
  engine::TextMesh* text = _getScoreTextPool->Rent();
  if (text == nullptr) return;
  // Built by appending: "+" + string trips a false g++ 12 -Wrestrict at -O3.
  std::string label = "+";
  UIUtility::AppendCoinUnit(score, false, label);
  text->SetText(std::move(label));
  engine::Transform* transform = text->GetTransform();
  transform->SetPosition(position);
  // The world position is set first and then the local z is cleared, so the popup keeps its place
  // but lies at depth 0 relative to its parent.
  engine::Vector3 local = transform->LocalPosition();
  local.z = 0.0f;
  transform->SetLocalPosition(local);
  // Starts transparent, whatever alpha the rented text had, so that the fade-in begins from 0.
  text->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});

  // The popup may outlive neither the stage nor its text: both are checked when it ends.
  const engine::WeakRef<StageController> self(this);
  const engine::WeakRef<engine::TextMesh> rented(text);
  // The text fades in over 0.05 s while rising 0.1 over 0.5 s. From 0.5 s it rises another 0.05
  // and fades out until 0.75 s. Relative moves add up to 0.15 above the given position.
  engine::DOTween::Sequence()
      .Append(engine::DOFade(*text, 1.0f, kGetScoreTextFadeInTime))
      .Join(engine::DOMoveY(*transform, kGetScoreTextRiseHeight, kGetScoreTextRiseTime).SetRelative())
      .Insert(kGetScoreTextRiseTime,
              engine::DOMoveY(*transform, kGetScoreTextFadeOutHeight, kGetScoreTextFadeOutTime).SetRelative())
      .Join(engine::DOFade(*text, 0.0f, kGetScoreTextFadeOutTime))
      .SetLink(text->GetGameObject())
      .OnComplete([self, rented] {
        StageController* stage = self.Get();
        engine::TextMesh* done = rented.Get();
        if (stage == nullptr || done == nullptr || stage->IsDestroyed()) return;
        if (stage->_getScoreTextPool == nullptr || stage->_getScoreTextPool->IsDisposed()) return;
        stage->_getScoreTextPool->Return(done);
      });
}
