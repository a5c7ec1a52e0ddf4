// barrierduel: the game in a window, the headless run, the data check and the engine showcase.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AutoPlayer.h"
#include "CheckData.h"
#include "CommandLine.h"
#include "DebugTools.h"
#include "HeadlessRunner.h"
#include "InGameScene.h"
#include "ads/sdk/DesktopAnalyticsSdk.h"
#include "common/SceneBuildIndex.h"
#include "content/ShowcaseScene.h"
#include "data/GameDataLoader.h"
#include "data/StandardSaveData.h"
#include "engine/audio/Resources.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

// Index 0 cannot clash with the game's own scenes, because main runs either the showcase or the
// game in one process, not both.
constexpr int kShowcaseScene = 0;

// Where the progress (prefs.db) and the analytics lines live: beside the file --prefs names,
// else in the user's data folder.
std::filesystem::path WindowDataFolder(const CommandLine& line) {
  // A bare file name has an empty parent path, so with "prefs.db" the analytics file lands in the
  // working directory.
  if (line.prefs) return std::filesystem::path(*line.prefs).parent_path();
  const std::string folder = engine::SdlPlatform::UserDataFolder("barrierduel");
  // Without a user data folder the progress still lives beside the game rather than nowhere.
  return folder.empty() ? std::filesystem::current_path() / "barrierduel-data" : std::filesystem::path(folder);
}

std::unique_ptr<engine::SqlitePreferenceStore> OpenWindowPrefs(const CommandLine& line,
                                                               const std::filesystem::path& folder) {
  // A named file is used exactly as given, and folder matters only without one. RunWindow checks
  // IsOpen on the result before using it.
  if (line.prefs) return std::make_unique<engine::SqlitePreferenceStore>(*line.prefs);
  return engine::SqlitePreferenceStore::OpenInFolder(folder);
}

template <class Platform>
void RunFrames(Platform& platform, const std::optional<int>& frames) {
  if (frames) {
    // The count is tested first, so a limit of 2 runs at most two frames and a limit of 0 runs
    // none. A false result from RunFrame ends the loop early.
    for (int i = 0; i < *frames && platform.RunFrame(); ++i) {
    }
  } else {
    platform.Run();
  }
}

DebugTools::Options DebugOptionsOf(const CommandLine& line) {
  DebugTools::Options options;
  options.commands = line.debugCommands;
  options.fps = line.fps;
  return options;
}

int RunShowcase(const CommandLine& line) {
  engine::Engine engine;
  engine::SceneManager::RegisterScene(kShowcaseScene, "Showcase", BuildShowcaseScene);
  if (line.headless) {
    engine::HeadlessPlatform platform(engine);
    engine::SceneManager::LoadScene(kShowcaseScene);
    // A run without a window always gets a frame limit, since there is no window to close.
    platform.RunFrames(line.frames.value_or(HeadlessRunner::kDefaultFrames));
    return 0;
  }
  engine::SdlPlatform platform(engine);
  if (!platform.Open()) return 1;
  engine::SceneManager::LoadScene(kShowcaseScene);
  RunFrames(platform, line.frames);
  return 0;
}

int RunHeadless(const CommandLine& line, const std::filesystem::path& assets) {
  HeadlessRunner::Options options;
  options.assets = assets;
  options.autoplay = line.autoplay;
  options.autoplayHandicap = line.autoplayHandicap;
  // Missing values get fixed defaults here: one match and seed 0. The windowed game takes its seed
  // from the clock instead. Frames and stage are passed on as they are, set or not.
  options.matches = line.matches.value_or(1);
  options.frames = line.frames;
  options.seed = line.seed.value_or(0);
  options.stage = line.stage;
  if (line.prefs) options.prefs = std::filesystem::path(*line.prefs);
  options.debug = DebugOptionsOf(line);
  options.adTest = line.adTest;
  options.offline = line.offline;
  return HeadlessRunner::Run(options, std::cout, std::cerr);
}

