#pragma once
// Owner side of cancellation: hands out tokens and cancels them all at once. Cancel runs the
// registered callbacks synchronously, in registration order, each at most once; a callback may
// dispose other registrations or register new ones (those run at once). If callbacks throw,
// all the others still run and the first exception is rethrown afterwards.
// Destroying the source does not cancel its tokens. Main thread only.
#include <memory>

#include "engine/async/CancellationToken.h"

namespace engine {

class CancellationTokenSource {
 public:
  CancellationTokenSource();
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
  CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

  CancellationToken Token() const { return CancellationToken(_state); }
  bool IsCancellationRequested() const;
  // Idempotent: only the first call runs callbacks.
  void Cancel();

 private:
  std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
