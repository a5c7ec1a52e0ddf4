/*
 * Tests the in-game HUD controller: the grey cover, score, item captions, backgrounds, hit popup
 * and the panels it opens. A typical test calls the controller, runs a number of 1/60 s frames and
 * reads colours, scales and active flags from the HUD objects. The first frame performs a reset
 * that picks the background and hides the end panel and popup, so many tests let it pass before
 * they act. Captions hide by alpha alone, while the cover and the popup are also switched
 * inactive.
 */
#include "ui/InGameUIViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HudTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ParamName.h"
#include "ui/GameEndViewController.h"
#include "ui/GameStartViewController.h"
#include "ui/StoreDialog.h"
#include "ui/UIUtility.h"

namespace {

using hud_test::HudFixture;

class InGameUIViewControllerTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    BuildHud();
  }
  InGameUIViewController& Hud() { return *hud.viewController; }
  float Alpha(const engine::Graphic& graphic) const { return graphic.GetColor().a; }
  // The item type's numeric value is the index, so the four real types must keep the values 0 to 3
  // in caption order. None and TypeMax have no caption and must not be passed here.
  engine::Text& Caption(ItemType type) { return *hud.itemCaptions[static_cast<std::size_t>(type)]; }
};

TEST_F(InGameUIViewControllerTest, SceneOpensGreyAndClearsInATenthOfASecond) {
  engine::GameObject* cover = hud.fadeImage->GetGameObject();
  ASSERT_TRUE(cover->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*hud.fadeImage), 1.0f);
  EXPECT_FLOAT_EQ(hud.fadeImage->GetColor().r, InGameUIViewController::kFadeGrey);
  // The clearing takes 6 frames: 3 are halfway, and the 4 that follow end one past it. The object
  // must then be inactive, not just transparent, because an active cover catches touches.
  Frames(3);
  EXPECT_GT(Alpha(*hud.fadeImage), 0.0f);
  EXPECT_LT(Alpha(*hud.fadeImage), 1.0f);
  Frames(4);
  EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(InGameUIViewControllerTest, FadeInCoversTheScreenOverHalfASecond) {
  // Lets the opening fade finish, so that the cover seen below is the work of FadeIn alone.
  Frames(10);
  engine::Tween fade = Hud().FadeIn();
  EXPECT_TRUE(hud.fadeImage->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*hud.fadeImage), 0.0f);
  Frames(15);
  EXPECT_TRUE(fade.IsPlaying());
  EXPECT_GT(Alpha(*hud.fadeImage), 0.0f);
  EXPECT_LT(Alpha(*hud.fadeImage), 1.0f);
  // 31 frames in total, one beyond the 0.5 s. The tween is finished, yet the cover stays active
  // and opaque, which keeps the screen covered until something else changes it.
  Frames(16);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FLOAT_EQ(Alpha(*hud.fadeImage), 1.0f);
  EXPECT_TRUE(hud.fadeImage->GetGameObject()->ActiveSelf());
}

TEST_F(InGameUIViewControllerTest, AFadeInRightAfterAFadeOutIsNotUndoneByIt) {
  Hud().FadeOut();
  // The fade-out is still running after 2 of its 6 frames. Its end would switch the cover off, so
  // FadeIn has to cancel it; 40 frames are long enough for both to have ended.
  Frames(2);
  Hud().FadeIn();
  Frames(40);
  EXPECT_TRUE(hud.fadeImage->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*hud.fadeImage), 1.0f);
}

TEST_F(InGameUIViewControllerTest, ScoreShowsCoinUnitsAndFollowsTheMatch) {
  Frames(1);
  EXPECT_EQ(hud.scoreText->GetText(), "0");  // the manager passes its score every frame
  // Checked without running a frame, since the manager would write its own score over this one on
  // the next.
  Hud().UpdateUI(1234.0f);
  EXPECT_EQ(hud.scoreText->GetText(), "1.23<size=80%>k</size>");
  EXPECT_EQ(hud.scoreText->GetText(), UIUtility::ConvertCoinUnit(1234.0f, false));
}

