// Linear keyframe curves written onto an object's transform, alpha or a custom setter.
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

// The sort gives Evaluate the time order it searches by, and being stable it keeps keys with equal
// times as given, so a pair at one time makes a jump. With keys (0, 0), (1, 0), (1, 5), (2, 5) the
// value stays 0 until time 1 and is 5 from there on.
AnimationClip& AnimationClip::AddCurve(AnimatedProperty property, std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  _curves.push_back({property, std::move(keys), nullptr});
  return *this;
}

// One custom curve makes the whole clip's samples unrecordable, so such a clip is written again at
// every sample, even at rest.
AnimationClip& AnimationClip::AddCustomCurve(Setter setter, std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  _curves.push_back({AnimatedProperty::Custom, std::move(keys), std::move(setter)});
  return *this;
}

float AnimationClip::Evaluate(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave only times strictly between the first and last key, so next is
  // never the first key or the end, and next - 1 is valid. Keys (0, 10) and (2, 20) at time 0.5
  // give u = 0.25 and the value 12.5.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const auto prev = next - 1;
  const float span = next->time - prev->time;
  if (span <= 0.0f) return next->value;
  const float u = (time - prev->time) / span;
  return prev->value + (next->value - prev->value) * u;
}

AnimationClip::AlphaTargets AnimationClip::AlphaTargets::Of(const GameObject& object) {
  return {object.GetComponent<SpriteRenderer>(), object.GetComponent<TextMesh>()};
}

// A clip without curves has a count of 0 and counts as held. If two curves write one property with
// different values, the earlier value is already overwritten, so this returns false and the clip
// is sampled again.
bool AnimationClip::Written::StillHeld(const GameObject& target, const AlphaTargets& alpha) const {
  if (_count < 0) return false;
  const Transform& t = *target.GetTransform();
  for (int i = 0; i < _count; ++i) {
    const float v = _value[i];
    bool held = true;
    switch (_property[i]) {
      case AnimatedProperty::LocalPositionX:
        held = SameBits(t.LocalPosition().x, v);
        break;
      case AnimatedProperty::LocalPositionY:
        held = SameBits(t.LocalPosition().y, v);
        break;
      case AnimatedProperty::LocalScaleX:
        held = SameBits(t.LocalScale().x, v);
        break;
      case AnimatedProperty::LocalScaleY:
        held = SameBits(t.LocalScale().y, v);
        break;
      case AnimatedProperty::LocalScale:
        held = SameBits(t.LocalScale().x, v) && SameBits(t.LocalScale().y, v);
        break;
      case AnimatedProperty::Alpha:
        // A missing target counts as held, because Sample writes nothing to it either.
        held = (alpha.sprite == nullptr || SameBits(alpha.sprite->Alpha(), v)) &&
               (alpha.text == nullptr || SameBits(alpha.text->Alpha(), v));
        break;
      case AnimatedProperty::Custom:
        held = false;  // a setter cannot be read back
        break;
    }
    if (!held) return false;
  }
  return true;
}

void AnimationClip::Sample(GameObject& target, const AlphaTargets& alpha, float time, Written* written) const {
  if (written != nullptr) {
    // Recording is all or nothing: a partial record could let a sample be skipped while an
    // unrecorded curve still had something to write. The size limit also keeps the index into the
    // fixed arrays in range.
    const bool readable = _curves.size() <= static_cast<std::size_t>(Written::kMaxWritten) &&
                          std::none_of(_curves.begin(), _curves.end(),
                                       [](const Curve& curve) { return curve.property == AnimatedProperty::Custom; });
    written->_count = readable ? 0 : -1;
  }
  Transform* t = target.GetTransform();
  for (const auto& curve : _curves) {
    const float v = Evaluate(curve.keys, time);
    if (written != nullptr && written->_count >= 0) {
      written->_property[written->_count] = curve.property;
      written->_value[written->_count] = v;
      ++written->_count;
    }
    switch (curve.property) {
      case AnimatedProperty::LocalPositionX: {
        // The current vector is read back first, so x and y curves of one clip combine and z keeps
        // its value.
        Vector3 p = t->LocalPosition();
        p.x = v;
        t->SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::LocalPositionY: {
        Vector3 p = t->LocalPosition();
        p.y = v;
        t->SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::LocalScaleX: {
        Vector3 s = t->LocalScale();
        s.x = v;
        t->SetLocalScale(s);
        break;
      }
      case AnimatedProperty::LocalScaleY: {
        Vector3 s = t->LocalScale();
        s.y = v;
        t->SetLocalScale(s);
        break;
      }
      case AnimatedProperty::LocalScale: {
        Vector3 s = t->LocalScale();
        t->SetLocalScale({v, v, s.z});
        break;
      }
      case AnimatedProperty::Alpha:
        if (alpha.sprite != nullptr) alpha.sprite->SetAlpha(v);
        if (alpha.text != nullptr) alpha.text->SetAlpha(v);
        break;
      case AnimatedProperty::Custom:
        // Calling an empty std::function would throw, so a curve without a setter is passed over.
        if (curve.setter) curve.setter(target, v);
        break;
    }
  }
}

}  // namespace engine
