/*
 * Checks the table that says which of the 32 layers may collide: it starts fully open, a change
 * holds for both orders of a pair, and invalid layers leave it untouched.
 */
#include "engine/physics/CollisionMatrix.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(CollisionMatrix, EverythingCollidesByDefault) {
  CollisionMatrix m;
  for (int a = 0; a < 32; ++a) {
    EXPECT_EQ(m.CollisionMask(a), 0xFFFFFFFFu);
    // 31 - a pairs 0 with 31, 1 with 30 and so on, never a layer with itself.
    EXPECT_FALSE(m.GetIgnoreLayerCollision(a, 31 - a));
  }
}

TEST(CollisionMatrix, IgnoreIsSymmetricAndReversible) {
  CollisionMatrix m;
  m.IgnoreLayerCollision(3, 31, true);
  EXPECT_TRUE(m.GetIgnoreLayerCollision(3, 31));
  EXPECT_TRUE(m.GetIgnoreLayerCollision(31, 3));
  EXPECT_EQ(m.CollisionMask(3) & (1u << 31), 0u);
  EXPECT_EQ(m.CollisionMask(31) & (1u << 3), 0u);
  EXPECT_FALSE(m.GetIgnoreLayerCollision(3, 30));
  m.IgnoreLayerCollision(31, 3, false);
  EXPECT_FALSE(m.GetIgnoreLayerCollision(3, 31));
  EXPECT_EQ(m.CollisionMask(3), 0xFFFFFFFFu);
}

TEST(CollisionMatrix, LayerWithItself) {
  CollisionMatrix m;
  m.IgnoreLayerCollision(8, 8);
  EXPECT_TRUE(m.GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(m.GetIgnoreLayerCollision(8, 0));
}

TEST(CollisionMatrix, OutOfRangeLayerIsRefusedAndLogged) {
  LogCapture log;
  CollisionMatrix m;
  m.IgnoreLayerCollision(32, 0);
  // 32 and -1 lie just outside 0 to 31. The partner layer 0 is valid, so its full mask below
  // proves that neither call changed a bit.
  m.IgnoreLayerCollision(-1, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_EQ(m.CollisionMask(0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace engine
