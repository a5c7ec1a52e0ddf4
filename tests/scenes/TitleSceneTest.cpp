#include "content/TitleScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InGameScene.h"
#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "data/StandardSaveData.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/InGameManager.h"
#include "scenes/SceneTransitionManager.h"
#include "scenes/TitleManager.h"
#include "scenes/TitleTestScene.h"
#include "scenes/TitleTransition.h"
#include "support/ParamName.h"
#include "ui/UIUtility.h"

namespace {

using engine::LogLevel;
using title_testing::Flow;
using title_testing::Loaded;

class TitleSceneTest : public ::testing::Test {
 protected:
  TitleSceneTest() : _data(std::make_shared<GameData>(title_testing::ShippedData())), _flow(_data) {}

  // Saved data and settings must be in place before this call, because the title reads them as it
  // is entered. The parts point into the scene loaded here; once the title has been replaced and
  // reloaded they have to be looked up again.
  void OpenTitle() {
    ASSERT_TRUE(_flow.RunToTitle());
    _parts = FindTitleScene();
    ASSERT_NE(_parts.view, nullptr);
  }

  // Declared ahead of the flow because members are initialised in this order and the flow is built
  // from it. The pointer is kept so that a test can still alter settings before the title opens.
  std::shared_ptr<GameData> _data;
  Flow _flow;
  TitleSceneParts _parts;
};

TEST_F(TitleSceneTest, WithNoSavedDataTheTitleShowsStageOneNoCoinsAndBothSwitchesOn) {
  OpenTitle();
  EXPECT_NE(dynamic_cast<TitleTransition*>(SceneTransitionManager::Instance()->CurrentSceneTransition()), nullptr);
  EXPECT_EQ(_parts.stageLevelText->GetText(), "STAGE 1");
  EXPECT_EQ(_parts.coinText->GetText(), "0");
  EXPECT_TRUE(_parts.soundUnMuteImage->Enabled());
  EXPECT_FALSE(_parts.soundMuteImage->Enabled());
  EXPECT_TRUE(_parts.vibrationUnMute->Enabled());
  EXPECT_FALSE(_parts.vibrationMute->Enabled());
  ASSERT_NE(_parts.fadeImage, nullptr);
  EXPECT_EQ(_parts.fadeImage->GetColor().a, 0.0f);
  // Setting a text does not draw it: one more frame is needed before the device has it on record.
  _flow.platform.RunFrame();
  EXPECT_NE(_flow.platform.Device().FindText("STAGE 1"), nullptr) << "drawn, not only set";
  EXPECT_NE(_flow.platform.Device().FindText("START"), nullptr);
}

TEST_F(TitleSceneTest, TheCoverIsLiftedWithinAFrameOrTwoOfTheHandOver) {
  // Boots by hand because OpenTitle would run past the covered moment this test wants to see.
  Flow::Boot();
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::TitleScene); }, 400));
  EXPECT_GT(title_testing::CoverAlpha(), 0.0f) << "the scene opens covered";
  EXPECT_TRUE(_flow.platform.RunUntil([] { return title_testing::CoverAlpha() == 0.0f; }, 2));
}

// The stage text is spelled out, which pins its format. The coin text is not stored, since the
// test derives it with the same conversion the screen is expected to use.
struct SavedProgressCase {
  int stage;
  float coin;
  const char* stageText;
};

class TitleSavedProgressTest : public TitleSceneTest, public ::testing::WithParamInterface<SavedProgressCase> {};

TEST_P(TitleSavedProgressTest, TheStageAndBalanceComeFromTheSaveData) {
  StandardSaveData::SaveStageLevel(GetParam().stage);
  StandardSaveData::SaveCoin(GetParam().coin);
  OpenTitle();
  EXPECT_EQ(_parts.stageLevelText->GetText(), GetParam().stageText);
  EXPECT_EQ(_parts.coinText->GetText(), UIUtility::ConvertCoinUnit(GetParam().coin, false));
}

INSTANTIATE_TEST_SUITE_P(Saved, TitleSavedProgressTest,
                         ::testing::Values(SavedProgressCase{7, 250.0f, "STAGE 7"},
                                           SavedProgressCase{31, 1234.0f, "STAGE 31"},
                                           SavedProgressCase{120, 5600000.0f, "STAGE 120"}),
                         [](const auto& testCase) {
                           return testing_support::CaseName("Stage", testCase.param.stage, "Coin", testCase.param.coin);
                         });

