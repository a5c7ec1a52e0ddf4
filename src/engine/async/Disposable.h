#pragma once
// Handle to something that can be ended once: a stream subscription, a callback
// registration. A copyable value sharing one state; dropping it does NOT dispose (so a
// subscription lives until disposed or tied to a component with AddTo). Dispose runs the
// action at most once, even when called again from inside the action. Main thread only.
#include <functional>
#include <memory>

namespace engine {

class Component;
class CompositeDisposable;

class Disposable {
 public:
  Disposable() = default;  //!< the empty disposable: nothing to dispose
  static Disposable Create(std::function<void()> dispose);
  static Disposable Empty() { return {}; }

  void Dispose() const;
  // True once disposed. The empty disposable counts as disposed.
  bool IsDisposed() const { return _state == nullptr || _state->disposed; }

  // Disposed when that component goes away (its destruction, its object's, a scene unload).
  // Returns this, for chaining after Subscribe.
  const Disposable& AddTo(Component& component) const;
  const Disposable& AddTo(CompositeDisposable& composite) const;

  bool operator==(const Disposable&) const = default;

 private:
  struct State {
    std::function<void()> action;
    bool disposed = false;
  };
  std::shared_ptr<State> _state;
};

}  // namespace engine
