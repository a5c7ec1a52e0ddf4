#pragma once
// The root of every stage template. While the match manager instantiates the stage it
// collects the blocks (every direct child of the block parent, in child order), scales their
// hit points for the current stage and reports the stage's total hit points and base level
// for scoring. From its first frame it counts the seconds of play and shows the floating "+"
// popup of each broken block, from a pool of texts disposed with the stage.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Block;
class StageData;
class TextPool;

class StageController : public engine::Component {
 public:
  // Template wiring; call before the object wakes (the stage is built through Instantiate).
  struct Setup {
    engine::GameObject* blockParent = nullptr;         //!< every direct child is a block
    engine::TextMesh* getScoreTextTemplate = nullptr;  //!< the popup the pool copies
  };
  void Configure(const Setup& setup);

  StageController();
  ~StageController() override;

  int EnemyAttackLevel() const;
  int EnemyRapidFireLevel() const;
  float EnemyTapInterval() const;
  float StageTimer() const { return _timer; }

  // The popup of one broken block: "+" and the gain, rising and fading out over 0.75 s.
  void ShowGetScoreText(float score, engine::Vector3 position);

  // Read-outs for tests and tools.
  const std::vector<Block*>& Blocks() const { return _blocks; }
  const TextPool* GetScoreTextPool() const { return _getScoreTextPool.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static constexpr int kGetScoreTextPoolCount = 15;
  static constexpr int kGetScoreTextPreloadPerFrame = 10;
  static constexpr float kGetScoreTextFadeInTime = 0.05f;
  static constexpr float kGetScoreTextRiseHeight = 0.1f;
  static constexpr float kGetScoreTextRiseTime = 0.5f;
  static constexpr float kGetScoreTextFadeOutHeight = 0.05f;
  static constexpr float kGetScoreTextFadeOutTime = 0.25f;

 private:
  Setup _setup;
  std::unique_ptr<TextPool> _getScoreTextPool;
  std::vector<Block*> _blocks;
  const StageData* _stageData = nullptr;
  float _timer = 0.0f;
};
