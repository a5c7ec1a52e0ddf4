#include "HeadlessRunner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "AutoPlayer.h"
#include "InGameScene.h"
#include "ads/sdk/DesktopAnalyticsSdk.h"
#include "common/GameState.h"
#include "common/SceneBuildIndex.h"
#include "data/GameDataLoader.h"
#include "data/StandardSaveData.h"
#include "engine/async/Disposable.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Random.h"
#include "engine/core/WeakRef.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "match/Barrier.h"
#include "match/InGameManager.h"

namespace {

// `,"name":value` (no comma before the first field); floats in their shortest exact form,
// whole numbers as they are. JSON has no number for an infinity or NaN (far stages give an
// infinite barrier): those go as the strings "Infinity", "-Infinity" and "NaN".
template <class T>
void AppendField(std::string& out, const char* name, T value) {
  if (out.size() > 1) out += ',';
  out += '"';
  out += name;
  out += "\":";
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) {
      out += "\"NaN\"";
      return;
    }
    if (std::isinf(value)) {
      out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
      return;
    }
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

// The match the runner is watching: from the frame its scene is built to its banking.
struct MatchWatch {
  engine::WeakRef<InGameManager> manager;
  engine::WeakRef<Barrier> playerBarrier;
  engine::WeakRef<Barrier> enemyBarrier;
  engine::Disposable endClick;
  bool watching = false;
  bool banked = false;
  int stage = 0;
  float coinsBefore = 0.0f;
  std::int64_t playFrames = 0;
  std::int64_t framesSinceBanked = 0;  //!< since the run began or the last match banked
};

}  // namespace

std::string HeadlessRunner::ToJson(const MatchResult& result) {
  std::string line = "{";
  AppendField(line, "match", result.match);
  AppendField(line, "stage", result.stage);
  line += result.clear ? ",\"result\":\"clear\"" : ",\"result\":\"over\"";
  AppendField(line, "score", result.score);
  AppendField(line, "coins", result.coins);
  AppendField(line, "blocks", result.blocks);
  AppendField(line, "frames", result.frames);
  AppendField(line, "playerBarrierHp", result.playerBarrierHp);
  AppendField(line, "enemyBarrierHp", result.enemyBarrierHp);
  AppendField(line, "balance", result.balance);
  AppendField(line, "attackLevel", result.attackLevel);
  AppendField(line, "rapidFireLevel", result.rapidFireLevel);
  AppendField(line, "barrierLevel", result.barrierLevel);
  AppendField(line, "totalFrames", result.totalFrames);
  line += '}';
  return line;
}

int HeadlessRunner::Run(const Options& options, std::ostream& out, std::ostream& err, RunStats* stats) {
  GameDataLoadResult loaded = LoadGameData(options.assets);
  if (!loaded.Ok()) {
    err << loaded.ErrorText();
    return 1;
  }

  // Progress first: the stage and levels are read as the scene is built.
  // Analytics lines go beside a progress file; a run in memory writes none.
  std::optional<DesktopAnalyticsSdk> analytics;
  if (options.prefs) {
    auto store = std::make_unique<engine::SqlitePreferenceStore>(*options.prefs);
    // Never play on defaults beside a save that exists: refuse, and say why.
    if (!store->IsOpen()) {
      err << store->OpenError() << '\n';
      return 1;
    }
    engine::PlayerPrefs::SetStore(std::move(store));
    analytics.emplace(options.prefs->parent_path() / DesktopAnalyticsSdk::kFileName);
    AnalyticsSdk::SetCurrent(&*analytics);
  } else {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  }
  if (options.stage) StandardSaveData::SaveStageLevel(*options.stage);
  engine::Random::InitState(options.seed);
  RunStats ownStats;
  const int status = Play(options, loaded.data, out, err, stats != nullptr ? *stats : ownStats);
  // Close the progress file now rather than at exit.
  engine::PlayerPrefs::SetStore(nullptr);
  return status;
}

