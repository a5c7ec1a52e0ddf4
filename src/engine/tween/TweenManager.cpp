// Tween storage and timeline. A tween's value is a pure function of its play time once its
// start values are captured; a sequence keeps its last applied position so each step only
// visits the nested tweens and callbacks between the old and the new position, in timeline
// order going forward and in reverse order going back (so overlapping tweens of one property
// leave the later one's value, as authored).
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// More loops than this in one step (only with absurdly short loops) are skipped over.
constexpr int kMaxLoopsPerStep = 64;

// Has the plain function shape of a getter, so Read can go through it for a tween made from a
// std::function. The target is the address of the slot's own customGet, not a user object.
void CustomGet(void* target, float* out) {
  auto* get = static_cast<std::function<void(float*)>*>(target);
  (*get)(out);
}

}  // namespace

// The serial ties handles to this manager: Resolve rejects a handle that carries another one, and
// Find looks managers up by it. The frame step captures this, so the manager must stay at one
// address.
TweenManager::TweenManager(Engine& engine) : _engine(engine), _serial(_nextSerial++) {
  _live.push_back(this);
  _stepId = _engine.AddFrameStep(
      FramePhase::Tweens, [this] { Update(_engine.DeltaTime(), _engine.UnscaledDeltaTime()); }, "Tweens");
}

// Once the manager has left _live, Find answers null for its serial, so a handle that outlives it
// leads to no manager instead of a dangling pointer.
TweenManager::~TweenManager() { _live.erase(std::remove(_live.begin(), _live.end(), this), _live.end()); }

TweenManager& TweenManager::Current() { return Engine::Current().Subsystem<TweenManager>(); }

TweenManager* TweenManager::Find(std::uint32_t serial) {
  if (serial == 0) return nullptr;
  for (TweenManager* manager : _live) {
    if (manager->_serial == serial) return manager;
  }
  return nullptr;
}

TweenManager::Data* TweenManager::Resolve(const Tween& tween) {
  // The slot bound is checked before At, as a handle's index means nothing for another manager.
  // The generation check then tells a reused slot from the tween the handle was made for: a handle
  // of generation 4 no longer matches once a kill has moved the slot to 5.
  if (tween._manager != _serial || tween._index >= _slotCount) return nullptr;
  Data& d = At(tween._index);
  if (!d.alive || d.generation != tween._generation) return nullptr;
  return &d;
}

Tween TweenManager::HandleOf(std::uint32_t index) const { return Tween(_serial, index, At(index).generation); }

// ---- storage ----------------------------------------------------------------------------

void TweenManager::Grow() {
  // Slots live in separately allocated chunks, so growing never moves existing Data. Callers rely
  // on that: a Data& held across a callback that creates tweens stays valid.
  _chunks.push_back(std::make_unique<Data[]>(kChunkSize));
  const std::size_t first = _slotCount;
  _slotCount += kChunkSize;
  // Hand out low indices first.
  for (std::size_t i = _slotCount; i > first; --i) _free.push_back(static_cast<std::uint32_t>(i - 1));
}

std::uint32_t TweenManager::Allocate() {
  if (_free.empty()) Grow();
  const std::uint32_t index = _free.back();
  _free.pop_back();
  // The slot is reset to defaults except for two things: the generation, without which old handles
  // could match the new tween, and the item vector's storage.
  Data& d = At(index);
  const std::uint32_t generation = d.generation;
  std::vector<SequenceItem> items = std::move(d.items);  // keep the capacity
  items.clear();
  d = Data{};
  d.generation = generation;
  d.items = std::move(items);
  d.alive = true;
  _active.push_back(index);
  return index;
}

