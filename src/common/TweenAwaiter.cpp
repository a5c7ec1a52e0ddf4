#include "common/TweenAwaiter.h"

#include <memory>
#include <utility>

#include "engine/async/CancellationRegistration.h"
#include "engine/async/OperationCanceledException.h"

namespace {

// What one wait shares between the tween's OnKill and the token's callback.
struct CaptureRecord {
  engine::Tween tween;
  TweenCancelBehaviour behaviour;
  std::function<void()> continuation;
  engine::CancellationRegistration registration;
};

void ApplyBehaviour(const engine::Tween& tween, TweenCancelBehaviour behaviour) {
  switch (behaviour) {
    case TweenCancelBehaviour::Kill:
      tween.Kill(false);
      break;
    case TweenCancelBehaviour::KillWithCompleteCallback:
      tween.Kill(true);
      break;
    case TweenCancelBehaviour::Complete:
      tween.Complete();
      break;
  }
}

}  // namespace

TweenAwaiter::TweenAwaiter(engine::Tween tween, engine::CancellationToken cancellationToken,
                           TweenCancelBehaviour behaviour)
    : _tween(tween), _cancellationToken(std::move(cancellationToken)), _behaviour(behaviour) {}

bool TweenAwaiter::IsCompleted() const { return !_tween.IsPlaying(); }

void TweenAwaiter::OnCompleted(std::function<void()> continuation) const { UnsafeOnCompleted(std::move(continuation)); }

void TweenAwaiter::UnsafeOnCompleted(std::function<void()> continuation) const {
  auto record = std::make_shared<CaptureRecord>();
  record->tween = _tween;
  record->behaviour = _behaviour;
  record->continuation = std::move(continuation);
  const engine::CancellationToken token = _cancellationToken;
  // OnKill goes on before the token is asked: a token that is already cancelled runs its
  // callback inside Register, and the kill it causes must still end the wait.
  _tween.OnKill([record] {
    record->registration.Dispose();
    std::function<void()> next = std::move(record->continuation);
    record->continuation = nullptr;
    if (next) next();
  });
  // Nothing of *this is touched from here on: the continuation may already have run.
  engine::CancellationRegistration registration =
      token.Register([record] { ApplyBehaviour(record->tween, record->behaviour); });
  if (record->continuation) {
    record->registration = registration;
  } else {
    registration.Dispose();
  }
}

void TweenAwaiter::GetResult() const {
  if (_cancellationToken.IsCancellationRequested()) throw engine::OperationCanceledException();
}

bool TweenAwaiter::await_suspend(std::coroutine_handle<> awaiting) const {
  if (!_tween.IsActive()) return false;  // nothing left to kill it: do not wait forever
  // If the wait ends while it is being set up, carry on without suspending instead of
  // resuming the coroutine from inside its own await_suspend.
  auto settingUp = std::make_shared<bool>(true);
  auto endedEarly = std::make_shared<bool>(false);
  UnsafeOnCompleted([awaiting, settingUp, endedEarly] {
    if (*settingUp) {
      *endedEarly = true;
    } else {
      awaiting.resume();
    }
  });
  *settingUp = false;
  return !*endedEarly;
}
