/*
 * Writes small audio files with known lengths into a temporary folder and checks the seconds read
 * back, and that unusable input yields an empty optional rather than zero.
 */
#include <gtest/gtest.h>

#include "AudioTestFiles.h"
#include "engine/audio/AudioFileInfo.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(AudioFileInfoTest, WavLengthComesFromDataSizeAndByteRate) {
  testing_support::TempDir dir;
  // 4000 samples of 2 bytes make 8000 data bytes; at 16000 bytes per second that is 0.5 s.
  audio_test::WriteWav(dir.Path() / "a.wav", 0.5f);
  const auto length = AudioFileInfo::ReadLengthSeconds(dir.Path() / "a.wav");
  ASSERT_TRUE(length.has_value());
  EXPECT_FLOAT_EQ(*length, 0.5f);
}

TEST(AudioFileInfoTest, OggVorbisLengthComesFromLastGranule) {
  testing_support::TempDir dir;
  // 66150 samples at 44100 per second are 1.5 s.
  audio_test::WriteOggVorbis(dir.Path() / "a.ogg", 44100, 66150);
  const auto length = AudioFileInfo::ReadLengthSeconds(dir.Path() / "a.ogg");
  ASSERT_TRUE(length.has_value());
  EXPECT_FLOAT_EQ(*length, 1.5f);
}

TEST(AudioFileInfoTest, UnreadableFilesHaveNoLength) {
  testing_support::TempDir dir;
  audio_test::WriteBytes(dir.Path() / "text.wav", {'h', 'e', 'l', 'l', 'o'});
  // Has the page marker but ends inside the page header.
  audio_test::WriteBytes(dir.Path() / "short.ogg", {'O', 'g', 'g', 'S', 0, 0});
  EXPECT_FALSE(AudioFileInfo::ReadLengthSeconds(dir.Path() / "text.wav").has_value());
  EXPECT_FALSE(AudioFileInfo::ReadLengthSeconds(dir.Path() / "short.ogg").has_value());
  EXPECT_FALSE(AudioFileInfo::ReadLengthSeconds(dir.Path() / "missing.wav").has_value());
}

}  // namespace
