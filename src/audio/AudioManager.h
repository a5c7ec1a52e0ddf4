#pragma once
// The one place the game plays sound: one source for music and a fixed pool of sources for
// effects, created on the first frame, with the clips of the resource folders "BGM" and "SE".
// Play requests are dropped while _IsSoundMute is set; an effect never takes a source away from
// a sound that is still playing. The wait operations return routines that have not started:
// the caller runs them, typically with co_await from a routine of its own.
#include <memory>
#include <string>
#include <vector>

#include "common/SingletonComponent.h"
#include "engine/async/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  struct Setup {
    engine::AudioSource* bgmAudioSource = nullptr;
    int seAudioSourceCount = 1;
    engine::GameObject* seAudioSourceObject = nullptr;
  };
  void Configure(const Setup& setup);

  void PlayBgm(const std::string& clipName, bool isLoop = true, float startTime = 0.0f, float volume = 1.0f);
  void PauseBgm();
  void UnPauseBgm();
  void StopBgm();
  float GetBgmTime() const;
  void AddBgmClip(const std::shared_ptr<engine::AudioClip>& clip);
  void RemoveBgmClip(const std::string& clipName);

  // The source that plays, or nullptr (muted, unknown name, every source busy).
  engine::AudioSource* PlaySe(const std::string& clipName, bool isLoop = false, float volume = 1.0f);
  // Plays the effects one after another on the manager; a name that cannot be started is skipped.
  void PlaySeSequence(float volume, std::vector<std::string> clipNames);
  void StopSe(const std::string& clipName);
  void StopAllSe();
  void AddSeClip(const std::shared_ptr<engine::AudioClip>& clip);
  void RemoveSeClip(const std::string& clipName);

  engine::Routine WaitBgmFinish();
  engine::Routine WaitSeFinish(std::string clipName);
  engine::Routine WaitClipLoaded(std::shared_ptr<engine::AudioClip> clip);
  engine::Routine WaitAllClipLoaded(std::vector<std::shared_ptr<engine::AudioClip>> clipList);

  // What the tests and the debug tools look at.
  const std::vector<engine::AudioSource*>& SeAudioSources() const { return _seAudioSourceList; }
  const std::vector<std::shared_ptr<engine::AudioClip>>& BgmClips() const { return _bgmClipList; }
  const std::vector<std::shared_ptr<engine::AudioClip>>& SeClips() const { return _seClipList; }

  // Set from the saved setting at setup and by the title's sound button; stops nothing.
  bool _IsSoundMute = false;

 protected:
  void Start() override;

 private:
  engine::Routine PlaySeSequenceRoutine(float volume, std::vector<std::string> clipNames);

  Setup _setup;
  std::vector<std::shared_ptr<engine::AudioClip>> _bgmClipList;
  std::vector<std::shared_ptr<engine::AudioClip>> _seClipList;
  std::vector<engine::AudioSource*> _seAudioSourceList;
};
