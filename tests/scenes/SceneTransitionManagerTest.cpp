/*
 * Checks the rules of scene changes with recording components in place of real content: one load
 * at a time, the argument handed over before the new scene starts, and errors for a missing entry
 * or a wrong argument type. The fixture registers small scenes whose components write to a shared
 * journal as they are initialised and started. Tests ask the manager for a load, run a few frames,
 * and compare the journal, the log and the loaded scenes with what is expected. Because the
 * journal is one ordered list, it proves sequence as well as occurrence.
 */
#include "scenes/SceneTransitionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "scenes/ResultSceneArgument.h"
#include "scenes/SceneArgumentBase.h"
#include "scenes/SceneTransitionBase.h"

namespace {

using engine::LogLevel;

// Shares only the base class with ResultSceneArgument, so converting it has to fail.
class OtherArgument : public SceneArgumentBase {};

// Where the entry components report what happened to them, in order.
struct Journal {
  // Entries have the form "start Title" or "initialize Title", the second word being the object's
  // name, which Register takes from the scene.
  std::vector<std::string> events;
  // Holds the very pointers received, so a test can tell the same object from an equal copy and a
  // null hand-over from none at all.
  std::vector<std::shared_ptr<SceneArgumentBase>> arguments;
};

// Components reach the fixture's journal through this because scene builders create them without
// arguments. They use it unchecked, so it has to be set before any scene runs.
Journal* gJournal = nullptr;

// A scene component that notes its first frame, to see whether the hand-over came before it.
class StartRecorder : public engine::Component {
 public:
  void Start() override { gJournal->events.push_back("start " + GetGameObject()->Name()); }
};

class RecordingTransition : public SceneTransitionBase {
 public:
  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override {
    gJournal->events.push_back("initialize " + GetGameObject()->Name());
    gJournal->arguments.push_back(argumentBase);
  }
  // Fixes the type ConvertArg converts to, so a test can call the conversion directly without
  // loading a scene.
  std::shared_ptr<ResultSceneArgument> Convert(const std::shared_ptr<SceneArgumentBase>& argumentBase) {
    return ConvertArg<ResultSceneArgument>(argumentBase);
  }
};

class SceneTransitionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gJournal = &_journal;
    Register(SceneBuildIndex::TitleScene, "Title", true);
    Register(SceneBuildIndex::InGameScene, "InGame", true);
    // The one scene registered without an entry, for the case where the manager finds nobody to
    // hand the argument to.
    Register(SceneBuildIndex::ResultScene, "NoEntry", false);
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::DontDestroyOnLoad(root);
    _manager = &root->AddComponent<SceneTransitionManager>();
  }
  void TearDown() override { gJournal = nullptr; }

  // The builder runs later, when the scene is loaded, so the lambda keeps its own copies of the
  // name and the flag. The recorder is added ahead of the entry, yet "initialize" is expected
  // first: that order has to come from the manager, not from the order of the components.
  void Register(SceneBuildIndex index, std::string name, bool withEntry) {
    engine::SceneManager::RegisterScene(static_cast<int>(index), name, [name, withEntry] {
      engine::GameObject* entry = engine::GameObject::Create(name);
      entry->AddComponent<StartRecorder>();
      if (withEntry) entry->AddComponent<RecordingTransition>();
    });
  }

  static bool Loaded(SceneBuildIndex index) {
    return engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(index)).IsLoaded();
  }

  engine::HeadlessPlatform _platform;
  Journal _journal;
  SceneTransitionManager* _manager = nullptr;
};

TEST_F(SceneTransitionManagerTest, LoadHandsTheArgumentToTheEntryOnceBeforeTheSceneStarts) {
  auto argument = std::make_shared<ResultSceneArgument>();
  _manager->Load(SceneBuildIndex::TitleScene, argument);
  // The flag goes up inside Load itself, before any frame has run. This is what lets a second call
  // in the same frame be turned away.
  EXPECT_TRUE(_manager->IsLoading());
  EXPECT_TRUE(_journal.events.empty()) << "nothing is initialised before the load has finished";

  _platform.RunFrames(5);

  ASSERT_TRUE(Loaded(SceneBuildIndex::TitleScene));
  EXPECT_EQ(_journal.events, (std::vector<std::string>{"initialize Title", "start Title"}));
  ASSERT_EQ(_journal.arguments.size(), 1u);
  // Compares pointers, so the entry must have received the same object and not a copy.
  EXPECT_EQ(_journal.arguments[0], argument);
  EXPECT_FALSE(_manager->IsLoading());
  ASSERT_NE(_manager->CurrentSceneTransition(), nullptr);
  EXPECT_EQ(_manager->CurrentSceneTransition()->GetGameObject()->Name(), "Title");
}

