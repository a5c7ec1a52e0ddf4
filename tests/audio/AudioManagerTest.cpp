/*
 * Runs the audio manager on a headless platform whose audio backend records every start of
 * playback, and checks effects, music, waits, sequences and clip lists. The fixture writes short
 * silent WAV files into a temporary asset folder before a manager exists, because the manager
 * creates its source pool and loads its clips in its first frame. Tests then make requests, step
 * frames of 1/60 s to let clips run out, and look at the sources, the playback record and the
 * captured log. The asset root and the time scale are global engine state.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resources.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;

// Samples per second of the written files; 0.25 s gives 2000 samples, or 4000 bytes.
constexpr int kSampleRate = 8000;

// Writes the lowest byte first, as WAV headers require, whatever the byte order of the host. 8000
// is 0x1F40, so four bytes come out as 40 1F 00 00.
void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// A silent 16-bit mono PCM file of that length.
void WriteWav(const std::filesystem::path& path, float seconds) {
  // Opening an output file does not create missing folders, so they are made first.
  std::filesystem::create_directories(path.parent_path());
  const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(kSampleRate));
  const std::uint32_t dataBytes = samples * 2u;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
  // samples. A 0.25 s file stores 4036.
  WriteLittleEndian(out, 36u + dataBytes, 4);
  // The space after fmt belongs to the four-character chunk name.
  out.write("WAVEfmt ", 8);
  // Length of the format chunk that follows: 16 bytes for plain PCM.
  WriteLittleEndian(out, 16, 4);
  WriteLittleEndian(out, 1, 2);  // PCM
  WriteLittleEndian(out, 1, 2);  // mono
  WriteLittleEndian(out, kSampleRate, 4);
  // Bytes per second: one channel of two bytes per sample, so 16000.
  WriteLittleEndian(out, kSampleRate * 2u, 4);
  // Bytes per sample frame, then bits per sample; both must agree with the doubled dataBytes
  // above.
  WriteLittleEndian(out, 2, 2);
  WriteLittleEndian(out, 16, 2);
  out.write("data", 4);
  WriteLittleEndian(out, dataBytes, 4);
  // Signed 16-bit samples are silent at zero, so zero bytes are enough.
  for (std::uint32_t i = 0; i < dataBytes; ++i) out.put('\0');
}

// Owns routines that tests run, like a caller's component would.
class RoutineHost : public engine::Component {};

// Keeps the list order, so comparisons against it also check the order of the clips.
std::vector<std::string> Names(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  std::vector<std::string> names;
  for (const auto& clip : clips) names.push_back(clip->Name());
  return names;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // The lengths set the frame counts used below: at 60 frames a second the music lasts 60 and 120
  // frames, se_levelup 30 and se_short 15.
  void SetUp() override {
    WriteWav(_assets.Path() / "audio" / "BGM" / "bgm_main.wav", 1.0f);
    WriteWav(_assets.Path() / "audio" / "BGM" / "bgm_sub.wav", 2.0f);
    WriteWav(_assets.Path() / "audio" / "SE" / "se_levelup.wav", 0.5f);
    WriteWav(_assets.Path() / "audio" / "SE" / "se_short.wav", 0.25f);
    engine::Resources::SetAssetRoot(_assets.Path());
  }
  // Cleared so that later tests do not look for assets in a folder that is deleted with this
  // fixture.
  void TearDown() override { engine::Resources::SetAssetRoot({}); }

  // A manager as the scene sets it up, after its first frame unless told otherwise.
  AudioManager& MakeManager(int seSourceCount, bool runFirstFrame = true) {
    // Configure has to come before the first frame, in which the manager builds its pool from
    // these values. The pool object is a child of the manager's object, so destroying the
    // manager's object takes it along. A second call points _bgm, _pool and _host at the newest
    // manager.
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    _bgm = &object->AddComponent<engine::AudioSource>();
    // Keeps the music source silent until a test asks for music.
    _bgm->SetPlayOnAwake(false);
    _pool = engine::GameObject::Create("SeSources", object->GetTransform());
    auto& manager = object->AddComponent<AudioManager>();
    manager.Configure({_bgm, seSourceCount, _pool});
    _host = &object->AddComponent<RoutineHost>();
    if (runFirstFrame) _platform.RunFrame();
    return manager;
  }

  // File names without folder or extension, in the order in which playback started. Refused
  // requests leave no record.
  std::vector<std::string> PlayedFiles() {
    std::vector<std::string> files;
    for (const auto& record : _platform.Audio().Played())
      files.push_back(std::filesystem::path(record.path).stem().string());
    return files;
  }

  // Declared before _platform and so destroyed after it: the files outlast the engine objects that
  // use them.
  testing_support::TempDir _assets;
  engine::HeadlessPlatform _platform;
  // These three point at objects owned by the engine and are set by MakeManager.
  engine::AudioSource* _bgm = nullptr;
  engine::GameObject* _pool = nullptr;
  RoutineHost* _host = nullptr;
};

TEST_F(AudioManagerTest, FirstFrameCreatesThePoolAndLoadsBothFolders) {
  AudioManager& manager = MakeManager(3);
  ASSERT_EQ(manager.SeAudioSources().size(), 3u);
  std::vector<engine::AudioSource*> onPool;
  _pool->GetComponents(onPool);
  // Comparing the vectors checks the order as well, which decides the source that PlaySe picks.
  EXPECT_EQ(onPool, manager.SeAudioSources());
  for (const engine::AudioSource* source : onPool) EXPECT_FALSE(source->PlayOnAwake());
  EXPECT_EQ(Names(manager.BgmClips()), (std::vector<std::string>{"bgm_main", "bgm_sub"}));
  EXPECT_EQ(Names(manager.SeClips()), (std::vector<std::string>{"se_levelup", "se_short"}));
  for (const auto& clip : manager.SeClips()) EXPECT_EQ(clip->LoadState(), engine::AudioDataLoadState::Loaded);
}

TEST_F(AudioManagerTest, ACountOfZeroOrLessCreatesNoSource) {
  for (int count : {0, -2}) {
    AudioManager& manager = MakeManager(count);
    EXPECT_TRUE(manager.SeAudioSources().empty()) << count;
    // With no source at all, a known effect fails like one that meets a full pool: null and a
    // warning.
    engine::LogCapture log;
    EXPECT_EQ(manager.PlaySe("se_levelup"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no available audioSource exists.")) << count;
    // The frame lets the destruction finish before the next round creates another manager.
    engine::Destroy(manager.GetGameObject());
    _platform.RunFrame();
  }
}

TEST_F(AudioManagerTest, NothingPlaysBeforeTheFirstFrame) {
  AudioManager& manager = MakeManager(1, false);
  // Before the first frame the clip lists are still empty, so a request ends like one for an
  // unknown name, without the warning about sources.
  engine::LogCapture log;
  EXPECT_EQ(manager.PlaySe("se_levelup"), nullptr);
  manager.PlayBgm("bgm_main");
  EXPECT_FALSE(_bgm->IsPlaying());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioManagerTest, PlaySeSetsTheSourceAndPlaysFromTheStart) {
  AudioManager& manager = MakeManager(2);
  // Looping keeps the first source busy, so the later request has to take the second one.
  engine::AudioSource* source = manager.PlaySe("se_levelup", true, 0.4f);
  ASSERT_EQ(source, manager.SeAudioSources()[0]);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->Loop());
  EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
  EXPECT_EQ(source->Clip()->Name(), "se_levelup");
  ASSERT_EQ(_platform.Audio().Played().size(), 1u);
  EXPECT_FLOAT_EQ(_platform.Audio().Played()[0].startSeconds, 0.0f);
  EXPECT_EQ(manager.PlaySe("se_short"), manager.SeAudioSources()[1]) << "the next free source in creation order";
}

TEST_F(AudioManagerTest, AFullPoolRefusesWithAWarningAndTheSourceIsReusedOnceItEnds) {
  AudioManager& manager = MakeManager(1);
  engine::AudioSource* first = manager.PlaySe("se_levelup");
  ASSERT_NE(first, nullptr);

  engine::LogCapture log;
  EXPECT_EQ(manager.PlaySe("se_short"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no available audioSource exists."));
  EXPECT_EQ(first->Clip()->Name(), "se_levelup") << "a playing effect is never taken over";

  // se_levelup lasts 30 frames, so it is still playing after 20 and ends well within the 30
  // allowed next.
  _platform.RunFrames(20);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(manager.PlaySe("se_short"), nullptr) << "the request was dropped, not queued";
  ASSERT_TRUE(_platform.RunUntil([first] { return !first->IsPlaying(); }, 30));
  log.Clear();
  EXPECT_EQ(manager.PlaySe("se_short"), first);
  EXPECT_EQ(first->Clip()->Name(), "se_short");
  EXPECT_TRUE(log.Entries().empty());
  // Two starts only: both refused requests for se_short left no trace.
  EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"se_levelup", "se_short"}));
}

TEST_F(AudioManagerTest, AFullPoolAboveNormalSpeedRefusesSilently) {
  AudioManager& manager = MakeManager(1);
  ASSERT_NE(manager.PlaySe("se_levelup"), nullptr);
  // No frame runs inside the loop, so the first effect keeps the only source busy for all three
  // scales. At 2 the refusal is silent; at 1 and 0.5 it warns, so exactly normal speed still
  // counts as normal.
  for (float scale : {2.0f, 1.0f, 0.5f}) {
    engine::Time::SetTimeScale(scale);
    engine::LogCapture log;
    EXPECT_EQ(manager.PlaySe("se_short"), nullptr);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "no available audioSource exists."), scale <= 1.0f) << scale;
  }
}

TEST_F(AudioManagerTest, UnknownNamesAndMutedRequestsPlayNothingAndLogNothing) {
  // Two free sources rule out a full pool as the reason for any null below.
  AudioManager& manager = MakeManager(2);
  engine::LogCapture log;
  EXPECT_EQ(manager.PlaySe("bgm_main"), nullptr) << "the two clip lists are separate";
  EXPECT_EQ(manager.PlaySe("SE_LEVELUP"), nullptr) << "names are case-sensitive";
  manager.PlayBgm("se_levelup");
  EXPECT_FALSE(_bgm->IsPlaying());
  // Muting is checked when a request comes in, so it blocks new effects and music alike, even with
  // valid names.
  manager._IsSoundMute = true;
  EXPECT_EQ(manager.PlaySe("se_levelup"), nullptr);
  manager.PlayBgm("bgm_main");
  EXPECT_FALSE(_bgm->IsPlaying());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(_platform.Audio().Played().empty());
}

TEST_F(AudioManagerTest, MutingLeavesALoopedEffectPlayingUntilStopSeStopsIt) {
  AudioManager& manager = MakeManager(1);
  engine::AudioSource* source = manager.PlaySe("se_short", true);
  ASSERT_NE(source, nullptr);
  manager._IsSoundMute = true;
  // 60 frames are one second, four times the length of se_short, so only looping can keep it
  // playing.
  _platform.RunFrames(60);
  EXPECT_TRUE(source->IsPlaying()) << "a looped effect holds its source across its end";

  engine::LogCapture log;
  // StopSe works while muted; otherwise a looped effect could not be ended until the sound is back
  // on.
  manager.StopSe("se_short");
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), nullptr);
  EXPECT_TRUE(log.Entries().empty());
  manager._IsSoundMute = false;
  EXPECT_FALSE(source->IsPlaying()) << "unmuting starts nothing again";
}

TEST_F(AudioManagerTest, StopSeFindsAFinishedEffectOnceThenWarns) {
  AudioManager& manager = MakeManager(2);
  engine::AudioSource* source = manager.PlaySe("se_short");
  ASSERT_TRUE(_platform.RunUntil([source] { return !source->IsPlaying(); }, 30));
  ASSERT_NE(source->Clip(), nullptr) << "a finished source keeps its clip";

  engine::LogCapture log;
  // The search goes by the clip a source holds, not by whether it is playing, so the finished
  // effect is still found. Stopping also clears the clip, which is why the second call finds
  // nothing and warns.
  manager.StopSe("se_short");
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(source->Clip(), nullptr);
  manager.StopSe("se_short");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no playing audioSource exists."));
}

TEST_F(AudioManagerTest, StopSeStopsOnlyTheFirstSourceOfThatName) {
  AudioManager& manager = MakeManager(3);
  engine::AudioSource* first = manager.PlaySe("se_levelup");
  engine::AudioSource* other = manager.PlaySe("se_short");
  engine::AudioSource* second = manager.PlaySe("se_levelup");
  // The three effects sit on sources 0, 1 and 2 in that order; the search takes the first match,
  // source 0, and leaves source 2 playing the same clip.
  manager.StopSe("se_levelup");
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(other->IsPlaying());

  // Clears the clips too, so a later StopSe by name would find no source.
  manager.StopAllSe();
  for (const engine::AudioSource* source : manager.SeAudioSources()) {
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
  }
}

TEST_F(AudioManagerTest, PlayBgmSetsLoopClipPositionAndVolume) {
  AudioManager& manager = MakeManager(1);
  // The arguments after the name are loop, start time in seconds and volume.
  manager.PlayBgm("bgm_sub", false, 0.5f, 0.3f);
  ASSERT_TRUE(_bgm->IsPlaying());
  EXPECT_EQ(_bgm->Clip()->Name(), "bgm_sub");
  EXPECT_FALSE(_bgm->Loop());
  EXPECT_FLOAT_EQ(_bgm->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(manager.GetBgmTime(), 0.5f);
  ASSERT_EQ(_platform.Audio().Played().size(), 1u);
  EXPECT_FLOAT_EQ(_platform.Audio().Played()[0].startSeconds, 0.5f);

  _platform.RunFrames(30);
  // 30 frames add 0.5 s to the start at 0.5 s. The tolerance covers the rounding of the summed
  // frame steps.
  EXPECT_NEAR(manager.GetBgmTime(), 1.0f, 1e-3f);
  manager.PlayBgm("no_such_music");
  EXPECT_TRUE(_bgm->IsPlaying()) << "an unknown name leaves the music alone";
  EXPECT_EQ(_bgm->Clip()->Name(), "bgm_sub");

  // No volume is given, so it returns to the default of 1 instead of keeping the earlier 0.3.
  manager.PlayBgm("bgm_sub", true, 0.25f);
  EXPECT_NEAR(manager.GetBgmTime(), 0.25f, 1e-6f) << "the same clip restarts from startTime";
  EXPECT_TRUE(_bgm->Loop());
  EXPECT_FLOAT_EQ(_bgm->Volume(), 1.0f);

  manager.PauseBgm();
  EXPECT_FALSE(_bgm->IsPlaying());
  // The position must stay at 0.25 s: frames do not advance paused music.
  _platform.RunFrames(10);
  EXPECT_NEAR(manager.GetBgmTime(), 0.25f, 1e-6f);
  manager.UnPauseBgm();
  EXPECT_TRUE(_bgm->IsPlaying());

  // Unlike a pause, stopping also drops the clip.
  manager.StopBgm();
  EXPECT_FALSE(_bgm->IsPlaying());
  EXPECT_EQ(_bgm->Clip(), nullptr);
}

TEST_F(AudioManagerTest, WaitSeFinishWaitsForThePlayingSourceOrEndsAtOnce) {
  AudioManager& manager = MakeManager(2);
  // Starting a routine runs it at once up to its first wait, so one with nothing to wait for has
  // ended when StartRoutine returns.
  engine::RoutineHandle idle = engine::StartRoutine(*_host, manager.WaitSeFinish("se_short"));
  EXPECT_FALSE(idle.IsRunning()) << "nothing of that name plays: it ends without waiting a frame";

  engine::AudioSource* source = manager.PlaySe("se_short");
  engine::RoutineHandle wait = engine::StartRoutine(*_host, manager.WaitSeFinish("se_short"));
  EXPECT_TRUE(wait.IsRunning());
  _platform.RunFrames(5);
  EXPECT_TRUE(wait.IsRunning());
  // se_short lasts 15 frames and 5 have passed, so about 10 remain.
  ASSERT_TRUE(_platform.RunUntil([wait] { return !wait.IsRunning(); }, 30));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioManagerTest, WaitBgmFinishEndsWhenTheMusicStopsOrPauses) {
  AudioManager& manager = MakeManager(1);
  manager.PlayBgm("bgm_main", false);
  engine::RoutineHandle wait = engine::StartRoutine(*_host, manager.WaitBgmFinish());
  _platform.RunFrames(10);
  EXPECT_TRUE(wait.IsRunning());
  // The wait watches whether the source is playing, so a pause ends it just as the end of the clip
  // does. Callers cannot tell the two apart.
  manager.PauseBgm();
  _platform.RunFrame();
  EXPECT_FALSE(wait.IsRunning());

  manager.UnPauseBgm();
  wait = engine::StartRoutine(*_host, manager.WaitBgmFinish());
  // bgm_main lasts 60 frames and about 10 were played before the pause, so the remaining 50 fit
  // into the limit.
  ASSERT_TRUE(_platform.RunUntil([wait] { return !wait.IsRunning(); }, 60));
  EXPECT_FALSE(_bgm->IsPlaying());
}

TEST_F(AudioManagerTest, PlaySeSequencePlaysEachAfterThePreviousEndsAndSkipsWhatCannotStart) {
  AudioManager& manager = MakeManager(2);
  // The first effect starts inside the call. The next name waits until it ends, and a name without
  // a clip is passed over without stopping the sequence.
  manager.PlaySeSequence(0.7f, {"se_short", "missing", "se_levelup"});
  EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"se_short"}));
  EXPECT_FLOAT_EQ(_platform.Audio().Played()[0].volume, 0.7f);
  EXPECT_NE(manager.PlaySe("se_levelup"), nullptr) << "the other source stays free for other effects";
  // Clears the record of the effect started by hand; otherwise its se_levelup would be mistaken
  // for the sequence's own.
  _platform.Audio().ClearPlayed();

  // 10 of the 15 frames of se_short: the sequence must not have moved on yet.
  _platform.RunFrames(10);
  EXPECT_TRUE(PlayedFiles().empty());
  // The effect started by hand still holds the second source, so the sequence goes on with the
  // first, which se_short has just freed.
  ASSERT_TRUE(_platform.RunUntil([this] { return !PlayedFiles().empty(); }, 30));
  EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"se_levelup"}));
  EXPECT_FLOAT_EQ(_platform.Audio().Played()[0].volume, 0.7f);
}

TEST_F(AudioManagerTest, AnEmptySequenceEndsAtOnce) {
  AudioManager& manager = MakeManager(1);
  manager.PlaySeSequence(1.0f, {});
  _platform.RunFrame();
  EXPECT_TRUE(_platform.Audio().Played().empty());
  // The only source is still free, so an empty sequence holds none back.
  EXPECT_EQ(manager.PlaySe("se_short"), manager.SeAudioSources()[0]);
}

TEST_F(AudioManagerTest, AddedClipsLoadOnceAndRemovedOnesUnload) {
  AudioManager& manager = MakeManager(1);
  WriteWav(_assets.Path() / "extra" / "se_extra.wav", 0.5f);
  // The file lies outside the two folders the manager loads, so the clip starts unloaded and only
  // adding it loads it.
  auto extra = std::make_shared<engine::AudioClip>("se_extra", _assets.Path() / "extra" / "se_extra.wav");
  ASSERT_EQ(extra->LoadState(), engine::AudioDataLoadState::Unloaded);

  manager.AddSeClip(extra);
  // Adding the same clip again must not list it twice.
  manager.AddSeClip(extra);
  EXPECT_EQ(Names(manager.SeClips()), (std::vector<std::string>{"se_levelup", "se_short", "se_extra"}));
  EXPECT_EQ(extra->LoadState(), engine::AudioDataLoadState::Loaded);
  engine::AudioSource* source = manager.PlaySe("se_extra");
  ASSERT_NE(source, nullptr);

  manager.RemoveSeClip("se_extra");
  // Removing a name that is no longer listed changes nothing.
  manager.RemoveSeClip("se_extra");
  EXPECT_EQ(Names(manager.SeClips()), (std::vector<std::string>{"se_levelup", "se_short"}));
  EXPECT_EQ(extra->LoadState(), engine::AudioDataLoadState::Unloaded);
  // The clip is shared, so removing it from the list unloads its data but leaves the source's
  // reference valid.
  EXPECT_EQ(source->Clip(), extra) << "a source keeps the removed clip";
  EXPECT_EQ(manager.PlaySe("se_extra"), nullptr);

  // The music list accepts the same clip, as it is kept apart from the effect list.
  manager.AddBgmClip(extra);
  EXPECT_EQ(Names(manager.BgmClips()), (std::vector<std::string>{"bgm_main", "bgm_sub", "se_extra"}));
  manager.RemoveBgmClip("bgm_main");
  EXPECT_EQ(Names(manager.BgmClips()), (std::vector<std::string>{"bgm_sub", "se_extra"}));
}

TEST_F(AudioManagerTest, ClipLoadWaitsEndOnceEveryClipIsLoaded) {
  AudioManager& manager = MakeManager(1);
  WriteWav(_assets.Path() / "extra" / "a.wav", 0.1f);
  WriteWav(_assets.Path() / "extra" / "b.wav", 0.1f);
  auto a = std::make_shared<engine::AudioClip>("a", _assets.Path() / "extra" / "a.wav");
  auto b = std::make_shared<engine::AudioClip>("b", _assets.Path() / "extra" / "b.wav");

  // With no clips to wait for, the routine ends within StartRoutine.
  engine::RoutineHandle none = engine::StartRoutine(*_host, manager.WaitAllClipLoaded({}));
  EXPECT_FALSE(none.IsRunning());
  engine::RoutineHandle one = engine::StartRoutine(*_host, manager.WaitClipLoaded(a));
  engine::RoutineHandle all = engine::StartRoutine(*_host, manager.WaitAllClipLoaded({a, b}));
  // The waits only watch the load state and do not load anything themselves, so frames alone
  // change nothing.
  _platform.RunFrames(3);
  EXPECT_TRUE(one.IsRunning());
  EXPECT_TRUE(all.IsRunning());

  // One loaded clip ends its own wait in the next frame, while the joint wait goes on until the
  // second is loaded too.
  a->LoadAudioData();
  _platform.RunFrame();
  EXPECT_FALSE(one.IsRunning());
  EXPECT_TRUE(all.IsRunning());
  b->LoadAudioData();
  _platform.RunFrame();
  EXPECT_FALSE(all.IsRunning());
}

// The clips the game ships: the level-up panel's effect must be among the "SE" clips.
TEST(AudioManagerShippedClipsTest, TheShippedEffectsIncludeTheLevelUpSound) {
  const char* env = std::getenv("BD_ASSETS");
  // An unset or empty variable falls back to the assets folder below the working directory.
  const std::filesystem::path root = env != nullptr && *env != '\0' ? std::filesystem::path(env) : "assets";
  engine::Resources::SetAssetRoot(root);
  engine::HeadlessPlatform platform;
  engine::GameObject* object = engine::GameObject::Create("AudioManager");
  auto& manager = object->AddComponent<AudioManager>();
  // This test plays no music, so it passes no music source, and the manager's own object holds the
  // single effect source.
  manager.Configure({nullptr, 1, object});
  platform.RunFrame();
  engine::AudioSource* source = manager.PlaySe("se_levelup", false, 1.0f);
  // Reset before the assertion, because a failing ASSERT leaves the test at once and the root
  // would stay set for later tests.
  engine::Resources::SetAssetRoot({});
  ASSERT_NE(source, nullptr);
  EXPECT_GT(source->Clip()->Length(), 0.1f);
  EXPECT_LT(source->Clip()->Length(), 3.0f) << "a short chime";
}

}  // namespace
