// Any bytes as one tuning file: the input's first line names the file of data/ it replaces (a
// name that is none of them picks one by its hash, so every input lands somewhere) and the rest
// is the file's text; then the tuning files are loaded as --check-data does, against the shipped
// stage maps (read once: the map reader has its own target). Whatever the input, loading must
// end with data or with named faults, never a crash, a hang or a leak.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/GameDataLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"ball.json",   "paddle.json",           "block.json",
                                  "gate.json",   "character_params.json", "items.json",
                                  "stages.json", "enemy_names.json",      "settings.json"};

fs::path ShippedAssets() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return BD_SHIPPED_ASSETS;
}

void Write(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A private copy of the shipped data and stage maps, in memory-backed storage when there is one.
struct Workspace {
  fs::path root;
  std::string originals[std::size(kFiles)];
  GameDataLoader::Layouts layouts;
  std::vector<DataError> layoutErrors;

  Workspace() {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    root = base / ("barrierduel-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(root, error);
    fs::create_directories(root);
    fs::copy(ShippedAssets() / "data", root / "data", fs::copy_options::recursive);
    fs::copy(ShippedAssets() / "stages", root / "stages", fs::copy_options::recursive);
    for (std::size_t i = 0; i < std::size(kFiles); ++i) originals[i] = Read(root / "data" / kFiles[i]);
    layouts = GameDataLoader::ReadLayouts(root, layoutErrors);
  }
  ~Workspace() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

Workspace& Folder() {
  static Workspace workspace;
  return workspace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view name = input.substr(0, lineEnd);
  const std::string_view text = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
  std::size_t index = std::hash<std::string_view>{}(name) % std::size(kFiles);
  for (std::size_t i = 0; i < std::size(kFiles); ++i) {
    if (name == kFiles[i]) index = i;
  }

  Workspace& folder = Folder();
  const fs::path path = folder.root / "data" / kFiles[index];
  Write(path, text);
  const GameDataLoadResult result = GameDataLoader::Load(folder.root, folder.layouts, folder.layoutErrors);
  (void)result.ErrorText();
  Write(path, folder.originals[index]);
  return 0;
}
