/*
 * Keeps the containers in one list whose order decides lookups, so a later container cannot
 * override a name an earlier one already has.
 */
#include "engine/debug/DebugOptionRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/debug/DebugOptionContainer.h"

namespace engine {

DebugOptionRegistry::DebugOptionRegistry(Engine& /*engine*/) {}

DebugOptionRegistry& DebugOptionRegistry::Current() { return Engine::Current().Subsystem<DebugOptionRegistry>(); }

void DebugOptionRegistry::Register(std::shared_ptr<DebugOptionContainer> container) {
  // Duplicates are judged by pointer, not by contents. Dropping null here is what lets Find
  // dereference each entry unchecked.
  if (container == nullptr || std::ranges::find(_containers, container) != _containers.end()) return;
  _containers.push_back(std::move(container));
}

const DebugOption* DebugOptionRegistry::Find(std::string_view name) const {
  for (const auto& container : _containers) {
    if (const DebugOption* option = container->Find(name)) return option;
  }
  return nullptr;
}

}  // namespace engine
