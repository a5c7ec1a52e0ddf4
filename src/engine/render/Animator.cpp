// State machine of one clip per state and layer; time advances only in Update/Advance.
#include "engine/render/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"

namespace engine {

// Accepts the short name or the full path, such as "Run" or "Base Layer.Run". Only hashes are
// compared, so two names with the same hash both match.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  return hash == _shortNameHash || hash == _fullPathHash;
}

int Animator::StringToHash(std::string_view name) {
  // Unsigned arithmetic makes the multiplication wrap, where signed overflow would be undefined.
  // The cast to unsigned char stops bytes from 0x80 up being sign-extended where char is signed,
  // which would change the hash between platforms.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::AddState(std::string name, AnimationClip clip, int layer) {
  if (layer < 0) return;
  // Adding to layer 2 of an empty animator creates "Base Layer", "Layer 1" and "Layer 2". The
  // first two stay at current = -1 and are skipped until they get a state.
  while (static_cast<int>(_layers.size()) <= layer) {
    Layer l;
    l.name = _layers.empty() ? "Base Layer" : "Layer " + std::to_string(_layers.size());
    _layers.push_back(std::move(l));
  }
  Layer& l = _layers[static_cast<std::size_t>(layer)];
  // Both hashes are taken before name is moved into the state.
  const int shortHash = StringToHash(name);
  const int fullHash = StringToHash(l.name + "." + name);
  l.states.push_back({std::move(name), shortHash, fullHash, std::move(clip)});
  if (l.current < 0) Enter(l, 0);
}

void Animator::Enter(Layer& layer, int state) {
  const AnimationClip& clip = layer.states[static_cast<std::size_t>(state)].clip;
  layer.current = state;
  layer.length = clip.Length();
  layer.loop = clip.Loop();
  // The cached step was divided by the previous clip's length, so it can't outlive a change of
  // state. The normalized time is left alone here; Play sets it afterwards.
  layer.stepKnown = false;
}

bool Animator::HasState(std::string_view name, int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return false;
  for (const auto& s : _layers[static_cast<std::size_t>(layer)].states)
    if (s.name == name) return true;
  return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer >= 0 && layer < static_cast<int>(_layers.size())) {
    Layer& l = _layers[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < l.states.size(); ++i) {
      if (l.states[i].name != stateName) continue;
      Enter(l, static_cast<int>(i));
      l.normalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
      // Without an object yet, only the state and time are kept, and a later OnEnable or Advance
      // samples them.
      if (GetGameObject()) SampleLayer(l);
      return;
    }
  }
  Log::Warning("Animator.Play: state could not be found: " + std::string(stateName));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
  const Layer& l = _layers[static_cast<std::size_t>(layer)];
  if (l.current < 0) return {};
  const State& s = l.states[static_cast<std::size_t>(l.current)];
  return {s.shortHash, s.fullHash, l.normalizedTime, s.clip.Length(), s.clip.Loop()};
}

void Animator::SampleLayer(Layer& l) {
  if (l.current < 0) return;
  float phase = l.normalizedTime;
  if (l.loop) {
    // A time of 2.25 becomes 0.25 and -0.25 becomes 0.75.
    phase -= std::floor(phase);
    // Exactly at the end of a cycle show the last frame rather than jumping to the first.
    if (phase == 0.0f && l.normalizedTime > 0.0f) phase = 1.0f;
  } else {
    phase = phase < 0.0f ? 0.0f : (phase > 1.0f ? 1.0f : phase);
  }
  GameObject& object = *GetGameObject();
  const float time = phase * l.length;
  const std::uint64_t version = object.GetEngine().StructureVersion();
  // A new structure version means the cached component pointers may be stale, so they are looked
  // up again before use and the sample is always written.
  if (version != _alphaTargetsVersion) {
    _alphaTargets = AnimationClip::AlphaTargets::Of(object);
    _alphaTargetsVersion = version;
  } else if (l.sampledState == l.current && SameBits(l.sampledTime, time) &&
             l.written.StillHeld(object, _alphaTargets)) {
    return;
  }
  l.states[static_cast<std::size_t>(l.current)].clip.Sample(object, _alphaTargets, time, &l.written);
  l.sampledState = l.current;
  l.sampledTime = time;
}

void Animator::Advance(float seconds) {
  for (Layer& l : _layers) {
    if (l.current < 0) continue;
    const float length = l.length;
    // With no time or speed the position stays put, but the layer is still sampled below, which
    // restores animated values that something else changed.
    if (seconds != 0.0f && _speed != 0.0f) {
      if (!l.stepKnown || !SameBits(l.stepSeconds, seconds) || !SameBits(l.stepSpeed, _speed)) {
        // 0.02 seconds at speed 2 on a 0.5 second clip is a step of 0.08. A clip of zero length
        // gets an infinite step, which ends its cycle in one update instead of dividing by zero.
        l.step = length > 0.0f ? seconds * _speed / length : (_speed > 0.0f ? INFINITY : -INFINITY);
        l.stepKnown = true;
        l.stepSeconds = seconds;
        l.stepSpeed = _speed;
      }
      const float step = l.step;
      if (std::isfinite(step)) {
        l.normalizedTime += step;
      } else if (step > 0.0f) {
        // Infinite speed (1 / 0 seconds): finish the current cycle in this update.
        l.normalizedTime = std::floor(l.normalizedTime) + 1.0f;
      } else {
        // Backwards, 1.25 goes to 1 and 2 goes to 1.
        l.normalizedTime = std::ceil(l.normalizedTime) - 1.0f;
      }
      // Stopping at 0 lets a clamped clip move at once when the speed turns positive again. There
      // is no matching limit at 1, so a time of 5 must run back below 1 before the picture
      // changes.
      if (!std::isnan(l.normalizedTime) && l.normalizedTime < 0.0f && !l.loop) l.normalizedTime = 0.0f;
    }
    SampleLayer(l);
  }
}

// Shows the current pose without advancing time, so the object needn't wait for its first Update.
void Animator::OnEnable() {
  for (Layer& l : _layers) SampleLayer(l);
}

void Animator::Update() {
  Engine& engine = Engine::Current();
  Advance(_unscaledTime ? engine.UnscaledDeltaTime() : engine.DeltaTime());
}

}  // namespace engine
