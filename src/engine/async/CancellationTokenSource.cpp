#include "engine/async/CancellationTokenSource.h"

#include <exception>
#include <functional>
#include <utility>

#include "engine/async/CancellationState.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return _state != nullptr && _state->cancelled; }

void CancellationTokenSource::Cancel() {
  if (_state == nullptr || _state->cancelled) return;
  // Keep the state alive even if a callback destroys this source.
  auto state = _state;
  state->cancelled = true;
  std::exception_ptr first;
  // One at a time from the front, so a callback that disposes a later registration stops it.
  while (!state->callbacks.empty()) {
    std::function<void()> callback = std::move(state->callbacks.front().second);
    state->callbacks.erase(state->callbacks.begin());
    try {
      callback();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace engine
