#pragma once
// Easing curves: map a tween's linear progress (0..1) to eased progress. Pure float functions,
// so a tween reads the same value at the same time on every platform. Tweeners default to
// OutQuad, sequences to Linear (a sequence's ease reshapes its whole timeline).
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  OutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t; t is clamped to 0..1 and the ends map to 0 and 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
