// The field as built by the scene content: names, tags and parts the balls and the match rely
// on, checked through real balls where it matters.
#include <gtest/gtest.h>

#include "BarTestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using bar_testing::BarTestScene;

// Checks the field that the scene's constructor builds, first by reading it as built and then by
// sending balls against it. Names, tags, positions and child objects are read straight after
// construction, while the tests with moving balls run one frame first and add the balls through
// the match manager, which puts a new one at the end of the ball manager's list. The walls are
// tested before play begins; only the damage test starts the match.
TEST(BarFieldContentTest, SideWallsAreTaggedAndNamedByTheWallTheyActAs) {
  BarTestScene scene;
  ASSERT_NE(scene.field.leftWall, nullptr);
  EXPECT_EQ(scene.field.leftWall->Name(), "Left");
  EXPECT_EQ(scene.field.rightWall->Name(), "Right");
  EXPECT_TRUE(scene.field.leftWall->CompareTag("Wall"));
  EXPECT_TRUE(scene.field.rightWall->CompareTag("Wall"));
  // The left wall's largest x and the right wall's smallest x are the inner faces that balls meet.
  // Comparing those, not the centres, leaves the walls free to have any thickness.
  const engine::Bounds left = scene.field.leftWall->GetComponent<engine::BoxCollider2D>()->Bounds();
  const engine::Bounds right = scene.field.rightWall->GetComponent<engine::BoxCollider2D>()->Bounds();
  EXPECT_FLOAT_EQ(left.Max().x, -field_content::kFieldHalfWidth);
  EXPECT_FLOAT_EQ(right.Min().x, field_content::kFieldHalfWidth);
}

TEST(BarFieldContentTest, BarriersAndPaddlesCarryTheirTagsAndParts) {
  BarTestScene scene;
  EXPECT_TRUE(scene.field.playerBarrier->GetGameObject()->CompareTag("PlayerBarrier"));
  EXPECT_TRUE(scene.field.enemyBarrier->GetGameObject()->CompareTag("EnemyBarrier"));
  // A barrier lies beyond its own paddle, below it for the player and above it for the enemy, so
  // the paddle gets the first chance at a ball.
  EXPECT_LT(scene.field.playerBarrier->GetTransform()->Position().y,
            scene.field.playerBar->GetTransform()->Position().y);
  EXPECT_GT(scene.field.enemyBarrier->GetTransform()->Position().y, scene.field.enemyBar->GetTransform()->Position().y);
  // The two paddles have different types, so both are cast to BarBase to fit in one list.
  for (const BarBase* bar :
       {static_cast<BarBase*>(scene.field.playerBar), static_cast<BarBase*>(scene.field.enemyBar)}) {
    EXPECT_NE(bar->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_NE(bar->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_NE(bar->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_FALSE(bar->GetTransform()->Find("FireAnimation")->GetGameObject()->ActiveSelf());
  }
  EXPECT_EQ(scene.field.playerBar->GetGameObject()->Name(), "PlayerBar");
  EXPECT_TRUE(scene.field.playerBar->GetGameObject()->CompareTag("PlayerBar"));
  EXPECT_EQ(scene.field.enemyBar->GetGameObject()->Name(), "EnemyBar");
  EXPECT_TRUE(scene.field.enemyBar->GetGameObject()->CompareTag("EnemyBar"));
  EXPECT_EQ(scene.field.playerBar->GetTransform()->Position().y, field_content::kPlayerBarY);
  EXPECT_EQ(scene.field.enemyBar->GetTransform()->Position().y, field_content::kEnemyBarY);
}

TEST(BarFieldContentTest, TheLeftWallSendsBallsRightAndTheRightWallLeft) {
  BarTestScene scene;
  scene.Frames(1);
  scene.manager->CreateGateBall({-2.0f, 0.5f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 0.1f, PlayerType::Player);
  // Taken before the next ball is made, because back() would then return that one.
  Ball* leftward = scene.ballManager->GetBallList().back();
  scene.manager->CreateGateBall({2.0f, -0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.1f, PlayerType::Enemy);
  Ball* rightward = scene.ballManager->GetBallList().back();
  scene.Frames(20);
  EXPECT_GT(leftward->GetMoveVector().x, 0.0f);
  EXPECT_LT(rightward->GetMoveVector().x, 0.0f);
  // The direction alone would not show where the ball turned; the position proves it is still
  // inside the field.
  EXPECT_GT(leftward->GetTransform()->Position().x, -field_content::kFieldHalfWidth);
  EXPECT_LT(rightward->GetTransform()->Position().x, field_content::kFieldHalfWidth);
}

TEST(BarFieldContentTest, APlayerBallReachingTheEnemyBarrierInPlayDamagesIt) {
  BarTestScene scene;
  scene.Frames(1);
  scene.StartPlay();
  // Wide of the enemy paddle, straight up into the wall behind it.
  scene.manager->CreateGateBall({-2.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.1f, PlayerType::Player);
  // With fireBalls off this is the only ball in the match, so a loss of hit points here can come
  // from nothing else.
  const float before = scene.field.enemyBarrier->Hp();
  scene.Frames(20);
  EXPECT_LT(scene.field.enemyBarrier->Hp(), before);
  EXPECT_EQ(scene.field.playerBarrier->Hp(), 200.0f);
}

TEST(BarFieldContentTest, HpTextsSitOnTheirWallsAboveTheBody) {
  BarTestScene scene;
  scene.Frames(1);
  for (const Barrier* barrier : {scene.field.playerBarrier, scene.field.enemyBarrier}) {
    const auto* text = barrier->GetTransform()->Find("HpText")->GetGameObject()->GetComponent<engine::TextMesh>();
    const auto* body = barrier->GetComponent<engine::SpriteRenderer>();
    // A higher sorting order draws the text over the wall. The bounds check covers the text's own
    // position, not the extent of its letters.
    EXPECT_GT(text->SortingOrder(), body->SortingOrder());
    EXPECT_TRUE(body->Bounds().Contains(text->GetTransform()->Position().XY()));
  }
}

}  // namespace