TEST_F(SceneTransitionManagerTest, ASecondLoadInTheSameFrameIsRefused) {
  engine::LogCapture log;
  _manager->Load(SceneBuildIndex::TitleScene, nullptr);
  _manager->Load(SceneBuildIndex::InGameScene, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already loading"));
  // Exactly one error: the refused call is reported and the accepted one stays silent.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);

  _platform.RunFrames(5);

  EXPECT_TRUE(Loaded(SceneBuildIndex::TitleScene));
  EXPECT_FALSE(Loaded(SceneBuildIndex::InGameScene));
  EXPECT_EQ(_journal.events, (std::vector<std::string>{"initialize Title", "start Title"}));
  // The braces make a list of one null pointer, not an empty list. A load without an argument
  // still performs its hand-over, and does so once.
  EXPECT_EQ(_journal.arguments, (std::vector<std::shared_ptr<SceneArgumentBase>>{nullptr}));
}

// Asks for a load from inside a frame, like a button would; such a load lands a frame later.
class LoadOnFirstUpdate : public engine::Component {
 public:
  void Update() override {
    if (_done) return;
    // Set before the request so that later updates stay quiet. Repeated requests would log
    // "already loading" themselves and hide whether the test's own call was refused.
    _done = true;
    SceneTransitionManager::Instance()->Load(SceneBuildIndex::TitleScene, nullptr);
  }

 private:
  bool _done = false;
};

TEST_F(SceneTransitionManagerTest, ALoadWhileTheFirstIsStillInFlightIsRefused) {
  engine::LogCapture log;
  engine::GameObject::Create("Button")->AddComponent<LoadOnFirstUpdate>();
  _platform.RunFrame();  // asked for in this frame's Update, activated in the next one
  // These two assertions pin down the moment under test: the load is accepted but its scene is not
  // up yet. Without them the refusal below could come from some other state.
  ASSERT_TRUE(_manager->IsLoading());
  ASSERT_FALSE(Loaded(SceneBuildIndex::TitleScene));
  _manager->Load(SceneBuildIndex::InGameScene, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already loading"));
  _platform.RunFrames(5);
  EXPECT_FALSE(Loaded(SceneBuildIndex::InGameScene));
}

TEST_F(SceneTransitionManagerTest, EachLoadReplacesTheScenesAndInitialisesTheNewEntry) {
  _manager->Load(SceneBuildIndex::TitleScene, nullptr);
  _platform.RunFrames(5);
  _manager->Load(SceneBuildIndex::InGameScene, nullptr);
  _platform.RunFrames(5);

  EXPECT_FALSE(Loaded(SceneBuildIndex::TitleScene));
  EXPECT_TRUE(Loaded(SceneBuildIndex::InGameScene));
  // Each scene contributes one pair, and the second pair starts only after the first is complete,
  // so neither entry is initialised twice.
  EXPECT_EQ(_journal.events,
            (std::vector<std::string>{"initialize Title", "start Title", "initialize InGame", "start InGame"}));
  EXPECT_EQ(_manager->CurrentSceneTransition()->GetGameObject()->Name(), "InGame");
  EXPECT_FALSE(_manager->IsLoading());
}

TEST_F(SceneTransitionManagerTest, ASceneWithoutAnEntryIsReportedAndBlocksLaterLoads) {
  engine::LogCapture log;
  _manager->Load(SceneBuildIndex::ResultScene, nullptr);
  _platform.RunFrames(5);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneManager not found"));
  // The flag stays up when no entry was found, although the scene load itself went through. Every
  // later Load in this test then meets the same guard as a load in flight.
  EXPECT_TRUE(_manager->IsLoading());
  EXPECT_EQ(_manager->CurrentSceneTransition(), nullptr);

  // Cleared so that the next check sees only what the second request writes.
  log.Clear();
  _manager->Load(SceneBuildIndex::TitleScene, nullptr);
  _platform.RunFrames(5);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already loading"));
  EXPECT_FALSE(Loaded(SceneBuildIndex::TitleScene));
}

TEST_F(SceneTransitionManagerTest, LoadRoutineStartedByTheCallerTakesTheGivenMode) {
  _manager->Load(SceneBuildIndex::TitleScene, nullptr);
  _platform.RunFrames(5);
  // Starts the routine on the manager directly, since Load takes no mode. Additive keeps the title
  // loaded beside the new scene, where the other tests see it replaced.
  engine::StartRoutine(*_manager,
                       _manager->LoadRoutine(SceneBuildIndex::InGameScene, nullptr, engine::LoadSceneMode::Additive));
  _platform.RunFrames(5);
  EXPECT_TRUE(Loaded(SceneBuildIndex::TitleScene));
  EXPECT_TRUE(Loaded(SceneBuildIndex::InGameScene));
  // The first active entry among the loaded scenes gets the hand-over: the title's, here.
  EXPECT_EQ(_journal.events,
            (std::vector<std::string>{"initialize Title", "start Title", "initialize Title", "start InGame"}));
  EXPECT_FALSE(_manager->IsLoading());
}

TEST_F(SceneTransitionManagerTest, AnUnknownSceneDoesNotLeaveTheManagerStuck) {
  engine::LogCapture log;
  // No scene is registered under 42. The flag must be down again as soon as Load returns, with no
  // frame run in between.
  _manager->Load(static_cast<SceneBuildIndex>(42), nullptr);
  EXPECT_FALSE(_manager->IsLoading());
  _manager->Load(SceneBuildIndex::TitleScene, nullptr);
  _platform.RunFrames(5);
  EXPECT_TRUE(Loaded(SceneBuildIndex::TitleScene));
  // A missing "already loading" shows that the second request was accepted at once. Other errors,
  // such as one about the unknown index, are deliberately left unchecked.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "already loading"));
}

TEST_F(SceneTransitionManagerTest, ConvertArgAcceptsOnlyItsOwnType) {
  engine::GameObject* object = engine::GameObject::Create("Entry");
  auto& entry = object->AddComponent<RecordingTransition>();
  auto argument = std::make_shared<ResultSceneArgument>();
  engine::LogCapture log;

  EXPECT_EQ(entry.Convert(argument), argument);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // A wrong type gives null and an error naming the expected type. The null argument below takes
  // the same path with the same text.
  EXPECT_EQ(entry.Convert(std::make_shared<OtherArgument>()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ResultSceneArgument is different arg"));

  // Needed because both failures log the same message: without clearing, the last check would pass
  // on the earlier one.
  log.Clear();
  EXPECT_EQ(entry.Convert(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ResultSceneArgument is different arg"));
}

}  // namespace
