#pragma once
// A stream of values of T: Subscribe gets each value (and the end of the stream, if it ends).
// A cheap copyable value describing how to subscribe; operators (Where, First) build new
// streams on top of it. Subscriptions are Disposables: they last until disposed, or until the
// component they were tied to with AddTo goes away. Emission is synchronous, on the main thread.
#include <functional>
#include <memory>
#include <utility>

#include "engine/async/Disposable.h"

namespace engine {

namespace detail {
// The receiving end of one subscription.
template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;

  void OnNext(const T& value) const {
    if (onNext) onNext(value);
  }
  void OnCompleted() const {
    if (onCompleted) onCompleted();
  }
};
}  // namespace detail

template <class T>
class Observable {
 public:
  using ObserverPtr = std::shared_ptr<const detail::Observer<T>>;
  using SubscribeFunction = std::function<Disposable(ObserverPtr)>;

  Observable() = default;  //!< a stream that never emits nor ends
  explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

  // NOLINTNEXTLINE(performance-unnecessary-value-param): both are moved into the observer
  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    auto observer = std::make_shared<detail::Observer<T>>();
    observer->onNext = std::move(onNext);
    observer->onCompleted = std::move(onCompleted);
    return SubscribeObserver(std::move(observer));
  }
  // For values nobody reads (Unit streams): subscribe with a callback taking no argument.
  Disposable Subscribe(std::function<void()> onNext) const {
    return Subscribe([fn = std::move(onNext)](const T&) { fn(); });
  }

  Disposable SubscribeObserver(ObserverPtr observer) const {
    if (!_subscribe) return Disposable::Empty();
    return _subscribe(std::move(observer));
  }

  // Only the values for which predicate is true; ends when this stream ends.
  Observable<T> Where(std::function<bool(const T&)> predicate) const {
    Observable source = *this;
    return Observable([source, predicate = std::move(predicate)](ObserverPtr observer) {
      return source.Subscribe(
          [observer, predicate](const T& value) {
            if (predicate(value)) observer->OnNext(value);
          },
          [observer] { observer->OnCompleted(); });
    });
  }

  // The first value, then the end; the subscription to this stream is dropped at once. If this
  // stream ends without a value the result ends without one too.
  Observable<T> First() const {
    Observable source = *this;
    return Observable([source](ObserverPtr observer) {
      struct State {
        bool done = false;
        Disposable upstream;
      };
      auto state = std::make_shared<State>();
      Disposable upstream = source.Subscribe(
          [observer, state](const T& value) {
            if (state->done) return;
            state->done = true;
            state->upstream.Dispose();
            observer->OnNext(value);
            observer->OnCompleted();
          },
          [observer, state] {
            if (state->done) return;
            state->done = true;
            observer->OnCompleted();
          });
      // The source may have emitted while we subscribed, before the handle existed.
      if (state->done) {
        upstream.Dispose();
      } else {
        state->upstream = upstream;
      }
      return Disposable::Create([state] {
        state->done = true;
        state->upstream.Dispose();
      });
    });
  }

 private:
  SubscribeFunction _subscribe;
};

}  // namespace engine
