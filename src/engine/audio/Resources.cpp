/*
 * Resolves the asset root and forwards clip loading to the running engine's AudioSystem. The root
 * is worked out on each call, so a change affects later loads only; clips already loaded keep
 * their paths.
 */
#include "engine/audio/Resources.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
std::optional<std::filesystem::path>& RootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}
}  // namespace

std::filesystem::path Resources::AssetRoot() {
  if (RootOverride()) return *RootOverride();
  const char* fromEnvironment = std::getenv("BD_ASSETS");
  // A variable set to an empty string counts as unset and falls through to the relative default.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return "assets";
}

void Resources::SetAssetRoot(std::filesystem::path root) {
  if (root.empty()) {
    RootOverride().reset();
  } else {
    RootOverride() = std::move(root);
  }
}

std::vector<std::shared_ptr<AudioClip>> Resources::LoadAllAudioClips(std::string_view folder) {
  AudioSystem* system = AudioSystem::Current();
  if (system == nullptr) return {};
  return system->LoadAllAudioClips(folder);
}

}  // namespace engine
