/*
 * Checks how tweens end when something they depend on goes away: a linked object, a tweened
 * transform, their storage slot, or the engine. Tests step the fixture's engine frame by frame
 * while callbacks append "name@frame" to the shared events list, so one comparison covers which
 * callbacks ran, their order and their frame. FloatTarget's write counter shows whether a dead
 * tween still reached its target.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

using engine::DOTween;
using engine::GameObject;
using engine::Sequence;
using engine::Tween;
using engine::Vector3;
using tween_test::FloatTarget;
using tween_test::TweenFixture;

namespace {

using TweenLifetimeTest = TweenFixture;
using Events = std::vector<std::string>;

TEST_F(TweenLifetimeTest, LinkedTweenDiesWithItsObjectWithoutWritingAgain) {
  GameObject* owner = GameObject::Create("owner");
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f).SetLink(owner).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frames(10);
  engine::Destroy(owner);
  Frames(1);  // destroyed at the end of this frame; the tween still ran in it
  const int writes = x.writes;
  EXPECT_TRUE(events.empty());
  Frames(1);
  // Ten frames, one in which the object is destroyed, then one that finds the link dead: 10 + 1 +
  // 1 = 12. The missing "complete" shows that a link death is not a completion.
  EXPECT_EQ(events, (Events{"kill@12"}));
  EXPECT_EQ(x.writes, writes);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetimeTest, LinkedReusableSequenceDiesWithItsObjectEvenWhilePaused) {
  GameObject* block = GameObject::Create("block");
  engine::Transform& tr = *block->GetTransform();
  Sequence pulse = DOTween::Sequence()
                       .Append(engine::DOScale(tr, 1.2f, 0.1f))
                       .Append(engine::DOScale(tr, 1.0f, 0.1f))
                       .SetAutoKill(false)
                       .SetLink(block)
                       .OnKill(Mark("kill"));
  // Paused and with auto-kill off, the sequence would never end by itself, so the kill expected
  // below can come only from its link.
  pulse.Pause();
  engine::Destroy(block);
  Frames(2);
  EXPECT_EQ(events, (Events{"kill@2"}));
  EXPECT_FALSE(pulse.IsActive());
  pulse.Restart();  // dead: nothing happens
}

TEST_F(TweenLifetimeTest, ControlsOnATweenWhoseLinkIsGoneKillInsteadOfWriting) {
  GameObject* owner = GameObject::Create("owner");
  FloatTarget x;
  Tween t = x.To(1.0f, 1.0f).SetLink(owner).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  engine::Destroy(owner);
  Frames(1);  // destroyed in this frame's Destroy phase, after the tween ran
  const int writes = x.writes;
  // Called between steps, so the frame counter still reads 1 and the kill is marked there, before
  // any further step could notice the dead link.
  t.Complete();
  EXPECT_EQ(events, (Events{"kill@1"}));
  EXPECT_EQ(x.writes, writes);
}

TEST_F(TweenLifetimeTest, TweenOfADestroyedTransformIsKilledBeforeTouchingIt) {
  GameObject* popup = GameObject::Create("popup");
  Tween move = engine::DOLocalMoveY(*popup->GetTransform(), 5.0f, 1.0f).OnKill(Mark("move-kill"));
  FloatTarget alpha;
  // A sequence over the destroyed object, not linked to it: it must end rather than write.
  Sequence s = DOTween::Sequence()
                   .AppendInterval(0.5f)
                   .Append(engine::DOScale(*popup->GetTransform(), 2.0f, 0.5f))
                   .Join(alpha.To(1.0f, 0.5f))
                   .OnComplete(Mark("seq-complete"))
                   .OnKill(Mark("seq-kill"));
  Frames(3);
  engine::Destroy(popup);
  Frames(1);
  Frames(1);
  EXPECT_EQ(events, (Events{"move-kill@5"}));
  EXPECT_TRUE(s.IsActive());  // has not reached the dead object yet
  // The 0.5 s interval lasts 30 frames of 1/60 s, so the sequence reaches its scale step at frame
  // 30, within the 35 run by now. It is killed there, without "seq-complete".
  Frames(30);
  EXPECT_EQ(events, (Events{"move-kill@5", "seq-kill@30"}));
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenLifetimeTest, ATweenInTheSlotOfAKilledOneRunsOncePerFrame) {
  // However a tween ends, the next one given its storage is stepped like any other.
  struct Ending {
    const char* name;
    std::function<void(Tween&)> end;
  };
  for (const Ending& ending :
       {Ending{"killed", [](Tween& t) { t.Kill(); }}, Ending{"completed", [](Tween& t) { t.Complete(); }},
        Ending{"ran out", [this](Tween&) { Frames(30); }}}) {
    // Tweens made by To capture the target's address, so both targets must outlive their tweens
    // within each pass.
    FloatTarget first;
    FloatTarget next;
    Tween t = first.To(1.0f, 0.25f);
    Frames(2);
    ending.end(t);
    Frames(1);  // the storage is handed back after this frame's walk
    Tween following = next.To(1.0f, 1.0f);
    Frames(30);
    // Thirty frames of a one-second linear tween give 0.5 and 30 writes; a slot stepped twice per
    // frame would give 1.0 and about 60.
    EXPECT_NEAR(next.value, 0.5f, 1e-4f) << ending.name;
    EXPECT_EQ(next.writes, 30) << ending.name;
    following.Kill();  // its target goes out of scope
    Frames(1);
  }
}

TEST_F(TweenLifetimeTest, KillAllKillsEveryTweenWithoutTouchingTargets) {
  FloatTarget a, b;
  a.To(1.0f, 1.0f).OnKill(Mark("a"));
  DOTween::Sequence().Append(b.To(1.0f, 1.0f)).OnKill(Mark("s")).OnComplete(Mark("s-complete"));
  Frames(3);
  const int writesA = a.writes;
  const int writesB = b.writes;
  // The tween on b belongs to the sequence, so the count is 2, not 3.
  EXPECT_EQ(DOTween::KillAll(), 2);
  EXPECT_EQ(events, (Events{"a@3", "s@3"}));
  Frames(3);
  EXPECT_EQ(a.writes, writesA);
  EXPECT_EQ(b.writes, writesB);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenLifetimeTest, EngineTeardownDropsTweensWithoutCallbacks) {
  // Declared outside the block so it outlives the inner engine and can be read after that engine's
  // destructor has run with the tween one frame into its second.
  int calls = 0;
  {
    engine::Engine other;
    GameObject* go = GameObject::Create("go");
    engine::DOMove(*go->GetTransform(), Vector3{1.0f, 1.0f, 0.0f}, 1.0f).SetLink(go).OnKill([&] { ++calls; });
    other.Step(tween_test::kFrame);
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
