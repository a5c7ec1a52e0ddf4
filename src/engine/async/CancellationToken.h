#pragma once
// A read-only view of a CancellationTokenSource: asks whether cancellation was requested and
// registers callbacks that run when it is. The default token (None()) is never cancelled.
// Tokens are cheap copies sharing the source's state; they stay valid after the source is gone.
// Main thread only: callbacks run synchronously inside CancellationTokenSource::Cancel.
#include <functional>
#include <memory>

#include "engine/async/CancellationRegistration.h"

namespace engine {

class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  // False for the empty token: nothing can ever cancel it.
  bool CanBeCanceled() const { return _state != nullptr; }
  // Throws OperationCanceledException when cancellation was requested.
  void ThrowIfCancellationRequested() const;

  // The callback runs once, when the source is cancelled; callbacks run in registration order.
  // If cancellation was already requested it runs at once and the registration is empty.
  // On the empty token nothing is registered.
  CancellationRegistration Register(std::function<void()> callback) const;

  bool operator==(const CancellationToken&) const = default;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

  std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
