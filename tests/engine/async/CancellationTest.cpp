/*
 * Exercises cancellation through its three parts: a source that cancels, tokens that observe it
 * and registrations that hold callbacks. Cancel marks the state and runs the registered callbacks
 * in order on the calling thread, so the tests can check the results right after it returns. The
 * remaining tests cover callbacks that are removed, added late or throw, and handles that outlive
 * each other.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"

using namespace engine;

namespace {

TEST(CancellationTest, NoneIsNeverCancelledAndRegistersNothing) {
  CancellationToken none = CancellationToken::None();
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_FALSE(none.CanBeCanceled());
  bool ran = false;
  CancellationRegistration registration = none.Register([&] { ran = true; });
  registration.Dispose();
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
  EXPECT_FALSE(ran);
}

TEST(CancellationTest, CancelRunsCallbacksOnceInRegistrationOrder) {
  CancellationTokenSource source;
  CancellationToken token = source.Token();
  std::vector<int> calls;
  // The returned registration is dropped, yet the callback still runs: letting go of the handle
  // does not unregister it, only Dispose does.
  token.Register([&] { calls.push_back(1); });
  token.Register([&] { calls.push_back(2); });
  EXPECT_FALSE(token.IsCancellationRequested());
  source.Cancel();
  // The second Cancel must not run the callbacks again.
  source.Cancel();
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTest, DisposedRegistrationDoesNotRun) {
  CancellationTokenSource source;
  bool ran = false;
  CancellationRegistration registration = source.Token().Register([&] { ran = true; });
  registration.Dispose();
  registration.Dispose();
  source.Cancel();
  EXPECT_FALSE(ran);
}

TEST(CancellationTest, RegisterAfterCancelRunsAtOnce) {
  CancellationTokenSource source;
  source.Cancel();
  bool ran = false;
  source.Token().Register([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(CancellationTest, CallbackMayDisposeALaterRegistration) {
  CancellationTokenSource source;
  // Declared before the first callback, which captures it by reference, and filled in afterwards.
  // Cancel must therefore cope with an entry being removed while it is working through the
  // callbacks.
  CancellationRegistration second;
  std::vector<std::string> calls;
  source.Token().Register([&] {
    calls.push_back("first");
    second.Dispose();
  });
  second = source.Token().Register([&] { calls.push_back("second"); });
  source.Cancel();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(CancellationTest, ThrowingCallbackDoesNotStopTheOthers) {
  CancellationTokenSource source;
  bool laterRan = false;
  source.Token().Register([] { throw std::runtime_error("bad callback"); });
  source.Token().Register([&] { laterRan = true; });
  // The exception still reaches the caller of Cancel, but only after the later callback has had
  // its turn.
  EXPECT_THROW(source.Cancel(), std::runtime_error);
  EXPECT_TRUE(laterRan);
  EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(CancellationTest, TokenOutlivesSourceAndRegistrationOutlivesToken) {
  CancellationToken token;
  CancellationRegistration registration;
  {
    CancellationTokenSource source;
    token = source.Token();
    registration = token.Register([] {});
    EXPECT_TRUE(token.CanBeCanceled());
  }
  // Destroying a source is not a cancellation.
  EXPECT_FALSE(token.IsCancellationRequested());
  token = CancellationToken::None();
  registration.Dispose();  // state gone: a no-op
}

}  // namespace
