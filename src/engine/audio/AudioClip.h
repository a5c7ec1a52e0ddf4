#pragma once
// A sound asset: a name (its file stem), the file it comes from and its sample data, which is
// loaded and unloaded explicitly. Clips are shared (sources and lists hold shared pointers);
// the data goes back to the device when the clip dies or is unloaded.
// Loading is synchronous: LoadAudioData returns with the state Loaded or Failed. Without an
// audio device the clip still "loads" (its length read from the file's headers), so the game
// behaves the same with no sound card.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path path);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  const std::filesystem::path& Path() const { return _path; }
  AudioDataLoadState LoadState() const { return _state; }
  // Seconds. Known from the file's headers even before the data is loaded; 0 if unreadable.
  float Length() const;

  // Loads through the running engine's audio device. True when the data is loaded (also when
  // it already was). A file that cannot be read or decoded leaves the state Failed and logs
  // a warning naming the file.
  bool LoadAudioData();
  // Returns the data to the device; sources still playing it fall silent. True when unloaded.
  bool UnloadAudioData();

  // The device's handle for the data; 0 when not loaded or loaded without a device.
  AudioDataId DataId() const { return _data; }
  // The device that holds the data, to play it on.
  std::shared_ptr<IAudioDevice> Device() const { return _device.lock(); }

 private:
  std::string _name;
  std::filesystem::path _path;
  AudioDataLoadState _state = AudioDataLoadState::Unloaded;
  AudioDataId _data = 0;
  std::weak_ptr<IAudioDevice> _device;
  mutable float _length = -1.0f;  //!< -1 until known
};

}  // namespace engine
