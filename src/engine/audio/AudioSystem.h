#pragma once
// Per-engine audio state: the output device, the clips found in resource folders (one object
// per file for the engine's life, so lists can compare clips by identity) and the sources that
// are playing. Playing sources advance on the unscaled clock at the start of every frame
// (Input phase), so a source started in frame N has played the deltas of frames N+1.. when
// later code asks; sound is not slowed by the time scale.
// With no device set, everything works silently (see AudioClip).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class AudioClip;
class AudioSource;
class Engine;

class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's AudioSystem, or null when no engine is running.
  static AudioSystem* Current();

  // Set by the backend at start-up, before clips are loaded.
  void SetDevice(std::shared_ptr<IAudioDevice> device) { _device = std::move(device); }
  std::shared_ptr<IAudioDevice> Device() const { return _device; }

  // Every .ogg and .wav file directly in <asset root>/audio/<folder>, as clips named by file
  // stem, in file-name order, data loaded. The same file gives the same clip object each call.
  // A missing folder gives an empty list.
  std::vector<std::shared_ptr<AudioClip>> LoadAllAudioClips(std::string_view folder);

  // Advances every playing source by the frame's unscaled delta. Called by the Input phase.
  void Advance(float unscaledDeltaSeconds);

 private:
  friend class AudioSource;
  void AddPlaying(AudioSource* source);
  void RemovePlaying(AudioSource* source);

  std::shared_ptr<IAudioDevice> _device;  //!< declared first: outlives the clips below
  std::map<std::filesystem::path, std::shared_ptr<AudioClip>> _clips;
  std::vector<AudioSource*> _playing;
};

}  // namespace engine
