/*
 * Pins the integers behind six shared enums by casting each listed value to int and comparing it
 * with a literal. Inserting, removing or reordering an enumerator shifts the numbers after it and
 * fails here.
 */
#include <gtest/gtest.h>

#include "common/AdvertisingMode.h"
#include "common/GameState.h"
#include "common/GateType.h"
#include "common/ItemType.h"
#include "common/PlayerType.h"
#include "common/SceneBuildIndex.h"

namespace {

// The numbers are stored and compared across the game (tables indexed by ItemType, scene
// numbers registered by index), so they are part of the contract.
TEST(SharedTypesTest, EnumerationValues) {
  EXPECT_EQ(static_cast<int>(PlayerType::None), -1);
  EXPECT_EQ(static_cast<int>(PlayerType::Player), 0);
  EXPECT_EQ(static_cast<int>(PlayerType::Enemy), 1);
  EXPECT_EQ(static_cast<int>(GameState::Before), 0);
  EXPECT_EQ(static_cast<int>(GameState::Play), 1);
  EXPECT_EQ(static_cast<int>(GameState::End), 2);
  EXPECT_EQ(static_cast<int>(GateType::Increase), 0);
  EXPECT_EQ(static_cast<int>(GateType::Delete), 1);
  EXPECT_EQ(static_cast<int>(GateType::ReflectBlock), 2);
  // This None comes last, as 3, not as -1 like the None of PlayerType and ItemType, so a check for
  // a negative value does not catch it.
  EXPECT_EQ(static_cast<int>(GateType::None), 3);
  EXPECT_EQ(static_cast<int>(ItemType::None), -1);
  EXPECT_EQ(static_cast<int>(ItemType::BoostBarSpeed), 0);
  EXPECT_EQ(static_cast<int>(ItemType::BoostBarSize), 1);
  EXPECT_EQ(static_cast<int>(ItemType::RecoveryBarrier), 2);
  EXPECT_EQ(static_cast<int>(ItemType::BoostRapidFire), 3);
  // TypeMax equals the number of real items, 4 for the values 0 to 3, and has to move up by one
  // for an item added before it.
  EXPECT_EQ(static_cast<int>(ItemType::TypeMax), 4);
  EXPECT_EQ(static_cast<int>(AdvertisingMode::Active), 0);
  EXPECT_EQ(static_cast<int>(AdvertisingMode::InActive), 1);
  EXPECT_EQ(static_cast<int>(SceneBuildIndex::BootScene), 0);
  EXPECT_EQ(static_cast<int>(SceneBuildIndex::LoadingScene), 1);
  EXPECT_EQ(static_cast<int>(SceneBuildIndex::SetupScene), 2);
  EXPECT_EQ(static_cast<int>(SceneBuildIndex::TitleScene), 3);
  EXPECT_EQ(static_cast<int>(SceneBuildIndex::InGameScene), 4);
  EXPECT_EQ(static_cast<int>(SceneBuildIndex::ResultScene), 5);
}

}  // namespace
