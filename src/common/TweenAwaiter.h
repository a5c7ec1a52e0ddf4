#pragma once
// Lets a Task wait for a tween to end: `co_await TweenAwaiter(tween, token, behaviour);`.
// The wait ends when the tween is killed for any reason (its automatic kill after completing,
// a link, a Kill call, or the cancellation behaviour). Cancelling the token applies the
// behaviour to the tween; the wait then ends with OperationCanceledException.
// A tween that is not playing (ended, killed or paused) is not waited for.
// Awaiting takes over the tween's OnKill callback.
#include <coroutine>
#include <functional>

#include "common/TweenCancelBehaviour.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Routine.h"
#include "engine/tween/Tween.h"

class TweenAwaiter {
 public:
  TweenAwaiter(engine::Tween tween, engine::CancellationToken cancellationToken, TweenCancelBehaviour behaviour);

  TweenAwaiter GetAwaiter() const { return *this; }
  // True when the tween is not playing.
  bool IsCompleted() const;
  void OnCompleted(std::function<void()> continuation) const;
  // Runs continuation once, when the tween is killed; registers the cancellation behaviour on
  // the token. Replaces the tween's OnKill callback.
  void UnsafeOnCompleted(std::function<void()> continuation) const;
  // Throws engine::OperationCanceledException when the token has been cancelled.
  void GetResult() const;

  // Coroutine protocol. Routines wait on the frame clock; they use WaitUntil instead.
  bool await_ready() const { return IsCompleted(); }
  bool await_suspend(std::coroutine_handle<> awaiting) const;
  void await_suspend(engine::Routine::Handle awaiting) = delete;
  void await_resume() const { GetResult(); }

 private:
  engine::Tween _tween;
  engine::CancellationToken _cancellationToken;
  TweenCancelBehaviour _behaviour;
};
