#pragma once
// Where a block of text sits relative to its anchor point or box. Shared by world text, the
// UI canvas text and the immediate-mode GUI so all three align the same way.
namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFactor(TextAnchor a) {
  const int column = static_cast<int>(a) % 3;
  return static_cast<float>(column) * 0.5f;
}
// 0 bottom, 0.5 middle, 1 top (y up).
constexpr float VerticalFactor(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return 1.0f - static_cast<float>(row) * 0.5f;
}

}  // namespace engine
