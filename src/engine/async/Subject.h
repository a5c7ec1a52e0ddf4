#pragma once
// A stream you push values into: OnNext sends a value to every current subscriber in
// subscription order, OnCompleted ends the stream (later OnNext calls are ignored, later
// subscribers are told at once that it has ended).
// Re-entrancy: a subscriber may dispose itself or any other subscription, subscribe new ones,
// or emit again from inside OnNext. A subscription disposed during an emission gets no further
// values from it; one added during an emission gets only later values. A disposed
// subscriber's callbacks are released once no emission is running.
// A Subject is its own Observable; copies of that Observable share the subject's stream.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Observable.h"

namespace engine {

template <class T>
class Subject : public Observable<T> {
 public:
  Subject() : Subject(std::make_shared<Core>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    Core& core = *_core;
    if (core.completed) return;
    auto keepAlive = _core;  // a subscriber may destroy this subject
    ++core.emitting;
    const std::size_t count = core.entries.size();  // later subscribers wait for the next value
    for (std::size_t i = 0; i < count && i < core.entries.size(); ++i) {
      auto entry = core.entries[i];
      if (entry->active) entry->observer->OnNext(value);
    }
    --core.emitting;
    core.Compact();
  }

  void OnCompleted() {
    Core& core = *_core;
    if (core.completed) return;
    auto keepAlive = _core;
    core.completed = true;
    ++core.emitting;
    for (std::size_t i = 0; i < core.entries.size(); ++i) {
      auto entry = core.entries[i];
      if (!entry->active) continue;
      entry->active = false;
      entry->observer->OnCompleted();
    }
    --core.emitting;
    core.Compact();
  }

  bool IsCompleted() const { return _core->completed; }
  bool HasObservers() const {
    for (const auto& entry : _core->entries) {
      if (entry->active) return true;
    }
    return false;
  }
  Observable<T> AsObservable() const { return *this; }

 private:
  struct Entry {
    std::shared_ptr<const detail::Observer<T>> observer;
    bool active = true;
  };
  struct Core {
    std::vector<std::shared_ptr<Entry>> entries;
    bool completed = false;
    int emitting = 0;

    // Drops disposed subscribers, but never while an emission walks the list.
    void Compact() {
      if (emitting != 0) return;
      std::erase_if(entries, [](const std::shared_ptr<Entry>& entry) { return !entry->active; });
    }
  };

  explicit Subject(std::shared_ptr<Core> core)
      : Observable<T>([weak = std::weak_ptr<Core>(core)](typename Observable<T>::ObserverPtr observer) {
          return SubscribeCore(weak, std::move(observer));
        }),
        _core(std::move(core)) {}

  static Disposable SubscribeCore(const std::weak_ptr<Core>& weak, typename Observable<T>::ObserverPtr observer) {
    auto core = weak.lock();
    if (!core) return Disposable::Empty();
    if (core->completed) {
      observer->OnCompleted();
      return Disposable::Empty();
    }
    auto entry = std::make_shared<Entry>();
    entry->observer = std::move(observer);
    core->entries.push_back(entry);
    return Disposable::Create([weak, weakEntry = std::weak_ptr<Entry>(entry)] {
      auto stillThere = weakEntry.lock();
      if (!stillThere) return;
      stillThere->active = false;
      if (auto liveCore = weak.lock()) liveCore->Compact();
    });
  }

  std::shared_ptr<Core> _core;
};

}  // namespace engine