// Starts the game in steps that depend on each other: game data, then the progress store,
// analytics and the random seed, and last the engine with its scenes. Failing to load the data,
// open the store or open the window gives exit status 1.
int RunWindow(const CommandLine& line, const std::filesystem::path& assets) {
  GameDataLoadResult loaded = LoadGameData(assets);
  if (!loaded.Ok()) {
    // A player who started the game from a desktop icon sees no terminal: show the faults too.
    std::cerr << loaded.ErrorText();
    engine::SdlPlatform::ShowErrorDialog("Barrier Duel cannot start", loaded.ErrorText());
    return 1;
  }
  const std::filesystem::path dataFolder = WindowDataFolder(line);
  std::unique_ptr<engine::SqlitePreferenceStore> prefs = OpenWindowPrefs(line, dataFolder);
  if (!prefs->IsOpen()) {
    // Starting on defaults would look like lost progress: refuse, and say why.
    std::cerr << prefs->OpenError() << '\n';
    engine::SdlPlatform::ShowErrorDialog("Barrier Duel cannot start", prefs->OpenError());
    return 1;
  }
  // Has to be set before the store is moved into PlayerPrefs, because prefs is empty after that.
  prefs->SetUnsavedNotice([](const std::string& reason) {
    engine::SdlPlatform::ShowErrorDialog(
        "Barrier Duel cannot save your progress",
        "Your progress cannot be saved (" + reason + "). The game goes on and keeps it until you close it.");
  });
  engine::PlayerPrefs::SetStore(std::move(prefs));
  // Lives outside the inner block, so it outlasts the engine and platform that are given up there.
  DesktopAnalyticsSdk analytics(dataFolder / DesktopAnalyticsSdk::kFileName);
  AnalyticsSdk::SetCurrent(&analytics);
  // Done before the scenes are registered, so the game starts with the chosen stage already saved.
  if (line.stage) StandardSaveData::SaveStageLevel(*line.stage);
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // Without a given seed the clock's tick count is cut to its low 32 bits. The same value also
  // goes to the built-in player's aim handicap, so one seed covers both.
  const std::uint32_t seed = line.seed.value_or(static_cast<std::uint32_t>(now));
  engine::Random::InitState(seed);

  int status = 0;
  {
    // The inner block ends the platform first and then the engine, both before the store is
    // cleared below. Without it they would be destroyed only on return, after the store had gone.
    engine::Engine engine;
    InGameScene::Options options;
    options.data = loaded.data;
    options.autoplay = line.autoplay;
    if (line.adTest) options.firstScene = SceneBuildIndex::AdTestScene;
    InGameScene::Register(std::move(options));
    if (line.autoplay) AutoPlayer::Create(AimHandicap(line.autoplayHandicap, seed));
    DebugTools::Install(DebugOptionsOf(line));
    engine::SdlPlatform::Options windowOptions;
    windowOptions.debugPanelOpen = line.debugPanel;
    windowOptions.offline = line.offline;
    engine::SdlPlatform platform(engine, windowOptions);
    // The first scene starts only once the window is open. A failure sets the status and does not
    // return, so the store is still cleared at the end.
    if (platform.Open()) {
      InGameScene::StartAtBoot();
      RunFrames(platform, line.frames);
    } else {
      status = 1;
    }
  }
  engine::PlayerPrefs::SetStore(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  // Checked before help, so a faulty command line ends with status 2 even when help was asked for
  // too.
  if (!line.error.empty()) {
    std::cerr << "barrierduel: " << line.error << "\n\n" << CommandLine::Usage();
    return 2;
  }
  if (line.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  const std::filesystem::path assets = line.assets.value_or("assets");
  // Set before a mode is chosen, so it holds for every mode below.
  engine::Resources::SetAssetRoot(assets);
  // The order decides when several modes are given: the data check wins over the showcase, and the
  // showcase over the headless match. Showcase together with headless therefore runs the showcase
  // without a window, as RunShowcase looks at that flag itself.
  if (line.checkData) return RunCheckData(assets, std::cout, std::cerr);
  if (line.showcase) return RunShowcase(line);
  if (line.headless) return RunHeadless(line, assets);
  return RunWindow(line, assets);
}