// Runs at the end of Update, never during the walk, so a slot killed by a callback keeps its Data
// until then. Dead indices must leave _active before they enter _free; otherwise a reused slot
// would be listed twice and advance twice per frame. Nested tweens leave _active too, since their
// sequence drives them.
void TweenManager::Recycle() {
  // Most frames kill nothing and nest nothing: the list then has nothing to drop.
  if (_activeStale) {
    _active.erase(std::remove_if(_active.begin(), _active.end(),
                                 [this](std::uint32_t i) {
                                   const Data& d = At(i);
                                   return !d.alive || d.nested;
                                 }),
                  _active.end());
    _activeStale = false;
  }
  for (std::uint32_t index : _pendingFree) {
    Data& d = At(index);
    // Clearing keeps the vector's capacity for the next sequence in this slot, while resetting the
    // two functions releases whatever they captured.
    d.items.clear();
    d.customGet = nullptr;
    d.customSet = nullptr;
    d.target = nullptr;
    _free.push_back(index);
  }
  _pendingFree.clear();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  // Tweens and sequences share the same slots, so the two counts are added. Grow works in whole
  // chunks, so the result may exceed the request; negative counts are taken as 0.
  const std::size_t wanted = static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences));
  while (_slotCount < wanted) Grow();
  _free.reserve(_slotCount);
  _pendingFree.reserve(_slotCount);
  _active.reserve(_slotCount);
  // Room for a few entries in any slot that may become a sequence, so building one does not
  // allocate in steady state either.
  constexpr std::size_t kItemsPerSequence = 4;
  for (std::size_t i = 0; i < _slotCount; ++i) {
    Data& d = At(static_cast<std::uint32_t>(i));
    if (d.items.capacity() < kItemsPerSequence) d.items.reserve(kItemsPerSequence);
  }
}

// ---- creation ---------------------------------------------------------------------------

Tween TweenManager::CreateTweener(void* target, Component* owner, int count, Getter get, Setter set, const float* end,
                                  float duration) {
  // Values beyond kMaxComponents are dropped, because start and end are fixed arrays. The caller's
  // end array must hold at least the clamped count. Nothing is read from the target here; Startup
  // does that on the first Goto.
  count = std::clamp(count, 1, kMaxComponents);
  const std::uint32_t index = Allocate();
  Data& d = At(index);
  d.target = target;
  d.get = get;
  d.set = set;
  d.count = count;
  for (int i = 0; i < count; ++i) d.end[i] = end[i];
  d.duration = std::max(0.0f, duration);
  d.ease = kDefaultEase;
  d.owner = WeakRef<Component>(owner);
  return HandleOf(index);
}

Tween TweenManager::CreateTweener(std::function<void(float*)> get, std::function<void(const float*)> set, int count,
                                  const float* end, float duration) {
  // Null function pointers make Read and Write fall through to customGet and customSet. With no
  // owner there is nothing to watch, so whatever the two functions capture must outlive the tween
  // or be guarded by a link.
  Tween tween = CreateTweener(nullptr, nullptr, count, nullptr, nullptr, end, duration);
  Data& d = At(tween._index);
  d.customGet = std::move(get);
  d.customSet = std::move(set);
  return tween;
}

Sequence TweenManager::CreateSequence() {
  const std::uint32_t index = Allocate();
  Data& d = At(index);
  d.isSequence = true;
  d.ease = Ease::Linear;
  return Sequence(_serial, index, d.generation);
}

// ---- queries ----------------------------------------------------------------------------

float TweenManager::FullDuration(const Data& d) {
  // Infinity makes the end unreachable for endless tweens. Otherwise a 0.5 s tween with 3 loops
  // gives 1.5 s.
  if (d.loops < 0) return std::numeric_limits<float>::infinity();
  return d.duration * static_cast<float>(d.loops);
}

std::uint32_t TweenManager::RootOf(std::uint32_t index) const {
  while (At(index).nested) index = At(index).parent;
  return index;
}

bool TweenManager::LinkBroken(const Data& d) const { return d.link.IsSet() && !d.link.IsAlive(); }

bool TweenManager::IsPlaying(std::uint32_t index) const {
  const Data& d = At(index);
  // A nested tween is playing only if it is unfinished itself and every sequence above it is
  // playing; its own paused flag is not consulted.
  if (!d.alive || d.complete) return false;
  if (d.nested) return IsPlaying(d.parent);
  return !d.paused;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (std::uint32_t index : _active) {
    const Data& d = At(index);
    // Between a kill or a nesting and the next Recycle, _active still holds such entries, so they
    // are filtered here.
    if (d.alive && !d.nested) ++count;
  }
  return count;
}

// ---- the step ---------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (_updating) return;  // a callback cannot re-enter the walk
  _updating = true;
  const std::size_t count = _active.size();  // tweens made during the walk wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = _active[i];
    Data& d = At(index);
    if (!d.alive || d.nested) continue;
    if (LinkBroken(d)) {
      KillInternal(index);
      continue;
    }
    if (d.paused || d.complete) continue;
    Advance(index, d.unscaled ? unscaledDeltaTime : deltaTime);
  }
  // Freed slots become available only now, so no index met during the walk can have changed to
  // another tween under it.
  Recycle();
  _updating = false;
}

