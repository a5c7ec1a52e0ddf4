/*
 * Keeps the engine-timed playback state in step with an optional device voice that makes the
 * sound. Play loads the clip if needed, starts a voice and registers with the current AudioSystem;
 * Advance then moves the position and ends playback at the clip's length. Stopping, changing the
 * clip, disabling and destruction all go through EndPlayback, which drops the voice, rewinds and
 * unregisters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::~AudioSource() { EndPlayback(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  EndPlayback();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (auto device = _voiceDevice.lock(); device && _voice != 0) device->SetVolume(_voice, _volume);
}

void AudioSource::SetTime(float seconds) {
  const float length = _clip ? _clip->Length() : 0.0f;
  const float clamped = std::clamp(seconds, 0.0f, length);
  if (_playing) {
    _position = clamped;
    // A seek replaces the voice with one started at the new position, which must be paused again
    // if the source was.
    StopVoice();
    StartVoice(clamped);
    if (_paused) {
      if (auto device = _voiceDevice.lock(); device && _voice != 0) device->Pause(_voice);
    }
  } else {
    _startAt = clamped;
    _position = clamped;
  }
}

void AudioSource::Play() {
  if (!_clip) return;
  if (_clip->LoadState() != AudioDataLoadState::Loaded && !_clip->LoadAudioData()) return;
  StopVoice();
  _position = _startAt;
  // The start position is used once: after SetTime(3) on a stopped source, the first Play begins
  // at 3 and the next at 0.
  _startAt = 0.0f;
  _playing = true;
  _paused = false;
  StartVoice(_position);
  // A restarted source is still registered and must not be added twice.
  if (_system == nullptr) {
    if (AudioSystem* system = AudioSystem::Current()) system->AddPlaying(this);
  }
}

void AudioSource::Stop() { EndPlayback(); }

void AudioSource::Pause() {
  if (!_playing || _paused) return;
  _paused = true;
  if (auto device = _voiceDevice.lock(); device && _voice != 0) device->Pause(_voice);
}

void AudioSource::UnPause() {
  if (!_playing || !_paused) return;
  _paused = false;
  if (auto device = _voiceDevice.lock(); device && _voice != 0) device->Resume(_voice);
}

void AudioSource::OnEnable() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { EndPlayback(); }

void AudioSource::OnDestroy() { EndPlayback(); }

void AudioSource::Advance(float deltaSeconds) {
  if (!_playing || _paused) return;
  const float length = _clip ? _clip->Length() : 0.0f;
  _position += deltaSeconds;
  if (_position < length) return;
  // A 2 second loop at 1.9 advanced by 0.3 wraps to 0.2. A zero-length clip ends instead, since
  // fmod by 0 gives NaN.
  if (_loop && length > 0.0f) {
    _position = std::fmod(_position, length);
    return;
  }
  EndPlayback();
}

void AudioSource::StartVoice(float fromSeconds) {
  std::shared_ptr<IAudioDevice> device = _clip ? _clip->Device() : nullptr;
  // Without a device or data the voice stays 0, and playback runs silently on engine time.
  if (!device || _clip->DataId() == 0) return;
  _voice = device->Play(_clip->DataId(), _volume, _loop, fromSeconds);
  _voiceDevice = device;
}

void AudioSource::StopVoice() {
  if (auto device = _voiceDevice.lock(); device && _voice != 0) device->Stop(_voice);
  _voice = 0;
  _voiceDevice.reset();
}

void AudioSource::EndPlayback() {
  StopVoice();
  _playing = false;
  _paused = false;
  _position = 0.0f;
  // Also forgets a position set by SetTime, so Stop followed by Play begins at 0.
  _startAt = 0.0f;
  if (_system != nullptr) _system->RemovePlaying(this);
}

}  // namespace engine
