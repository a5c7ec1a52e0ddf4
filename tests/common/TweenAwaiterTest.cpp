/*
 * Drives TweenAwaiter, which lets a coroutine co_await a tween, in fixed frames of 1/60 second.
 * Fade starts a tween that writes value and records its completion, Wait awaits it and records
 * whether it resumed or was cancelled, and Frames moves the engine on. The recorded events carry
 * the frame number, so a test can check both order and timing. The tests vary how the wait ends:
 * completion, three cancel behaviours, a destroyed link target, or a tween that is not playing.
 */
#include "common/TweenAwaiter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TweenAwaiterExtension.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Tween;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenAwaiterTest : public ::testing::Test {
 protected:
  // Raises the counter before stepping, so whatever happens inside the nth step is recorded as @n.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      engine.Step(kFrame);
    }
  }
  // Linear easing from 0 to 1 makes value equal to elapsed time over duration, so tests can
  // predict it: 15 frames of a 0.5 second fade give 0.25 / 0.5 = 0.5.
  Tween Fade(float duration) {
    return engine::DOTween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { events.push_back("complete@" + std::to_string(frame)); });
  }
  // Waits for the awaiter and records how the wait ended.
  engine::Task Wait(TweenAwaiter awaiter) {
    // Runs as soon as Wait is called, before any frame, hence await@0 in the tests. They drop the
    // returned Task, and the coroutine carries on without it.
    events.push_back("await@" + std::to_string(frame));
    try {
      co_await awaiter;
      events.push_back("resumed@" + std::to_string(frame));
    } catch (const engine::OperationCanceledException&) {
      events.push_back("canceled@" + std::to_string(frame));
    }
  }

  engine::Engine engine;
  int frame = 0;
  float value = 0.0f;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(TweenAwaiterTest, ResumesInTheFrameTheTweenCompletes) {
  Tween fade = Fade(0.5f);
  Wait(TweenAwaiterExtension::ToAwaiter(fade, CancellationToken::None(), TweenCancelBehaviour::Kill));
  // 0.5 seconds make 30 frames, so after 29 the tween is still running.
  Frames(29);
  EXPECT_EQ(events, (Events{"await@0"}));
  Frames(1);
  EXPECT_EQ(events, (Events{"await@0", "complete@30", "resumed@30"}));
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenAwaiterTest, CancelWithKillStopsTheTweenShortAndRaisesCancellation) {
  CancellationTokenSource source;
  Tween fade = Fade(0.5f);
  Wait(TweenAwaiter(fade, source.Token(), TweenCancelBehaviour::Kill));
  Frames(15);
  // Cancel works synchronously: the tween is killed and the waiting coroutine has received its
  // exception before the call returns.
  source.Cancel();
  EXPECT_EQ(events, (Events{"await@0", "canceled@15"}));
  EXPECT_FALSE(fade.IsActive());
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  // Twice the frames the fade had left, so a tween still alive would have reached 1.
  Frames(30);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenAwaiterTest, CancelWithCompleteSnapsToTheEndAndStillRaisesCancellation) {
  CancellationTokenSource source;
  Tween fade = Fade(0.5f);
  Wait(TweenAwaiter(fade, source.Token(), TweenCancelBehaviour::Complete));
  Frames(6);
  // At frame 6 the fade stands at 0.1 / 0.5 = 0.2. Cancelling moves it to 1 and runs OnComplete
  // first, then ends the wait.
  source.Cancel();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, (Events{"await@0", "complete@6", "canceled@6"}));
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenAwaiterTest, CancelWithKillWithCompleteCallbackRunsOnCompleteThenKills) {
  CancellationTokenSource source;
  Tween fade = Fade(0.5f).SetAutoKill(false);  // killed all the same
  Wait(TweenAwaiter(fade, source.Token(), TweenCancelBehaviour::KillWithCompleteCallback));
  Frames(6);
  source.Cancel();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, (Events{"await@0", "complete@6", "canceled@6"}));
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenAwaiterTest, CancellationAfterTheTweenEndedChangesNothing) {
  CancellationTokenSource source;
  Tween fade = Fade(0.1f);
  Wait(TweenAwaiter(fade, source.Token(), TweenCancelBehaviour::Kill));
  Frames(6);
  // Six frames cover the whole 0.1 seconds, so the wait has already resumed and must not get a
  // second ending.
  source.Cancel();
  EXPECT_EQ(events, (Events{"await@0", "complete@6", "resumed@6"}));
}

