#include "DebugTools.h"

#include <utility>

#include "debug/DebugOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptionRegistry.h"

std::string DebugTools::Check(const std::vector<engine::DebugCommand>& commands) {
  // The entries are the same on every instance; this one only answers the names.
  const DebugOptions probe;
  for (const engine::DebugCommand& command : commands) {
    if (std::string error = command.Check(probe.Find(command.name)); !error.empty()) return error;
  }
  return {};
}

void DebugTools::Install(Options options) {
  engine::Engine::Current().AfterFirstSceneLoad([options = std::move(options)] {
    DebugOptions::OnStartup();
    const engine::DebugOptionRegistry& registry = engine::DebugOptionRegistry::Current();
    for (const engine::DebugCommand& command : options.commands) {
      if (std::string error = command.Run(registry.Find(command.name)); !error.empty()) engine::Log::Error(error);
    }
  });
}
