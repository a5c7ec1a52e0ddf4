#pragma once
// An audio device with no sound card: it "loads" a file by reading its length from the
// headers, keeps voices in a table, and records every play request so tests can see what the
// game played. Voices have no clock of their own: they play until stopped, since the engine's
// audio sources decide when a clip has run out.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class HeadlessAudioDevice : public IAudioDevice {
 public:
  struct PlayRecord {
    std::string path;  //!< the file the played data came from
    float volume;
    bool loop;
    float startSeconds;
  };

  AudioLoadResult Load(const std::string& path) override;
  void Unload(AudioDataId data) override;
  AudioVoiceId Play(AudioDataId data, float volume, bool loop, float startSeconds) override;
  void Stop(AudioVoiceId voice) override;
  void Pause(AudioVoiceId voice) override;
  void Resume(AudioVoiceId voice) override;
  void SetVolume(AudioVoiceId voice, float volume) override;
  bool IsPlaying(AudioVoiceId voice) const override;

  const std::vector<PlayRecord>& Played() const { return _played; }
  void ClearPlayed() { _played.clear(); }
  int LoadedCount() const { return static_cast<int>(_data.size()); }
  int ActiveVoiceCount() const { return static_cast<int>(_voices.size()); }
  // Volume of a live voice, or -1 when the voice is gone.
  float VoiceVolume(AudioVoiceId voice) const;

 private:
  struct Data {
    std::string path;
    float length;
  };
  struct Voice {
    AudioDataId data;
    float volume;
    bool paused;
  };

  std::map<AudioDataId, Data> _data;
  std::map<AudioVoiceId, Voice> _voices;
  std::vector<PlayRecord> _played;
  AudioDataId _nextData = 1;
  AudioVoiceId _nextVoice = 1;
};

}  // namespace engine
