#pragma once
// `barrierduel --headless ...`: the game with no window and no sound, in fixed 1/60 s frames on
// the headless platform, whose virtual wall clock makes the 1750 ms end wait exact. It starts
// at the boot scene as the window does. With the built-in player it goes through the title
// into match after match and writes one JSON line per match once its end panel has banked the
// coins and the title after it has spent what it could on level-ups (the line is written as the
// next match's scene is built):
//   {"match":1,"stage":1,"result":"clear","score":150,"coins":300,"blocks":6,"frames":1377,
//    "playerBarrierHp":310,"enemyBarrierHp":0,"balance":10,"attackLevel":2,"rapidFireLevel":1,
//    "barrierLevel":3,"totalFrames":2002}
// ("frames" counts the frames the match was in play; "balance" and the levels are the saved
// progress after the title's purchases; "totalFrames" every frame the run has stepped up to
// the line, title and panels included; a value that is no finite number, such as the infinite
// barrier of a stage far beyond the tables, is the string "Infinity", "-Infinity" or "NaN").
// The same seed and options give the same lines byte for byte: the random source is seeded,
// time is virtual and the progress store is in memory unless a file is given.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "DebugTools.h"

struct GameData;

class HeadlessRunner {
 public:
  struct Options {
    std::filesystem::path assets = "assets";
    bool autoplay = false;
    int autoplayHandicap = 0;   //!< the built-in player's handicap level (AimHandicap)
    int matches = 1;            //!< with autoplay: matches to play before stopping
    std::optional<int> frames;  //!< stop after this many frames (without autoplay: default 60)
    std::uint32_t seed = 0;
    std::optional<int> stage;                    //!< saved as the current stage before the first match
    std::optional<std::filesystem::path> prefs;  //!< SQLite progress file; in memory when absent
    DebugTools::Options debug;                   //!< applied once the boot scene has loaded
    bool adTest = false;                         //!< setup opens the ad test screen instead of the title
    bool offline = false;                        //!< the platform reports no internet reachability
  };

  struct MatchResult {
    int match = 0;  //!< 1-based, in play order
    int stage = 0;
    bool clear = false;
    float score = 0.0f;
    float coins = 0.0f;  //!< banked by this match
    int blocks = 0;
    std::int64_t frames = 0;
    float playerBarrierHp = 0.0f;
    float enemyBarrierHp = 0.0f;
    float balance = 0.0f;  //!< coins left after the title's purchases that followed the match
    int attackLevel = 1;
    int rapidFireLevel = 1;
    int barrierLevel = 1;
    std::int64_t totalFrames = 0;  //!< frames the run had stepped when the line was written
  };

  // What a run cost, for the benchmark: frames stepped and the wall time of the frame loop
  // (loading the data is not counted).
  struct RunStats {
    std::int64_t frames = 0;
    double seconds = 0.0;
  };

  // One line, no newline; numbers in their shortest exact form, non-finite ones as strings.
  static std::string ToJson(const MatchResult& result);

  // Runs the game; result lines go to out, faults to err. 0 when every asked match ended (or
  // the frames ran), 1 on bad data or a match that never ended.
  static int Run(const Options& options, std::ostream& out, std::ostream& err, RunStats* stats = nullptr);

  // A run whose next match has not banked its coins this many frames (30 minutes of game
  // time) after the start or the previous match is taken as stuck.
  static constexpr std::int64_t kMaxFramesPerMatch = std::int64_t{60} * 60 * 30;
  static constexpr int kDefaultFrames = 60;

 private:
  static int Play(const Options& options, const std::shared_ptr<const GameData>& data, std::ostream& out,
                  std::ostream& err, RunStats& stats);
};
