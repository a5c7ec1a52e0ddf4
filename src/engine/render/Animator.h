#pragma once
// Plays named states, each a clip, per layer. Play(name, layer, normalizedTime) switches at
// once (state info reflects it immediately) and samples the clip; every Update advances the
// current state by DeltaTime × Speed / clip length. Normalized time keeps growing past 1
// (its whole part counts the loops); a looping clip wraps when sampled, a clamped one holds
// its last frame. An infinite speed ends the current cycle in one update. Before any Play
// a layer is in its first added state. A sample that would write exactly what the object
// already holds (a clamped clip at rest whose values nothing else changed) is left out.
// Hashes are FNV-1a of the UTF-8 name, stable across runs and platforms; the full path is
// "<layer name>.<state name>", layer 0 being "Base Layer".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class AnimatorStateInfo {
 public:
  AnimatorStateInfo() = default;
  AnimatorStateInfo(int shortNameHash, int fullPathHash, float normalizedTime, float length, bool loop)
      : _shortNameHash(shortNameHash),
        _fullPathHash(fullPathHash),
        _normalizedTime(normalizedTime),
        _length(length),
        _loop(loop) {}

  int ShortNameHash() const { return _shortNameHash; }
  int FullPathHash() const { return _fullPathHash; }
  float NormalizedTime() const { return _normalizedTime; }
  float Length() const { return _length; }
  bool Loop() const { return _loop; }
  bool IsName(std::string_view name) const;

 private:
  int _shortNameHash = 0;
  int _fullPathHash = 0;
  float _normalizedTime = 0;
  float _length = 0;
  bool _loop = false;
};

class Animator : public Component {
 public:
  static int StringToHash(std::string_view name);

  // Adds a state; the first state of a layer is its default. Layers are created as needed.
  void AddState(std::string name, AnimationClip clip, int layer = 0);
  bool HasState(std::string_view name, int layer = 0) const;

  // Unknown state or layer: a warning, nothing changes.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  // Animate on unscaled time (keeps running while the game is paused by time scale).
  void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
  int LayerCount() const { return static_cast<int>(_layers.size()); }

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  // Advances every layer by `seconds` × Speed and samples. Update calls it with the frame time.
  void Advance(float seconds);

  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    int shortHash;
    int fullHash;
    AnimationClip clip;
  };
  struct Layer {
    std::string name;
    std::vector<State> states;
    int current = -1;
    float normalizedTime = 0;
    float length = 1.0f;  //!< the current state's clip length and looping, kept beside the time
    bool loop = false;
    // The last step of normalized time and the frame time and speed it came from (entering a
    // state forgets it): most frames repeat them, and the division is the slowest part of an
    // update.
    bool stepKnown = false;
    float stepSeconds = 0;
    float stepSpeed = 0;
    float step = 0;
    // The last sample: its state, its clip time and what it wrote. A clip that has come to
    // rest is sampled at the same time frame after frame; while its values are still in
    // place the sample would change nothing, so it is left out.
    int sampledState = -1;
    float sampledTime = 0;
    AnimationClip::Written written;
  };

  static void Enter(Layer& layer, int state);
  void SampleLayer(Layer& layer);

  std::vector<Layer> _layers;
  AnimationClip::AlphaTargets _alphaTargets;
  std::uint64_t _alphaTargetsVersion = 0;  //!< structure version they were found at; 0: never
  float _speed = 1.0f;
  bool _unscaledTime = false;
};

}  // namespace engine
