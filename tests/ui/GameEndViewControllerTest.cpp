/*
 * Drives the end-of-match panel on a real HUD and checks what it shows, what it saves and when.
 * The fixture adds a persistent SceneTransitionManager, so the end button can lead to a title
 * scene. Tests call Show with a score, a clear flag and a block count, step past the half-second
 * fade and then click through scripted touches. Saving has two moments: a clear stores the next
 * stage inside Show, while coins are stored only by the button's click.
 */
#include "ui/GameEndViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTestScene.h"
#include "common/SceneBuildIndex.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneTransitionManager.h"
#include "ui/InGameUIViewController.h"
#include "ui/UIUtility.h"

namespace {

using hud_test::HudFixture;

class GameEndViewControllerTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // A single marker object stands for the whole title scene, so finding it proves that the load
    // took place.
    engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::TitleScene), "TitleScene",
                                        [] { engine::GameObject::Create("TitleMarker"); });
    engine::GameObject* root = engine::GameObject::Create("Transitions");
    transitions = &root->AddComponent<SceneTransitionManager>();
    // The manager must outlive the scene change it carries out, so its object is kept across
    // loads.
    engine::DontDestroyOnLoad(root);
    BuildHud();
    // The cover lasts 0.1 s, which is 6 frames; until it is gone it would catch the taps meant for
    // the panel.
    Frames(10);  // past the opening fade
  }
  engine::Transform* Card() { return hud.gameEnd->GetTransform()->Find("Card"); }
  engine::Text& TextAt(const char* name) { return *Card()->Find(name)->GetComponent<engine::Text>(); }
  engine::Text& CoinText() { return *Card()->Find("Wallet")->Find("CoinText")->GetComponent<engine::Text>(); }
  bool Shown(const char* name) { return Card()->Find(name)->GetGameObject()->ActiveSelf(); }
  bool TitleLoaded() { return engine::GameObject::Find("TitleMarker") != nullptr; }

  SceneTransitionManager* transitions = nullptr;
  engine::LogCapture log;  // the bare title scene has no entry component, which is logged
};

TEST_F(GameEndViewControllerTest, GameOverShowsTheScoreOnceAndKeepsTheStage) {
  StandardSaveData::SaveStageLevel(4);
  StandardSaveData::SaveCoin(1234.0f);
  // Without a clear there is no doubling, so both coin lines read +150. The wallet still shows the
  // old balance, 1234 as 1.23k, because nothing is banked before the click.
  hud.gameEnd->Show(150.0f, false, 9);
  EXPECT_TRUE(hud.gameEnd->GetGameObject()->ActiveSelf());
  EXPECT_EQ(TextAt("BlockCoinText").GetText(), "+150");
  EXPECT_EQ(TextAt("GetCoinText").GetText(), "+150");
  EXPECT_EQ(TextAt("BreakBlockCountText").GetText(), "9");
  EXPECT_EQ(CoinText().GetText(), "1.23<size=80%>k</size>");
  EXPECT_TRUE(Shown("GameOverText"));
  EXPECT_FALSE(Shown("GameClearText"));
  EXPECT_FALSE(Shown("RateClearText"));
  EXPECT_FALSE(Shown("ScoreRateText"));
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 4);
  EXPECT_FLOAT_EQ(hud.gameEnd->Score(), 150.0f);
}

TEST_F(GameEndViewControllerTest, ClearDoublesTheCoinsAndSavesTheNextStageAtOnce) {
  StandardSaveData::SaveStageLevel(4);
  // The block line keeps the raw 150 while the total is 150 x 2 = 300. The saved stage moves from
  // 4 to 5 within this call.
  hud.gameEnd->Show(150.0f, true, 3);
  EXPECT_EQ(TextAt("BlockCoinText").GetText(), "+150");
  EXPECT_EQ(TextAt("GetCoinText").GetText(), "+300");
  EXPECT_TRUE(Shown("GameClearText"));
  EXPECT_TRUE(Shown("RateClearText"));
  EXPECT_TRUE(Shown("ScoreRateText"));
  EXPECT_FALSE(Shown("GameOverText"));
  // Before any tap: leaving now keeps the stage but not the coins.
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 5);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 0.0f);
}

