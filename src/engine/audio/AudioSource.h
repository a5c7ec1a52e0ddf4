#pragma once
// A playback channel on an object: one clip, loop flag, volume, playback position. Playing is
// timed by the engine's own unscaled clock (see AudioSystem), not by the device, so whether a
// source is playing is deterministic frame by frame: a non-looping source stops playing once
// its clip's length has elapsed, a looping one wraps around.
// Rules as in the engine this mimics:
// - Play() starts from the beginning, or from the position set with SetTime() since the last
//   play; Play() on a playing or paused source restarts it.
// - A paused source is not playing; UnPause() resumes where it paused.
// - Stop(), reaching the end, disabling the component and destroying it all stop playback and
//   rewind; the clip stays assigned.
// - Assigning another clip stops playback. With PlayOnAwake (default on) the source plays its
//   clip whenever it becomes enabled.
// - Loop and volume changes apply at once to the timing; a device voice already playing takes
//   the new volume, but its looping is fixed when it starts (mixer channels cannot change it).
#include <memory>

#include "engine/audio/IAudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  float Volume() const { return _volume; }
  void SetVolume(float volume);  //!< clamped to 0..1
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
  // Playback position in seconds.
  float Time() const { return _position; }
  void SetTime(float seconds);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return _playing && !_paused; }
  bool IsPaused() const { return _playing && _paused; }

  // The device voice of the current playback, 0 when silent or stopped. For tests.
  AudioVoiceId Voice() const { return _voice; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  void Advance(float deltaSeconds);
  void StartVoice(float fromSeconds);
  void StopVoice();
  void EndPlayback();

  std::shared_ptr<AudioClip> _clip;
  bool _loop = false;
  float _volume = 1.0f;
  bool _playOnAwake = true;
  float _position = 0.0f;
  float _startAt = 0.0f;  //!< where the next Play() begins
  bool _playing = false;
  bool _paused = false;
  AudioSystem* _system = nullptr;  //!< set while registered as playing
  AudioVoiceId _voice = 0;
  std::weak_ptr<IAudioDevice> _voiceDevice;
};

}  // namespace engine