void TweenManager::Advance(std::uint32_t index, float dt) {
  Data& d = At(index);
  const std::uint32_t generation = d.generation;
  // Compensated sum: thirty steps of 1/60 s land on 0.5 s, not a hair short of it.
  const float y = dt - d.carry;
  // The carry holds the rounding error of the previous addition and is taken off the next step.
  // These three statements must keep their order and must not be simplified algebraically, or the
  // correction vanishes.
  const float sum = d.elapsed + y;
  d.carry = (sum - d.elapsed) - y;
  d.elapsed = sum;
  // The tolerance lets a tween finish in the frame that lands just short of its end. Elapsed is
  // then snapped to the exact full duration, so the last value written is the end value.
  const bool finished = IsFinite(d) && d.elapsed >= FullDuration(d) - kTimeEpsilon;
  if (finished) {
    d.elapsed = FullDuration(d);
    d.carry = 0.0f;
  }
  if (d.isSequence && d.items.empty()) {
    // The common live sequence; stepped here without the calls Goto makes for it.
    int loop = 0;
    float position = 0.0f;
    Locate(d, std::max(0.0f, d.elapsed), loop, position);
    MoveInterval(d, loop, position);
  } else {
    Goto(index, d.elapsed, true);
  }
  // A setter, a callback or a lost target may have killed the tween during Goto; the generation
  // taken at the top detects that.
  if (finished && IsAlive(index, generation)) Reached(index);
}

// Splits total play time into a loop number and a position inside it. With 3 loops of 0.5 s, time
// 0.7 gives loop 1 at 0.2, while 1.5 gives loop 2 at 0.5: the very end belongs to the last loop,
// not to the start of a fourth. A duration of practically zero sits at its end in loop 0.
void TweenManager::Locate(const Data& d, float time, int& loop, float& position) const {
  if (d.duration <= kTimeEpsilon) {
    loop = 0;
    position = d.duration;
    return;
  }
  if (IsFinite(d) && time >= FullDuration(d) - kTimeEpsilon) {
    loop = std::max(0, d.loops - 1);
    position = d.duration;
    return;
  }
  loop = static_cast<int>(time / d.duration);
  position = time - static_cast<float>(loop) * d.duration;
  // Division can leave a position a hair below the loop's end; that counts as the start of the
  // next loop. Only inner boundaries get here, as the final end returned above.
  if (position >= d.duration - kTimeEpsilon) {
    ++loop;
    position = 0.0f;
  }
  if (position < 0.0f) position = 0.0f;
}

// Turns a loop position into a place on the sequence's timeline. In a 2 s Yoyo sequence, position
// 0.5 of loop 1 is timeline 1.5. Mirroring comes before easing, so the way back retraces the way
// out.
float TweenManager::Internal(const Data& d, int loop, float position) const {
  float p = (d.loopType == LoopType::Yoyo && (loop & 1) != 0) ? d.duration - position : position;
  if (d.ease != Ease::Linear && d.duration > 0.0f) p = EaseValue(d.ease, p / d.duration) * d.duration;
  return p;
}

void TweenManager::Goto(std::uint32_t index, float time, bool callbacks) {
  Data& d = At(index);
  int loop = 0;
  float position = 0.0f;
  Locate(d, std::max(0.0f, time), loop, position);
  if (d.isSequence) {
    ApplySequence(index, loop, position, callbacks);
    return;
  }
  // This check must precede Startup and Write, which both go through the raw target pointer.
  // Killing from the root ends the enclosing sequence as well.
  if (d.owner.IsSet() && !d.owner.IsAlive()) {
    // The target is gone: end the whole tween rather than write through a dangling pointer.
    KillInternal(RootOf(index));
    return;
  }
  if (!d.startupDone) Startup(d);
  const float p = (d.loopType == LoopType::Yoyo && (loop & 1) != 0) ? d.duration - position : position;
  // A tween without duration goes straight to its end value, which also avoids dividing by zero.
  // Otherwise the start and end are blended: from 2 to 10 with k at 0.75 gives 8.
  const float k = d.duration > 0.0f ? EaseValue(d.ease, p / d.duration) : 1.0f;
  float value[kMaxComponents];
  for (int i = 0; i < d.count; ++i) value[i] = d.start[i] + (d.end[i] - d.start[i]) * k;
  Write(d, value);
  d.curLoop = loop;
  d.curPos = position;
}