TEST_F(InGameUIViewControllerTest, AnUnchangedScoreStillShowsItsTextWhateverWroteTheLabel) {
  Hud().UpdateUI(1234.0f);
  Hud().UpdateUI(1234.0f);
  EXPECT_EQ(hud.scoreText->GetText(), "1.23<size=80%>k</size>");
  // The label is changed behind the controller's back. Skipping the write because the score is the
  // same as last time would leave "stale" on screen.
  hud.scoreText->SetText("stale");
  Hud().UpdateUI(1234.0f);
  EXPECT_EQ(hud.scoreText->GetText(), "1.23<size=80%>k</size>");
  // 1.239 is cut, not rounded, to two decimals, so 1239 reads like 1234.
  Hud().UpdateUI(1239.0f);  // the same digits
  EXPECT_EQ(hud.scoreText->GetText(), "1.23<size=80%>k</size>");
  Hud().UpdateUI(999.0f);
  EXPECT_EQ(hud.scoreText->GetText(), "999");
  // NaN is not equal even to itself, so a comparison with the previous score cannot detect the
  // repeat; both calls must still end in "?".
  Hud().UpdateUI(std::nanf(""));
  Hud().UpdateUI(std::nanf(""));
  EXPECT_EQ(hud.scoreText->GetText(), "?");
}

TEST_F(InGameUIViewControllerTest, ScorePulsesToOnePointOneFiveAndBack) {
  Frames(1);
  engine::Transform& score = *hud.scoreText->GetTransform();
  Hud().ExpandScoreAnimation();
  float peak = 0.0f;
  // The peak is sampled after every frame because the pulse is already back at 1 when the loop
  // ends.
  for (int i = 0; i < 14; ++i) {
    Frames(1);
    peak = std::max(peak, score.LocalScale().x);
  }
  EXPECT_FLOAT_EQ(peak, 1.15f);
  EXPECT_FLOAT_EQ(score.LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(score.LocalScale().y, 1.0f);
  EXPECT_FLOAT_EQ(score.LocalScale().z, 1.0f);
}

TEST_F(InGameUIViewControllerTest, ItemCaptionFadesInPulsesHoldsAndFadesOut) {
  Frames(1);
  for (int type = 0; type < 4; ++type) EXPECT_FLOAT_EQ(Alpha(Caption(static_cast<ItemType>(type))), 0.0f);
  engine::Text& caption = Caption(ItemType::BoostBarSize);
  Hud().ShowItemText(ItemType::BoostBarSize);
  // The caption's 1.1 s are 66 frames: 6 to fade in, 24 in which it pulses, 30 of hold and 6 to
  // fade out. The last run below has 7, one to spare.
  Frames(6);  // 0.1 s
  EXPECT_FLOAT_EQ(Alpha(caption), 1.0f);
  float peak = 0.0f;
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    peak = std::max(peak, caption.GetTransform()->LocalScale().x);
  }
  EXPECT_FLOAT_EQ(peak, 1.25f);
  EXPECT_FLOAT_EQ(caption.GetTransform()->LocalScale().x, 1.0f);
  Frames(30);  // the 0.5 s hold
  EXPECT_FLOAT_EQ(Alpha(caption), 1.0f);
  Frames(7);
  EXPECT_FLOAT_EQ(Alpha(caption), 0.0f);
  // A type's call must leave the other captions alone.
  EXPECT_FLOAT_EQ(Alpha(Caption(ItemType::BoostBarSpeed)), 0.0f);
}

TEST_F(InGameUIViewControllerTest, ANewerCaptionCutsTheOlderOffAndPlaysInFull) {
  Frames(1);
  Hud().ShowItemText(ItemType::RecoveryBarrier);
  // Well after the fade-in and before the end, so the older caption is at full alpha when it is
  // cut off.
  Frames(20);
  ASSERT_FLOAT_EQ(Alpha(Caption(ItemType::RecoveryBarrier)), 1.0f);
  Hud().ShowItemText(ItemType::BoostRapidFire);
  // The older caption vanishes inside the call, with no fade. Its own sequence had 46 frames left
  // and must not touch either caption later.
  EXPECT_FLOAT_EQ(Alpha(Caption(ItemType::RecoveryBarrier)), 0.0f);
  Frames(59);  // just under 1.0 s of its 1.1 s: still fully shown
  EXPECT_FLOAT_EQ(Alpha(Caption(ItemType::BoostRapidFire)), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(Caption(ItemType::RecoveryBarrier)), 0.0f);
  Frames(8);
  EXPECT_FLOAT_EQ(Alpha(Caption(ItemType::BoostRapidFire)), 0.0f);
}

