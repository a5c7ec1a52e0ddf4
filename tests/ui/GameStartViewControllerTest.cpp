/*
 * Checks the panel that opens a match: its texts, and that the match stays in GameState::Before
 * until the start button is tapped and the panel has faded out. The text test calls Show directly;
 * the tap tests go through ShowGameStart, so a tap travels from the button to the manager's state.
 * Expected stats are looked up in the data holder and so follow the tuning tables.
 */
#include "ui/GameStartViewController.h"

#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "common/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/InGameUIViewController.h"
#include "ui/UIUtility.h"

namespace {

using hud_test::HudFixture;

class GameStartViewControllerTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    BuildHud();
  }
  engine::Transform* Card() { return hud.gameStart->GetTransform()->Find("Card"); }
  std::string TextOf(const char* name) { return Card()->Find(name)->GetComponent<engine::Text>()->GetText(); }
  // Each stat text lies in a box named after it: AttackText is found under AttackTextBox.
  std::string StatOf(const char* name) {
    return Card()->Find((std::string(name) + "Box").c_str())->Find(name)->GetComponent<engine::Text>()->GetText();
  }
  engine::CanvasGroup& Group() { return *hud.gameStart->GetComponent<engine::CanvasGroup>(); }
};

TEST_F(GameStartViewControllerTest, HiddenUntilShown) {
  Frames(1);
  EXPECT_FALSE(hud.gameStart->GetGameObject()->ActiveSelf());
}

TEST_F(GameStartViewControllerTest, ShowsStageNumberNameAndTheOpponentsStats) {
  StandardSaveData::SaveStageLevel(7);
  hud.gameStart->Show("Greta");
  EXPECT_TRUE(hud.gameStart->GetGameObject()->ActiveSelf());
  EXPECT_EQ(TextOf("RoundText"), "STAGE 7");
  EXPECT_EQ(TextOf("EnemyNameText"), "VS Greta");

  // The stage holds levels, not values; the holder turns each level into the number on the panel.
  const StageData& stage = holder->GetStageData();
  EXPECT_EQ(StatOf("AttackText"),
            UIUtility::ConvertCoinUnit(holder->GetAttack(stage.AttackLevel()), false) + "<size=80%>ATK</size>");
  EXPECT_EQ(StatOf("BarrierText"),
            UIUtility::ConvertCoinUnit(holder->GetBarrier(stage.BarrierLevel()), false) + "<size=80%>HP</size>");
  EXPECT_EQ(StatOf("RapidFireText"),
            Format::Fixed(holder->GetRapidFire(stage.RapidFireLevel()), 1) + "<size=80%>/sec</size>");
  // Unlike the end panel, this one is fully visible as soon as Show returns.
  EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
  EXPECT_TRUE(Group().Interactable());
}

TEST_F(GameStartViewControllerTest, StartButtonFadesThePanelAndThenStartsTheMatch) {
  hud.viewController->ShowGameStart();
  Frames(10);  // past the opening cover, which catches touches while it shows
  ASSERT_EQ(manager->State(), GameState::Before);
  Tap(*hud.startButton);
  // Input is cut at once, but the state changes only when the fade is over.
  EXPECT_FALSE(Group().Interactable());
  EXPECT_EQ(manager->State(), GameState::Before);
  Frames(26);  // the tap's frames plus these: still inside the 0.5 s fade
  EXPECT_EQ(manager->State(), GameState::Before);
  EXPECT_GT(Group().Alpha(), 0.0f);
  // A second tap during the fade reaches nothing.
  Tap(*hud.startButton);
  // Had the second tap restarted the 30-frame fade, these few frames could not finish it and the
  // state would still be Before.
  Frames(6);
  EXPECT_EQ(manager->State(), GameState::Play);
  EXPECT_FALSE(hud.gameStart->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
}

TEST_F(GameStartViewControllerTest, TheMatchWaitsForTheTap) {
  hud.viewController->ShowGameStart();
  // 300 frames are 5 s, ten times the fade, so no timer starts the match by itself.
  Frames(300);
  EXPECT_EQ(manager->State(), GameState::Before);
  EXPECT_TRUE(hud.gameStart->GetGameObject()->ActiveSelf());
}

}  // namespace