// Captures the start values once per tween. RestartTop leaves startupDone set, so a relative end
// is offset a single time: start 3 with end 2 becomes 5 and stays 5 through restarts and loops.
void TweenManager::Startup(Data& d) {
  d.startupDone = true;
  Read(d, d.start);
  if (d.relative) {
    for (int i = 0; i < d.count; ++i) d.end[i] += d.start[i];
  }
}

void TweenManager::Read(Data& d, float* out) {
  if (d.get != nullptr) {
    d.get(d.target, out);
  } else if (d.customGet) {
    CustomGet(&d.customGet, out);
  } else {
    for (int i = 0; i < d.count; ++i) out[i] = 0.0f;
  }
}

void TweenManager::Write(Data& d, const float* value) {
  if (d.set != nullptr) {
    d.set(d.target, value);
  } else if (d.customSet) {
    d.customSet(value);
  }
}

// A sequence that is only an interval: nothing on its timeline to visit and no callback that
// could end it, so only its position moves. Most live sequences in a busy match are a gate
// ball's 2 s of half transparency.
void TweenManager::MoveInterval(Data& d, int loop, float position) {
  d.startupDone = true;
  d.curLoop = loop;
  d.curPos = position;
  d.fresh = false;
}

void TweenManager::ApplySequence(std::uint32_t index, int loop, float position, bool callbacks) {
  Data& d = At(index);
  if (d.items.empty()) {
    MoveInterval(d, loop, position);
    return;
  }
  const std::uint32_t generation = d.generation;
  // Fresh means the current position itself has not been played yet, so the first Cycle includes
  // its starting point and a callback placed at time 0 fires.
  if (!d.startupDone) {
    d.startupDone = true;
    d.curLoop = 0;
    d.curPos = 0.0f;
    d.fresh = true;
  }
  if (loop < d.curLoop) {
    // Going back to an earlier loop: rewind to the start silently, then play forward.
    Cycle(index, Internal(d, d.curLoop, d.curPos), 0.0f, false, false);
    if (!IsAlive(index, generation)) return;
    d.curLoop = 0;
    d.curPos = 0.0f;
    d.fresh = true;
  }
  if (loop == d.curLoop) {
    Cycle(index, Internal(d, d.curLoop, d.curPos), Internal(d, loop, position), d.fresh, callbacks);
  } else {
    // Finish the current loop, then run the loops up to the new position.
    Cycle(index, Internal(d, d.curLoop, d.curPos), Internal(d, d.curLoop, d.duration), d.fresh, callbacks);
    int next = d.curLoop + 1;
    // Going from loop 0 to loop 100, next becomes 36: loops 1 to 35 are not played and their
    // callbacks do not fire.
    if (loop - next > kMaxLoopsPerStep) next = loop - kMaxLoopsPerStep;
    for (int l = next; l <= loop && IsAlive(index, generation); ++l) {
      const float target = l == loop ? position : d.duration;
      if (d.loopType == LoopType::Restart) {
        // Rewinds the children silently before the next loop plays. For a 2 s sequence moving from
        // 1.5 to 0.5 of the next loop, the steps are 1.5 to 2, 2 back to 0 without callbacks, then
        // 0 to 0.5.
        Cycle(index, d.duration, 0.0f, false, false);
        if (!IsAlive(index, generation)) return;
        Cycle(index, 0.0f, Internal(d, l, target), true, callbacks);
      } else {
        // A Yoyo loop begins where the previous one ended, so there is no rewind, and the turning
        // point is exclusive to keep a callback there from firing twice.
        Cycle(index, Internal(d, l, 0.0f), Internal(d, l, target), false, callbacks);
      }
    }
  }
  if (!IsAlive(index, generation)) return;
  d.curLoop = loop;
  d.curPos = position;
  d.fresh = false;
}

