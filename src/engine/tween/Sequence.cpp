// Building a sequence: each call validates the sequence and the tween, then places the entry
// on the timeline. Join joins the last added tween's start, as AppendInterval's start.
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

// The current duration is the new child's start. A dead handle or a refused tween leaves the
// timeline as it was, and the chain carries on with the same handle.
Sequence Sequence::Append(Tween tween) const {
  if (TweenManager* m = Manager()) {
    if (auto* s = m->Resolve(*this); s != nullptr && m->CanAdd(*s, _index, tween)) {
      m->AddChild(_index, s->duration, tween);
    }
  }
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  if (TweenManager* m = Manager()) {
    // Resolve has to succeed before CanAdd, which takes the dereferenced entry.
    if (auto* s = m->Resolve(*this); s != nullptr && m->CanAdd(*s, _index, tween)) {
      m->AddChild(_index, s->lastInsert, tween);
    }
  }
  return *this;
}

Sequence Sequence::Insert(float atPosition, Tween tween) const {
  if (TweenManager* m = Manager()) {
    if (auto* s = m->Resolve(*this); s != nullptr && m->CanAdd(*s, _index, tween)) {
      m->AddChild(_index, atPosition, tween);
    }
  }
  return *this;
}

Sequence Sequence::AppendInterval(float interval) const {
  if (TweenManager* m = Manager()) {
    if (auto* s = m->Resolve(*this); s != nullptr && m->CanExtend(*s)) {
      // The old end is recorded before the timeline grows, so with a duration of 2,
      // AppendInterval(1) makes a following Join start at 2 and a following Append at 3.
      s->lastInsert = s->duration;
      // A negative interval counts as 0, so the end never moves back.
      s->duration += std::max(0.0f, interval);
    }
  }
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  if (TweenManager* m = Manager()) {
    // There is no child tween to check here, hence CanExtend and not CanAdd.
    if (auto* s = m->Resolve(*this); s != nullptr && m->CanExtend(*s)) {
      m->AddCallback(_index, s->duration, std::move(callback));
    }
  }
  return *this;
}

Sequence Sequence::InsertCallback(float atPosition, std::function<void()> callback) const {
  if (TweenManager* m = Manager()) {
    if (auto* s = m->Resolve(*this); s != nullptr && m->CanExtend(*s)) {
      // The position goes to the manager as given, unlike AppendCallback's current end.
      m->AddCallback(_index, atPosition, std::move(callback));
    }
  }
  return *this;
}

}  // namespace engine