TEST_F(TitleSceneTest, TheTitleIsRefreshedEachTimeItIsEnteredAgain) {
  OpenTitle();
  // Changed while the title is already on screen. Only a fresh read on the next entry can show the
  // new values, so a title that kept its first texts would fail.
  StandardSaveData::SaveStageLevel(2);
  StandardSaveData::SaveCoin(420.0f);
  SceneTransitionManager::Instance()->Load(SceneBuildIndex::InGameScene, nullptr);
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::InGameScene); }, 10));
  SceneTransitionManager::Instance()->Load(SceneBuildIndex::TitleScene, nullptr);
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::TitleScene); }, 10));
  // The first title was unloaded on the way, so the new one's widgets are searched for and _parts
  // is left alone.
  TitleSceneParts again = FindTitleScene();
  ASSERT_NE(again.view, nullptr);
  EXPECT_EQ(again.stageLevelText->GetText(), "STAGE 2");
  EXPECT_EQ(again.coinText->GetText(), "420");
}

enum class Toggle { Sound, Vibration };

// Runs the same checks for both switches. A setting lives in three places that must agree: the
// saved flag, the component that obeys it and the pair of icons. The helpers below pick the right
// one of each from the parameter.
class TitleToggleTest : public TitleSceneTest, public ::testing::WithParamInterface<Toggle> {
 protected:
  engine::Button* Button() const { return GetParam() == Toggle::Sound ? _parts.soundButton : _parts.vibrationButton; }
  // Reads the stored flag, which is what the next start would see.
  bool Saved() const {
    return GetParam() == Toggle::Sound ? StandardSaveData::LoadIsSoundMute() : StandardSaveData::LoadIsVibrationMute();
  }
  // Reads the running component, which decides whether sound or vibration happens now. A click
  // that only saved would leave this unchanged.
  bool Live() const {
    return GetParam() == Toggle::Sound ? AudioManager::Instance()->_IsSoundMute : Vibration::Instance()->_muteVibration;
  }
  bool MuteIconShown() const {
    return (GetParam() == Toggle::Sound ? _parts.soundMuteImage : _parts.vibrationMute)->Enabled();
  }
  // Checked apart from the mute icon because the two are separate images: both could be shown, or
  // neither, if a swap were only half done.
  bool UnMuteIconShown() const {
    return (GetParam() == Toggle::Sound ? _parts.soundUnMuteImage : _parts.vibrationUnMute)->Enabled();
  }
  // Press and release, with no frame after the release: whatever the click changes must
  // already show.
  void Click() {
    const engine::Vector2 centre = title_testing::CentreOf(*Button());
    _flow.touch.Down(centre);
    _flow.touch.Up(centre);
  }
};

TEST_P(TitleToggleTest, AClickSavesTheFlagAppliesItAndSwapsTheIconsAtOnce) {
  OpenTitle();
  Click();
  EXPECT_TRUE(Saved());
  EXPECT_TRUE(Live());
  EXPECT_TRUE(MuteIconShown());
  EXPECT_FALSE(UnMuteIconShown());

  Click();
  EXPECT_FALSE(Saved()) << "a second click brings the setting back";
  EXPECT_FALSE(Live());
  EXPECT_FALSE(MuteIconShown());
  EXPECT_TRUE(UnMuteIconShown());
  // After two clicks the value is false again, which is also what a missing key reads as. The
  // key's presence proves that the false was written.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GetParam() == Toggle::Sound ? StandardSaveData::KeyIsSoundMute
                                                                      : StandardSaveData::KeyIsVibrationMute));
}

TEST_P(TitleToggleTest, ASavedMuteShowsTheMutedIcon) {
  // Stored before the title opens, so the icon and the component have to pick it up from the save
  // data without any click.
  if (GetParam() == Toggle::Sound) {
    StandardSaveData::SaveIsSoundMute(true);
  } else {
    StandardSaveData::SaveIsVibrationMute(true);
  }
  OpenTitle();
  EXPECT_TRUE(MuteIconShown());
  EXPECT_FALSE(UnMuteIconShown());
  EXPECT_TRUE(Live());
}

INSTANTIATE_TEST_SUITE_P(Switches, TitleToggleTest, ::testing::Values(Toggle::Sound, Toggle::Vibration),
                         [](const auto& testCase) { return testCase.param == Toggle::Sound ? "Sound" : "Vibration"; });

TEST_F(TitleSceneTest, ThePageButtonsOpenTheConfiguredSecureAddresses) {
  OpenTitle();
  _flow.Tap(*_parts.privacyPolicyButton);
  _flow.Tap(*_parts.termsOfServiceButton);
  // The comparison includes order and length, so each tap must open exactly one page, the privacy
  // page first.
  const std::vector<std::string> expected{_data->webSettings.siteBaseUrl + "/hc/privacy/",
                                          _data->webSettings.siteBaseUrl + "/hc/toc/"};
  EXPECT_EQ(_flow.platform.Services().OpenedUrls(), expected);
  for (const std::string& url : _flow.platform.Services().OpenedUrls()) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  }
}

TEST_F(TitleSceneTest, OtherHostsFromTheSettingsAreOpenedAsConfigured) {
  // Has to come before OpenTitle. The expected address keeps the same path, so only the host part
  // is taken from the settings.
  _data->webSettings.siteBaseUrl = "https://help.example.org";
  OpenTitle();
  _flow.Tap(*_parts.termsOfServiceButton);
  EXPECT_EQ(_flow.platform.Services().OpenedUrls(), std::vector<std::string>{"https://help.example.org/hc/toc/"});
}

