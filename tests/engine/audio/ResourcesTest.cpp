/*
 * Builds a folder tree of audio files under a temporary asset root and checks which of them become
 * clips, in what order and under which names, and how the root itself is chosen. The root is
 * shared state that outlives a single test, so the tests reset it when they finish.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Resources.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    // Saved before it is replaced, for the destructor to restore.
    previousRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(dir.Path());
    engine.Subsystem<AudioSystem>().SetDevice(device);
    const auto se = dir.Path() / "audio" / "SE";
    audio_test::WriteWav(se / "se_levelup.wav", 0.5f);
    // 11025 samples at 22050 per second are 0.5 s.
    audio_test::WriteOggVorbis(se / "se_hit.ogg", 22050, 11025);
    // From here on come the odd cases: an upper-case extension that must still match, a text file
    // to ignore, and a folder named like a WAV file that must be neither listed nor searched.
    audio_test::WriteWav(se / "LOUD.WAV", 0.1f);
    audio_test::WriteBytes(se / "readme.txt", {'x'});
    std::filesystem::create_directories(se / "nested.wav");
    audio_test::WriteWav(se / "nested.wav" / "inner.wav", 0.1f);
    // Only the last extension is dropped, so this clip is named bgm_title.ogg.
    audio_test::WriteWav(dir.Path() / "audio" / "BGM" / "bgm_title.ogg.wav", 1.0f);
  }
  ~ResourcesTest() override { Resources::SetAssetRoot(previousRoot); }

  std::filesystem::path previousRoot;
  testing_support::TempDir dir;
  std::shared_ptr<HeadlessAudioDevice> device = std::make_shared<HeadlessAudioDevice>();
  Engine engine;
};

std::vector<std::string> Names(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  std::vector<std::string> names;
  for (const auto& clip : clips) names.push_back(clip->Name());
  return names;
}

TEST_F(ResourcesTest, ListsOggAndWavFilesOfTheFolderByStemInNameOrder) {
  const auto clips = Resources::LoadAllAudioClips("SE");
  EXPECT_EQ(Names(clips), (std::vector<std::string>{"LOUD", "se_hit", "se_levelup"}));
  for (const auto& clip : clips) EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded) << clip->Name();
  EXPECT_FLOAT_EQ(clips[1]->Length(), 0.5f);
  EXPECT_FLOAT_EQ(clips[2]->Length(), 0.5f);
  EXPECT_EQ(Names(Resources::LoadAllAudioClips("BGM")), (std::vector<std::string>{"bgm_title.ogg"}));
}

TEST_F(ResourcesTest, SameFileGivesTheSameClipObject) {
  const auto first = Resources::LoadAllAudioClips("SE");
  const auto second = Resources::LoadAllAudioClips("SE");
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
  // Six clips were returned but three files loaded, since the second call reuses the clips of the
  // first.
  EXPECT_EQ(device->LoadedCount(), 3);
}

TEST_F(ResourcesTest, MissingFolderGivesNoClips) { EXPECT_TRUE(Resources::LoadAllAudioClips("Voice").empty()); }

TEST(ResourcesRoot, DefaultsToTheEnvironmentThenAssets) {
  const char* fromEnvironment = std::getenv("BD_ASSETS");
  // Copied at once, because changing the environment can invalidate the pointer from getenv.
  const std::string previousEnvironment = fromEnvironment == nullptr ? "" : fromEnvironment;
  // An empty root counts as not set, so the lookup falls back to the variable and then to assets.
  Resources::SetAssetRoot({});
  ::setenv("BD_ASSETS", "/somewhere/assets", 1);
  EXPECT_EQ(Resources::AssetRoot(), std::filesystem::path("/somewhere/assets"));
  ::unsetenv("BD_ASSETS");
  EXPECT_EQ(Resources::AssetRoot(), std::filesystem::path("assets"));
  Resources::SetAssetRoot("/elsewhere");
  EXPECT_EQ(Resources::AssetRoot(), std::filesystem::path("/elsewhere"));
  Resources::SetAssetRoot({});
  if (!previousEnvironment.empty()) ::setenv("BD_ASSETS", previousEnvironment.c_str(), 1);
}

}  // namespace
