/*
 * Exercises SingletonComponent, whose static Instance() answers from a cache or else searches for
 * an active component of the class. Each test runs on its own Engine, with a LogCapture collecting
 * the errors that a failed search writes. ScoreKeeper is the ordinary subclass, while Renamed
 * supplies its own name for the error text. The tests follow an instance through its life: first
 * use, a duplicate, destruction, deactivation and a second engine.
 */
#include <gtest/gtest.h>

#include "common/SingletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScoreKeeper : public SingletonComponent<ScoreKeeper> {
 public:
  int awakeCalls = 0;

 protected:
  void Awake() override {
    // The override replaces the base Awake, so it has to call it, or the base's own work at this
    // step would not run.
    SingletonComponent<ScoreKeeper>::Awake();
    ++awakeCalls;
  }
};

class Renamed : public SingletonComponent<Renamed> {
 public:
  static constexpr const char* kTypeName = "CustomName";
};

class SingletonComponentTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture capture;
};

TEST_F(SingletonComponentTest, FirstInstanceWinsAndTheDuplicateComponentAloneIsDestroyed) {
  GameObject* first = GameObject::Create("First");
  ScoreKeeper& kept = first->AddComponent<ScoreKeeper>();
  GameObject* second = GameObject::Create("Second");
  // Held weakly because the component is destroyed during the test and a plain reference would
  // dangle.
  WeakRef<ScoreKeeper> duplicate(&second->AddComponent<ScoreKeeper>());
  EXPECT_EQ(ScoreKeeper::Instance(), &kept);
  engine.Step(kFrame);
  EXPECT_FALSE(duplicate.IsAlive());
  ASSERT_FALSE(second->IsDestroyed());
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(second->GetComponent<ScoreKeeper>(), nullptr);
  EXPECT_EQ(ScoreKeeper::Instance(), &kept);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(SingletonComponentTest, MissLogsTheTypeNameEveryTime) {
  EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
  // A miss is not remembered: the second call fails and logs anew, which gives two entries.
  EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
  ASSERT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_EQ(capture.Entries()[0].message, "Type : ScoreKeeper");
  EXPECT_EQ(capture.Entries()[1].message, "Type : ScoreKeeper");
}

TEST_F(SingletonComponentTest, ClassMayNameItself) {
  EXPECT_EQ(Renamed::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Type : CustomName"));
}

TEST_F(SingletonComponentTest, SearchesAgainOnceTheCachedInstanceIsDestroyed) {
  GameObject* first = GameObject::Create("First");
  first->AddComponent<ScoreKeeper>();
  EXPECT_NE(ScoreKeeper::Instance(), nullptr);
  engine::Destroy(first);
  // Lets the destruction take effect, after which the cached instance no longer counts as alive.
  engine.Step(kFrame);
  EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Type : ScoreKeeper"));
  ScoreKeeper& next = GameObject::Create("Next")->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), &next);
  // Being found by Instance() does not wake the component a second time.
  EXPECT_EQ(next.awakeCalls, 1);
}

TEST_F(SingletonComponentTest, CachedInstanceIsKeptWhileItLivesEvenIfInactive) {
  GameObject* first = GameObject::Create("First");
  ScoreKeeper& kept = first->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), &kept);
  // A search passes over inactive objects, so the next Instance() call can succeed only through
  // the cache filled above.
  first->SetActive(false);
  EXPECT_EQ(ScoreKeeper::Instance(), &kept);
}

TEST_F(SingletonComponentTest, InactiveComponentsAreNotFound) {
  GameObject* sleeping = GameObject::Create("Sleeping");
  // Deactivated before the component is added, and with no earlier Instance() call, so the cache
  // cannot supply it either.
  sleeping->SetActive(false);
  sleeping->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Type : ScoreKeeper"));
}

TEST_F(SingletonComponentTest, CacheDoesNotLeakIntoTheNextEngine) {
  ScoreKeeper& old = GameObject::Create("Old")->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), &old);
  {
    Engine another;                            // the old engine's objects are not in its scenes
    EXPECT_EQ(ScoreKeeper::Instance(), &old);  // the cache holds while the component lives
  }
}

}  // namespace
