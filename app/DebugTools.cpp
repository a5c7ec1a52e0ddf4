#include "DebugTools.h"

#include <memory>
#include <utility>

#include "common/SceneBuildIndex.h"
#include "debug/DebugOptions.h"
#include "debug/FpsCounter.h"
#include "engine/async/Subject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptionContainer.h"
#include "engine/debug/DebugOptionRegistry.h"
#include "scenes/SceneTransitionManager.h"

namespace {

void LoadThroughTransitions(SceneBuildIndex scene) {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) transitions->Load(scene, nullptr);
}

// The panel's controls that are not debug options: they switch tools and screens, not saved
// data. The ad test screen has no way back of its own, hence the title button.
class PanelTools final : public engine::DebugOptionContainer {
 public:
  PanelTools() {
    _options.push_back(engine::DebugOption::Button("ToggleFpsCounter", "FPS counter on / off", [] {
      DebugTools::SetFpsCounterShown(!DebugTools::IsFpsCounterShown());
    }));
    _options.push_back(engine::DebugOption::Button("OpenAdTestScreen", "Ad test screen",
                                                   [] { LoadThroughTransitions(SceneBuildIndex::AdTestScene); }));
    _options.push_back(engine::DebugOption::Button("OpenTitleScreen", "Title screen",
                                                   [] { LoadThroughTransitions(SceneBuildIndex::TitleScene); }));
  }
  std::string ContainerName() const override { return "Tools"; }
  const std::vector<engine::DebugOption>& Options() const override { return _options; }
  engine::Observable<engine::PropertyChangedEvent> PropertyChangedNotifications() override {
    return _changes.AsObservable();
  }

 private:
  std::vector<engine::DebugOption> _options;
  engine::Subject<engine::PropertyChangedEvent> _changes;
};

}  // namespace

std::string DebugTools::Check(const std::vector<engine::DebugCommand>& commands) {
  // The entries are the same on every instance; this one only answers the names.
  const DebugOptions probe;
  for (const engine::DebugCommand& command : commands) {
    const engine::DebugOption* option = probe.Find(command.name);
    std::string error = command.Check(option);
    if (error.empty()) continue;
    if (option == nullptr) {
      // A mistyped name: say which names there are.
      const char* separator = "; the options are ";
      for (const engine::DebugOption& known : probe.Options()) {
        error += separator + known.name;
        separator = ", ";
      }
    }
    return error;
  }
  return {};
}

void DebugTools::Install(Options options) {
  engine::Engine::Current().AfterFirstSceneLoad([options = std::move(options)] {
    DebugOptions::OnStartup();
    engine::DebugOptionRegistry& registry = engine::DebugOptionRegistry::Current();
    registry.Register(std::make_shared<PanelTools>());
    for (const engine::DebugCommand& command : options.commands) {
      if (std::string error = command.Run(registry.Find(command.name)); !error.empty()) engine::Log::Error(error);
    }
    if (options.fps) SetFpsCounterShown(true);
  });
}

bool DebugTools::IsFpsCounterShown() { return engine::FindFirstObjectOfType<FpsCounter>() != nullptr; }

void DebugTools::SetFpsCounterShown(bool shown) {
  FpsCounter* counter = engine::FindFirstObjectOfType<FpsCounter>();
  if (shown && counter == nullptr) {
    engine::GameObject* object = engine::GameObject::Create("FpsCounter");
    object->AddComponent<FpsCounter>();
    engine::DontDestroyOnLoad(object);
  } else if (!shown && counter != nullptr) {
    // Off at once, though the object only goes at the end of the frame.
    counter->GetGameObject()->SetActive(false);
    engine::Destroy(counter->GetGameObject());
  }
}
