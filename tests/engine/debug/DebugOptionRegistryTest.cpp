/*
 * Checks the registry that collects option containers for the current Engine. Containers register
 * as shared pointers and are listed in that order, and a lookup by option name goes through them
 * in the same order. Current() follows the living Engine, so each test creates one before touching
 * the registry.
 */
#include "engine/debug/DebugOptionRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Subject.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugOptionContainer.h"

namespace {

using engine::DebugOption;

// A container of buttons that log their own presses, which shows whose entry a lookup returned.
// The callbacks capture this, so the tests hold it by shared pointer and never copy it.
class Buttons final : public engine::DebugOptionContainer {
 public:
  Buttons(std::string heading, std::vector<std::string> names) : _heading(std::move(heading)) {
    for (auto& name : names) {
      // The name is captured by value because the constructor's list is gone by the time a button
      // is pressed.
      _options.push_back(DebugOption::Button(name, name, [this, name] { pressed.push_back(_heading + "." + name); }));
    }
  }
  std::string ContainerName() const override { return _heading; }
  const std::vector<DebugOption>& Options() const override { return _options; }
  engine::Observable<engine::PropertyChangedEvent> PropertyChangedNotifications() override {
    return _changes.AsObservable();
  }

  std::vector<std::string> pressed;

 private:
  std::string _heading;
  std::vector<DebugOption> _options;
  engine::Subject<engine::PropertyChangedEvent> _changes;
};

TEST(DebugOptionRegistryTest, ListsContainersInRegistrationOrderOnce) {
  engine::Engine engine;
  auto& registry = engine::DebugOptionRegistry::Current();
  auto first = std::make_shared<Buttons>("First", std::vector<std::string>{"A"});
  auto second = std::make_shared<Buttons>("Second", std::vector<std::string>{"B"});
  registry.Register(first);
  registry.Register(second);
  // Registering the same container again neither adds an entry nor moves the first one, and null
  // is ignored.
  registry.Register(first);
  registry.Register(nullptr);
  ASSERT_EQ(registry.Containers().size(), 2u);
  EXPECT_EQ(registry.Containers()[0], first);
  EXPECT_EQ(registry.Containers()[1], second);
}

TEST(DebugOptionRegistryTest, FindsEntriesByMemberNameTheFirstContainerWinning) {
  engine::Engine engine;
  auto& registry = engine::DebugOptionRegistry::Current();
  auto first = std::make_shared<Buttons>("First", std::vector<std::string>{"Shared", "OnlyFirst"});
  auto second = std::make_shared<Buttons>("Second", std::vector<std::string>{"Shared", "OnlySecond"});
  registry.Register(first);
  registry.Register(second);
  // Both containers have this name, so the second one's button cannot be reached through Find.
  registry.Find("Shared")->press();
  registry.Find("OnlySecond")->press();
  EXPECT_EQ(first->pressed, std::vector<std::string>{"First.Shared"});
  EXPECT_EQ(second->pressed, std::vector<std::string>{"Second.OnlySecond"});
  EXPECT_EQ(registry.Find("shared"), nullptr);
  EXPECT_EQ(registry.Find(""), nullptr);
}

TEST(DebugOptionRegistryTest, EachEngineHasItsOwn) {
  // Created outside the inner scope, so the container outlives the first engine and its use count
  // can be read afterwards.
  auto container = std::make_shared<Buttons>("C", std::vector<std::string>{"A"});
  {
    engine::Engine engine;
    engine::DebugOptionRegistry::Current().Register(container);
    EXPECT_NE(engine::DebugOptionRegistry::Current().Find("A"), nullptr);
  }
  engine::Engine next;
  EXPECT_TRUE(engine::DebugOptionRegistry::Current().Containers().empty());
  EXPECT_EQ(container.use_count(), 1);  // the old engine's registry let go of it
}

}  // namespace
