/*
 * Checks an ObjectPool of components through renting, returning, preloading and disposal, inside a
 * live engine that the fixture builds for each test. The pool under test counts what it creates,
 * can be told to fail, and can record its hooks, so the tests see side effects as well as results.
 * A preload makes its first batch inside the call and the rest during engine.Step, and destroyed
 * objects go away during a step too, so tests step frames before checking either.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/ObjectPool.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Token : public Component {
 public:
  int uses = 0;
};

class TokenPool : public ObjectPool<Token> {
 public:
  int created = 0;
  int failAfter = -1;  //!< CreateInstance throws once this many exist
  std::vector<std::string> hooks;
  bool recordHooks = false;

 protected:
  Token* CreateInstance() override {
    // The test comes before the count goes up: with failAfter = 4, four tokens are made and the
    // fifth call throws. The default of -1 turns the failure off.
    if (failAfter >= 0 && created >= failAfter) throw std::runtime_error("no more tokens");
    ++created;
    return &GameObject::Create("Token" + std::to_string(created))->AddComponent<Token>();
  }
  void OnBeforeRent(Token* instance) override {
    if (recordHooks) hooks.push_back("rent " + instance->Name());
    ObjectPool<Token>::OnBeforeRent(instance);
  }
  void OnBeforeReturn(Token* instance) override {
    if (recordHooks) hooks.push_back("return " + instance->Name());
    ObjectPool<Token>::OnBeforeReturn(instance);
  }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  // Declared before the pool, so the engine is built first and is still alive when the pool is
  // destroyed.
  Engine engine;
  TokenPool pool;
};

TEST_F(ObjectPoolTest, RentCreatesWhenEmptyAndReusesReturnedInstances) {
  Token* first = pool.Rent();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
  first->uses = 7;
  pool.Return(first);
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
  EXPECT_EQ(pool.Count(), 1u);
  Token* again = pool.Rent();
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
  EXPECT_EQ(again->uses, 7);  // state is kept; users reset it
  EXPECT_EQ(pool.created, 1);
  EXPECT_EQ(pool.Count(), 0u);
}

TEST_F(ObjectPoolTest, IdleInstancesComeBackOldestFirst) {
  Token* a = pool.Rent();
  Token* b = pool.Rent();
  // Returned as b then a, the reverse of the rent order, so the expected b, a can come from a
  // queue but not from a stack.
  pool.Return(b);
  pool.Return(a);
  EXPECT_EQ(pool.Rent(), b);
  EXPECT_EQ(pool.Rent(), a);
}

TEST_F(ObjectPoolTest, HooksRunAroundRentAndReturnAndReturnIsNotChecked) {
  pool.recordHooks = true;
  GameObject* stranger = GameObject::Create("Stranger");
  Token& outsider = stranger->AddComponent<Token>();
  pool.Return(&outsider);  // never rented from this pool: accepted
  EXPECT_FALSE(stranger->ActiveSelf());
  EXPECT_EQ(pool.Rent(), &outsider);
  EXPECT_EQ(pool.hooks, (std::vector<std::string>{"return Stranger", "rent Stranger"}));
  EXPECT_THROW(pool.Return(nullptr), std::invalid_argument);
}

TEST_F(ObjectPoolTest, PreloadCreatesABatchAtOnceThenOneBatchPerFrameUpToTheCount) {
  int emitted = 0;
  bool ended = false;
  pool.PreloadAsync(10, 3).Subscribe([&](const Unit&) { ++emitted; }, [&] { ended = true; });
  // The first entry is read before any step and holds the batch made inside PreloadAsync. The
  // steps then add 3, 3 and the remaining 1, and the last two add nothing.
  std::vector<std::size_t> idle{pool.Count()};
  for (int i = 0; i < 5; ++i) {
    engine.Step(kFrame);
    idle.push_back(pool.Count());
  }
  EXPECT_EQ(idle, (std::vector<std::size_t>{3, 6, 9, 10, 10, 10}));
  EXPECT_EQ(pool.created, 10);
  // The stream emits a single Unit for the whole preload, not one per batch.
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(ended);
  EXPECT_EQ(engine.Subsystem<RoutineScheduler>().FrameJobCount(), 0u);
  EXPECT_NE(pool.Rent(), nullptr);
  EXPECT_EQ(pool.Count(), 9u);
  EXPECT_EQ(pool.created, 10);
}

TEST_F(ObjectPoolTest, PreloadTopsUpIdleInstancesTakenMeanwhile) {
  // The goal is four idle instances, not four created. Two are made at once and one is rented,
  // leaving 1 idle; the first step adds two (3) and the second adds one (4), so 2 + 2 + 1 = 5 are
  // created.
  pool.PreloadAsync(4, 2);
  Token* rented = pool.Rent();
  EXPECT_NE(rented, nullptr);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(pool.Count(), 4u);
  EXPECT_EQ(pool.created, 5);
}

TEST_F(ObjectPoolTest, FailingCreationIsLoggedAndEndsThePreload) {
  LogCapture capture;
  // Three tokens are made at once and the fourth in the first step, where the next call throws.
  // What was made stays in the pool, and the stream ends without emitting, which is how a
  // subscriber tells failure from success.
  pool.failAfter = 4;
  bool ended = false;
  int emitted = 0;
  pool.PreloadAsync(10, 3).Subscribe([&](const Unit&) { ++emitted; }, [&] { ended = true; });
  for (int i = 0; i < 4; ++i) engine.Step(kFrame);
  EXPECT_EQ(pool.Count(), 4u);
  EXPECT_TRUE(ended);
  EXPECT_EQ(emitted, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no more tokens"));
}

TEST_F(ObjectPoolTest, DisposeDestroysIdleObjectsOnlyAndRefusesFurtherUse) {
  Token* rented = pool.Rent();
  Token* idle = pool.Rent();
  pool.Return(idle);
  WeakRef<Token> rentedRef(rented);
  WeakRef<Token> idleRef(idle);
  pool.Dispose();
  pool.Dispose();
  // Destruction is deferred, so the idle token's WeakRef goes dead after a step. The rented token
  // still belongs to its user and survives.
  engine.Step(kFrame);
  EXPECT_TRUE(rentedRef.IsAlive());
  EXPECT_FALSE(idleRef.IsAlive());
  EXPECT_TRUE(pool.IsDisposed());
  EXPECT_THROW(pool.Rent(), std::logic_error);
  EXPECT_THROW(pool.Return(rented), std::logic_error);
}

TEST_F(ObjectPoolTest, DisposeStopsARunningPreload) {
  // Five tokens are made here and five in the step before Dispose, hence 10; the later steps add
  // none and leave no frame job behind.
  pool.PreloadAsync(100, 5);
  engine.Step(kFrame);
  pool.Dispose();
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(pool.created, 10);
  EXPECT_EQ(engine.Subsystem<RoutineScheduler>().FrameJobCount(), 0u);
}

TEST_F(ObjectPoolTest, PoolDestroyedDuringPreloadStopsIt) {
  auto temporary = std::make_unique<TokenPool>();
  temporary->PreloadAsync(100, 5);
  // The preload's frame job is held by the scheduler, not by the pool, so it has to end without
  // using the pool that is gone.
  temporary.reset();
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(engine.Subsystem<RoutineScheduler>().FrameJobCount(), 0u);
}

TEST_F(ObjectPoolTest, IdleInstanceDestroyedElsewhereIsSkipped) {
  Token* a = pool.Rent();
  Token* b = pool.Rent();
  pool.Return(a);
  pool.Return(b);
  // a is the older idle instance and would be next out. Once it is destroyed, the pool must leave
  // it out of Count and pass over it to b.
  engine::Destroy(a->GetGameObject());
  engine.Step(kFrame);
  EXPECT_EQ(pool.Count(), 1u);
  EXPECT_EQ(pool.Rent(), b);
  pool.Dispose();  // nothing idle left to destroy twice
  engine.Step(kFrame);
}

}  // namespace