TEST_F(TweenAwaiterTest, AwaitingReplacesTheTweensOnKill) {
  bool oldOnKill = false;
  // The awaiter takes over the tween's one OnKill handler, so a handler set earlier is lost.
  Tween fade = Fade(0.1f).OnKill([&] { oldOnKill = true; });
  Wait(TweenAwaiter(fade, CancellationToken::None(), TweenCancelBehaviour::Kill));
  Frames(6);
  EXPECT_FALSE(oldOnKill);
  EXPECT_EQ(events.back(), "resumed@6");
}

TEST_F(TweenAwaiterTest, ATweenThatIsNotPlayingIsNotWaitedFor) {
  Tween paused = Fade(0.5f);
  paused.Pause();
  Tween dead = Fade(0.5f);
  dead.Kill();
  EXPECT_TRUE(TweenAwaiter(paused, CancellationToken::None(), TweenCancelBehaviour::Kill).IsCompleted());
  EXPECT_TRUE(TweenAwaiter(dead, CancellationToken::None(), TweenCancelBehaviour::Kill).IsCompleted());
  EXPECT_TRUE(TweenAwaiter(Tween(), CancellationToken::None(), TweenCancelBehaviour::Kill).IsCompleted());
  Wait(TweenAwaiter(paused, CancellationToken::None(), TweenCancelBehaviour::Kill));
  EXPECT_EQ(events, (Events{"await@0", "resumed@0"}));
  // The wait passed straight through and left the paused tween alive.
  EXPECT_TRUE(paused.IsActive());
}

TEST_F(TweenAwaiterTest, AnAlreadyCancelledTokenEndsTheWaitAtOnce) {
  CancellationTokenSource source;
  source.Cancel();
  Tween fade = Fade(0.5f);
  // The tween is playing, so the token alone ends the wait, and the Kill behaviour is still
  // applied to the tween.
  Wait(TweenAwaiter(fade, source.Token(), TweenCancelBehaviour::Kill));
  EXPECT_EQ(events, (Events{"await@0", "canceled@0"}));
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenAwaiterTest, DestroyingTheLinkedObjectEndsTheWait) {
  engine::GameObject* owner = engine::GameObject::Create("owner");
  Tween fade = Fade(1.0f).SetLink(owner);
  Wait(TweenAwaiter(fade, CancellationToken::None(), TweenCancelBehaviour::Kill));
  Frames(3);
  engine::Destroy(owner);
  // The wait ends in the second step after Destroy, as a plain resume: no token was cancelled, so
  // nothing is thrown, and the fade was cut short, so there is no complete event.
  Frames(2);
  EXPECT_EQ(events, (Events{"await@0", "resumed@5"}));
}

TEST_F(TweenAwaiterTest, UnsafeOnCompletedRunsTheContinuationOnceOnKillAndDropsTheRegistration) {
  CancellationTokenSource source;
  Tween fade = Fade(0.1f);
  TweenAwaiter awaiter(fade, source.Token(), TweenCancelBehaviour::Kill);
  TweenAwaiter copy = awaiter.GetAwaiter();
  int runs = 0;
  // Registers a continuation by hand, without a coroutine, on the copy that GetAwaiter returned.
  copy.OnCompleted([&] { ++runs; });
  Frames(10);
  EXPECT_EQ(runs, 1);
  EXPECT_NO_THROW(copy.GetResult());
  source.Cancel();  // the registration is gone: nothing to kill, nothing to run
  EXPECT_EQ(runs, 1);
  // GetResult looks at the token at the time of the call, so it now throws although the tween
  // ended long before.
  EXPECT_THROW(copy.GetResult(), engine::OperationCanceledException);
}

}  // namespace
