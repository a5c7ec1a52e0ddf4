/*
 * Moves a clip between its load states and keeps its sample data paired with the device that
 * issued it. LoadAudioData stores the data id and a weak device reference together;
 * UnloadAudioData, which the destructor also runs, hands the id back to that same device if it
 * still exists. With no device, the length from the file's headers is enough to count as loaded.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::filesystem::path path) : _name(std::move(name)), _path(std::move(path)) {}

AudioClip::~AudioClip() { UnloadAudioData(); }

float AudioClip::Length() const {
  // An unreadable file stores 0, which is no longer negative, so later calls do not open it again.
  if (_length < 0.0f) _length = AudioFileInfo::ReadLengthSeconds(_path).value_or(0.0f);
  return _length;
}

bool AudioClip::LoadAudioData() {
  if (_state == AudioDataLoadState::Loaded) return true;
  _state = AudioDataLoadState::Loading;
  AudioSystem* system = AudioSystem::Current();
  std::shared_ptr<IAudioDevice> device = system == nullptr ? nullptr : system->Device();
  if (device) {
    const AudioLoadResult result = device->Load(_path.string());
    if (result.data != 0) {
      _data = result.data;
      _device = device;
      _length = result.lengthSeconds;
      _state = AudioDataLoadState::Loaded;
      return true;
    }
  } else if (const auto length = AudioFileInfo::ReadLengthSeconds(_path)) {
    _length = *length;
    _state = AudioDataLoadState::Loaded;
    return true;
  }
  // Also reached when a device exists but returns no data; the headers are tried only without a
  // device.
  _state = AudioDataLoadState::Failed;
  Log::Warning("could not load audio clip " + _name + " from " + _path.string());
  return false;
}

bool AudioClip::UnloadAudioData() {
  if (_state != AudioDataLoadState::Loaded) return false;
  if (auto device = _device.lock(); device && _data != 0) device->Unload(_data);
  _data = 0;
  _device.reset();
  _state = AudioDataLoadState::Unloaded;
  return true;
}

}  // namespace engine
