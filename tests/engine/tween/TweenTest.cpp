/*
 * Pins down the behaviour of single tweens: easing curves, timing, loops, playback controls,
 * callbacks, stale handles and transform shortcuts. The fixture steps its engine at 1/60 s, so a
 * duration in seconds times 60 gives the frame on which a tween must finish. Tests run up to the
 * frame before an event, check that nothing has happened, then step once more. FloatTarget tweens
 * are linear unless a test sets another ease, which keeps halfway values easy to work out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

using engine::DOTween;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vector3;
using tween_test::FloatTarget;
using tween_test::TweenFixture;

namespace {

using TweenTest = TweenFixture;

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the curve formulas. OutQuad at 0.5 is 1 - 0.5^2 = 0.75; InOutCubic at
  // 0.25 is 4 * 0.25^3 = 0.0625, and at 0.75 it mirrors that as 1 - 0.0625 = 0.9375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutQuad, 0.25f, 0.125f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  // The ends must be exact, not just near, so that a finished tween rests on its end value. Input
  // past 1 is clamped: 2.0 gives the same result as 1.0, even for OutBack, which overshoots on the
  // way.
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::InOutSine}) {
    EXPECT_EQ(engine::EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(e, 1.0f), 1.0f);
    EXPECT_EQ(engine::EaseValue(e, 2.0f), 1.0f);
  }
}

TEST_F(TweenTest, LinearTweenAdvancesByFrameTimeAndCompletesOnItsLastFrame) {
  FloatTarget x;
  Tween t = x.To(1.0f, 0.5f).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  EXPECT_TRUE(t.IsPlaying());
  Frames(15);
  EXPECT_NEAR(x.value, 0.5f, 1e-5f);
  // Stops at frame 29, one short of the end, to show that completion is not early.
  Frames(14);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(t.IsPlaying());
  Frames(1);  // frame 30 = 0.5 s
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@30", "kill@30"}));
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_FALSE(t.IsActive());
  const int writes = x.writes;
  Frames(5);
  EXPECT_EQ(x.writes, writes);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  FloatTarget x;
  // Calls DOTween::To directly because FloatTarget::To sets a linear ease and would hide the
  // default. Half of the 1 s duration gives 1 - 0.5^2 = 0.75. The returned handle is dropped,
  // which does not stop the tween.
  DOTween::To([&] { return x.value; }, [&](float v) { x.value = v; }, 1.0f, 1.0f);
  Frames(30);
  EXPECT_NEAR(x.value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstAdvances) {
  FloatTarget x;
  x.To(1.0f, 1.0f);
  x.value = 0.5f;  // changed after creation, before the first frame
  Frames(30);
  // Halfway from 0.5 to 1 is 0.75. A start value read at creation would give 0.5 here.
  EXPECT_NEAR(x.value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  FloatTarget x;
  x.value = 2.0f;
  // The end is 2 + 0.5 = 2.5; taken as an absolute value, it would pull x down to 0.5.
  x.To(0.5f, 0.25f).SetRelative();
  Frames(15);
  EXPECT_NEAR(x.value, 2.5f, 1e-5f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndRunsOnKill) {
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frames(30);
  // Kill() leaves x where frame 30 put it, halfway, and OnKill runs inside the call rather than in
  // the next step.
  t.Kill();
  EXPECT_EQ(events, (std::vector<std::string>{"kill@30"}));
  EXPECT_NEAR(x.value, 0.5f, 1e-4f);
  Frames(10);
  EXPECT_NEAR(x.value, 0.5f, 1e-4f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndThenRunsOnCompleteThenOnKill) {
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frames(6);
  t.Kill(true);
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@6", "kill@6"}));
}

TEST_F(TweenTest, CompleteRunsOnCompleteThenTheAutomaticKill) {
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frames(1);
  t.Complete();
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@1", "kill@1"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteWithoutAutoKillStaysAliveAtItsEnd) {
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f).SetAutoKill(false).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  // Completes before any step has run, hence frame 0. With auto-kill off the tween survives and
  // OnKill stays silent through the whole test.
  t.Complete();
  t.Complete();  // already complete: nothing more
  EXPECT_EQ(events, (std::vector<std::string>{"complete@0"}));
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();  // a completed tween stays at its end
  EXPECT_FALSE(t.IsPlaying());
  // Restart is the way out of the completed state. It writes the start value at once, before the
  // next step, and arms OnComplete again for a second run of 60 frames.
  t.Restart();
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(x.value, 0.0f);
  Frames(60);
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@0", "complete@60"}));
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f);
  Frames(12);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  // Paused frames add nothing to the tween's time: 12 frames give 0.2, these 30 leave it there,
  // and 12 more give 0.4.
  Frames(30);
  EXPECT_NEAR(x.value, 0.2f, 1e-4f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Frames(12);
  EXPECT_NEAR(x.value, 0.4f, 1e-4f);
}

TEST_F(TweenTest, RestartRewindsToTheStartAndPlays) {
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f).OnComplete(Mark("complete"));
  Frames(30);
  t.Pause();
  t.Restart();
  EXPECT_EQ(x.value, 0.0f);
  EXPECT_TRUE(t.IsPlaying());
  // The 30 frames played before Restart no longer count, so completion needs a full 60 more and
  // falls on frame 90, not 60.
  Frames(59);
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@90"}));
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
  FloatTarget scaled;
  FloatTarget unscaled;
  scaled.To(1.0f, 1.0f);
  unscaled.To(1.0f, 1.0f).SetUpdate(true);
  // With a time scale of 0 the scaled tween gets no time at all, while SetUpdate(true) makes the
  // other one advance by the real frame time.
  engine.SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(scaled.value, 0.0f);
  EXPECT_NEAR(unscaled.value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, EndlessYoyoGoesBackAndForthWithTheEase) {
  FloatTarget x;
  Tween t = x.To(1.0f, 0.5f).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo).OnComplete(Mark("complete"));
  struct Sample {
    int frame;
    float expected;
  };
  const Sample samples[] = {
      {15, 0.5f},  // halfway out
      {30, 1.0f},  // at the far end
      {45, 0.5f},  // halfway back
      {60, 0.0f},  // home
      {68, 1.0f - engine::EaseValue(Ease::InOutCubic, 22.0f / 30.0f)},
      {90, 1.0f},   // out again
      {600, 0.0f},  // still going after 10 s
  };
  for (const Sample& s : samples) {
    // Steps only the difference to the next sample, so the samples must stay in ascending frame
    // order.
    Frames(s.frame - frame);
    EXPECT_NEAR(x.value, s.expected, 1e-3f) << "frame " << s.frame;
  }
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_TRUE(events.empty());
  t.Complete();  // an endless tween has no end to complete to
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, FiniteRestartLoopsJumpBackAndCompleteAfterTheLastLoop) {
  FloatTarget x;
  x.To(1.0f, 0.5f).SetLoops(3).OnComplete(Mark("complete"));
  Frames(15);
  EXPECT_NEAR(x.value, 0.5f, 1e-4f);
  Frames(30);  // 0.75 s: halfway through loop 2, which restarted from 0
  EXPECT_NEAR(x.value, 0.5f, 1e-4f);
  // Reaches frame 89 of 3 * 30 = 90. OnComplete must not have run at the ends of loops 1 and 2.
  Frames(44);
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@90"}));
}

TEST_F(TweenTest, FiniteYoyoEndsWhereItsLastLoopEnds) {
  FloatTarget x;
  x.To(1.0f, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete(Mark("complete"));
  Frames(15);
  EXPECT_NEAR(x.value, 1.0f, 1e-4f);
  Frames(15);
  // The second loop runs backwards, so the tween completes on its start value, not on the end
  // value passed to To.
  EXPECT_EQ(x.value, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@30"}));
}

TEST_F(TweenTest, DeadHandlesAreInert) {
  // A default-constructed handle refers to no tween. Controls and chained setters must accept it,
  // and the callback given to it must not run.
  Tween none;
  none.Kill();
  none.Complete();
  none.Pause();
  none.Play();
  none.Restart();
  none.SetLoops(-1).OnComplete([] { FAIL(); });
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());

  FloatTarget x;
  int kills = 0;
  Tween t = x.To(1.0f, 1.0f).OnKill([&] { ++kills; });
  t.Kill();
  t.Kill();
  t.Kill(true);
  t.Complete();
  EXPECT_EQ(kills, 1);
  Frames(1);  // the slot is recycled after this frame's walk
  FloatTarget y;
  Tween reused = y.To(1.0f, 1.0f);
  // A handle has to tell its own tween from a later one in the same slot. If it compared slots
  // alone, this call would kill y's tween and the next would change its ease.
  t.Kill();  // must not reach the tween that took the slot
  t.SetEase(Ease::OutBack);
  EXPECT_TRUE(reused.IsActive());
  EXPECT_FALSE(t.IsActive());
  EXPECT_NE(t, reused);
}

TEST_F(TweenTest, HandleOfAnEngineThatIsGoneIsInert) {
  Tween t;
  {
    engine::Engine other;  // becomes current for its life
    // Declared after the engine, so it is destroyed first. The tween's setter then points at a
    // dead target, and neither the engine's teardown nor the later calls on t may run it.
    FloatTarget x;
    t = x.To(1.0f, 1.0f);
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill();
  t.Restart();
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheStep) {
  FloatTarget a;
  FloatTarget b;
  FloatTarget c;
  Tween tb = b.To(1.0f, 1.0f).OnKill(Mark("b-kill"));
  Tween tc;
  // Runs during frame 6, the end of 0.1 s. Kill() runs b's OnKill before it returns, so "b-kill"
  // is recorded ahead of "a-complete". The new tween starts in frame 7 and needs 30 frames, which
  // ends it at frame 36.
  Tween ta = a.To(1.0f, 0.1f).OnComplete([&] {
    tb.Kill();
    tc = c.To(1.0f, 0.5f).OnComplete(Mark("c-complete"));
    events.push_back("a-complete@" + std::to_string(frame));
  });
  Frames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"b-kill@6", "a-complete@6"}));
  EXPECT_FALSE(ta.IsActive());
  EXPECT_EQ(c.value, 0.0f);  // made during the step: starts next frame
  Frames(30);
  EXPECT_EQ(events.back(), "c-complete@36");
}

TEST_F(TweenTest, ATweenMayKillItselfFromItsOwnCallbacks) {
  FloatTarget x;
  Tween t;
  int kills = 0;
  // The lambda holds t by reference and runs only during a later step, when t has been assigned.
  // Auto-kill is off, so the single kill counted comes from the callback itself.
  t = x.To(1.0f, 0.1f).SetAutoKill(false).OnComplete([&] { t.Kill(); }).OnKill([&] { ++kills; });
  Frames(10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, OnCompleteMayReplaceItself) {
  FloatTarget x;
  Tween t;
  t = x.To(1.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
    events.push_back("first");
    // Replaces the callback while that same callback is still running. The new one must wait for
    // the next completion, which Restart makes possible because the tween was not killed.
    t.OnComplete([&] { events.push_back("second"); });
  });
  Frames(6);
  t.Restart();
  Frames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenTest, TransformShortcutsTweenScaleAndPositions) {
  engine::GameObject* go = engine::GameObject::Create("target");
  engine::Transform& tr = *go->GetTransform();
  tr.SetLocalPosition({1.0f, 2.0f, 3.0f});
  engine::DOScale(tr, 2.0f, 0.5f).SetEase(Ease::Linear);
  // This tween and the next share one position, so each may write only its own axis. Halfway, x is
  // (1 + 3) / 2 = 2 and y is (2 + 4) / 2 = 3, while z keeps its 3.
  engine::DOMoveX(tr, 3.0f, 0.5f).SetEase(Ease::Linear);
  engine::DOLocalMoveY(tr, 4.0f, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(tr.LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(tr.LocalScale().z, 1.5f, 1e-4f);
  EXPECT_NEAR(tr.Position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(tr.LocalPosition().y, 3.0f, 1e-4f);
  EXPECT_NEAR(tr.LocalPosition().z, 3.0f, 1e-6f);
  Frames(15);
  EXPECT_EQ(tr.LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(tr.Position(), (Vector3{3.0f, 4.0f, 3.0f}));
}

TEST_F(TweenTest, WorldMoveUnderAParentLandsOnTheWorldTarget) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->GetTransform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  engine::GameObject* child = engine::GameObject::Create("child", parent->GetTransform());
  // The target is in world space. Under a parent at x = 10 with scale 2, the child's local
  // position must end at ((0 - 10) / 2, 5 / 2) = (-5, 2.5).
  engine::DOMove(*child->GetTransform(), Vector3{0.0f, 5.0f, 0.0f}, 0.25f);
  Frames(15);
  const Vector3 p = child->GetTransform()->Position();
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 5.0f, 1e-4f);
}

TEST_F(TweenTest, CapacityReservationPreallocatesSlots) {
  DOTween::SetTweensCapacity(600, 200);
  auto& manager = engine::TweenManager::Current();
  EXPECT_GE(manager.SlotCount(), 800u);
  // The 50 tweens fit in the reserved slots, so running and finishing them must leave this count
  // as it is.
  const std::size_t slots = manager.SlotCount();
  FloatTarget targets[50];
  for (auto& t : targets) t.To(1.0f, 0.1f);
  Frames(10);
  EXPECT_EQ(manager.SlotCount(), slots);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