int HeadlessRunner::Play(const Options& options, const std::shared_ptr<const GameData>& data, std::ostream& out,
                         std::ostream& err, RunStats& stats) {
  MatchWatch watch;
  // A banked match waits for the title's purchases: its line is written, with the progress they
  // left, when the next match's scene is built.
  std::optional<MatchResult> pending;
  int printed = 0;
  engine::HeadlessPlatform platform;
  // Nobody looks at the frames of a command-line run: skip recording what they would draw.
  engine::Renderer::Current().SetDevice(nullptr);
  InGameScene::Options sceneOptions;
  sceneOptions.data = data;
  sceneOptions.autoplay = options.autoplay;
  if (options.adTest) sceneOptions.firstScene = SceneBuildIndex::AdTestScene;
  if (options.offline) platform.Services().SetInternetReachability(engine::NetworkReachability::NotReachable);
  sceneOptions.onBuilt = [&watch, &pending, &printed, &out, &stats](const InGameScene::Parts& parts) {
    if (pending) {
      pending->totalFrames = stats.frames;
      pending->balance = StandardSaveData::LoadCoin();
      pending->attackLevel = StandardSaveData::LoadAttackLevel();
      pending->rapidFireLevel = StandardSaveData::LoadRapidFireLevel();
      pending->barrierLevel = StandardSaveData::LoadBarrierLevel();
      out << ToJson(*pending) << '\n' << std::flush;
      pending.reset();
      ++printed;
    }
    const std::int64_t framesSinceBanked = watch.framesSinceBanked;
    watch = MatchWatch{};
    watch.framesSinceBanked = framesSinceBanked;
    watch.manager = parts.manager;
    watch.playerBarrier = parts.playerBarrier;
    watch.enemyBarrier = parts.enemyBarrier;
    watch.watching = true;
    watch.stage = StandardSaveData::LoadStageLevel();
    watch.coinsBefore = StandardSaveData::LoadCoin();
    // The end panel banks on its button's first click, inside that click.
    if (parts.hud.endButton != nullptr) {
      watch.endClick = parts.hud.endButton->OnClick().Subscribe([&watch] { watch.banked = true; });
    }
  };
  InGameScene::Register(std::move(sceneOptions));
  if (options.autoplay) AutoPlayer::Create(AimHandicap(options.autoplayHandicap, options.seed));
  DebugTools::Install(options.debug);
  InGameScene::StartAtBoot();

  const int wantedMatches = options.autoplay ? options.matches : 0;
  const std::int64_t frameLimit = options.frames ? *options.frames : (options.autoplay ? -1 : kDefaultFrames);
  int played = 0;
  int status = 0;
  const auto started = std::chrono::steady_clock::now();
  stats = RunStats{};
  for (std::int64_t frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
    ++stats.frames;  // first: a line written during the frame counts it
    platform.RunFrame();
    ++watch.framesSinceBanked;
    if (wantedMatches > 0 && printed >= wantedMatches) break;
    if (options.autoplay && watch.framesSinceBanked > kMaxFramesPerMatch) {
      err << "barrierduel: match " << (played + 1) << " did not bank its coins within " << kMaxFramesPerMatch
          << " frames\n";
      status = 1;
      break;
    }
    if (!watch.watching) continue;
    InGameManager* manager = watch.manager.Get();
    if (manager != nullptr && manager->State() == GameState::Play) ++watch.playFrames;
    if (watch.banked) {
      MatchResult result;
      result.match = ++played;
      result.stage = watch.stage;
      const Barrier* playerBarrier = watch.playerBarrier.Get();
      const Barrier* enemyBarrier = watch.enemyBarrier.Get();
      result.playerBarrierHp = playerBarrier != nullptr ? playerBarrier->Hp() : 0.0f;
      result.enemyBarrierHp = enemyBarrier != nullptr ? enemyBarrier->Hp() : 0.0f;
      result.clear = enemyBarrier != nullptr && result.enemyBarrierHp <= 0.0f;
      result.score = manager != nullptr ? manager->Score() : 0.0f;
      result.blocks = manager != nullptr ? manager->BreakBlockCount() : 0;
      result.coins = StandardSaveData::LoadCoin() - watch.coinsBefore;
      result.frames = watch.playFrames;
      pending = result;
      watch.endClick.Dispose();
      watch.watching = false;
      watch.framesSinceBanked = 0;
    }
  }
  stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (status == 0 && wantedMatches > 0 && printed < wantedMatches && !options.frames) status = 1;
  watch.endClick.Dispose();
  return status;
}
