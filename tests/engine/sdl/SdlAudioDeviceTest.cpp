#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/SdlTestSupport.h"
#include "support/TempDir.h"

namespace engine {
namespace {

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// A 16-bit stereo PCM WAV of a quiet square wave, `seconds` long.
std::string WriteWav(const std::filesystem::path& folder, float seconds) {
  const std::uint32_t rate = 44100, channels = 2, bytesPerFrame = 4;
  const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  const std::uint32_t dataBytes = frames * bytesPerFrame;
  const std::string path = (folder / "tone.wav").string();
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  PutLe(out, rate * bytesPerFrame, 4);
  PutLe(out, bytesPerFrame, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const std::uint32_t sample = (i / 50) % 2 ? 0x0800u : 0xF800u;
    PutLe(out, sample | sample << 16, 4);
  }
  return path;
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { sdl_test::UseDummyDrivers(); }
  testing_support::TempDir _dir;
};

// The dummy driver normally opens; either way the device must behave the same to its callers.
TEST_F(SdlAudioDeviceTest, LoadsPlaysPausesAndStops) {
  const std::string path = WriteWav(_dir.Path(), 0.5f);
  LogCapture log;
  SdlAudioDevice device;
  const AudioLoadResult clip = device.Load(path);
  ASSERT_NE(clip.data, 0u);
  EXPECT_NEAR(clip.lengthSeconds, 0.5f, 0.01f);

  const AudioVoiceId voice = device.Play(clip.data, 0.5f, true, 0.0f);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.SetVolume(voice, 0.2f);
  // SDL_mixer stores a pause as the tick it began, so a pause at tick 0 does not count;
  // only a test this quick after start-up can get there.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  device.Pause(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  device.Resume(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  device.Stop(voice);  // twice is harmless

  // Starting part-way plays a view into the same samples.
  const AudioVoiceId late = device.Play(clip.data, 1.0f, true, 0.25f);
  ASSERT_NE(late, 0u);
  EXPECT_TRUE(device.IsPlaying(late));
  // Unloading stops what plays it.
  device.Unload(clip.data);
  EXPECT_FALSE(device.IsPlaying(late));
  EXPECT_EQ(device.Play(clip.data, 1.0f, false, 0.0f), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  if (!device.IsOpen()) {
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio disabled"));
  }
}

// Without a usable driver the device runs silent, yet clips keep their lengths and voices
// their state, so the game behaves the same.
TEST_F(SdlAudioDeviceTest, WithoutADriverRunsSilentButKeepsVoices) {
  const std::string path = WriteWav(_dir.Path(), 0.5f);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  SdlAudioDevice device;
  sdl_test::UseDummyDrivers();
  ASSERT_FALSE(device.IsOpen());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio disabled: "));
  const AudioLoadResult clip = device.Load(path);
  ASSERT_NE(clip.data, 0u);
  EXPECT_NEAR(clip.lengthSeconds, 0.5f, 0.01f);
  const AudioVoiceId voice = device.Play(clip.data, 1.0f, false, 0.0f);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Pause(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  device.Resume(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Unload(clip.data);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.Play(clip.data, 1.0f, false, 0.0f), 0u);
}

TEST_F(SdlAudioDeviceTest, MissingOrBrokenFilesDoNotLoad) {
  LogCapture log;
  SdlAudioDevice device;
  EXPECT_EQ(device.Load((_dir.Path() / "absent.wav").string()).data, 0u);
  const std::string junk = (_dir.Path() / "junk.wav").string();
  std::ofstream(junk) << "not a wave file";
  EXPECT_EQ(device.Load(junk).data, 0u);
  EXPECT_EQ(device.Play(12345, 1.0f, false, 0.0f), 0u);
  EXPECT_FALSE(device.IsPlaying(0));
}

TEST_F(SdlAudioDeviceTest, VoicesAndViewsStillPlayingAtDestructionAreFreed) {
  const std::string path = WriteWav(_dir.Path(), 0.2f);
  for (int round = 0; round < 2; ++round) {  // open and close the mixer twice in one process
    SdlAudioDevice device;
    const AudioLoadResult clip = device.Load(path);
    ASSERT_NE(clip.data, 0u);
    // More voices than channels: the surplus is refused, never crashes.
    std::vector<AudioVoiceId> voices;
    for (int i = 0; i < SdlAudioDevice::kChannelCount + 4; ++i) {
      voices.push_back(device.Play(clip.data, 1.0f, true, i % 2 ? 0.1f : 0.0f));
    }
    EXPECT_NE(voices.front(), 0u);
    if (device.IsOpen()) {
      EXPECT_EQ(voices.back(), 0u);
      EXPECT_TRUE(device.IsPlaying(voices[SdlAudioDevice::kChannelCount - 1]));
      // A start past the end is no voice at all when really playing.
      EXPECT_EQ(device.Play(clip.data, 1.0f, false, 5.0f), 0u);
    }
  }
}

}  // namespace
}  // namespace engine
