/*
 * Checks items from the pop to the landing: which kind is picked, how it flies, what it does to
 * the side that earned it and how it returns to its pool. A test passes its own weights to
 * EnterWith, which swaps them into stage 1 before the match is built. Pop then sends an item
 * through the manager, and running frames for kLandSeconds lets it land, where its effect takes
 * place if the match is in play. Results are read from the bars, barriers, ball manager, captions
 * and vibration calls.
 */
#include "match/Item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "InGameManagerTestScene.h"
#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "match/BallManager.h"
#include "match/BarEnemy.h"
#include "match/BarPlayer.h"
#include "match/Barrier.h"
#include "match/ItemManager.h"
#include "match/ItemPool.h"

namespace in_game_test {
namespace {

using engine::LogLevel;

// Long enough for an item to land (0.7 s) and be handed back.
constexpr float kLandSeconds = 0.75f;
// In these lists a side's first item uses entry 0 and its second entry 1. An entry replaces the
// factor before it: after two size items a bar is 1.5 times its starting width, not 1.25 * 1.5 =
// 1.875 times.
const std::vector<float> kSpeedRates{1.2f, 1.4f};
const std::vector<float> kSizeRates{1.25f, 1.5f};
const std::vector<float> kRapidFireRates{0.8f, 0.6f};

// The pop rate is a percentage; the other four numbers are relative weights in the order of
// ItemType, and 0 keeps a kind out.
ItemData Weights(int popRate, int speed, int size, int recovery, int rapidFire) {
  return ItemData(popRate, speed, size, recovery, rapidFire, kSpeedRates, kSizeRates, kRapidFireRates);
}

class ItemTest : public InGameTestScene {
 protected:
  // Enters stage 1 with this item tuning and, unless told otherwise, starts play.
  void EnterWith(const ItemData& itemData, bool play = true) {
    // Must come before EnterMatch, which builds the services from this data. Only stage 1 is
    // changed, the stage EnterMatch enters by default.
    UseItemData(itemData);
    EnterMatch();
    Run(0.05f);  // the paddles read their starting width on their first frame
    // Measured before play starts, so no item has changed the widths that later checks multiply.
    _playerBaseWidth = _parts.playerBar->BarWidth();
    _enemyBaseWidth = _parts.enemyBar->BarWidth();
    if (play) Manager().GameStart();
  }

  void Pop(PlayerType side) { Manager().PopItem({0.5f, 0.5f, 0.0f}, side); }

  // Collects active items only. Items waiting in a pool are inactive and are left out, so an item
  // drops off this list once it has been handed back.
  std::vector<Item*> FlyingItems() const {
    std::vector<Item*> flying;
    _parts.itemManager->GetGameObject()->GetComponentsInChildren<Item>(flying);
    return flying;
  }

  float CaptionAlpha(ItemType type) const {
    return _parts.hud.itemCaptions[static_cast<std::size_t>(type)]->GetColor().a;
  }
  // The strongest caption of all kinds; 0 means that none is visible.
  float MaxCaptionAlpha() const {
    float alpha = 0.0f;
    for (const engine::Text* caption : _parts.hud.itemCaptions) alpha = std::max(alpha, caption->GetColor().a);
    return alpha;
  }

  float _playerBaseWidth = 0.0f;
  float _enemyBaseWidth = 0.0f;
};

TEST_F(ItemTest, TheWeightsBuildThePickTableInTypeOrder) {
  EnterWith(Weights(100, 2, 1, 1, 0));
  // Each kind fills as many entries as its weight, so 2, 1, 1, 0 gives four entries and a pick is
  // one draw from them.
  EXPECT_EQ(_parts.itemManager->ItemTypeRateTable(),
            (std::vector<ItemType>{ItemType::BoostBarSpeed, ItemType::BoostBarSpeed, ItemType::BoostBarSize,
                                   ItemType::RecoveryBarrier}));
}

TEST_F(ItemTest, EachKindComesAsOftenAsItsWeightSays) {
  EnterWith(Weights(100, 2, 1, 1, 0));
  int counts[4] = {0, 0, 0, 0};
  constexpr int kPops = 400;
  // No frame runs between the pops, so all 400 items are still flying when they are counted. The
  // expected counts are 200, 100 and 100, each within 40, and SetUp seeds the random numbers.
  for (int i = 0; i < kPops; ++i) Pop(PlayerType::Player);
  for (const Item* item : FlyingItems()) ++counts[static_cast<int>(item->GetItemType())];
  EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], kPops);
  EXPECT_NEAR(counts[0], kPops / 2, kPops / 10);
  EXPECT_NEAR(counts[1], kPops / 4, kPops / 10);
  EXPECT_NEAR(counts[2], kPops / 4, kPops / 10);
  EXPECT_EQ(counts[3], 0) << "weight 0 never pops";
}

