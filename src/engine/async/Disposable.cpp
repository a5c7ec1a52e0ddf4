#include "engine/async/Disposable.h"

#include <utility>

#include "engine/async/CompositeDisposable.h"
#include "engine/core/Component.h"

namespace engine {

Disposable Disposable::Create(std::function<void()> dispose) {
  Disposable result;
  result._state = std::make_shared<State>();
  result._state->action = std::move(dispose);
  return result;
}

void Disposable::Dispose() const {
  if (_state == nullptr || _state->disposed) return;
  _state->disposed = true;
  // Move the action out before running it, so its captures die with this call even if the
  // action drops the last other copy of this handle.
  std::function<void()> action = std::move(_state->action);
  _state->action = nullptr;
  if (action) action();
}

const Disposable& Disposable::AddTo(Component& component) const {
  if (IsDisposed()) return *this;
  // The destroy callback owns a copy; disposing early leaves a no-op callback behind that
  // goes away with the component. A component already marked for destruction still runs its
  // destroy callbacks in the Destroy phase, so it needs no special case.
  Disposable self = *this;
  component.AddDestroyCallback([self] { self.Dispose(); });
  return *this;
}

const Disposable& Disposable::AddTo(CompositeDisposable& composite) const {
  composite.Add(*this);
  return *this;
}

}  // namespace engine