void TweenManager::Cycle(std::uint32_t index, float from, float to, bool fromInclusive, bool callbacks) {
  Data& d = At(index);
  const std::uint32_t generation = d.generation;
  // The item list is frozen once the sequence has started, so indexing stays valid even when a
  // callback kills the sequence (its slot is recycled only after the walk).
  const std::size_t n = d.items.size();
  const bool forward = to >= from;
  const float low = std::min(from, to);
  const float high = std::max(from, to);
  for (std::size_t k = 0; k < n; ++k) {
    // Items are sorted by start time. Walking them in the direction of travel lets the last one
    // applied win when several write the same property.
    SequenceItem& item = d.items[forward ? k : n - 1 - k];
    if (item.child == kNone) {
      if (!callbacks) continue;
      // Going forward a callback fires once its time is reached; going back, once it is left.
      const bool passed = forward
                              ? (fromInclusive ? item.start >= from - kTimeEpsilon : item.start > from + kTimeEpsilon)
                              : item.start < from - kTimeEpsilon;
      // The start of a step is exclusive and its end inclusive, so consecutive steps share no
      // callback: one at 0.6 fires in the step from 0.4 to 0.6 and not in the step from 0.6 to
      // 0.8.
      const bool reached = forward ? item.start <= to + kTimeEpsilon : item.start >= to - kTimeEpsilon;
      if (!passed || !reached) continue;
      if (item.callback) item.callback();
    } else {
      const float span = FullDuration(At(item.child));
      // Children outside the travelled range are left alone, so a finished tween does not
      // overwrite a later one. A child passed over entirely is still visited, and the clamp below
      // puts it at its end, or at its start when going back.
      if (item.start > high + kTimeEpsilon || item.start + span < low - kTimeEpsilon) continue;
      GotoChild(item.child, std::clamp(to - item.start, 0.0f, span), callbacks);
    }
    if (!IsAlive(index, generation)) return;
  }
}

void TweenManager::GotoChild(std::uint32_t index, float localTime, bool callbacks) {
  Data& c = At(index);
  const std::uint32_t generation = c.generation;
  const float span = FullDuration(c);
  if (localTime >= span - kTimeEpsilon) localTime = span;
  Goto(index, localTime, callbacks);
  if (!IsAlive(index, generation)) return;
  const bool atEnd = localTime >= span;
  // The complete flag makes OnComplete run on arrival rather than on every visit at the end.
  // Moving away from the end clears it, so the next loop can complete the child again.
  if (atEnd && !c.complete) {
    c.complete = true;
    if (callbacks) InvokeOnComplete(index);
  } else if (!atEnd) {
    c.complete = false;
  }
}

// ---- completion and kill ----------------------------------------------------------------

void TweenManager::InvokeOnComplete(std::uint32_t index) {
  Data& d = At(index);
  if (!d.onComplete) return;
  const std::uint32_t generation = d.generation;
  // Run from a local so the callback may replace or clear it; put it back unless it did.
  std::function<void()> callback = std::move(d.onComplete);
  d.onComplete = nullptr;
  callback();
  // KillInternal has cleared the callbacks of a killed slot, so nothing may be put back into it.
  if (IsAlive(index, generation) && !d.onComplete) d.onComplete = std::move(callback);
}

void TweenManager::Reached(std::uint32_t index) {
  Data& d = At(index);
  const std::uint32_t generation = d.generation;
  // Set before the callback, so that OnComplete sees a completed tween and a Complete call from
  // inside it returns at once. Without autoKill the tween stays in its slot, skipped by Update
  // until it is restarted.
  d.complete = true;
  InvokeOnComplete(index);
  if (IsAlive(index, generation) && d.autoKill) KillInternal(index);
}

void TweenManager::KillInternal(std::uint32_t index) {
  Data& d = At(index);
  if (!d.alive) return;
  // Marked dead and given a new generation before any user code runs, so handles are already inert
  // inside OnKill and a second kill returns early. Generation 0 is skipped because default handles
  // carry it.
  d.alive = false;
  _activeStale = true;
  if (++d.generation == 0) d.generation = 1;
  d.onComplete = nullptr;
  std::function<void()> onKill = std::move(d.onKill);
  d.onKill = nullptr;
  _pendingFree.push_back(index);
  if (d.isSequence) {
    // Children die with their sequence, and their OnKill callbacks run before its own. The item
    // list stays intact meanwhile, as only Recycle clears it.
    for (const SequenceItem& item : d.items) {
      if (item.child != kNone) KillInternal(item.child);
    }
  }
  if (onKill) onKill();
}

void TweenManager::KillTop(std::uint32_t index, bool complete) {
  Data& d = At(index);
  const std::uint32_t generation = d.generation;
  if (complete && IsFinite(d) && !d.complete && !LinkBroken(d)) {
    d.elapsed = FullDuration(d);
    d.carry = 0.0f;
    // Jumps silently: nested callbacks and completions are not fired, only this tween's own
    // OnComplete below. A tween whose linked object is gone skips all this and is just killed.
    Goto(index, d.elapsed, false);
    if (!IsAlive(index, generation)) return;
    d.complete = true;
    InvokeOnComplete(index);
    if (!IsAlive(index, generation)) return;
  }
  KillInternal(index);
}

