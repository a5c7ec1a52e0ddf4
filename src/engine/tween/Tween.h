#pragma once
// A handle to a tween or sequence owned by the TweenManager: manager serial + slot index +
// generation, cheap to copy and to keep in a field. Every call checks the generation first, so
// a handle to a tween that has been killed (or was never set) is inert: setters do nothing,
// queries answer "not active, not playing". Setters return the handle for chaining.
//
// Lifetime rules:
//  - A tween plays as soon as it is created and advances in the Tweens phase of each frame
//    (the frame it was created in too, when created before that phase).
//  - When it reaches its end it completes: OnComplete runs, then, unless SetAutoKill(false),
//    it is killed and OnKill runs. OnKill runs on every kill (Kill, KillAll, link, target gone).
//  - A tween added to a sequence belongs to it: its controls (Kill, Complete, Pause, Play,
//    Restart) and its loop, link and update settings are ignored; the sequence drives it.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;
class TweenManager;

class Tween {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  // loops: number of plays (1 = once; 0 counts as 1), -1 = endless. Ignored once nested.
  Tween SetLoops(int loops, LoopType loopType = LoopType::Restart) const;
  // Replaces any previous completion / kill callback.
  Tween OnComplete(std::function<void()> callback) const;
  Tween OnKill(std::function<void()> callback) const;
  // The tween is killed (without completing) once the object is destroyed; nullptr unlinks.
  Tween SetLink(GameObject* object) const;
  // false: the tween stays alive at its end, so it can be restarted.
  Tween SetAutoKill(bool autoKill) const;
  // true: advance by unscaled time, ignoring the time scale.
  Tween SetUpdate(bool ignoreTimeScale) const;
  // true: the end value is an offset from the value the tween starts from.
  Tween SetRelative(bool relative = true) const;

  // complete: first jump to the end and run OnComplete (not for endless loops).
  void Kill(bool complete = false) const;
  // Jumps to the end, runs OnComplete, then the automatic kill. No effect on endless loops or
  // on a tween that has already completed. withCallbacks: also fire the callbacks (and nested
  // completions) of a sequence that lie between here and the end.
  void Complete(bool withCallbacks = false) const;
  // Pause and Play return the handle, so a sequence can be built paused in one chain.
  Tween Pause() const;
  // Resumes a paused tween; a completed one stays at its end (use Restart).
  Tween Play() const;
  // Back to the start (without callbacks) and playing, also after completion.
  void Restart() const;

  // Alive, not paused and not completed.
  bool IsPlaying() const;
  // Not killed.
  bool IsActive() const;
  bool IsComplete() const;
  // One loop, or every loop (infinity for endless loops). 0 for a dead handle.
  float Duration(bool includeLoops = true) const;
  // Time played since the start, over all loops.
  float Elapsed() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  Tween(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
      : _manager(manager), _index(index), _generation(generation) {}
  TweenManager* Manager() const;

  std::uint32_t _manager = 0;  //!< serial of the owning manager; 0 = no tween
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace engine
