#include "engine/async/Disposable.h"

#include <cstdint>
#include <utility>

#include "engine/async/CompositeDisposable.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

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
  // The destroy callback owns a copy, so the subscription lives even when every other handle
  // is dropped. Disposing early takes that callback back off the component: a component that
  // subscribes and disposes again and again keeps a list of only what is still live. (While
  // the component runs its destroy callbacks its list is already empty, so the removal is a
  // no-op there.)
  Disposable self = *this;
  const std::uint64_t id = component.AddDestroyCallback([self] { self.Dispose(); });
  WeakRef<Component> owner(&component);
  _state->action = [action = std::move(_state->action), owner, id] {
    if (Component* alive = owner.Get()) alive->RemoveDestroyCallback(id);
    if (action) action();
  };
  return *this;
}

const Disposable& Disposable::AddTo(CompositeDisposable& composite) const {
  composite.Add(*this);
  return *this;
}

}  // namespace engine
