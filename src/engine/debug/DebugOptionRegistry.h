#pragma once
// The debug panel's option registry, one per engine (DebugOptionRegistry::Current() is the
// current engine's). Containers register once and stay listed, in registration order, for the
// engine's life; the registry shares their ownership. Entries are found by member name across
// every container, the first registered winning.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class DebugOptionContainer;
struct DebugOption;

class DebugOptionRegistry {
 public:
  explicit DebugOptionRegistry(Engine& engine);
  static DebugOptionRegistry& Current();

  void Register(std::shared_ptr<DebugOptionContainer> container);
  const std::vector<std::shared_ptr<DebugOptionContainer>>& Containers() const { return _containers; }
  // nullptr when no registered container has an entry of that name.
  const DebugOption* Find(std::string_view name) const;

 private:
  std::vector<std::shared_ptr<DebugOptionContainer>> _containers;
};

}  // namespace engine