TEST_F(InGameUIViewControllerTest, AnItemTypeOutsideTheFourShowsNoCaption) {
  Frames(1);
  // Neither value has a caption of its own, so using it as an index would miss the four; the call
  // has to do nothing.
  Hud().ShowItemText(ItemType::None);
  Hud().ShowItemText(ItemType::TypeMax);
  Frames(10);
  for (int type = 0; type < 4; ++type) EXPECT_FLOAT_EQ(Alpha(Caption(static_cast<ItemType>(type))), 0.0f);
}

// The expected background is (stage - 1) / 10 in whole numbers, modulo 3. Stage 45 gives 44 / 10 =
// 4 and 4 modulo 3 = 1; stage 31 gives 3, which wraps to 0.
struct BandCase {
  int stage;
  int background;
};

class BackgroundBandTest : public InGameUIViewControllerTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BackgroundBandTest, OneBackgroundPerBandOfTenStages) {
  // Reset reads the saved stage, so the save has to come first.
  StandardSaveData::SaveStageLevel(GetParam().stage);
  Hud().Reset();
  EXPECT_EQ(Hud().ActiveBackgroundIndex(), GetParam().background);
  int active = 0;
  // Counting the active images catches an old background left on beneath the new one.
  for (engine::Image* background : hud.backgrounds) active += background->GetGameObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
}

// The pairs 10 and 11, 20 and 21, 30 and 31 lie on both sides of a band's edge; the later stages
// check the wrap after three bands.
INSTANTIATE_TEST_SUITE_P(Stages, BackgroundBandTest,
                         ::testing::Values(BandCase{1, 0}, BandCase{10, 0}, BandCase{11, 1}, BandCase{20, 1},
                                           BandCase{21, 2}, BandCase{30, 2}, BandCase{31, 0}, BandCase{45, 1},
                                           BandCase{60, 2}),
                         [](const auto& testCase) { return testing_support::CaseName("Stage", testCase.param.stage); });

TEST_F(InGameUIViewControllerTest, FirstFrameResetsBackgroundAndHidesEndPanelAndPopup) {
  StandardSaveData::SaveStageLevel(25);
  // Both objects are switched on before the first frame, so only the reset in that frame can hide
  // them. Stage 25 gives 24 / 10 = 2 as the background.
  hud.gameEnd->GetGameObject()->SetActive(true);
  hud.hitCountText->GetGameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Hud().ActiveBackgroundIndex(), 2);
  EXPECT_FALSE(hud.gameEnd->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(hud.hitCountText->GetGameObject()->ActiveSelf());
}

TEST_F(InGameUIViewControllerTest, ShowGameStartPutsOneListedNameOnThePanelAndTheVsLine) {
  // A fixed seed makes the random choice of name repeat from run to run.
  engine::Random::InitState(7);
  Hud().ShowGameStart();
  const std::string line = hud.enemyNameText->GetText();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // 3 below is the length of "VS ".
  ASSERT_EQ(line.rfind("VS ", 0), 0u);
  const std::string name = line.substr(3);
  const auto& names = holder->EnemyNameListData().EnemyNameList();
  EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
  EXPECT_TRUE(hud.gameStart->GetGameObject()->ActiveSelf());
  auto* panelName = hud.gameStart->GetGameObject()->GetTransform()->Find("Card")->Find("EnemyNameText");
  ASSERT_NE(panelName, nullptr);
  EXPECT_EQ(panelName->GetComponent<engine::Text>()->GetText(), line);
}

TEST_F(InGameUIViewControllerTest, AnEmptyNameListIsLoggedAndTheMatchStillOpens) {
  GameData empty = *data;
  // The copy gets a new list of its own, so the one that data points to keeps its names.
  empty.enemyNameListData = std::make_shared<EnemyNameListData>();
  holder->SetGameData(empty);
  engine::LogCapture log;
  Hud().ShowGameStart();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "enemy name list is empty"));
  EXPECT_EQ(hud.enemyNameText->GetText(), "VS ");
  EXPECT_TRUE(hud.gameStart->GetGameObject()->ActiveSelf());
}

