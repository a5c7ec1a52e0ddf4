#pragma once
// The desktop audio device: SDL_mixer chunks played on mixer channels. Without a usable sound
// device (CI, Xvfb, a headless server) it logs one warning and carries on silently: clips still
// load with their real lengths from their headers and voices still exist, so the game behaves
// the same, just without sound.
#include <map>
#include <vector>

#include "engine/audio/IAudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice : public IAudioDevice {
 public:
  static constexpr int kChannelCount = 16;

  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // False when no sound device could be opened and the device runs silent.
  bool IsOpen() const { return _open; }

  AudioLoadResult Load(const std::string& path) override;
  void Unload(AudioDataId data) override;
  AudioVoiceId Play(AudioDataId data, float volume, bool loop, float startSeconds) override;
  void Stop(AudioVoiceId voice) override;
  void Pause(AudioVoiceId voice) override;
  void Resume(AudioVoiceId voice) override;
  void SetVolume(AudioVoiceId voice, float volume) override;
  bool IsPlaying(AudioVoiceId voice) const override;

 private:
  struct Data {
    Mix_Chunk* chunk;  //!< null when running silent
    float length;
  };
  struct Channel {
    AudioVoiceId voice = 0;
    AudioDataId data = 0;
    Mix_Chunk* view = nullptr;  //!< borrowed-buffer chunk for a start past the beginning
  };
  struct SilentVoice {
    AudioDataId data;
    bool paused;
  };

  int ChannelOf(AudioVoiceId voice) const;
  void ReleaseChannel(int channel);

  bool _open = false;
  bool _ownsAudioSubsystem = false;
  int _bytesPerSecond = 0;
  int _frameBytes = 0;
  std::map<AudioDataId, Data> _data;
  std::vector<Channel> _channels;
  std::map<AudioVoiceId, SilentVoice> _silent;
  AudioDataId _nextData = 1;
  AudioVoiceId _nextVoice = 1;
};

}  // namespace engine
