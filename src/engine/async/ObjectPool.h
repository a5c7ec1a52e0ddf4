#pragma once
// A pool of reusable components of type T (and the objects they sit on). Subclasses say how
// an instance is made (CreateInstance); the pool keeps idle instances deactivated and hands
// them out again, oldest idle first.
//  - Rent: an idle instance, or a new one when none is idle; OnBeforeRent activates its object.
//  - Return: OnBeforeReturn deactivates the object and the instance becomes idle. There is no
//    check that it was rented (returning one twice makes it idle twice). A returned instance
//    keeps its state: users reset what they need after renting.
//  - PreloadAsync(count, perFrame): creates instances and returns them to the pool until
//    count are idle, at most perFrame at a time: one batch at once, then one batch per frame
//    (FramePhase::Routines). The stream emits once and ends when the target is reached; a
//    failing CreateInstance is logged and ends the preload. Dispose or destruction stops it.
//  - Dispose: destroys the idle instances' objects (OnClear) and refuses further use; rented
//    ones are left alone.
// Idle instances are held as weak references, so an idle object destroyed behind the pool's
// back (for example with its scene) is skipped, never handed out or destroyed twice.
// Renting and returning allocate nothing once the pool has reached its working size: the idle
// queue is a vector read from a moving front, compacted in place (a deque would allocate and
// free a block every few dozen cycles, all match long).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/Observable.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/Subject.h"
#include "engine/async/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"

namespace engine {

template <class T>
class ObjectPool {
  static_assert(std::is_base_of_v<Component, T>, "pooled types are components");

 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  virtual ~ObjectPool() { StopPreload(); }

  // Idle instances (alive ones).
  std::size_t Count() const {
    return static_cast<std::size_t>(std::count_if(_idle.begin() + static_cast<std::ptrdiff_t>(_front), _idle.end(),
                                                  [](const WeakRef<T>& r) { return r.IsAlive(); }));
  }
  bool IsDisposed() const { return _disposed; }

  // nullptr only when CreateInstance gives nothing.
  T* Rent() {
    ThrowIfDisposed();
    T* instance = nullptr;
    while (instance == nullptr && _front < _idle.size()) instance = _idle[_front++].Get();
    if (_front == _idle.size()) {
      _idle.clear();
      _front = 0;
    }
    if (instance == nullptr) instance = CreateInstance();
    if (instance == nullptr) return nullptr;
    OnBeforeRent(instance);
    return instance;
  }

  void Return(T* instance) {
    ThrowIfDisposed();
    if (instance == nullptr) throw std::invalid_argument("ObjectPool::Return: instance is null");
    OnBeforeReturn(instance);
    if (_front > 0 && _front * 2 >= _idle.size()) {
      // The taken half moves out of the way; capacity stays, so nothing is allocated.
      _idle.erase(_idle.begin(), _idle.begin() + static_cast<std::ptrdiff_t>(_front));
      _front = 0;
    }
    _idle.emplace_back(instance);
  }

  Observable<Unit> PreloadAsync(int count, int perFrame) {
    ThrowIfDisposed();
    StopPreload();
    auto state = std::make_shared<PreloadState>();
    _preload = state;
    state->count = count;
    state->perFrame = std::max(perFrame, 1);  // a batch of 0 would never finish
    Observable<Unit> result = state->done.AsObservable();
    if (RunBatch(*state)) {
      state->job =
          Engine::Current().Subsystem<RoutineScheduler>().AddFrameJob([this, state] { return RunBatch(*state); });
    }
    return result;
  }

  // Destroys the idle objects; the pool cannot be used afterwards. Idempotent.
  void Dispose() {
    if (_disposed) return;
    StopPreload();
    Clear();
    _disposed = true;
  }

  // Destroys the idle objects but keeps the pool usable.
  void Clear() {
    while (_front < _idle.size()) {
      T* instance = _idle[_front++].Get();
      if (instance != nullptr) OnClear(instance);
    }
    _idle.clear();
    _front = 0;
  }

 protected:
  virtual T* CreateInstance() = 0;
  virtual void OnBeforeRent(T* instance) { instance->GetGameObject()->SetActive(true); }
  virtual void OnBeforeReturn(T* instance) { instance->GetGameObject()->SetActive(false); }
  virtual void OnClear(T* instance) { engine::Destroy(instance->GetGameObject()); }

 private:
  struct PreloadState {
    int count = 0;
    int perFrame = 1;
    bool stopped = false;
    std::uint64_t job = 0;
    Subject<Unit> done;
  };

  void ThrowIfDisposed() const {
    if (_disposed) throw std::logic_error("ObjectPool was already disposed.");
  }

  // One batch; true while more are needed.
  bool RunBatch(PreloadState& state) {
    if (state.stopped) return false;
    const int missing = state.count - static_cast<int>(Count());
    const int batch = std::min(missing, state.perFrame);
    for (int i = 0; i < batch; ++i) {
      T* instance = nullptr;
      CallCatching([](std::string_view what) { Log::Error("ObjectPool preload failed: " + std::string(what)); },
                   [&] { instance = CreateInstance(); });
      if (instance == nullptr) {
        state.stopped = true;
        state.done.OnCompleted();
        return false;
      }
      Return(instance);
    }
    if (static_cast<int>(Count()) < state.count) return true;
    state.stopped = true;
    state.done.OnNext(Unit{});
    state.done.OnCompleted();
    return false;
  }

  void StopPreload() {
    auto state = _preload.lock();
    _preload.reset();
    if (!state || state->stopped) return;
    state->stopped = true;
    if (Engine* engine = Engine::TryCurrent()) {
      if (auto* scheduler = engine->FindSubsystem<RoutineScheduler>()) scheduler->RemoveFrameJob(state->job);
    }
  }

  std::vector<WeakRef<T>> _idle;  //!< idle instances from _front on, oldest first
  std::size_t _front = 0;
  std::weak_ptr<PreloadState> _preload;
  bool _disposed = false;
};

}  // namespace engine
