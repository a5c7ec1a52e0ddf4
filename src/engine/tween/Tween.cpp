// Handle operations: resolve (manager serial, slot, generation) and forward; anything that
// does not resolve is a dead handle and the call does nothing.
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The handle stores a serial, not a pointer, so it may outlive its manager. Callers must test the
// result for null.
TweenManager* Tween::Manager() const { return TweenManager::Find(_manager); }

// There is no nested check, so a tween inside a sequence can still be given its own ease.
Tween Tween::SetEase(Ease ease) const {
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this)) d->ease = ease;
  }
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType loopType) const {
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this); d != nullptr && !d->nested) {
      // A count of -3 is stored as -1, 0 as 1 and 4 as 4, so the stored value is never 0.
      d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);  // 0 plays once, as 1
      d->loopType = loopType;
    }
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenManager* m = Manager()) {
    // On a dead handle the callback is dropped without being run.
    if (auto* d = m->Resolve(*this)) d->onComplete = std::move(callback);
  }
  return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this)) d->onKill = std::move(callback);
  }
  return *this;
}

Tween Tween::SetLink(GameObject* object) const {
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this)) d->link = WeakRef<GameObject>(object);
  }
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
  // Stored for a nested tween as well, although the sequence drives it.
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this)) d->autoKill = autoKill;
  }
  return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this)) d->unscaled = ignoreTimeScale;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (TweenManager* m = Manager()) {
    // Accepted only until startupDone is set; a later call changes nothing, so set it while
    // building the tween.
    if (auto* d = m->Resolve(*this); d != nullptr && !d->startupDone) d->relative = relative;
  }
  return *this;
}

void Tween::Kill(bool complete) const {
  if (TweenManager* m = Manager()) {
    // Resolve comes first because KillTop gets only the slot index, which cannot tell this tween
    // from a later one in the same slot.
    if (auto* d = m->Resolve(*this); d != nullptr && !d->nested) m->KillTop(_index, complete);
  }
}

void Tween::Complete(bool withCallbacks) const {
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this); d != nullptr && !d->nested) m->CompleteTop(_index, withCallbacks);
  }
}

Tween Tween::Pause() const {
  if (TweenManager* m = Manager()) {
    // Only the flag changes; elapsed time is kept, so Play carries on from the same point.
    if (auto* d = m->Resolve(*this); d != nullptr && !d->nested) d->paused = true;
  }
  return *this;
}

Tween Tween::Play() const {
  if (TweenManager* m = Manager()) {
    // Leaves complete and elapsed alone, which is why a finished tween does not start again here.
    if (auto* d = m->Resolve(*this); d != nullptr && !d->nested) d->paused = false;
  }
  return *this;
}

void Tween::Restart() const {
  if (TweenManager* m = Manager()) {
    if (auto* d = m->Resolve(*this); d != nullptr && !d->nested) m->RestartTop(_index);
  }
}

bool Tween::IsPlaying() const {
  TweenManager* m = Manager();
  // The order matters: the generation is checked through Resolve before the bare index is used.
  return m != nullptr && m->Resolve(*this) != nullptr && m->IsPlaying(_index);
}

bool Tween::IsActive() const {
  TweenManager* m = Manager();
  return m != nullptr && m->Resolve(*this) != nullptr;
}

bool Tween::IsComplete() const {
  TweenManager* m = Manager();
  const auto* d = m != nullptr ? m->Resolve(*this) : nullptr;
  // A finished tween that was killed automatically no longer resolves and answers false; true
  // needs one still alive, such as after SetAutoKill(false).
  return d != nullptr && d->complete;
}

float Tween::Duration(bool includeLoops) const {
  TweenManager* m = Manager();
  const auto* d = m != nullptr ? m->Resolve(*this) : nullptr;
  if (d == nullptr) return 0.0f;
  // For a 2-second tween with 3 loops this is 6 with loops included, else 2.
  return includeLoops ? TweenManager::FullDuration(*d) : d->duration;
}

float Tween::Elapsed() const {
  TweenManager* m = Manager();
  const auto* d = m != nullptr ? m->Resolve(*this) : nullptr;
  // A dead handle gives 0, just like a tween that has not advanced yet; IsActive tells them apart.
  return d != nullptr ? d->elapsed : 0.0f;
}

}  // namespace engine
