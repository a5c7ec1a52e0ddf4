/*
 * Removes a callback by looking up its id in the token's shared state, which it holds weakly and
 * so never keeps alive.
 */
#include "engine/async/CancellationRegistration.h"

#include <algorithm>

#include "engine/async/CancellationState.h"

namespace engine {

void CancellationRegistration::Dispose() {
  auto state = _state.lock();
  _state.reset();
  if (!state) return;
  auto& callbacks = state->callbacks;
  auto it = std::find_if(callbacks.begin(), callbacks.end(), [this](const auto& entry) { return entry.first == _id; });
  if (it != callbacks.end()) callbacks.erase(it);
}

}  // namespace engine