TEST_F(GameEndViewControllerTest, PanelFadesInOverHalfASecond) {
  hud.gameEnd->Show(10.0f, false, 0);
  engine::CanvasGroup& group = *hud.gameEnd->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  // 15 frames are 0.25 s, halfway through; the 16 that follow make 31, one more than the fade's
  // 30.
  Frames(15);
  EXPECT_GT(group.Alpha(), 0.0f);
  EXPECT_LT(group.Alpha(), 1.0f);
  Frames(16);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(GameEndViewControllerTest, EndButtonBanksOnceCountsUpAndLeavesASecondLater) {
  StandardSaveData::SaveCoin(1000.0f);
  hud.gameEnd->Show(50.0f, true, 2);  // banks 100
  Frames(31);
  // Down and Up are sent separately so that the label can be read right after the release, at the
  // first step of the count.
  touch.Down(CentreOf(*hud.endButton));
  touch.Up();  // the click: coins saved before the count-up starts
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 1100.0f);

  // The count-up's first step ran with the click; 29 more follow, one per 1/60 s.
  std::vector<std::string> shown{CoinText().GetText()};
  for (int i = 0; i < 29; ++i) {
    Frames(1);
    shown.push_back(CoinText().GetText());
  }
  // Step n of 30 adds 100 x n / 30 cut to a whole number: step 1 is 3.33 and shows 3, step 2 is
  // 6.67 and shows 6, step 30 shows the full 100.
  const int expected[30] = {3,  6,  10, 13, 16, 20, 23, 26, 30, 33, 36, 40, 43, 46, 50,
                            53, 56, 60, 63, 66, 70, 73, 76, 80, 83, 86, 90, 93, 96, 100};
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(shown[static_cast<std::size_t>(i)],
              UIUtility::ConvertCoinUnit(1000.0f + static_cast<float>(expected[i]), false))
        << "step " << i;
  }
  Frames(1);
  EXPECT_EQ(CoinText().GetText(), "1.10<size=80%>k</size>");

  // A second tap banks nothing more.
  touch.Tap(CentreOf(*hud.endButton));
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 1100.0f);

  // 1 s after the count-up the screen covers, then the title loads.
  Frames(50);
  // Still inside the 60 frames of the wait; the next 12 pass its end. The cover then has to fade
  // in first, so the title is not there yet.
  EXPECT_FALSE(hud.fadeImage->GetGameObject()->ActiveSelf());
  Frames(12);
  EXPECT_TRUE(hud.fadeImage->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(TitleLoaded());
  ASSERT_TRUE(platform.RunUntil([this] { return TitleLoaded(); }, 60));
}

TEST_F(GameEndViewControllerTest, SmallGainsCountUpFromZeroSteps) {
  StandardSaveData::SaveCoin(0.0f);
  hud.gameEnd->Show(7.0f, false, 0);
  Frames(31);
  touch.Down(CentreOf(*hud.endButton));
  touch.Up();
  std::vector<std::string> shown{CoinText().GetText()};
  for (int i = 0; i < 29; ++i) {
    Frames(1);
    shown.push_back(CoinText().GetText());
  }
  // With 7 coins, step 4 gives 7 x 4 / 30 = 0.93, cut to 0, and step 5 gives 1.17, cut to 1. The
  // array starts at step 1, so these are entries 3 and 4.
  EXPECT_EQ(shown[0], "0");
  EXPECT_EQ(shown[3], "0");
  EXPECT_EQ(shown[4], "1");
  EXPECT_EQ(shown[29], "7");
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 7.0f);
}

TEST_F(GameEndViewControllerTest, CoinTextPulsesWhileCountingAndSettlesBack) {
  hud.gameEnd->Show(300.0f, false, 0);
  Frames(31);
  engine::Transform& coin = *CoinText().GetTransform();
  // Taken before the tap, so the test compares with the label's own resting scale rather than
  // assuming 1.
  const engine::Vector3 base = coin.LocalScale();
  touch.Tap(CentreOf(*hud.endButton));
  Frames(10);
  EXPECT_GT(coin.LocalScale().x, base.x);
  // 50 frames in all outlast the 30-step count, so the pulse must have ended at the resting scale.
  Frames(40);
  EXPECT_FLOAT_EQ(coin.LocalScale().x, base.x);
  EXPECT_FLOAT_EQ(coin.LocalScale().y, base.y);
}

}  // namespace