void TweenManager::CompleteTop(std::uint32_t index, bool withCallbacks) {
  Data& d = At(index);
  if (!IsFinite(d) || d.complete) return;
  if (LinkBroken(d)) {
    KillInternal(index);
    return;
  }
  const std::uint32_t generation = d.generation;
  d.elapsed = FullDuration(d);
  d.carry = 0.0f;
  Goto(index, d.elapsed, withCallbacks);
  if (IsAlive(index, generation)) Reached(index);
}

void TweenManager::RestartTop(std::uint32_t index) {
  Data& d = At(index);
  if (LinkBroken(d)) {
    KillInternal(index);
    return;
  }
  const std::uint32_t generation = d.generation;
  if (d.startupDone) {
    // The rewind needs the old curLoop and curPos to know which children to take back, so it must
    // come before the resets below. It also leaves fresh false, which is why that is set again
    // afterwards.
    Goto(index, 0.0f, false);
    if (!IsAlive(index, generation)) return;
  }
  d.elapsed = 0.0f;
  d.carry = 0.0f;
  d.curLoop = 0;
  d.curPos = 0.0f;
  d.fresh = true;
  d.complete = false;
  d.paused = false;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  // Tweens created by callbacks during this loop lie past the count and survive. Nested tweens die
  // with their sequence and are not counted separately.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = _active[i];
    Data& d = At(index);
    if (!d.alive || d.nested) continue;
    KillTop(index, complete);
    ++killed;
  }
  return killed;
}

// ---- sequences --------------------------------------------------------------------------

bool TweenManager::CanExtend(const Data& sequence) const {
  // Cycle depends on a frozen item list once playback has begun, and a parent has already used a
  // nested sequence's duration to work out its own.
  if (sequence.startupDone || sequence.nested) {
    Log::Warning("Tween: cannot add to a sequence that has already started or is nested");
    return false;
  }
  return true;
}

bool TweenManager::CanAdd(Data& sequence, std::uint32_t sequenceIndex, const Tween& child) {
  if (!CanExtend(sequence)) return false;
  Data* c = Resolve(child);
  if (c == nullptr) {
    Log::Warning("Tween: cannot add a dead tween to a sequence");
    return false;
  }
  if (c->nested || c->startupDone || child._index == sequenceIndex) {
    Log::Warning("Tween: a tween already nested or started cannot be added to a sequence");
    return false;
  }
  for (std::uint32_t p = sequenceIndex; At(p).nested; p = At(p).parent) {
    if (At(p).parent == child._index) {
      Log::Warning("Tween: a sequence cannot contain itself");
      return false;
    }
  }
  return true;
}

void TweenManager::AddChild(std::uint32_t sequenceIndex, float at, const Tween& tween) {
  const std::uint32_t child = tween._index;
  Data& c = At(child);
  c.nested = true;
  _activeStale = true;
  c.parent = sequenceIndex;
  // This has to precede the FullDuration call below, which would otherwise return infinity.
  if (c.loops < 0) c.loops = 1;  // an endless nested tween would make the sequence endless
  c.paused = false;
  Data& s = At(sequenceIndex);
  at = std::max(0.0f, at);
  // The upper bound places a new item after those with the same start, so simultaneous items keep
  // the order they were added in.
  auto where = std::upper_bound(s.items.begin(), s.items.end(), at,
                                [](float value, const SequenceItem& item) { return value < item.start; });
  SequenceItem item;
  item.start = at;
  item.child = child;
  s.items.insert(where, std::move(item));
  s.lastInsert = at;
  // Loops count towards the length: a 0.5 s child with 2 loops placed at 1 needs a timeline of at
  // least 2 s.
  s.duration = std::max(s.duration, at + FullDuration(c));
}

void TweenManager::AddCallback(std::uint32_t sequenceIndex, float at, std::function<void()> callback) {
  Data& s = At(sequenceIndex);
  at = std::max(0.0f, at);
  auto where = std::upper_bound(s.items.begin(), s.items.end(), at,
                                [](float value, const SequenceItem& item) { return value < item.start; });
  SequenceItem item;
  item.start = at;
  item.callback = std::move(callback);
  s.items.insert(where, std::move(item));
  // A callback beyond the end lengthens the timeline so that it can be reached. Unlike AddChild,
  // this leaves lastInsert alone, so it still marks the last added tween.
  s.duration = std::max(s.duration, at);
}

}  // namespace engine
