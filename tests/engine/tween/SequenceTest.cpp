/*
 * Drives tween sequences frame by frame and checks which values and callbacks land on which frame.
 * The tests build a chain on DOTween::Sequence(), advance it with Frames(n) at 60 frames per
 * second, then compare the targets and the shared events list, where Mark(name) leaves entries
 * such as "mid@45". Expected numbers follow from linear progress: 0.25 s is 15 frames. Values in
 * mid-flight are compared with a tolerance, while many finished ones are compared exactly, so a
 * tween has to land on its end value and not merely near it.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

using engine::DOTween;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using tween_test::FloatTarget;
using tween_test::TweenFixture;

namespace {

using SequenceTest = TweenFixture;
using Events = std::vector<std::string>;

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackLandOnTheirFrames) {
  FloatTarget a, b, c, d;
  // a: 0..0.25  b (joined to a): 0..0.5  c (inserted): 0.1..0.2
  // interval to 0.75, callback at 0.75, d: 0.75..1.0, callback at 1.0
  Sequence s = DOTween::Sequence()
                   .AppendCallback(Mark("start"))
                   .Append(a.To(1.0f, 0.25f))
                   .Join(b.To(1.0f, 0.5f))
                   .Insert(0.1f, c.To(1.0f, 0.1f))
                   .AppendInterval(0.25f)
                   .AppendCallback(Mark("mid"))
                   .Append(d.To(1.0f, 0.25f))
                   .AppendCallback(Mark("end"))
                   .OnComplete(Mark("complete"))
                   .OnKill(Mark("kill"));
  // Joined and inserted tweens overlap the others and add nothing here beyond b's end at 0.5 s.
  // The total is 0.5 + 0.25 of interval + 0.25 for d = 1.0.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Frames(1);
  EXPECT_EQ(events, (Events{"start@1"}));
  Frames(5);  // 0.1 s: c starts now
  EXPECT_NEAR(c.value, 0.0f, 1e-4f);
  Frames(3);  // 0.15 s
  EXPECT_NEAR(c.value, 0.5f, 1e-4f);
  Frames(6);  // 0.25 s
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-4f);
  EXPECT_EQ(c.value, 1.0f);
  // Frame 44 is about 0.733 s, one frame short of the callback, so this catches a "mid" that fires
  // early, and d must still be untouched.
  Frames(29);  // frame 44
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(events, (Events{"start@1"}));
  EXPECT_EQ(d.value, 0.0f);
  Frames(1);  // frame 45 = 0.75 s
  EXPECT_EQ(events, (Events{"start@1", "mid@45"}));
  Frames(6);  // 0.85 s
  // d began at 0.75 s, so it has run 0.1 s of its 0.25 s: 0.1 / 0.25 = 0.4.
  EXPECT_NEAR(d.value, 0.4f, 1e-4f);
  Frames(9);  // frame 60
  EXPECT_EQ(d.value, 1.0f);
  // Three events share frame 60, and their order is part of the contract: the callback on the
  // timeline, then completion, then the automatic kill.
  EXPECT_EQ(events, (Events{"start@1", "mid@45", "end@60", "complete@60", "kill@60"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenTheSequenceReachesThem) {
  FloatTarget x;
  DOTween::Sequence().Append(x.To(1.0f, 0.5f)).Append(x.To(0.0f, 0.5f));
  // Frame 45 is halfway through the second tween. Had its start been read while building, when x
  // was 0, it would run from 0 to 0 and the value here would be 0.
  Frames(45);  // second tween starts from 1, the first one's end
  EXPECT_NEAR(x.value, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(x.value, 0.0f);
}

TEST_F(SequenceTest, TheLaterOfTwoTweensOnOnePropertyWins) {
  // The ball pop-in: grow past the size, then settle back on it.
  FloatTarget scale;
  scale.value = 1.0f;
  DOTween::Sequence().Append(scale.To(1.25f, 0.15f)).Append(scale.To(1.0f, 0.1f));
  Frames(9);
  EXPECT_NEAR(scale.value, 1.25f, 1e-4f);
  Frames(3);
  // Frame 12 is 0.2 s, half of the 0.1 s settle, so the value is midway between 1.25 and 1.0.
  EXPECT_NEAR(scale.value, 1.125f, 1e-4f);
  Frames(3);
  EXPECT_EQ(scale.value, 1.0f);
}

TEST_F(SequenceTest, NestedOnCompleteFiresWhenItsPartEnds) {
  FloatTarget a, b;
  DOTween::Sequence()
      .Append(a.To(1.0f, 0.1f).OnComplete(Mark("a")))
      .Append(b.To(1.0f, 0.1f).OnComplete(Mark("b")))
      .OnComplete(Mark("seq"));
  Frames(12);
  EXPECT_EQ(events, (Events{"a@6", "b@12", "seq@12"}));
}

TEST_F(SequenceTest, PausedReusableSequenceReplaysOnEveryRestart) {
  // The block hit pulse: built paused, not killed at its end, replayed on each hit.
  FloatTarget scale;
  scale.value = 1.0f;
  Sequence pulse = DOTween::Sequence()
                       .Append(scale.To(1.2f, 0.1f))
                       .Append(scale.To(1.0f, 0.1f))
                       .SetAutoKill(false)
                       .OnComplete(Mark("done"))
                       .Pause();
  // These paused frames still advance the frame counter, which is why the first completion below
  // reads 42: 30 idle + 12 playing.
  Frames(30);
  EXPECT_EQ(scale.value, 1.0f);
  EXPECT_FALSE(pulse.IsPlaying());

  pulse.Restart();
  Frames(6);
  EXPECT_NEAR(scale.value, 1.2f, 1e-4f);
  Frames(6);
  EXPECT_EQ(scale.value, 1.0f);
  EXPECT_EQ(events, (Events{"done@42"}));
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_FALSE(pulse.IsPlaying());

  // A hit halfway through a pulse starts it over from the base value.
  pulse.Restart();
  Frames(3);
  EXPECT_NEAR(scale.value, 1.1f, 1e-4f);
  pulse.Restart();
  // No frame has run since the restart, so Restart itself must put the value back from 1.1 to 1.0.
  EXPECT_EQ(scale.value, 1.0f);
  Frames(6);
  EXPECT_NEAR(scale.value, 1.2f, 1e-4f);
  Frames(6);
  EXPECT_EQ(scale.value, 1.0f);
  // The interrupted run leaves no "done". The second completion is at 42 + 3 + 12 = 57.
  EXPECT_EQ(events, (Events{"done@42", "done@57"}));
}

TEST_F(SequenceTest, EndlessRestartLoopReplaysItsCallbacksEachLoop) {
  FloatTarget x;
  Sequence s =
      DOTween::Sequence().AppendCallback(Mark("loop")).Append(x.To(1.0f, 0.2f)).Append(x.To(0.0f, 0.2f)).SetLoops(-1);
  Frames(6);
  EXPECT_NEAR(x.value, 0.5f, 1e-4f);
  Frames(12);  // 0.3 s: on the way back
  EXPECT_NEAR(x.value, 0.5f, 1e-4f);
  Frames(30);  // 0.8 s: two loops done
  EXPECT_NEAR(x.value, 0.0f, 1e-4f);
  Frames(3);
  EXPECT_NEAR(x.value, 0.25f, 1e-4f);
  // One loop lasts 0.4 s, or 24 frames. The callback at time zero of the next loop fires on the
  // very frame that ends the previous one, hence 24 and 48.
  EXPECT_EQ(events, (Events{"loop@1", "loop@24", "loop@48"}));
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
  FloatTarget a, b;
  DOTween::Sequence()
      .Append(a.To(1.0f, 0.25f))
      .Append(b.To(1.0f, 0.25f))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Mark("done"));
  Frames(30);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  Frames(15);  // back through b first
  EXPECT_EQ(a.value, 1.0f);
  // At 0.75 s the backward pass has undone b's half but not yet reached a's.
  EXPECT_NEAR(b.value, 0.0f, 1e-4f);
  Frames(15);
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_EQ(events, (Events{"done@60"}));
}

TEST_F(SequenceTest, KillStopsNestedTweensAndRunsOnKill) {
  FloatTarget x;
  Tween inner = x.To(1.0f, 1.0f).OnKill(Mark("inner-kill"));
  Sequence s =
      DOTween::Sequence().Append(inner).AppendCallback(Mark("end")).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frames(30);
  inner.Kill();  // a nested tween is driven by its sequence alone
  EXPECT_TRUE(inner.IsActive());
  s.Kill();
  // A single "inner-kill" appears, from the sequence's own kill and ahead of its "kill". Neither
  // "end" nor "complete" is recorded, since killing does not finish the timeline.
  EXPECT_EQ(events, (Events{"inner-kill@30", "kill@30"}));
  EXPECT_FALSE(inner.IsActive());
  const float at = x.value;
  // A further second would be enough for x to reach 1, so an unchanged value proves that nothing
  // drives it any more.
  Frames(60);
  EXPECT_EQ(x.value, at);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndSkippingInnerCallbacksUnlessAsked) {
  FloatTarget x, y;
  Sequence plain = DOTween::Sequence()
                       .Append(x.To(1.0f, 1.0f))
                       .AppendCallback(Mark("inner"))
                       .OnComplete(Mark("complete"))
                       .OnKill(Mark("kill"));
  plain.Complete();
  EXPECT_EQ(x.value, 1.0f);
  // Everything is stamped 0 because Complete acts immediately, before any frame has run.
  EXPECT_EQ(events, (Events{"complete@0", "kill@0"}));

  events.clear();
  DOTween::Sequence()
      .Append(y.To(1.0f, 1.0f))
      .AppendCallback(Mark("inner"))
      .OnComplete(Mark("complete"))
      .Complete(true);
  EXPECT_EQ(y.value, 1.0f);
  EXPECT_EQ(events, (Events{"inner@0", "complete@0"}));
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
  FloatTarget x;
  // Declared before it is assigned because the lambda captures it by reference; by the time the
  // callback runs, s holds the finished sequence.
  Sequence s;
  s = DOTween::Sequence()
          .AppendInterval(0.1f)
          .AppendCallback([&] { s.Kill(); })
          .AppendCallback(Mark("after"))
          .Append(x.To(1.0f, 0.5f))
          .OnKill(Mark("kill"));
  Frames(10);
  // "after" sits at the same 0.1 s as the killing callback, so its absence shows that the kill
  // also stops the rest of that frame's work.
  EXPECT_EQ(events, (Events{"kill@6"}));
  EXPECT_EQ(x.value, 0.0f);
}

TEST_F(SequenceTest, CallbackMayStartAnotherSequence) {
  FloatTarget x, y;
  DOTween::Sequence().Append(x.To(1.0f, 0.1f)).AppendCallback([&] {
    DOTween::Sequence().Append(y.To(1.0f, 0.1f)).OnComplete(Mark("second"));
  });
  Frames(20);
  // The first sequence ends on frame 6 and the one it starts needs 6 more frames, giving 12.
  EXPECT_EQ(events, (Events{"second@12"}));
}

TEST_F(SequenceTest, AddingToAStartedSequenceOrReusingANestedTweenIsRefused) {
  engine::LogCapture log;
  FloatTarget x, y;
  Tween inner = x.To(1.0f, 0.5f);
  Sequence s = DOTween::Sequence().Append(inner);
  Sequence other = DOTween::Sequence().Append(inner);  // already nested
  // The refused tween adds no time, so this sequence stays empty.
  EXPECT_EQ(other.Duration(), 0.0f);
  // One frame is enough to count as started, after which the timeline is closed to additions.
  Frames(1);
  s.Append(y.To(1.0f, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  s.Append(s);
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(SequenceTest, SequenceInSequenceKeepsItsOwnTimeline) {
  FloatTarget a, b;
  // Placed at 0.25 s in the outer sequence, its callback falls at 0.35 s (frame 21) and a runs
  // from 0.35 to 0.45 s.
  Sequence inner = DOTween::Sequence().AppendInterval(0.1f).AppendCallback(Mark("inner")).Append(a.To(1.0f, 0.1f));
  DOTween::Sequence().AppendInterval(0.25f).Append(inner).Join(b.To(1.0f, 0.2f)).OnComplete(Mark("outer"));
  Frames(15);
  EXPECT_TRUE(events.empty());
  Frames(6);  // 0.35 s
  EXPECT_EQ(events, (Events{"inner@21"}));
  EXPECT_NEAR(a.value, 0.0f, 1e-4f);
  Frames(3);  // 0.4 s
  EXPECT_NEAR(a.value, 0.5f, 1e-4f);
  // b is joined to the start of the inner sequence, not to its tween: 0.15 s of 0.2 s gives 0.75.
  EXPECT_NEAR(b.value, 0.75f, 1e-4f);
  Frames(3);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(events, (Events{"inner@21", "outer@27"}));
}

TEST_F(SequenceTest, ALongFrameRunsEverythingItPassesInTimelineOrder) {
  FloatTarget a, b;
  DOTween::Sequence()
      .Append(a.To(1.0f, 0.2f).OnComplete(Mark("a")))
      .AppendCallback(Mark("cb1"))
      .Append(b.To(1.0f, 0.2f).OnComplete(Mark("b")))
      .AppendCallback(Mark("cb2"))
      .AppendInterval(0.2f)
      .OnComplete(Mark("complete"));
  // Stepping the engine directly bypasses Frames, so the counter that Mark stamps is advanced by
  // hand.
  ++frame;
  engine.Step(0.5f);
  // The 0.5 s step passes both tweens and both callbacks but stops inside the interval, which ends
  // at 0.6 s, so "complete" has to wait for the next step.
  EXPECT_EQ(events, (Events{"a@1", "cb1@1", "b@1", "cb2@1"}));
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  ++frame;
  engine.Step(0.5f);
  EXPECT_EQ(events.back(), "complete@2");
}

TEST_F(SequenceTest, CallbackOnlySequenceFiresAtOnce) {
  DOTween::Sequence().AppendCallback(Mark("now")).OnComplete(Mark("complete"));
  Frames(3);
  // A timeline of zero length still waits for the first frame instead of firing while it is being
  // built.
  EXPECT_EQ(events, (Events{"now@1", "complete@1"}));
}

TEST_F(SequenceTest, IntervalsAloneAndIntervalsAroundACallbackEndOnTheirFrames) {
  // Sequences with nothing but time on them are the most common in a match; the ones with a
  // single callback must still run it.
  DOTween::Sequence().AppendInterval(0.5f).OnComplete(Mark("half"));
  DOTween::Sequence().AppendInterval(0.25f).SetLoops(3).OnComplete(Mark("looped"));
  DOTween::Sequence().AppendInterval(0.25f).SetLoops(2, LoopType::Yoyo).OnComplete(Mark("yoyo"));
  DOTween::Sequence()
      .AppendInterval(0.2f)
      .AppendCallback(Mark("between"))
      .AppendInterval(0.2f)
      .OnComplete(Mark("around"));
  DOTween::Sequence().AppendCallback(Mark("first")).AppendInterval(0.1f).OnComplete(Mark("after"));
  Sequence restarted = DOTween::Sequence().AppendInterval(0.25f).OnComplete(Mark("restarted"));
  Frames(10);
  restarted.Restart();
  Frames(50);
  // Ten frames are discarded by the restart, so that sequence ends at 10 + 15 = 25. Three loops of
  // 15 frames end at 45 and two at 30, where "half" comes before "yoyo", matching the order they
  // were created in.
  EXPECT_EQ(events, (Events{"first@1", "after@6", "between@12", "around@24", "restarted@25", "half@30", "yoyo@30",
                            "looped@45"}));
}

}  // namespace
