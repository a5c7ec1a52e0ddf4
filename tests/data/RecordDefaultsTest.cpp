/*
 * Pins the values that default-constructed game records report through their getters, and checks
 * that the three level setters of StageData each write their own field. Nothing is read from disk,
 * so a failure points to an initialiser or accessor of a record class rather than to asset data.
 */
#include <gtest/gtest.h>

#include "data/BallData.h"
#include "data/BarData.h"
#include "data/BlockData.h"
#include "data/ItemData.h"
#include "data/StageData.h"

namespace {

TEST(RecordDefaultsTest, FreshRecordsCarryTheirDesignDefaults) {
  const BallData ball;
  // Exact float comparison works here because getter and expectation hold the same literal; a
  // default reached by arithmetic could differ in the last bit.
  EXPECT_EQ(ball.Speed(), 0.085f);
  EXPECT_EQ(ball.WaitTime(), 0.05f);
  EXPECT_EQ(ball.DeadLineBottom(), 0.0f);
  EXPECT_EQ(ball.DeadLineTop(), 0.0f);
  EXPECT_EQ(ball.BallFadeOutTimePassingGate(), 0.05f);
  EXPECT_EQ(ball.BarReflectBallRadius(), 60.0f);
  EXPECT_EQ(ball.FireAngleMax(), 45.0f);
  EXPECT_EQ(ball.FireAngleMaxMoveVector(), 3.6f);

  const BarData bar;
  EXPECT_EQ(bar.Speed(), 1.0f);
  EXPECT_EQ(bar.StopDistance(), 0.1f);

  const BlockData block;
  EXPECT_EQ(block.BlockHitScale(), 1.1f);
  EXPECT_EQ(block.BlockHitAnimationTime(), 0.075f);
  EXPECT_EQ(block.BreakBlockScale(), 1.5f);
  EXPECT_EQ(block.BreakBlockAnimationTime(), 0.2f);
  EXPECT_TRUE(block.BlockColorDatas().empty());
  const engine::Color transparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(block.DefaultBlockColor(), transparentBlack);

  const ItemData item;
  EXPECT_EQ(item.ItemPopRate(), 50);
  EXPECT_EQ(item.BoostBarSpeed() + item.BoostBarSize() + item.RecoveryBarrier() + item.BoostRapidFire(), 0);
  EXPECT_TRUE(item.BoostBarSpeedRateList().empty());
  EXPECT_TRUE(item.BoostBarSizeRateList().empty());
  EXPECT_TRUE(item.BoostRapidFireRateList().empty());

  const StageData stage;
  EXPECT_EQ(stage.Stage(), nullptr);
  EXPECT_EQ(stage.AttackLevel(), 1);
  EXPECT_EQ(stage.RapidFireLevel(), 1);
  EXPECT_EQ(stage.BarrierLevel(), 1);
  EXPECT_EQ(stage.BarTapInterval(), 0.25f);
  EXPECT_EQ(stage.ItemData(), nullptr);
}

TEST(RecordDefaultsTest, StageDataSettersStoreEachLevel) {
  StageData stage;
  // Three different values, none equal to the default 1, expose a setter that does nothing or
  // writes into a neighbouring level.
  stage.SetAttackLevel(7);
  stage.SetRapidFireLevel(8);
  stage.SetBarrierLevel(9);
  EXPECT_EQ(stage.AttackLevel(), 7);
  EXPECT_EQ(stage.RapidFireLevel(), 8);
  EXPECT_EQ(stage.BarrierLevel(), 9);
}

}  // namespace
