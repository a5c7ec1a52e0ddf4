// Barriers: starting hit points, damage and the break that ends the match once, recovery,
// the shared outline colour and the vibration on hits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "BarTestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/ParamName.h"
#include "ui/UIUtility.h"

namespace {

using bar_testing::BarTestScene;
using bar_testing::SceneOptions;

// Finds the child by name and dereferences the result unchecked, so a barrier built without an
// "HpText" child crashes the test instead of failing an expectation. The lookup has to reach
// hidden children too: after a break the label is inactive and is still read.
engine::TextMesh* HpText(const Barrier* barrier) {
  return barrier->GetTransform()->Find("HpText")->GetGameObject()->GetComponent<engine::TextMesh>();
}
// Used for the two flash objects, whose ActiveSelf() tells which flash is showing. Like HpText()
// it needs the child to exist, shown or hidden.
engine::GameObject* Child(const Barrier* barrier, const char* name) {
  return barrier->GetTransform()->Find(name)->GetGameObject();
}

// Colours are compared as whole 8-bit steps, so small float differences in a channel do not fail a
// test. The channels are int, which also makes them print as numbers.
struct Rgba8 {
  int r, g, b, a;
  bool operator==(const Rgba8&) const = default;
};
// Adding 0.5 before the cast rounds to the nearest step: a channel of 0.5 gives 127.5 + 0.5 = 128,
// which is why half alpha appears as 128 below. Nothing is clamped, so channels are expected
// within 0 to 1.
Rgba8 ToRgba8(engine::Color color) {
  auto channel = [](float value) { return static_cast<int>(value * 255.0f + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}
// GoogleTest prints a mismatch through this operator. It has to stay in the same namespace as
// Rgba8 to be found.
std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// No frame is run here: hit points and label must be right as soon as the scene is built. 300 is
// shown as it is, while 1500 takes the shortened form with a smaller "k".
TEST(BarrierTest, StartsFullAtEachSidesLevelAndShowsIt) {
  BarTestScene scene({.playerBarrier = 300.0f, .enemyBarrier = 1500.0f});
  EXPECT_EQ(scene.field.playerBarrier->Hp(), 300.0f);
  EXPECT_EQ(scene.field.enemyBarrier->Hp(), 1500.0f);
  EXPECT_EQ(HpText(scene.field.playerBarrier)->Text(), "HP: 300");
  EXPECT_EQ(HpText(scene.field.enemyBarrier)->Text(), "HP: 1.50<size=80%>k</size>");
}

// The wall starts with 200, so 12.5 damage leaves 187.5. Hp() keeps the fraction while the label
// shows the whole number 188.
TEST(BarrierTest, DamageLowersHpUpdatesTheTextFlashesAndVibrates) {
  BarTestScene scene;
  scene.Frames(1);
  scene.manager->PlayerBarrierDamage(12.5f);
  Barrier* barrier = scene.field.playerBarrier;
  EXPECT_EQ(barrier->Hp(), 187.5f);
  EXPECT_EQ(HpText(barrier)->Text(), "HP: 188");
  EXPECT_TRUE(Child(barrier, "DamageAnimation")->ActiveSelf());
  EXPECT_FALSE(Child(barrier, "RecoveryAnimation")->ActiveSelf());
  EXPECT_EQ(scene.VibrateCalls(), 1u);
  // The flash and the text pulse end where they started.
  const engine::Vector3 textScale = HpText(barrier)->GetTransform()->LocalScale();
  // The resting scale was read right after the hit, before a frame ran, so the pulse must not have
  // moved the text yet. Three frames later it is larger, and 0.3 s more is enough for both
  // animations to finish.
  scene.Frames(3);
  EXPECT_GT(HpText(barrier)->GetTransform()->LocalScale().x, textScale.x);
  scene.Platform().RunSeconds(0.3f);
  EXPECT_FALSE(Child(barrier, "DamageAnimation")->ActiveSelf());
  EXPECT_EQ(HpText(barrier)->GetTransform()->LocalScale(), textScale);
}

// A hit of zero is still handled as a hit, so the flash shows, but the vibration depends on the
// amount of damage.
TEST(BarrierTest, ZeroDamageFlashesWithoutVibrating) {
  BarTestScene scene;
  scene.Frames(1);
  scene.manager->EnemyBarrierDamage(0.0f);
  EXPECT_EQ(scene.field.enemyBarrier->Hp(), 200.0f);
  EXPECT_TRUE(Child(scene.field.enemyBarrier, "DamageAnimation")->ActiveSelf());
  EXPECT_EQ(scene.VibrateCalls(), 0u);
}

// The limit is shared by both sides: the enemy wall's hit is held back by the player wall's hit in
// the same frame. Seven frames later, about 0.12 s, the next one gets through.
TEST(BarrierTest, HitsOnEitherSideVibrateWithinTheRateLimit) {
  BarTestScene scene;
  scene.Frames(1);
  scene.manager->PlayerBarrierDamage(1.0f);
  scene.manager->EnemyBarrierDamage(1.0f);  // same frame: limited
  EXPECT_EQ(scene.VibrateCalls(), 1u);
  scene.Frames(7);
  scene.manager->EnemyBarrierDamage(1.0f);
  EXPECT_EQ(scene.VibrateCalls(), 2u);
}

// The damage equals the 200 hit points exactly, so this pins the bound: reaching zero already
// breaks the wall, without having to go below it.
TEST(BarrierTest, AHitToExactlyZeroBreaksTheEnemyWallAndClearsTheMatchOnce) {
  BarTestScene scene;
  scene.Frames(1);
  scene.StartPlay();
  Barrier* barrier = scene.field.enemyBarrier;
  scene.manager->EnemyBarrierDamage(200.0f);
  EXPECT_EQ(barrier->Hp(), 0.0f);
  EXPECT_EQ(scene.manager->State(), GameState::End);
  EXPECT_FALSE(HpText(barrier)->GetGameObject()->ActiveSelf());
  EXPECT_EQ(HpText(barrier)->Text(), "HP: 200");  // hidden, not rewritten
  EXPECT_FALSE(barrier->GetComponent<engine::BoxCollider2D>()->Enabled());
  // The breaking hit must leave neither flash showing, unlike a hit the wall survives.
  EXPECT_FALSE(Child(barrier, "DamageAnimation")->ActiveSelf());
  EXPECT_FALSE(Child(barrier, "RecoveryAnimation")->ActiveSelf());

  // A second hit in the same frame is ignored: no vibration, no second end of the match.
  const std::size_t vibrations = scene.VibrateCalls();
  // Hit points staying at 0 and not falling to -50 shows that the broken wall refuses the hit. The
  // vibration count is compared with the one taken just before, so it does not matter how often
  // the break itself vibrated.
  scene.manager->EnemyBarrierDamage(50.0f);
  EXPECT_EQ(barrier->Hp(), 0.0f);
  EXPECT_EQ(scene.VibrateCalls(), vibrations);

  // The body fades and grows over 2 s.
  auto* body = barrier->GetComponent<engine::SpriteRenderer>();
  // Read before the next frame, while the wall still has its normal size, as the base for the
  // factor of ten. Running 2.1 s leaves a small margin after the 2 s animation.
  const engine::Vector3 scale = barrier->GetTransform()->LocalScale();
  scene.Platform().RunSeconds(2.1f);
  EXPECT_EQ(body->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(barrier->GetTransform()->LocalScale().x, scale.x * 10.0f);
  // The end panel has opened once: a clear advances the saved stage by exactly one.
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 2);
}

// From about stage 330 the enemy's barrier level is worth more than a float holds.
TEST(BarrierTest, AnInfiniteWallShowsTheInfinitySignAndOnlyAnInfiniteHitBreaksIt) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  BarTestScene scene({.enemyBarrier = kInfinity});
  Barrier* barrier = scene.field.enemyBarrier;
  EXPECT_EQ(HpText(barrier)->Text(), std::string("HP: ") + UIUtility::kInfinityText);
  scene.Frames(1);
  scene.StartPlay();
  // A finite hit, however large, leaves infinity unchanged, so neither the label nor the match
  // state may move.
  scene.manager->EnemyBarrierDamage(1e30f);
  EXPECT_EQ(barrier->Hp(), kInfinity);
  EXPECT_EQ(HpText(barrier)->Text(), std::string("HP: ") + UIUtility::kInfinityText);
  EXPECT_EQ(scene.manager->State(), GameState::Play);
  // Infinity minus infinity is no number; the wall counts as broken.
  scene.manager->EnemyBarrierDamage(kInfinity);
  // A plain "hp <= 0" test is false for a NaN, so the break has to be detected in a way that
  // covers it. The stored value must then be a real 0, as a NaN would also fail this comparison.
  EXPECT_EQ(barrier->Hp(), 0.0f);
  EXPECT_EQ(scene.manager->State(), GameState::End);
}

TEST(BarrierTest, ThePlayersWallBreakingIsAGameOverAndTurnsBothOutlinesRed) {
  BarTestScene scene;
  scene.Frames(1);
  scene.StartPlay();
  // 50 more than the wall has: the surplus is dropped and Hp() ends at 0. The player's share is
  // then 0 / (0 + 200) = 0, which selects the red row of the colour table.
  scene.manager->PlayerBarrierDamage(250.0f);
  EXPECT_EQ(scene.field.playerBarrier->Hp(), 0.0f);
  EXPECT_EQ(scene.manager->State(), GameState::End);
  const Rgba8 red{255, 64, 64, 255};
  EXPECT_EQ(ToRgba8(HpText(scene.field.playerBarrier)->OutlineColor()), red);
  EXPECT_EQ(ToRgba8(HpText(scene.field.enemyBarrier)->OutlineColor()), red);
  scene.Platform().RunSeconds(2.0f);
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 1);  // no advance on a game over
}

// Recovery adds the same 200 each time here, giving 200, 400, 600. It doubles the value just the
// first time; a second doubling would give 800.
TEST(BarrierTest, RecoveryAtFullHpDoublesItWithoutLimit) {
  BarTestScene scene;
  scene.Frames(1);
  scene.manager->PlayerBarrierRecovery();
  EXPECT_EQ(scene.field.playerBarrier->Hp(), 400.0f);
  EXPECT_EQ(HpText(scene.field.playerBarrier)->Text(), "HP: 400");
  EXPECT_TRUE(Child(scene.field.playerBarrier, "RecoveryAnimation")->ActiveSelf());
  scene.manager->PlayerBarrierRecovery();
  EXPECT_EQ(scene.field.playerBarrier->Hp(), 600.0f);
  scene.manager->EnemyBarrierRecovery();
  EXPECT_EQ(scene.field.enemyBarrier->Hp(), 400.0f);
}

TEST(BarrierTest, ANewFlashHidesTheOtherOne) {
  BarTestScene scene;
  scene.Frames(1);
  Barrier* barrier = scene.field.playerBarrier;
  scene.manager->PlayerBarrierDamage(10.0f);
  scene.Frames(2);
  scene.manager->PlayerBarrierRecovery();
  EXPECT_FALSE(Child(barrier, "DamageAnimation")->ActiveSelf());
  EXPECT_TRUE(Child(barrier, "RecoveryAnimation")->ActiveSelf());
  // A new hit restarts the damage flash from its start.
  scene.manager->PlayerBarrierDamage(10.0f);
  // Two frames let the flash move on from its first state. Full alpha and unit scale, read right
  // after the next hit with no frame between, then show that the flash was restarted.
  scene.Frames(2);
  scene.manager->PlayerBarrierDamage(10.0f);
  engine::GameObject* flash = Child(barrier, "DamageAnimation");
  EXPECT_TRUE(flash->ActiveSelf());
  EXPECT_EQ(flash->GetComponent<engine::SpriteRenderer>()->Alpha(), 1.0f);
  EXPECT_EQ(flash->GetTransform()->LocalScale(), engine::Vector3::One());
}

// The share is the player's hit points over the sum of both walls: 300 / 400 = 0.75 gives blue.
// After 200 damage it is 100 / 200 = 0.5, the even colour. A hit on one wall therefore has to
// recolour both labels.
TEST(BarrierTest, BothOutlinesShareTheColourOfThePlayersShare) {
  BarTestScene scene({.playerBarrier = 300.0f, .enemyBarrier = 100.0f});
  scene.Frames(1);  // the manager's first frame sets the colours
  const Rgba8 blue{128, 128, 255, 255};
  EXPECT_EQ(ToRgba8(HpText(scene.field.playerBarrier)->OutlineColor()), blue);
  EXPECT_EQ(ToRgba8(HpText(scene.field.enemyBarrier)->OutlineColor()), blue);
  // Equal hit points: white at half alpha.
  scene.manager->PlayerBarrierDamage(200.0f);
  const Rgba8 even{255, 255, 255, 128};
  EXPECT_EQ(ToRgba8(HpText(scene.field.playerBarrier)->OutlineColor()), even);
  EXPECT_EQ(ToRgba8(HpText(scene.field.enemyBarrier)->OutlineColor()), even);
  // The 8-bit comparison cannot tell 0.5 from 128 / 255, about 0.502, so the alpha is also checked
  // as a float.
  EXPECT_FLOAT_EQ(HpText(scene.field.enemyBarrier)->OutlineColor().a, 0.5f);
}

// The rate is the player's share of the hit points of both walls, from 0 to 1.
struct ColorCase {
  float rate;
  Rgba8 color;
};

// The fixture holds no scene because HpTextColor() is static and depends on the rate alone.
class BarrierColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(BarrierColorTest, FirstRowWhoseBoundTheRateDoesNotExceed) {
  const ColorCase c = GetParam();
  EXPECT_EQ(ToRgba8(Barrier::HpTextColor(c.rate)), c.color) << "rate " << c.rate;
}

// Close pairs pin where the rows change: 0.85 still gives (92, 92, 255) and 0.86 already (64, 64,
// 255), while 0.49 is reddish and 0.5 white. The rate goes into the case name, which GoogleTest
// requires to be unique.
INSTANTIATE_TEST_SUITE_P(Table, BarrierColorTest,
                         ::testing::Values(ColorCase{0.0f, {255, 64, 64, 255}}, ColorCase{0.15f, {255, 64, 64, 255}},
                                           ColorCase{0.2f, {255, 92, 92, 255}}, ColorCase{0.25f, {255, 92, 92, 255}},
                                           ColorCase{0.375f, {255, 128, 128, 255}},
                                           ColorCase{0.49f, {255, 192, 192, 255}},
                                           ColorCase{0.5f, {255, 255, 255, 128}},
                                           ColorCase{0.51f, {255, 255, 255, 128}},
                                           ColorCase{0.6f, {192, 192, 255, 255}},
                                           ColorCase{0.75f, {128, 128, 255, 255}}, ColorCase{0.85f, {92, 92, 255, 255}},
                                           ColorCase{0.86f, {64, 64, 255, 255}}, ColorCase{1.0f, {64, 64, 255, 255}}),
                         [](const auto& testCase) { return testing_support::CaseName("Rate", testCase.param.rate); });

// Asked before a frame has run, so the positions have to come from building the field. Both walls
// are centred on x = 0.
TEST(BarrierTest, ManagerReportsTheWallPositionsItemsFlyTo) {
  BarTestScene scene;
  EXPECT_EQ(scene.manager->GetPlayerBarrierPosition(), engine::Vector3(0.0f, field_content::kPlayerBarrierY, 0.0f));
  EXPECT_EQ(scene.manager->GetEnemyBarrierPosition(), engine::Vector3(0.0f, field_content::kEnemyBarrierY, 0.0f));
}

}  // namespace
