#pragma once
// The built-in resource folders. The asset root defaults to the BD_ASSETS environment variable,
// else ./assets, and can be set by the app or a test (an empty path goes back to the default).
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class Resources {
 public:
  static std::filesystem::path AssetRoot();
  static void SetAssetRoot(std::filesystem::path root);

  // Clips of <asset root>/audio/<folder> (.ogg, .wav), named by file stem; see AudioSystem.
  // Empty when no engine is running.
  static std::vector<std::shared_ptr<AudioClip>> LoadAllAudioClips(std::string_view folder);
};

}  // namespace engine