TEST_F(TitleSceneTest, StartFadesTheScreenOutOverAFifthOfASecondThenLoadsTheMatch) {
  OpenTitle();
  _flow.touch.Down(title_testing::CentreOf(*_parts.startButton));
  _flow.touch.Up();
  // Checked before another frame is run, because a delay here would leave room for a second tap.
  EXPECT_FALSE(_parts.canvasGroup->Interactable()) << "out of play in the click itself";
  // About half of the 12 frames that make 0.2 s at 60 frames a second. The wide bounds ask only
  // that the fade is under way, not that it follows a particular curve.
  _flow.platform.RunFrames(5);
  EXPECT_GT(_parts.canvasGroup->Alpha(), 0.05f);
  EXPECT_LT(_parts.canvasGroup->Alpha(), 0.95f);
  // The release frame and ten more: one frame short of 0.2 s.
  _flow.platform.RunFrames(5);
  EXPECT_GT(_parts.canvasGroup->Alpha(), 0.0f);
  EXPECT_EQ(title_testing::gInGameEntries, 0) << "the match waits for the fade";
  // The twelfth frame ends the fade and the others leave room for the load. The canvas group is
  // not read after this point, as the title it belongs to has been replaced.
  ASSERT_TRUE(_flow.platform.RunUntil([] { return title_testing::gInGameEntries > 0; }, 4));
  EXPECT_TRUE(Loaded(SceneBuildIndex::InGameScene));
  EXPECT_FALSE(Loaded(SceneBuildIndex::TitleScene));
}

TEST_F(TitleSceneTest, ASecondStartTapDuringTheFadeDoesNothing) {
  OpenTitle();
  engine::LogCapture log;
  _flow.Tap(*_parts.startButton);
  _flow.platform.RunFrame();
  // Both extra taps land while the group is out of play. One would start a second load and the
  // other would save a mute, so each would leave a trace that is checked below.
  _flow.Tap(*_parts.startButton);
  _flow.Tap(*_parts.soundButton);
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::InGameScene); }, 30));
  // Waits on after the match is up, so that a second entry would have time to be counted.
  _flow.platform.RunFrames(10);
  EXPECT_EQ(title_testing::gInGameEntries, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "already loading")) << "the second tap never reached the manager";
  EXPECT_FALSE(StandardSaveData::LoadIsSoundMute()) << "no control takes touches during the fade";
}

TEST_F(TitleSceneTest, StartEntersTheRealMatchScene) {
  InGameScene::Options options;
  options.data = _data;
  // Comes before RegisterFlowScenes because the later registration of an index replaces the
  // earlier one. In the other order the match's claim on the title would win.
  InGameScene::Register(std::move(options));
  // The match's content also claims the title's index while there is no title; the flow wins.
  RegisterFlowScenes(_data);
  OpenTitle();
  _flow.Tap(*_parts.startButton);
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::InGameScene); }, 30));
  _flow.platform.RunFrames(3);
  ASSERT_NE(InGameManager::Instance(), nullptr);
  EXPECT_FALSE(Loaded(SceneBuildIndex::TitleScene));
  EXPECT_FALSE(SceneTransitionManager::Instance()->IsLoading());
}

TEST_F(TitleSceneTest, AFullLoopComesBackToTheTitleWithTheBankedCoins) {
  InGameScene::Options options;
  options.data = _data;
  options.autoplay = true;
  InGameScene::Register(std::move(options));
  RegisterFlowScenes(_data);
  OpenTitle();
  _flow.Tap(*_parts.startButton);
  // Seeing the match loaded first matters: the next wait is for the title, and it would end at
  // once if the old title were still there.
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::InGameScene); }, 30));
  // The built-in player plays the match out and taps the end panel; the match returns here.
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::TitleScene); }, 60 * 60 * 10));
  ASSERT_TRUE(_flow.platform.RunUntil([] { return title_testing::CoverAlpha() == 0.0f; }, 5));
  const TitleSceneParts again = FindTitleScene();
  ASSERT_NE(again.view, nullptr);
  // The fixture starts with nothing saved, so a positive balance can only have been earned in the
  // match.
  EXPECT_GT(StandardSaveData::LoadCoin(), 0.0f);
  EXPECT_EQ(again.coinText->GetText(), UIUtility::ConvertCoinUnit(StandardSaveData::LoadCoin(), false));
  // Compared with the saved stage and not a fixed number, because the outcome of the match decides
  // which stage comes next.
  EXPECT_EQ(again.stageLevelText->GetText(), "STAGE " + std::to_string(StandardSaveData::LoadStageLevel()));
  EXPECT_TRUE(again.canvasGroup->Interactable()) << "a fresh title takes touches again";
}

}  // namespace
