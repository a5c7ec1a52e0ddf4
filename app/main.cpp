// barrierduel: the window build, the headless run and the data check.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CheckData.h"
#include "CommandLine.h"
#include "content/ShowcaseScene.h"
#include "engine/audio/Resources.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace {

constexpr int kShowcaseScene = 0;

int RunGame(const CommandLine& line) {
  engine::Engine engine;
  engine::SceneManager::RegisterScene(kShowcaseScene, "Showcase", BuildShowcaseScene);

  if (line.headless) {
    engine::HeadlessPlatform platform(engine);
    engine::SceneManager::LoadScene(kShowcaseScene);
    platform.RunFrames(line.frames.value_or(60));
    return 0;
  }

  engine::SdlPlatform platform(engine);
  if (!platform.Open()) return 1;
  engine::SceneManager::LoadScene(kShowcaseScene);
  if (line.frames) {
    for (int i = 0; i < *line.frames && platform.RunFrame(); ++i) {
    }
  } else {
    platform.Run();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "barrierduel: " << line.error << "\n\n" << CommandLine::Usage();
    return 2;
  }
  if (line.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  const std::filesystem::path assets = line.assets.value_or("assets");
  engine::Resources::SetAssetRoot(assets);
  if (line.checkData) return RunCheckData(assets, std::cout, std::cerr);
  return RunGame(line);
}
