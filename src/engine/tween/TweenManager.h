#pragma once
// The per-engine tween subsystem (Engine::Subsystem<TweenManager>()): pooled storage for every
// tween and sequence, advanced in FramePhase::Tweens. Tween and Sequence handles resolve here.
// Guarantees:
//  - Handles are generation-checked: a killed tween is dead to every handle at once, even
//    after its slot is reused.
//  - Callbacks may create, kill, complete or restart any tween (their own included) during
//    the step; slots are recycled only after the step's walk is over. Tweens created during
//    the step start advancing in the next frame.
//  - A tween whose linked object, or whose target component, has been destroyed is killed
//    (OnKill runs) before it touches that target again; kill-all never touches targets.
//  - Storage grows in chunks and is reused, so steady-state frames allocate nothing (only
//    the std::function captures given at creation may allocate, at creation).
//  - Times are compared with a tolerance of kTimeEpsilon and summed with compensation, so
//    "completes after 0.5 s" means the 30th frame of 1/60 s, not the 31st by rounding.
//  - Engine teardown drops live tweens without running their callbacks (their owners and
//    targets are already gone by then).
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Engine;
class GameObject;

class TweenManager {
 public:
  // Reads a target's current value (count floats) / writes a new one. target is what was
  // passed to CreateTweener; the engine never dereferences it itself.
  using Getter = void (*)(void* target, float* out);
  using Setter = void (*)(void* target, const float* value);
  static constexpr int kMaxComponents = 4;
  static constexpr float kTimeEpsilon = 1e-4f;

  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of Engine::Current() (created on first use).
  static TweenManager& Current();

  // A tween of count floats from the target's value (read at its first advance) to end.
  // owner, when set, is the component that target lives in: once it is destroyed the tween
  // dies without writing again.
  Tween CreateTweener(void* target, Component* owner, int count, Getter get, Setter set, const float* end,
                      float duration);
  // The same through std::functions, for targets without a component.
  Tween CreateTweener(std::function<void(float*)> get, std::function<void(const float*)> set, int count,
                      const float* end, float duration);
  Sequence CreateSequence();

  // Reserves storage for that many tweens and sequences (grows beyond it when needed).
  void SetCapacity(int tweens, int sequences);
  // Kills every top-level tween (complete: completing those that can first). Returns how many.
  int KillAll(bool complete = false);
  // Live top-level tweens and sequences (nested ones count with their sequence).
  int ActiveCount() const;
  std::size_t SlotCount() const { return _slotCount; }

  // One step: advance every playing top-level tween. Called from FramePhase::Tweens.
  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  friend class Tween;
  friend class Sequence;

  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr std::size_t kChunkSize = 64;

  struct SequenceItem {
    float start = 0.0f;
    std::uint32_t child = kNone;  //!< nested tween's slot; kNone for a callback
    std::function<void()> callback;
  };

  struct Data {
    std::uint32_t generation = 1;
    bool alive = false;
    bool isSequence = false;
    bool nested = false;
    bool startupDone = false;  //!< start values captured / sequence entered
    bool complete = false;
    bool paused = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool fresh = true;  //!< sequence is at its very start: callbacks at 0 still due
    std::uint32_t parent = kNone;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float duration = 0.0f;  //!< one loop
    float elapsed = 0.0f;   //!< top-level play time over all loops
    float carry = 0.0f;     //!< compensation of the elapsed sum
    int curLoop = 0;
    float curPos = 0.0f;
    WeakRef<GameObject> link;
    WeakRef<Component> owner;
    // What every step reads sits above, what only creation, callbacks and kills read below:
    // a step then touches two cache lines of a slot instead of five.
    void* target = nullptr;
    Getter get = nullptr;
    Setter set = nullptr;
    int count = 0;
    float start[kMaxComponents] = {};
    float end[kMaxComponents] = {};
    std::vector<SequenceItem> items;  //!< sorted by start, stable
    float lastInsert = 0.0f;
    std::function<void(float*)> customGet;
    std::function<void(const float*)> customSet;
    std::function<void()> onComplete;
    std::function<void()> onKill;
  };

  static TweenManager* Find(std::uint32_t serial);
  Data* Resolve(const Tween& tween);
  Data& At(std::uint32_t index) { return _chunks[index / kChunkSize][index % kChunkSize]; }
  const Data& At(std::uint32_t index) const { return _chunks[index / kChunkSize][index % kChunkSize]; }
  std::uint32_t Allocate();
  void Grow();
  void Recycle();
  Tween HandleOf(std::uint32_t index) const;
  bool IsAlive(std::uint32_t index, std::uint32_t generation) const {
    const Data& d = At(index);
    return d.alive && d.generation == generation;
  }

  static float FullDuration(const Data& d);
  static bool IsFinite(const Data& d) { return d.loops >= 0; }
  std::uint32_t RootOf(std::uint32_t index) const;
  bool LinkBroken(const Data& d) const;

  // Timeline.
  void Advance(std::uint32_t index, float dt);
  void Goto(std::uint32_t index, float time, bool callbacks);
  void Locate(const Data& d, float time, int& loop, float& position) const;
  static void MoveInterval(Data& d, int loop, float position);
  void ApplySequence(std::uint32_t index, int loop, float position, bool callbacks);
  void Cycle(std::uint32_t index, float from, float to, bool fromInclusive, bool callbacks);
  void GotoChild(std::uint32_t index, float localTime, bool callbacks);
  float Internal(const Data& d, int loop, float position) const;
  void Startup(Data& d);
  void Read(Data& d, float* out);
  void Write(Data& d, const float* value);

  // Lifecycle.
  void Reached(std::uint32_t index);  //!< completion at the end of the timeline
  void InvokeOnComplete(std::uint32_t index);
  void KillInternal(std::uint32_t index);
  void KillTop(std::uint32_t index, bool complete);
  void CompleteTop(std::uint32_t index, bool withCallbacks);
  void RestartTop(std::uint32_t index);
  bool CanExtend(const Data& sequence) const;
  bool CanAdd(Data& sequence, std::uint32_t sequenceIndex, const Tween& child);
  void AddChild(std::uint32_t sequenceIndex, float at, const Tween& tween);
  void AddCallback(std::uint32_t sequenceIndex, float at, std::function<void()> callback);
  bool IsPlaying(std::uint32_t index) const;

  static inline std::uint32_t _nextSerial = 1;
  static inline std::vector<TweenManager*> _live;

  Engine& _engine;
  std::uint32_t _serial;
  std::uint32_t _stepId = 0;
  std::vector<std::unique_ptr<Data[]>> _chunks;
  std::size_t _slotCount = 0;
  std::vector<std::uint32_t> _free;
  std::vector<std::uint32_t> _pendingFree;  //!< killed; recycled after the next walk
  std::vector<std::uint32_t> _active;       //!< top-level candidates in creation order
  bool _activeStale = false;                //!< some entry of _active died or was nested since the last Recycle
  bool _updating = false;
};

}  // namespace engine