TEST_F(ItemTest, ThePopRateIsAPercentage) {
  EnterWith(Weights(0, 1, 1, 1, 1));
  for (int i = 0; i < 200; ++i) Pop(PlayerType::Player);
  EXPECT_TRUE(FlyingItems().empty());
}

TEST_F(ItemTest, PoolsAreFilledInTheBackgroundUnderTheManager) {
  EnterWith(Weights(100, 1, 1, 1, 1));
  Run(0.2f);
  for (int type = 0; type < 4; ++type) {
    const ItemPool* pool = _parts.itemManager->Pool(static_cast<ItemType>(type));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), static_cast<std::size_t>(ItemManager::kPreloadCount));
  }
  std::vector<Item*> all;
  // The preloaded items are inactive, so they are found only with the flag that includes inactive
  // objects.
  _parts.itemManager->GetGameObject()->GetComponentsInChildren<Item>(all, true);
  EXPECT_EQ(all.size(), 4u * ItemManager::kPreloadCount);
}

TEST_F(ItemTest, EachSideCountsItsOwnBoostsAndAnExhaustedListChangesNothing) {
  EnterWith(Weights(100, 0, 1, 0, 0));

  Pop(PlayerType::Player);
  Run(kLandSeconds);
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth * kSizeRates[0]);
  Pop(PlayerType::Player);
  Run(kLandSeconds);
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth * kSizeRates[1]);

  // The enemy's first item is its own first.
  Pop(PlayerType::Enemy);
  Run(kLandSeconds);
  EXPECT_FLOAT_EQ(_parts.enemyBar->BarWidth(), _enemyBaseWidth * kSizeRates[0]);
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth * kSizeRates[1]);

  // A third item of a two-entry list leaves whatever factor the side has.
  Manager().PlayerBarBoostSize(1.1f);
  Pop(PlayerType::Player);
  Run(kLandSeconds);
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth * 1.1f);
  EXPECT_GT(CaptionAlpha(ItemType::BoostBarSize), 0.0f) << "the caption still comes";
}

TEST_F(ItemTest, RapidFireBoostsGoToTheSideThatBrokeTheBlock) {
  EnterWith(Weights(100, 0, 0, 0, 1));
  Pop(PlayerType::Player);
  Run(kLandSeconds);
  EXPECT_EQ(_parts.ballManager->PlayerTimeBoost(), kRapidFireRates[0]);
  EXPECT_EQ(_parts.ballManager->EnemyTimeBoost(), 1.0f);
  Pop(PlayerType::Enemy);
  // Both pops come before either item lands. The level is counted at the pop, so the second
  // already carries entry 1 and the side ends at 0.6.
  Pop(PlayerType::Enemy);
  Run(kLandSeconds);
  EXPECT_EQ(_parts.ballManager->EnemyTimeBoost(), kRapidFireRates[1]);
}

TEST_F(ItemTest, ARecoveryItemHealsItsSidesBarrier) {
  EnterWith(Weights(100, 0, 0, 1, 0));
  // Both barriers are damaged, so healing has room to show on either side and a heal of the wrong
  // one would be noticed.
  Manager().PlayerBarrierDamage(5.0f);
  Manager().EnemyBarrierDamage(5.0f);
  const float playerHp = _parts.playerBarrier->Hp();
  const float enemyHp = _parts.enemyBarrier->Hp();
  Pop(PlayerType::Enemy);
  Run(kLandSeconds);
  EXPECT_GT(_parts.enemyBarrier->Hp(), enemyHp);
  EXPECT_EQ(_parts.playerBarrier->Hp(), playerHp);
}

TEST_F(ItemTest, APlayerItemShowsItsCaptionAndVibratesOnceItLands) {
  EnterWith(Weights(100, 1, 0, 0, 0));
  Pop(PlayerType::Player);
  // An item lands after 0.7 s: this stops before that, and the next run ends at 0.85 s, shortly
  // after it.
  Run(0.5f);
  EXPECT_EQ(CaptionAlpha(ItemType::BoostBarSpeed), 0.0f) << "nothing before it lands";
  EXPECT_EQ(VibrateCalls(), 0u);
  Run(0.35f);
  EXPECT_GT(CaptionAlpha(ItemType::BoostBarSpeed), 0.0f);
  EXPECT_EQ(VibrateCalls(), 1u);
}

