/*
 * Plays clips through SDL_mixer, or keeps silent bookkeeping when no output could be opened; _open
 * picks the mode in the constructor and stays fixed. Load hands out data ids in both modes. Play
 * then ties a new voice id either to a mixer channel slot or to an entry in _silent, and the later
 * voice calls look it up there. A slot keeps its voice and view after the sound ends, until the
 * channel is reused or released.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

int MixerVolume(float volume) {
  // Scales 0..1 to the mixer's integer range, where MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("audio disabled: ") + SDL_GetError());
      return;
    }
    // Remembered so that the destructor shuts the subsystem down only if this object started it.
    _ownsAudioSubsystem = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    Log::Warning(std::string("audio disabled: ") + Mix_GetError());
    return;
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  // The opened format can differ from the requested one, so byte sizes come from the query. Stereo
  // 16-bit gives 4 bytes per sample frame, and at 44100 Hz 176400 bytes per second.
  Mix_QuerySpec(&frequency, &format, &channels);
  _frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  _bytesPerSecond = frequency * _frameBytes;
  Mix_AllocateChannels(kChannelCount);
  _channels.resize(kChannelCount);
  _open = _bytesPerSecond > 0;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (_open) {
    Mix_HaltChannel(-1);
    // Views point into the buffers of the loaded chunks, so they are released first, then the
    // chunks, and the mixer is closed last.
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) ReleaseChannel(i);
    for (auto& [id, data] : _data) Mix_FreeChunk(data.chunk);
    Mix_CloseAudio();
  }
  Mix_Quit();
  if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioLoadResult SdlAudioDevice::Load(const std::string& path) {
  if (!_open) {
    const auto length = AudioFileInfo::ReadLengthSeconds(path);
    if (!length) return {};
    const AudioDataId id = _nextData++;
    // The null chunk is never played: in silent mode Play only checks that the id exists.
    _data[id] = Data{nullptr, *length};
    return {id, *length};
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    Log::Warning("could not load audio " + path + ": " + Mix_GetError());
    return {};
  }
  // Mix_LoadWAV converts to the output format, so alen counts output bytes: 352800 of them at
  // 176400 per second last 2 s.
  const float length = static_cast<float>(chunk->alen) / static_cast<float>(_bytesPerSecond);
  const AudioDataId id = _nextData++;
  _data[id] = Data{chunk, length};
  return {id, length};
}

void SdlAudioDevice::Unload(AudioDataId data) {
  const auto found = _data.find(data);
  if (found == _data.end()) return;
  if (_open) {
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
      // Matching by data id also finds channels playing a view. Mix_FreeChunk on the full chunk
      // would not halt those, and they would go on reading freed memory.
      if (_channels[static_cast<std::size_t>(i)].data == data) {
        Mix_HaltChannel(i);
        ReleaseChannel(i);
      }
    }
    Mix_FreeChunk(found->second.chunk);
  }
  std::erase_if(_silent, [data](const auto& entry) { return entry.second.data == data; });
  _data.erase(found);
}

AudioVoiceId SdlAudioDevice::Play(AudioDataId data, float volume, bool loop, float startSeconds) {
  const auto found = _data.find(data);
  if (found == _data.end()) return 0;
  if (!_open) {
    const AudioVoiceId id = _nextVoice++;
    _silent[id] = SilentVoice{data, false};
    return id;
  }
  Mix_Chunk* chunk = found->second.chunk;
  Mix_Chunk* view = nullptr;
  if (startSeconds > 0.0f) {
    // The mixer always starts a chunk at its first byte; a later start plays a view into
    // the same buffer, aligned to whole sample frames.
    Uint32 offset = static_cast<Uint32>(startSeconds * static_cast<float>(_bytesPerSecond));
    // Starting inside a sample frame would mix up channels and bytes. With 4-byte frames an offset
    // of 10 drops to 8.
    offset -= offset % static_cast<Uint32>(_frameBytes);
    if (offset >= chunk->alen) return 0;
    // The view borrows the samples, so freeing it later leaves the loaded chunk's buffer intact.
    view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (view == nullptr) return 0;
    chunk = view;
  }
  // Channel -1 asks for any free channel and gives -1 back if there is none. A loop count of -1
  // repeats without end, 0 plays once.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(_channels.size())) {
    if (channel >= 0) Mix_HaltChannel(channel);
    if (view != nullptr) Mix_FreeChunk(view);
    return 0;
  }
  // The chosen channel was idle, but its slot may still hold the view of a finished sound. It is
  // freed before the slot is overwritten, which also makes the old voice id stale.
  ReleaseChannel(channel);
  Mix_Volume(channel, MixerVolume(volume));
  const AudioVoiceId id = _nextVoice++;
  _channels[static_cast<std::size_t>(channel)] = Channel{id, data, view};
  return id;
}

void SdlAudioDevice::Stop(AudioVoiceId voice) {
  // Both modes draw ids from one counter; an id not found here is looked up among the channels.
  if (_silent.erase(voice) > 0) return;
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  ReleaseChannel(channel);
}

void SdlAudioDevice::Pause(AudioVoiceId voice) {
  if (auto found = _silent.find(voice); found != _silent.end()) {
    found->second.paused = true;
    return;
  }
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioDevice::Resume(AudioVoiceId voice) {
  if (auto found = _silent.find(voice); found != _silent.end()) {
    found->second.paused = false;
    return;
  }
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

// Silent voices store no volume, so for them this does nothing.
void SdlAudioDevice::SetVolume(AudioVoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(AudioVoiceId voice) const {
  if (const auto found = _silent.find(voice); found != _silent.end()) return !found->second.paused;
  const int channel = ChannelOf(voice);
  // Mix_Playing also counts paused channels, hence the separate pause test.
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

int SdlAudioDevice::ChannelOf(AudioVoiceId voice) const {
  // Free slots hold voice 0, so without this check "no voice" would match the first free channel.
  if (voice == 0) return -1;
  for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
    if (_channels[static_cast<std::size_t>(i)].voice == voice) return i;
  }
  return -1;
}

void SdlAudioDevice::ReleaseChannel(int channel) {
  Channel& slot = _channels[static_cast<std::size_t>(channel)];
  // Freeing a chunk halts the channels that play it, so the view goes only after the halt.
  if (slot.view != nullptr) Mix_FreeChunk(slot.view);
  slot = Channel{};
}

}  // namespace engine
