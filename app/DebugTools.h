#pragma once
// The development tools of a run: the debug options registered with the panel's registry
// after the first scene has loaded, then the panel's own tools (the frame-rate counter's
// switch, the ad test screen and back to the title), then the command line's --debug-set / --debug-press in the order
// given — all before the title, so before the built-in player has done anything — and the frame-rate counter when asked
// for. The counter lives on an object of its own that survives scene changes.
#include <string>
#include <vector>

#include "engine/debug/DebugCommand.h"

class DebugTools {
 public:
  struct Options {
    std::vector<engine::DebugCommand> commands;  //!< in command-line order
    bool fps = false;                            //!< the frame-rate counter from the start
  };

  // Why the first of these commands cannot run on the debug options (empty when all can), so
  // a run is refused before it saves anything.
  static std::string Check(const std::vector<engine::DebugCommand>& commands);
  // Hooks the tools into the current engine's start-up; call before the first scene loads.
  static void Install(Options options);

  static bool IsFpsCounterShown();
  static void SetFpsCounterShown(bool shown);
};
