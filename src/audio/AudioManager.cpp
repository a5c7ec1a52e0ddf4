/*
 * Music and effects take separate paths over two clip lists that Start fills. PlayBgm looks a name
 * up in the music list and restarts the single music source with it. PlaySe looks in the effect
 * list, borrows the first idle source of the pool and hands it back to its caller. Nothing marks a
 * source as taken: IsPlaying alone decides whether it is free, so a source returns to the pool by
 * itself when its sound ends. The routines poll the same flag through weak handles to learn when a
 * sound is over.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <utility>

#include "engine/async/RoutineScheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

namespace {

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

// First clip of that name; names are compared exactly, so "SE_LevelUp" is not "se_levelup".
ClipList::const_iterator FindClip(const ClipList& clips, const std::string& clipName) {
  // Each entry is dereferenced, so a list must hold no null clip.
  return std::find_if(clips.begin(), clips.end(),
                      [&clipName](const std::shared_ptr<engine::AudioClip>& clip) { return clip->Name() == clipName; });
}

// Duplicates are judged by pointer, not by name. Two different clips with the same name both get
// in; FindClip then returns the older one until RemoveClip takes it out.
void AddClip(ClipList& clips, const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip == nullptr || std::find(clips.begin(), clips.end(), clip) != clips.end()) return;
  clips.push_back(clip);
  clip->LoadAudioData();
}

// Removes one clip per call, the first of that name; an unknown name changes nothing.
void RemoveClip(ClipList& clips, const std::string& clipName) {
  auto found = FindClip(clips, clipName);
  if (found == clips.end()) return;
  (*found)->UnloadAudioData();
  // The unload has to come first, because erasing invalidates the iterator and drops the list's
  // share of the clip.
  clips.erase(found);
}

// A source has no clip after StopSe or StopAllSe has cleared it, hence the null test before the
// name is read.
bool HoldsClipNamed(const engine::AudioSource& source, const std::string& clipName) {
  return source.Clip() != nullptr && source.Clip()->Name() == clipName;
}

}  // namespace

// Has to run before Start, which builds the effect pool from these values once. A later call can
// still swap the music source, but it does not resize the pool.
void AudioManager::Configure(const Setup& setup) { _setup = setup; }

void AudioManager::Start() {
  if (_setup.seAudioSourceObject != nullptr) {
    // A count of 0 leaves the pool empty, and PlaySe then takes its "every source busy" path for
    // each known name.
    for (int i = 0; i < _setup.seAudioSourceCount; ++i) {
      auto& source = _setup.seAudioSourceObject->AddComponent<engine::AudioSource>();
      source.SetPlayOnAwake(false);
      _seAudioSourceList.push_back(&source);
    }
  }
  // The folder clips go straight into the lists, without the duplicate check and the LoadAudioData
  // call that AddClip makes.
  for (auto& clip : engine::Resources::LoadAllAudioClips("BGM")) _bgmClipList.push_back(std::move(clip));
  for (auto& clip : engine::Resources::LoadAllAudioClips("SE")) _seClipList.push_back(std::move(clip));
}

void AudioManager::PlayBgm(const std::string& clipName, bool isLoop, float startTime, float volume) {
  if (_IsSoundMute || _setup.bgmAudioSource == nullptr) return;
  auto found = FindClip(_bgmClipList, clipName);
  if (found == _bgmClipList.end()) return;
  // Stopping waits until the name is known to exist, so a muted or unknown request leaves the
  // current music running. Asking for the clip that is already playing restarts it at startTime.
  StopBgm();
  _setup.bgmAudioSource->SetLoop(isLoop);
  _setup.bgmAudioSource->SetClip(*found);
  // Comes after SetClip because startTime is a position in the new clip.
  _setup.bgmAudioSource->SetTime(startTime);
  _setup.bgmAudioSource->SetVolume(volume);
  _setup.bgmAudioSource->Play();
}

void AudioManager::PauseBgm() {
  if (_setup.bgmAudioSource != nullptr) _setup.bgmAudioSource->Pause();
}

void AudioManager::UnPauseBgm() {
  if (_setup.bgmAudioSource != nullptr) _setup.bgmAudioSource->UnPause();
}

void AudioManager::StopBgm() {
  if (_setup.bgmAudioSource == nullptr) return;
  _setup.bgmAudioSource->Stop();
  _setup.bgmAudioSource->SetClip(nullptr);
}

// Answers 0 without a music source, which a caller cannot tell from music at its very beginning.
float AudioManager::GetBgmTime() const {
  return _setup.bgmAudioSource != nullptr ? _setup.bgmAudioSource->Time() : 0.0f;
}

void AudioManager::AddBgmClip(const std::shared_ptr<engine::AudioClip>& clip) { AddClip(_bgmClipList, clip); }

void AudioManager::RemoveBgmClip(const std::string& clipName) { RemoveClip(_bgmClipList, clipName); }

engine::AudioSource* AudioManager::PlaySe(const std::string& clipName, bool isLoop, float volume) {
  if (_IsSoundMute) return nullptr;
  auto found = FindClip(_seClipList, clipName);
  if (found == _seClipList.end()) return nullptr;
  // Searches from the front. With sources 0 and 1 playing and 2 idle, source 2 is used; once 0 has
  // finished, the next effect goes to 0 again.
  auto free = std::find_if(_seAudioSourceList.begin(), _seAudioSourceList.end(),
                           [](const engine::AudioSource* source) { return !source->IsPlaying(); });
  if (free == _seAudioSourceList.end()) {
    // Fast-forwarded runs (debug speed-up) overrun the pool all the time; only warn at normal speed.
    if (engine::Time::TimeScale() <= 1.0f) engine::Log::Warning("no available audioSource exists.");
    return nullptr;
  }
  engine::AudioSource* source = *free;
  source->SetLoop(isLoop);
  source->SetClip(*found);
  source->SetVolume(volume);
  source->Play();
  // The pointer is on loan: after this sound ends, the next PlaySe may give the same source
  // another clip, loop flag and volume. A looping effect keeps its source until it is stopped.
  return source;
}

void AudioManager::PlaySeSequence(float volume, std::vector<std::string> clipNames) {
  engine::StartRoutine(*this, PlaySeSequenceRoutine(volume, std::move(clipNames)));
}

// Takes the names by value so that they live in the coroutine's frame; a reference could dangle
// once the routine has suspended.
engine::Routine AudioManager::PlaySeSequenceRoutine(float volume, std::vector<std::string> clipNames) {
  for (const std::string& clipName : clipNames) {
    // Never loops, since a looping effect would not end and would hold up the rest of the
    // sequence.
    engine::AudioSource* source = PlaySe(clipName, false, volume);
    // Nothing to wait for when the effect could not start; the sequence goes on with the next.
    if (source == nullptr) continue;
    engine::WeakRef<engine::AudioSource> playing(source);
    engine::WaitUntil ended([playing] {
      const engine::AudioSource* alive = playing.Get();
      return alive == nullptr || !alive->IsPlaying();
    });
    co_await ended;
  }
}

void AudioManager::StopSe(const std::string& clipName) {
  // A finished effect still holds its clip, so it can be stopped (and its clip cleared) late.
  auto found =
      std::find_if(_seAudioSourceList.begin(), _seAudioSourceList.end(),
                   [&clipName](const engine::AudioSource* source) { return HoldsClipNamed(*source, clipName); });
  if (found == _seAudioSourceList.end()) {
    engine::Log::Warning("no playing audioSource exists.");
    return;
  }
  (*found)->Stop();
  (*found)->SetClip(nullptr);
}

void AudioManager::StopAllSe() {
  for (engine::AudioSource* source : _seAudioSourceList) {
    source->Stop();
    source->SetClip(nullptr);
  }
}

void AudioManager::AddSeClip(const std::shared_ptr<engine::AudioClip>& clip) { AddClip(_seClipList, clip); }

void AudioManager::RemoveSeClip(const std::string& clipName) { RemoveClip(_seClipList, clipName); }

// The wait routines run on their caller's component, which may outlive this manager and its
// sources: they hold weak handles and stop waiting once what they watch is gone. The waits are
// named locals, not temporaries inside co_await: g++ 12 destroys such temporaries' captures twice.

engine::Routine AudioManager::WaitBgmFinish() {
  // The source is read when the routine first runs, so a later Configure does not redirect a wait
  // already under way.
  engine::WeakRef<engine::AudioSource> bgm(_setup.bgmAudioSource);
  engine::WaitUntil ended([bgm] {
    const engine::AudioSource* source = bgm.Get();
    return source == nullptr || !source->IsPlaying();
  });
  co_await ended;
}

engine::Routine AudioManager::WaitSeFinish(std::string clipName) {
  // The source is chosen once, when the routine first runs.
  auto found = std::find_if(_seAudioSourceList.begin(), _seAudioSourceList.end(),
                            [&clipName](const engine::AudioSource* source) {
                              return HoldsClipNamed(*source, clipName) && source->IsPlaying();
                            });
  // If no source is playing that clip, the routine ends at once without waiting. A finished source
  // that still holds the clip does not count here, unlike in StopSe.
  if (found == _seAudioSourceList.end()) co_return;
  engine::WeakRef<engine::AudioSource> watched(*found);
  engine::WaitUntil ended([watched] {
    const engine::AudioSource* source = watched.Get();
    return source == nullptr || !source->IsPlaying();
  });
  co_await ended;
}

engine::Routine AudioManager::WaitClipLoaded(std::shared_ptr<engine::AudioClip> clip) {
  // Capturing the shared pointer by value keeps the clip alive for as long as the wait lasts.
  engine::WaitUntil loaded([clip] { return clip->LoadState() == engine::AudioDataLoadState::Loaded; });
  co_await loaded;
}

engine::Routine AudioManager::WaitAllClipLoaded(std::vector<std::shared_ptr<engine::AudioClip>> clipList) {
  // The condition keeps its own copy of the list, so later changes to the caller's list have no
  // effect. An empty list counts as loaded, because all_of is true for no elements.
  engine::WaitUntil loaded([clipList] {
    return std::all_of(clipList.begin(), clipList.end(), [](const std::shared_ptr<engine::AudioClip>& clip) {
      return clip->LoadState() == engine::AudioDataLoadState::Loaded;
    });
  });
  co_await loaded;
}
