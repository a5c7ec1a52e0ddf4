/*
 * Keeps one clip object per file path and drives the sources that are playing. The constructor
 * hooks Advance into the engine's Input phase, fed with the unscaled delta. Sources enter and
 * leave the raw-pointer list through AddPlaying and RemovePlaying, which also set and clear the
 * source's back pointer, so list and pointer must change together.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resources.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) {
  Engine* owner = &engine;
  engine.AddFrameStep(
      FramePhase::Input, [this, owner] { Advance(owner->UnscaledDeltaTime()); }, "audio");
}

// Sources are not owned here, so one that outlives the system must not keep a pointer to it.
AudioSystem::~AudioSystem() {
  for (AudioSource* source : _playing) source->_system = nullptr;
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? nullptr : &engine->Subsystem<AudioSystem>();
}

std::vector<std::shared_ptr<AudioClip>> AudioSystem::LoadAllAudioClips(std::string_view folder) {
  namespace fs = std::filesystem;
  const fs::path directory = Resources::AssetRoot() / "audio" / fs::path(std::string(folder));
  std::vector<fs::path> files;
  std::error_code error;
  // The error_code overloads report failure instead of throwing, so a missing folder ends the loop
  // at once with no files.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::string extension = it->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".ogg" || extension == ".wav") files.push_back(it->path());
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());

  std::vector<std::shared_ptr<AudioClip>> clips;
  clips.reserve(files.size());
  for (const fs::path& file : files) {
    std::shared_ptr<AudioClip>& clip = _clips[file];
    if (!clip) clip = std::make_shared<AudioClip>(file.stem().string(), file);
    // A cached clip that is not loaded, say after a failed attempt, is tried again on each call.
    if (clip->LoadState() != AudioDataLoadState::Loaded) clip->LoadAudioData();
    clips.push_back(clip);
  }
  return clips;
}

void AudioSystem::Advance(float unscaledDeltaSeconds) {
  // A source may stop (and leave the list) while it advances.
  for (std::size_t i = _playing.size(); i-- > 0;) {
    // Walking backwards, a source that removes itself only shifts down entries already advanced.
    // The check covers several leaving at once: if three shrink to one during i = 2, i = 1 is
    // skipped.
    if (i < _playing.size()) _playing[i]->Advance(unscaledDeltaSeconds);
  }
}

void AudioSystem::AddPlaying(AudioSource* source) {
  source->_system = this;
  _playing.push_back(source);
}

void AudioSystem::RemovePlaying(AudioSource* source) {
  std::erase(_playing, source);
  source->_system = nullptr;
}

}  // namespace engine