TEST_F(ItemTest, AnEnemyItemFliesToTheEnemyBarrierWithoutCaptionOrVibration) {
  EnterWith(Weights(100, 0, 1, 0, 0));
  Pop(PlayerType::Enemy);
  ASSERT_EQ(FlyingItems().size(), 1u);
  // Fetched while it flies, since FlyingItems no longer finds it after landing. The pointer stays
  // usable because the item goes back to its pool and is not destroyed.
  Item* item = FlyingItems()[0];
  Run(kLandSeconds + 0.1f);

  EXPECT_FALSE(item->GetGameObject()->ActiveSelf()) << "handed back to its pool";
  const engine::Vector3 barrier = Manager().GetEnemyBarrierPosition();
  EXPECT_NEAR(item->GetTransform()->Position().x, barrier.x, 1e-4f);
  EXPECT_NEAR(item->GetTransform()->Position().y, barrier.y, 1e-4f);
  EXPECT_EQ(MaxCaptionAlpha(), 0.0f);
  EXPECT_EQ(VibrateCalls(), 0u);
  EXPECT_FLOAT_EQ(_parts.enemyBar->BarWidth(), _enemyBaseWidth * kSizeRates[0]);
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth);
}

TEST_F(ItemTest, AnItemStillFlyingWhenTheMatchEndsDoesNothing) {
  EnterWith(Weights(100, 0, 1, 0, 0));
  Pop(PlayerType::Player);
  Run(0.3f);
  // The match ends between pop and landing. The item still finishes its flight and is handed back,
  // but has no effect.
  Manager().GameOver();
  Run(kLandSeconds);
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth);
  EXPECT_EQ(MaxCaptionAlpha(), 0.0f);
  EXPECT_EQ(VibrateCalls(), 0u);
  EXPECT_TRUE(FlyingItems().empty());
}

TEST_F(ItemTest, APopOutsidePlayStillCountsTowardsTheSidesLevel) {
  EnterWith(Weights(100, 0, 1, 0, 0), /*play=*/false);
  Pop(PlayerType::Player);
  Run(kLandSeconds);
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth) << "no effect before play";

  Manager().GameStart();
  Pop(PlayerType::Player);
  Run(kLandSeconds);
  // The item popped before play used up entry 0 without any effect, so this one gets entry 1.
  EXPECT_FLOAT_EQ(_parts.playerBar->BarWidth(), _playerBaseWidth * kSizeRates[1]);
}

TEST_F(ItemTest, AllWeightsZeroIsAnIndexErrorForTheCaller) {
  EnterWith(Weights(100, 0, 0, 0, 0));
  // A rate of 100 lets the pop through to the pick, which then finds a table without entries.
  EXPECT_THROW(Pop(PlayerType::Player), std::out_of_range);
}

TEST_F(ItemTest, AnItemOfNoKindLogsAndStillGoesBack) {
  EnterWith(Weights(100, 1, 0, 0, 0));
  engine::GameObject* object = engine::GameObject::Create("Stray");
  auto& renderer = object->AddComponent<engine::SpriteRenderer>(engine::Sprite::Circle());
  auto& item = object->AddComponent<Item>();
  // This item is built by hand and belongs to no pool; the callback below stands where the
  // hand-back would be and counts its calls. It holds the counter by reference, so the counter
  // must outlive the flight.
  item.Configure({ItemType::None, &renderer});
  int returned = 0;
  const ItemData data = Weights(100, 1, 0, 0, 0);
  engine::LogCapture log;
  item.PopAndMoveItem(PlayerType::Enemy, 0, data, [&returned] { ++returned; });
  Run(kLandSeconds);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "アイテムタイプが設定されていません"));
  EXPECT_EQ(returned, 1);
}

TEST_F(ItemTest, DestroyingTheManagerDestroysThePooledItems) {
  EnterWith(Weights(100, 1, 1, 1, 1));
  // Lets the pools fill first, so there are waiting items to destroy. The search below includes
  // inactive ones, which would otherwise be missed.
  Run(0.2f);
  engine::Destroy(_parts.itemManager->GetGameObject());
  _platform.RunFrame();
  EXPECT_TRUE(engine::FindObjectsOfType<Item>(true).empty());
}

}  // namespace
}  // namespace in_game_test
