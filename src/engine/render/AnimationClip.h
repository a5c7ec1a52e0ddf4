#pragma once
// A clip of keyframed float curves that an Animator samples onto its object. Curves are
// piecewise linear between keys and hold their end values outside them. Properties: local
// position x / y, local scale x / y / both, the alpha of the object's SpriteRenderer and
// TextMesh, or any float through a custom setter (for UI images, materials, anything else).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SpriteRenderer;
class TextMesh;

struct Keyframe {
  float time = 0;  //!< seconds from the clip's start
  float value = 0;
};

enum class AnimatedProperty { LocalPositionX, LocalPositionY, LocalScaleX, LocalScaleY, LocalScale, Alpha, Custom };

class AnimationClip {
 public:
  using Setter = std::function<void(GameObject&, float)>;

  AnimationClip() = default;
  // length in seconds; a looping clip wraps, a clamped one holds its last frame.
  AnimationClip(float length, bool loop) : _length(length), _loop(loop) {}

  AnimationClip& AddCurve(AnimatedProperty property, std::vector<Keyframe> keys);
  AnimationClip& AddCustomCurve(Setter setter, std::vector<Keyframe> keys);

  float Length() const { return _length; }
  bool Loop() const { return _loop; }

  // Value of a curve at a time (keys sorted by time; no keys gives 0).
  static float Evaluate(const std::vector<Keyframe>& keys, float time);
  // What an Alpha curve writes to: the object's SpriteRenderer and TextMesh (either may be
  // nullptr). Found once by the sampler rather than at every sample.
  struct AlphaTargets {
    SpriteRenderer* sprite = nullptr;
    TextMesh* text = nullptr;
    static AlphaTargets Of(const GameObject& object);
  };
  // What one sample wrote, curve by curve, when every curve writes a value that can be read
  // back (no custom curves, at most kMaxWritten of them); otherwise nothing, and StillHeld is
  // always false.
  class Written {
   public:
    static constexpr int kMaxWritten = 4;
    // The object (and its alpha targets) still holds every value written: a sample writing
    // the same values again would change nothing.
    bool StillHeld(const GameObject& target, const AlphaTargets& alpha) const;

   private:
    friend class AnimationClip;
    int _count = -1;
    AnimatedProperty _property[kMaxWritten] = {};
    float _value[kMaxWritten] = {};
  };
  // Writes every curve's value at `time` seconds into the object; written, when given, is
  // told what was written.
  void Sample(GameObject& target, const AlphaTargets& alpha, float time, Written* written = nullptr) const;

 private:
  struct Curve {
    AnimatedProperty property;
    std::vector<Keyframe> keys;
    Setter setter;
  };
  std::vector<Curve> _curves;
  float _length = 1.0f;
  bool _loop = false;
};

}  // namespace engine
