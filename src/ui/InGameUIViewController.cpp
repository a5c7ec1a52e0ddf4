/*
 * Drives the match's screen layer through the widgets given to Configure, which must run before
 * Awake because the methods use those widgets directly. Awake lifts the cover and Start calls
 * Reset, which picks the background from the saved stage. After that, outside calls refresh the
 * score, start popups and open panels. The cover, the hit popup and the item captions each keep a
 * handle to their running tween, so a new request kills the old one before animating the same
 * widget again; the score pulse keeps none.
 */
#include "ui/InGameUIViewController.h"

#include <array>

#include "common/ComponentExtensions.h"
#include "common/Format.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GameEndViewController.h"
#include "ui/GameStartViewController.h"
#include "ui/UIUtility.h"

namespace {

// A pulse takes 0.2 s in all: 0.1 s up to 1.15 and 0.1 s back to 1.
constexpr float kScorePulseScale = 1.15f;
constexpr float kScorePulseSeconds = 0.1f;

// A caption runs for 1.1 s: 0.1 fade in, 0.2 grow, 0.2 shrink, 0.5 hold and 0.1 fade out.
constexpr float kItemFadeSeconds = 0.1f;
constexpr float kItemPulseScale = 1.25f;
constexpr float kItemPulseSeconds = 0.2f;
constexpr float kItemHoldSeconds = 0.5f;

// Local heights of the popup: it climbs 10 units while readable and the last 5 while fading out.
constexpr float kHitTextStartY = -130.0f;
constexpr float kHitTextRiseY = -120.0f;
constexpr float kHitTextEndY = -115.0f;
constexpr float kHitTextAlpha = 0.8f;

// Hit-count popup bands: counts below `below` show at `scale` for 1.75 x `time` seconds.
struct HitBand {
  float below;
  float scale;
  float time;
};
// Kept in rising order of `below`, since ShowHitText takes the first band that fits. The last band
// catches everything else, and its `below` of 0 is never compared.
constexpr std::array<HitBand, 4> kHitBands{
    {{100.0f, 0.5f, 0.35f}, {1000.0f, 0.7f, 0.7f}, {10000.0f, 0.9f, 0.85f}, {0.0f, 1.0f, 1.0f}}};

// Ten stages share a background, so a cycle of 30 covers the three of kBackgroundCount; the index
// chosen in Reset depends on these numbers agreeing.
constexpr int kStagesPerBand = 10;
constexpr int kStagesPerCycle = 30;

}  // namespace

void InGameUIViewController::Configure(const Setup& setup) { _setup = setup; }

void InGameUIViewController::Awake() {
  // The scene opens grey and clears.
  FadeOut();
}

void InGameUIViewController::Start() { Reset(); }

// _shownScore starts as NaN, which equals nothing, so the first call builds the text whatever the
// score is.
void InGameUIViewController::UpdateUI(float score) {
  // Called every frame: the text is rebuilt only for a new score (or when something else
  // rewrote it), in a reused buffer, and handed to the label only when it reads differently.
  if (score == _shownScore && _setup.scoreText->GetText() == _scoreBuffer) return;
  // AppendCoinUnit adds to the end of the buffer, so the old text has to go first.
  _scoreBuffer.clear();
  UIUtility::AppendCoinUnit(score, false, _scoreBuffer);
  _shownScore = score;
  if (_setup.scoreText->GetText() != _scoreBuffer) _setup.scoreText->SetText(_scoreBuffer);
}

// Each pulse ends by scaling to One, so the label returns to its normal size even when pulses
// overlap.
void InGameUIViewController::ExpandScoreAnimation() {
  engine::Transform& transform = *_setup.scoreText->GetTransform();
  // Not kept: a new gain pulses on top of one still running.
  engine::DOTween::Sequence()
      .Append(engine::DOScale(transform, engine::Vector3(kScorePulseScale, kScorePulseScale, 0.0f), kScorePulseSeconds))
      .Append(engine::DOScale(transform, engine::Vector3::One(), kScorePulseSeconds))
      .SetLink(_setup.scoreText->GetGameObject());
}

