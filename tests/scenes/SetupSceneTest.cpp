/*
 * Boots the whole flow from the setup scene and checks what is in place once the title appears:
 * the saved mute flags, the wired data and the long-lived managers. Saved values have to be
 * written before the boot, as start-up is when they are read. The fixture copies the live flags in
 * the first frame of the title, then can buy an upgrade there so that a sound is due. The tests
 * judge the result from the headless device's record of played sounds.
 */
#include "content/SetupScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "content/TitleScene.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/input/Input.h"
#include "scenes/AndroidBackKeyManager.h"
#include "scenes/ApplicationManager.h"
#include "scenes/SceneTransitionManager.h"
#include "scenes/TitleTestScene.h"

namespace {

using title_testing::Flow;
using title_testing::Loaded;

bool PlayedLevelUp(const engine::HeadlessAudioDevice& device) {
  // Looks for part of the path, so the folder and the file extension do not matter.
  for (const auto& record : device.Played()) {
    if (record.path.find("se_levelup") != std::string::npos) return true;
  }
  return false;
}

class SetupSceneTest : public ::testing::Test {
 protected:
  // Each test gets its own copy of the shipped data, so nothing changed in one can reach the next.
  SetupSceneTest() : _flow(std::make_shared<GameData>(title_testing::ShippedData())) {}

  // Runs the flow up to the first frame of the title, noting what the long-lived components
  // held at that moment, before any of the title's controls could act.
  void RunToFirstTitleFrame() {
    Flow::Boot();
    ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::TitleScene); }, 400));
    // Copied now because later frames and taps could change the live values, and the tests ask
    // what start-up alone left behind.
    _soundMuteAtTitle = AudioManager::Instance()->_IsSoundMute;
    _vibrationMuteAtTitle = Vibration::Instance()->_muteVibration;
  }

  // Buys the first attack level with a balance that pays for it.
  void BuyAttackLevel() {
    // The button is tapped only once the cover is gone.
    ASSERT_TRUE(_flow.platform.RunUntil([] { return title_testing::CoverAlpha() == 0.0f; }, 10));
    TitleSceneParts parts = FindTitleScene();
    ASSERT_NE(parts.attack.button, nullptr);
    _flow.Tap(*parts.attack.button);
    // A purchase that failed would make no sound either, and the muted test would then pass for
    // the wrong reason. The first purchase moves the level from 1 to 2.
    ASSERT_EQ(StandardSaveData::LoadAttackLevel(), 2) << "the purchase went through";
  }

  Flow _flow;
  bool _soundMuteAtTitle = false;
  bool _vibrationMuteAtTitle = false;
};

TEST_F(SetupSceneTest, SavedMuteFlagsAreInPlaceBeforeTheTitleAndNoSoundEverPlays) {
  StandardSaveData::SaveIsSoundMute(true);
  StandardSaveData::SaveIsVibrationMute(true);
  StandardSaveData::SaveCoin(100000.0f);
  RunToFirstTitleFrame();
  EXPECT_TRUE(_soundMuteAtTitle);
  EXPECT_TRUE(_vibrationMuteAtTitle);
  BuyAttackLevel();
  // A few more frames catch a sound that starts late. The empty list then covers the whole run
  // from boot onwards.
  _flow.platform.RunFrames(5);
  EXPECT_TRUE(_flow.platform.Audio().Played().empty());
}

// The counterpart of the muted run, with the same purchase and no saved flags. It shows that the
// silence there comes from the flags and not from a purchase that never makes a sound.
TEST_F(SetupSceneTest, WithNothingSavedBothAreOnAndTheLevelUpSoundPlays) {
  StandardSaveData::SaveCoin(100000.0f);
  RunToFirstTitleFrame();
  EXPECT_FALSE(_soundMuteAtTitle);
  EXPECT_FALSE(_vibrationMuteAtTitle);
  BuyAttackLevel();
  EXPECT_TRUE(PlayedLevelUp(_flow.platform.Audio()));
}

TEST_F(SetupSceneTest, ARestoredFalseFlagOverridesALiveMute) {
  // Only the saved flag counts at start-up, whatever the component held before.
  Flow::Boot();
  _flow.platform.RunFrame();
  // Both live flags are set against the saved state, in which nothing is stored and a missing flag
  // counts as false. The second boot inside RunToFirstTitleFrame has to bring them back.
  AudioManager::Instance()->_IsSoundMute = true;
  Vibration::Instance()->_muteVibration = true;
  RunToFirstTitleFrame();
  EXPECT_FALSE(_soundMuteAtTitle);
  EXPECT_FALSE(_vibrationMuteAtTitle);
}

TEST_F(SetupSceneTest, TheSetupRootSurvivesAndTheTitleIsEnteredThroughTheTransitionManager) {
  RunToFirstTitleFrame();
  // The setup scene is gone, so whatever is found below must sit on objects that outlived it.
  EXPECT_FALSE(Loaded(SceneBuildIndex::SetupScene));
  SceneTransitionManager* transition = SceneTransitionManager::Instance();
  ASSERT_NE(transition, nullptr);
  EXPECT_FALSE(transition->IsLoading());
  EXPECT_NE(transition->CurrentSceneTransition(), nullptr);
  ASSERT_NE(DataHolder::Instance(), nullptr);
  EXPECT_GT(DataHolder::Instance()->GetAttackCost(1), 0.0f) << "wired with the loaded records";
  EXPECT_NE(AndroidBackKeyManager::Instance(), nullptr);
  EXPECT_NE(engine::FindFirstObjectOfType<ApplicationManager>(), nullptr);
}

TEST_F(SetupSceneTest, TheBackKeyOnlyNotesTheDialog) {
  ASSERT_TRUE(_flow.RunToTitle());
  AndroidBackKeyManager* backKey = AndroidBackKeyManager::Instance();
  ASSERT_NE(backKey, nullptr);
  EXPECT_FALSE(backKey->IsDialogOpen());
  // The second press shows that the key does not toggle: the dialog stays noted as open. Each
  // press is released in a frame of its own so that the next one counts as new.
  for (int press = 0; press < 2; ++press) {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    _flow.platform.RunFrame();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    _flow.platform.RunFrame();
    EXPECT_TRUE(backKey->IsDialogOpen());
  }
  EXPECT_TRUE(Loaded(SceneBuildIndex::TitleScene));
  EXPECT_EQ(_flow.platform.Services().QuitCount(), 0);
}

}  // namespace
