#pragma once
// The development tools of a run: the debug options registered with the panel's registry
// after the first scene has loaded, the command line's --debug-set / --debug-press applied
// right after that in the order given (before the title, so before the built-in player has
// done anything), and the panel's own switch for the frame-rate counter.
#include <string>
#include <vector>

#include "engine/debug/DebugCommand.h"

class DebugTools {
 public:
  struct Options {
    std::vector<engine::DebugCommand> commands;  //!< in command-line order
  };

  // Why the first of these commands cannot run on the debug options (empty when all can), so
  // a run is refused before it saves anything.
  static std::string Check(const std::vector<engine::DebugCommand>& commands);
  // Hooks the tools into the current engine's start-up; call before the first scene loads.
  static void Install(Options options);
};