// The cover is activated and set to fromAlpha before the tween starts, since a finished FadeOut
// leaves it inactive and a killed fade can leave it at an alpha in between. A later fade also
// kills the tween a caller may still be waiting on.
engine::Tween InGameUIViewController::StartFade(float fromAlpha, float toAlpha, float duration) {
  // Two fades at once would fight over the cover (a finishing fade-out would hide a fade-in).
  _fadeTween.Kill();
  _setup.fadeImage->GetGameObject()->SetActive(true);
  _setup.fadeImage->SetColor(engine::Color{kFadeGrey, kFadeGrey, kFadeGrey, fromAlpha});
  _fadeTween = engine::DOFade(*_setup.fadeImage, toAlpha, duration);
  return _fadeTween;
}

// Leaves the cover active and opaque at the end, until a FadeOut clears it.
engine::Tween InGameUIViewController::FadeIn() { return StartFade(0.0f, 1.0f, kFadeInSeconds); }

engine::Tween InGameUIViewController::FadeOut() {
  engine::GameObject* cover = _setup.fadeImage->GetGameObject();
  return StartFade(1.0f, 0.0f, kFadeOutSeconds).OnComplete([cover] { cover->SetActive(false); });
}

// Restarts the popup from its initial height, zero alpha and the band's scale, so a hit that
// arrives during an older popup does not continue from a half-finished state. The steps are a
// fade-in, a rise, then a shorter rise with the fade-out joined to it.
void InGameUIViewController::ShowHitText(float hitCount) {
  _hitCountSequence.Kill();
  engine::GameObject* popup = _setup.hitCountAnimationText->GetGameObject();
  popup->SetActive(true);
  _setup.hitCountAnimationText->SetText(Format::Apply("{0:F0}<size=80%>Hit!</size>", {hitCount}));

  engine::Transform& transform = *_setup.hitCountAnimationText->GetTransform();
  transform.SetLocalPosition(engine::Vector3(0.0f, kHitTextStartY, 0.0f));
  _setup.hitCountAnimationText->SetColor(UIUtility::GetAlphaColor(_setup.hitCountAnimationText->GetColor(), 0.0f));

  // Larger counts show bigger and linger longer.
  std::size_t band = 0;
  while (band + 1 < kHitBands.size() && !(hitCount < kHitBands[band].below)) ++band;
  // A count of 250 fails the 100 limit and meets the 1000 one, giving scale 0.7 and time 0.7:
  // 0.175 s fade-in, 0.7 s rise and 0.35 s fade-out, 1.225 s in all. A count of exactly 100
  // already belongs to this second band.
  const float scale = kHitBands[band].scale;
  const float time = kHitBands[band].time;
  transform.SetLocalScale(engine::Vector3(scale, scale, 0.0f));

  _hitCountSequence = engine::DOTween::Sequence()
                          .Append(engine::DOFade(*_setup.hitCountAnimationText, kHitTextAlpha, time * 0.25f))
                          .Append(engine::DOLocalMoveY(transform, kHitTextRiseY, time))
                          .Append(engine::DOLocalMoveY(transform, kHitTextEndY, time * 0.5f))
                          .Join(engine::DOFade(*_setup.hitCountAnimationText, 0.0f, time * 0.5f))
                          .SetLink(GetGameObject())
                          .OnComplete([popup] { popup->SetActive(false); });
}

void InGameUIViewController::Reset() {
  // Stages count from 1, hence the -1. Adding a cycle before the second remainder keeps the result
  // in 0..29 even for a stage below 1, where % alone would be negative: stage 0 gives -1, then 29.
  const int band = ((StandardSaveData::LoadStageLevel() - 1) % kStagesPerCycle + kStagesPerCycle) % kStagesPerCycle;
  // Stage 10 gives band 9 and background 0, stage 11 gives 10 and background 1, stage 30 gives 29
  // and background 2, and stage 31 wraps to background 0.
  const int active = band < kStagesPerBand ? 0 : (band < 2 * kStagesPerBand ? 1 : 2);
  for (int i = 0; i < kBackgroundCount; ++i) {
    // A background left null is skipped, so its stages show none of the three.
    if (_setup.backgrounds[static_cast<std::size_t>(i)] != nullptr) {
      ComponentExtensions::SetActive(*_setup.backgrounds[static_cast<std::size_t>(i)], i == active);
    }
  }
  ComponentExtensions::SetActive(*_setup.gameEndViewController, false);
  ComponentExtensions::SetActive(*_setup.hitCountAnimationText, false);
}

