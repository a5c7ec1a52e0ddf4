/*
 * Answers queries from the state shared with the source, and queues callbacks there under an id
 * that the returned registration uses to remove them.
 */
#include "engine/async/CancellationToken.h"

#include "engine/async/CancellationState.h"
#include "engine/async/OperationCanceledException.h"

namespace engine {

bool CancellationToken::IsCancellationRequested() const { return _state != nullptr && _state->cancelled; }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (_state == nullptr || !callback) return {};
  if (_state->cancelled) {
    callback();
    return {};
  }
  // Ids only grow, so an old registration cannot remove a later callback.
  const std::uint64_t id = _state->nextId++;
  _state->callbacks.emplace_back(id, std::move(callback));
  return CancellationRegistration(_state, id);
}

}  // namespace engine
