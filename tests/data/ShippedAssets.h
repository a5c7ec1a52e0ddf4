#pragma once
// Where the shipped assets are: $BD_ASSETS (set by CTest), else ./assets.
#include <cstdlib>
#include <filesystem>

namespace data_testing {

inline std::filesystem::path ShippedAssetsDir() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::current_path() / "assets";
}

// A full copy of the shipped assets in `target`, for tests that break one file.
inline void CopyShippedAssets(const std::filesystem::path& target) {
  std::filesystem::copy(ShippedAssetsDir() / "data", target / "data", std::filesystem::copy_options::recursive);
  std::filesystem::copy(ShippedAssetsDir() / "stages", target / "stages", std::filesystem::copy_options::recursive);
}

}  // namespace data_testing
