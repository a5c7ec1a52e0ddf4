/*
 * Simulates audio output with two tables, one of loaded data and one of live voices, plus a log of
 * play requests. Load fills the first, Play checks it before adding a voice, and the other voice
 * calls look the id up and do nothing when it is gone. Ids count up from 1, so 0 stays free to
 * mean failure.
 */
#include "engine/backend/headless/HeadlessAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioFileInfo.h"

namespace engine {

AudioLoadResult HeadlessAudioDevice::Load(const std::string& path) {
  const auto length = AudioFileInfo::ReadLengthSeconds(path);
  if (!length) return {};
  const AudioDataId id = _nextData++;
  _data[id] = Data{path, *length};
  return {id, *length};
}

void HeadlessAudioDevice::Unload(AudioDataId data) {
  _data.erase(data);
  // Voices of the unloaded data go too, while the play log survives because each record holds its
  // own copy of the path.
  std::erase_if(_voices, [data](const auto& entry) { return entry.second.data == data; });
}

AudioVoiceId HeadlessAudioDevice::Play(AudioDataId data, float volume, bool loop, float startSeconds) {
  const auto found = _data.find(data);
  if (found == _data.end()) return 0;
  const AudioVoiceId id = _nextVoice++;
  _voices[id] = Voice{data, std::clamp(volume, 0.0f, 1.0f), false};
  // The log keeps the volume as requested, while the voice holds the clamped one: 1.5 is logged as
  // 1.5 but plays at 1.0. The start is clamped in the log, so 5 s into a 3 s clip is logged as 3.
  _played.push_back(PlayRecord{found->second.path, volume, loop, std::clamp(startSeconds, 0.0f, found->second.length)});
  return id;
}

void HeadlessAudioDevice::Stop(AudioVoiceId voice) { _voices.erase(voice); }

void HeadlessAudioDevice::Pause(AudioVoiceId voice) {
  if (auto found = _voices.find(voice); found != _voices.end()) found->second.paused = true;
}

void HeadlessAudioDevice::Resume(AudioVoiceId voice) {
  if (auto found = _voices.find(voice); found != _voices.end()) found->second.paused = false;
}

void HeadlessAudioDevice::SetVolume(AudioVoiceId voice, float volume) {
  if (auto found = _voices.find(voice); found != _voices.end()) found->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudioDevice::IsPlaying(AudioVoiceId voice) const {
  const auto found = _voices.find(voice);
  return found != _voices.end() && !found->second.paused;
}

float HeadlessAudioDevice::VoiceVolume(AudioVoiceId voice) const {
  const auto found = _voices.find(voice);
  return found == _voices.end() ? -1.0f : found->second.volume;
}

}  // namespace engine