TEST_F(InGameUIViewControllerTest, ClearAndGameOverOpenTheEndPanel) {
  Frames(1);
  Hud().ShowGameOver(150.0f, 12, 4, 30.0f);
  EXPECT_TRUE(hud.gameEnd->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(hud.gameEnd->Score(), 150.0f);
  Hud().ShowGameClear(150.0f, 12, 4, 30.0f);
  // The clear doubles 150 to 300 and replaces the earlier score; adding to it would give 450.
  EXPECT_FLOAT_EQ(hud.gameEnd->Score(), 300.0f);
}

TEST_F(InGameUIViewControllerTest, StoreDialogIsHiddenUntilAsked) {
  Frames(1);
  EXPECT_FALSE(hud.storeDialog->GetGameObject()->ActiveSelf());
  Hud().ShowStoreDialog();
  EXPECT_TRUE(hud.storeDialog->GetGameObject()->ActiveSelf());
}

// The frame comes from the duration: 0.6125 s x 60 = 36.75, so the popup ends at frame 37. The
// test looks one frame before and one after, which leaves room for rounding.
struct HitCase {
  float hitCount;
  float scale;
  int lastVisibleFrame;  // frames of 1/60 s the popup lasts: 1.75 x t
};

class HitTextTest : public InGameUIViewControllerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTextTest, BandSetsSizeAndHowLongItLingers) {
  Frames(1);
  engine::GameObject* popup = hud.hitCountText->GetGameObject();
  Hud().ShowHitText(GetParam().hitCount);
  EXPECT_TRUE(popup->ActiveSelf());
  EXPECT_FLOAT_EQ(popup->GetTransform()->LocalScale().x, GetParam().scale);
  // The popup starts transparent at -130 and ends at -115, a rise of 15 in every band.
  EXPECT_FLOAT_EQ(popup->GetTransform()->LocalPosition().y, -130.0f);
  EXPECT_FLOAT_EQ(hud.hitCountText->GetColor().a, 0.0f);
  Frames(GetParam().lastVisibleFrame - 1);
  EXPECT_TRUE(popup->ActiveSelf());
  Frames(2);
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_FLOAT_EQ(popup->GetTransform()->LocalPosition().y, -115.0f);
}

// 99 and 100 lie on the two sides of a band limit; a higher band makes the popup larger and keeps
// it longer.
INSTANTIATE_TEST_SUITE_P(Bands, HitTextTest,
                         ::testing::Values(HitCase{99.0f, 0.5f, 37},   // 0.6125 s
                                           HitCase{100.0f, 0.7f, 74},  // 1.225 s
                                           HitCase{5000.0f, 0.9f, 89}, HitCase{20000.0f, 1.0f, 105}),
                         [](const auto& testCase) {
                           return testing_support::CaseName("Hits", testCase.param.hitCount);
                         });

TEST_F(InGameUIViewControllerTest, HitTextReadsTheCountAndReplacesARunningPopup) {
  Frames(1);
  Hud().ShowHitText(42.0f);
  EXPECT_EQ(hud.hitCountText->GetText(), "42<size=80%>Hit!</size>");
  Frames(20);
  Hud().ShowHitText(250.0f);
  EXPECT_EQ(hud.hitCountText->GetText(), "250<size=80%>Hit!</size>");
  // The first popup would have ended 17 frames into these 60. The second, in the band from 100,
  // lasts 74 frames and must still be there.
  Frames(60);  // past the first popup's end: the replaced one no longer hides it
  EXPECT_TRUE(hud.hitCountText->GetGameObject()->ActiveSelf());
}

TEST_F(InGameUIViewControllerTest, HintTextIsTransparentAtRest) {
  ASSERT_NE(hud.noneFireText, nullptr);
  EXPECT_FLOAT_EQ(hud.noneFireText->GetColor().a, 0.0f);
  // The hint is not a raycast target, so it cannot take touches while it is invisible.
  EXPECT_FALSE(hud.noneFireText->RaycastTarget());
}

}  // namespace
