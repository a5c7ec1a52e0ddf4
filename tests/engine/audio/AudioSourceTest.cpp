/*
 * Plays short silent WAV files through a headless device and checks that sources start, stop, wrap
 * and pause on time. The source keeps its own playing time, which engine.Step moves on by the
 * frame length, while the device records the play requests and counts the voices in use. The usual
 * path is to assign a clip, call Play, step in 0.1 s frames and compare the source's state with
 * the device's.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The device is set before a clip loads, so that loads and plays reach it. Play on awake is
  // turned off so that this source sounds only where a test calls Play.
  AudioSourceTest() {
    engine.Subsystem<AudioSystem>().SetDevice(device);
    audio_test::WriteWav(dir.Path() / "beep.wav", 0.25f);
    clip = std::make_shared<AudioClip>("beep", dir.Path() / "beep.wav");
    source = &GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
  }

  // Declared first and so destroyed last: the files outlast the engine and the clip that refer to
  // them.
  testing_support::TempDir dir;
  std::shared_ptr<HeadlessAudioDevice> device = std::make_shared<HeadlessAudioDevice>();
  Engine engine;
  std::shared_ptr<AudioClip> clip;
  // Points to the component created by the constructor and owns nothing; it must not be used once
  // its object is destroyed.
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, NonLoopingSourceStopsOnceItsLengthHasPlayed) {
  source->SetClip(clip);
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);  // loaded on demand
  ASSERT_EQ(device->Played().size(), 1u);
  EXPECT_EQ(device->Played()[0].path, (dir.Path() / "beep.wav").string());
  EXPECT_FLOAT_EQ(device->Played()[0].volume, 0.5f);
  EXPECT_FALSE(device->Played()[0].loop);

  // The clip lasts 0.25 s, so it is still on after 0.2 s and over at 0.3 s.
  const bool expected[] = {true, true, false, false};  // 0.1, 0.2, 0.3, 0.4 s played
  for (bool playing : expected) {
    engine.Step(kFrame);
    EXPECT_EQ(source->IsPlaying(), playing) << "at " << source->Time();
  }
  EXPECT_EQ(device->ActiveVoiceCount(), 0);
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  EXPECT_EQ(source->Clip(), clip);  // a finished source keeps its clip
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndPlaysUntilStopped) {
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  for (int i = 0; i < 7; ++i) engine.Step(kFrame);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.2f, 1e-4f);  // 0.7 s into a 0.25 s loop
  EXPECT_TRUE(device->Played()[0].loop);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PausedSourceIsNotPlayingAndResumesWhereItPaused) {
  source->SetClip(clip);
  source->Play();
  engine.Step(kFrame);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(device->IsPlaying(source->Voice()));
  // Half a second of frames, twice the clip's length, must not move a paused source. After UnPause
  // it goes on from 0.1 s, so one frame gets to 0.2 s and the second passes the end at 0.25 s.
  for (int i = 0; i < 5; ++i) engine.Step(kFrame);
  EXPECT_NEAR(source->Time(), 0.1f, 1e-5f);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(device->IsPlaying(source->Voice()));
  engine.Step(kFrame);
  EXPECT_TRUE(source->IsPlaying());
  engine.Step(kFrame);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayStartsFromTheSetTimeOnceThenFromTheBeginning) {
  source->SetClip(clip);
  // One frame from 0.2 s reaches 0.3 s, beyond the end. The start time is used up by that Play, so
  // the next one starts at 0 and is still on after 0.1 s.
  source->SetTime(0.2f);
  source->Play();
  EXPECT_FLOAT_EQ(device->Played()[0].startSeconds, 0.2f);
  engine.Step(kFrame);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FLOAT_EQ(device->Played()[1].startSeconds, 0.0f);
  engine.Step(kFrame);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundIgnoresTheTimeScale) {
  engine.SetTimeScale(0.0f);
  source->SetClip(clip);
  source->Play();
  // 0.3 s of unscaled time ends the 0.25 s clip even though scaled time stands still.
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrAssigningAnotherClipStops) {
  source->SetClip(clip);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(device->ActiveVoiceCount(), 0);
  source->SetEnabled(true);
  source->Play();
  source->SetClip(nullptr);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
  GameObject* object = GameObject::Create("Auto");
  // Kept inactive until the clip is assigned, so that enabling finds something to play.
  object->SetActive(false);
  auto& autoSource = object->AddComponent<AudioSource>();
  autoSource.SetClip(clip);
  object->SetActive(true);
  EXPECT_TRUE(autoSource.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsVoice) {
  source->SetClip(clip);
  source->Play();
  Destroy(source->GetGameObject());
  engine.Step(kFrame);
  EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, UnreadableClipFailsWithAWarningAndDoesNotPlay) {
  audio_test::WriteBytes(dir.Path() / "broken.wav", {'n', 'o', 'p', 'e'});
  auto broken = std::make_shared<AudioClip>("broken", dir.Path() / "broken.wav");
  LogCapture log;
  EXPECT_FALSE(broken->LoadAudioData());
  EXPECT_EQ(broken->LoadState(), AudioDataLoadState::Failed);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken"));
  source->SetClip(broken);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(device->Played().empty());
}

TEST_F(AudioSourceTest, UnloadingReturnsTheDataToTheDevice) {
  ASSERT_TRUE(clip->LoadAudioData());
  EXPECT_EQ(device->LoadedCount(), 1);
  EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(device->LoadedCount(), 0);
  // Nothing is loaded any more, so a second unload reports false.
  EXPECT_FALSE(clip->UnloadAudioData());
}

TEST(AudioWithoutDevice, SourcesKeepTheSameTimingSilently) {
  testing_support::TempDir dir;
  audio_test::WriteWav(dir.Path() / "beep.wav", 0.25f);
  Engine engine;
  auto clip = std::make_shared<AudioClip>("beep", dir.Path() / "beep.wav");
  auto& source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source.SetClip(clip);
  source.Play();
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
  // With no device there is no voice, yet the source still times itself: on at 0.2 s, over at 0.3
  // s.
  EXPECT_EQ(source.Voice(), 0);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_TRUE(source.IsPlaying());
  engine.Step(kFrame);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
