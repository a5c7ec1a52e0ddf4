#pragma once
// The sound output a backend provides. Clip data is loaded once per clip and played on voices;
// a voice id names one playback and stays invalid after it ends, so a stale id is harmless
// (every call on it is a no-op, IsPlaying answers false). Main thread only.
#include <string>

namespace engine {

using AudioDataId = int;   //!< 0 means "no data"
using AudioVoiceId = int;  //!< 0 means "no voice"

struct AudioLoadResult {
  AudioDataId data = 0;  //!< 0 when the file could not be loaded
  float lengthSeconds = 0.0f;
};

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  // Reads and decodes the file. Failure is reported by data == 0, never by throwing.
  virtual AudioLoadResult Load(const std::string& path) = 0;
  virtual void Unload(AudioDataId data) = 0;

  // Starts the data at startSeconds (clamped to the clip) with volume 0..1. Returns 0 when no
  // voice could be started (no device, no free channel, unknown data).
  virtual AudioVoiceId Play(AudioDataId data, float volume, bool loop, float startSeconds) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;
  virtual void Pause(AudioVoiceId voice) = 0;
  virtual void Resume(AudioVoiceId voice) = 0;
  virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
  // True while the voice produces sound (a paused voice does not).
  virtual bool IsPlaying(AudioVoiceId voice) const = 0;
};

}  // namespace engine