int InGameUIViewController::ActiveBackgroundIndex() const {
  for (int i = 0; i < kBackgroundCount; ++i) {
    const engine::Image* image = _setup.backgrounds[static_cast<std::size_t>(i)];
    if (image != nullptr && ComponentExtensions::GetActiveSelf(*image)) return i;
  }
  return -1;
}

void InGameUIViewController::ShowGameStart() {
  const std::vector<std::string>& names = DataHolder::Instance()->EnemyNameListData().EnemyNameList();
  std::string name;
  if (names.empty()) {
    // Nothing to draw from: the match still opens, against a nameless opponent.
    engine::Log::Error("enemy name list is empty");
  } else {
    // The index relies on Range leaving out its upper bound. An empty list has no valid index,
    // which is why it is handled first.
    name = names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
  }
  // One drawn name goes to both places, so the panel and the "VS" line agree.
  _setup.gameStartViewController->Show(name);
  _setup.enemyNameText->SetText("VS " + name);
}

// A win and a loss open the same end panel; the flag tells it which.
void InGameUIViewController::ShowGameClear(float score, int ballCount, int blockCount, float time) {
  (void)ballCount;
  (void)time;
  _setup.gameEndViewController->Show(score, true, blockCount);
}

void InGameUIViewController::ShowGameOver(float score, int ballCount, int blockCount, float time) {
  (void)ballCount;
  (void)time;
  _setup.gameEndViewController->Show(score, false, blockCount);
}

void InGameUIViewController::ShowStoreDialog() { _setup.storeDialog->SetActive(true); }

// Null for an item type without a caption, which ShowItemText takes as nothing to show.
engine::Text* InGameUIViewController::ItemCaption(ItemType itemType) const {
  switch (itemType) {
    case ItemType::BoostBarSpeed:
      return _setup.itemBarSpeed;
    case ItemType::BoostBarSize:
      return _setup.itemBarSize;
    case ItemType::RecoveryBarrier:
      return _setup.itemRecoveryBarrier;
    case ItemType::BoostRapidFire:
      return _setup.itemRapidFire;
    default:
      return nullptr;
  }
}

void InGameUIViewController::ShowItemText(ItemType itemType) {
  // A killed sequence stops wherever it was, so its caption could stay visible. All four are made
  // transparent because the running caption is not remembered. A sequence that reached its end has
  // already faded its own caption out.
  if (_itemSequence.IsActive()) {
    _itemSequence.Kill();
    for (engine::Text* caption :
         {_setup.itemBarSpeed, _setup.itemBarSize, _setup.itemRecoveryBarrier, _setup.itemRapidFire}) {
      caption->SetColor(UIUtility::GetAlphaColor(caption->GetColor(), 0.0f));
    }
  }
  engine::Text* caption = ItemCaption(itemType);
  // Checked after the cleanup, so an item with no caption still clears the one on screen.
  if (caption == nullptr) return;

  engine::Transform& transform = *caption->GetTransform();
  _itemSequence = engine::DOTween::Sequence()
                      .Append(engine::DOFade(*caption, 1.0f, kItemFadeSeconds))
                      .Append(engine::DOScale(transform, engine::Vector3(kItemPulseScale, kItemPulseScale, 0.0f),
                                              kItemPulseSeconds))
                      .Append(engine::DOScale(transform, engine::Vector3::One(), kItemPulseSeconds))
                      .AppendInterval(kItemHoldSeconds)
                      .Append(engine::DOFade(*caption, 0.0f, kItemFadeSeconds))
                      .SetLink(GetGameObject());
}
