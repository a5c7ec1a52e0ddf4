#pragma once
// Reads the length of a WAV (PCM or float) or Ogg Vorbis file from its headers without
// decoding the samples. Used by the headless device, which has no decoder, so that clips in
// tests have their real lengths. Anything it cannot read is reported as nullopt.
#include <filesystem>
#include <optional>

namespace engine {

class AudioFileInfo {
 public:
  static std::optional<float> ReadLengthSeconds(const std::filesystem::path& path);
};

}  // namespace engine
