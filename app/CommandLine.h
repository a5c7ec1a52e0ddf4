#pragma once
// The command line of `barrierduel`. Parsing never exits: it reports an error text that
// main prints with the usage.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/debug/DebugCommand.h"

struct CommandLine {
  bool help = false;
  bool headless = false;
  bool checkData = false;
  bool autoplay = false;                            //!< --autoplay: the built-in player plays
  bool showcase = false;                            //!< --showcase: the engine showcase instead of the game
  bool adTest = false;                              //!< --ad-test: the ad test screen instead of the title
  bool offline = false;                             //!< --offline: no internet reachability
  std::optional<int> frames;                        //!< --frames N: stop after N frames
  std::optional<int> matches;                       //!< --matches N: stop after N matches (headless autoplay)
  int autoplayHandicap = 0;                         //!< --autoplay-handicap N: a weaker built-in player
  std::optional<std::uint32_t> seed;                //!< --seed S: the random source's seed
  std::optional<int> stage;                         //!< --stage K: save stage K before the first match
  std::optional<std::string> prefs;                 //!< --prefs PATH: the preference database
  std::optional<std::string> assets;                //!< --assets DIR: the asset folder
  bool debugPanel = false;                          //!< --debug: the debug panel open from the start
  bool fps = false;                                 //!< --fps: the frame-rate counter on
  std::vector<engine::DebugCommand> debugCommands;  //!< --debug-set / --debug-press, in order
  std::string error;                                //!< non-empty when the arguments could not be read

  static CommandLine Parse(const std::vector<std::string>& arguments);
  static const char* Usage();
};
