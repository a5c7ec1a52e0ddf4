#pragma once
// A tween made of other tweens and callbacks placed on one timeline. Build it completely
// before it first advances: adding to a sequence that has started is refused (logged).
// A tween can belong to one sequence only and must not have started on its own.
//  - Append: at the end of the timeline.  Join: at the start of the last added tween.
//  - Insert: at a given time.  AppendInterval: extends the end.  AppendCallback: a call at the
//    end as it is now.  Callbacks fire in the frame whose time first reaches their position.
// Nested tweens capture their start values when the sequence first reaches them, and keep
// them for restarts and loops.
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence Append(Tween tween) const;
  Sequence Join(Tween tween) const;
  Sequence Insert(float atPosition, Tween tween) const;
  Sequence AppendInterval(float interval) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atPosition, std::function<void()> callback) const;

  // The handle setters again, returning the sequence so building chains stay typed.
  Sequence SetEase(Ease ease) const { return With(Tween::SetEase(ease)); }
  Sequence SetLoops(int loops, LoopType loopType = LoopType::Restart) const {
    return With(Tween::SetLoops(loops, loopType));
  }
  Sequence OnComplete(std::function<void()> callback) const { return With(Tween::OnComplete(std::move(callback))); }
  Sequence OnKill(std::function<void()> callback) const { return With(Tween::OnKill(std::move(callback))); }
  Sequence SetLink(GameObject* object) const { return With(Tween::SetLink(object)); }
  Sequence SetAutoKill(bool autoKill) const { return With(Tween::SetAutoKill(autoKill)); }
  Sequence SetUpdate(bool ignoreTimeScale) const { return With(Tween::SetUpdate(ignoreTimeScale)); }
  Sequence Pause() const { return With(Tween::Pause()); }
  Sequence Play() const { return With(Tween::Play()); }

 private:
  friend class TweenManager;
  Sequence(std::uint32_t manager, std::uint32_t index, std::uint32_t generation) : Tween(manager, index, generation) {}
  Sequence With(const Tween&) const { return *this; }
};

}  // namespace engine
