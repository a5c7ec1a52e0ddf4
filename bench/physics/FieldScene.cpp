/*
 * Lays out the boxes in a fixed order, then draws the balls from one freshly seeded generator, so
 * repeated calls with the same count give the same scene.
 */
#include "FieldScene.h"

#include <random>

namespace field_scene {

Scene Make(int balls) {
  Scene scene;
  // The centre lies half a wall's thickness beyond the edge, which puts the inner face exactly on
  // it.
  scene.boxes.push_back({{-kHalfWidth - 0.1f, 0}, {0.2f, 9.6f}});
  scene.boxes.push_back({{kHalfWidth + 0.1f, 0}, {0.2f, 9.6f}});
  scene.boxes.push_back({{0, kHalfHeight + 0.1f}, {5.36f, 0.2f}});
  scene.boxes.push_back({{0, -kHalfHeight - 0.1f}, {5.36f, 0.2f}});
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 7; ++col) {
      // Centres run from -2.1 to 2.1 across and -1.75 to 1.75 up, leaving gaps of 0.2 both ways.
      scene.boxes.push_back(
          {{-2.1f + 0.7f * static_cast<float>(col), -1.75f + 0.5f * static_cast<float>(row)}, {0.5f, 0.3f}});
    }
  }
  scene.boxes.push_back({{0.0f, -4.2f}, {1.2f, 0.2f}, true});
  scene.boxes.push_back({{0.0f, 4.2f}, {1.2f, 0.2f}, true});
  std::mt19937 rng(kSeed);
  std::uniform_real_distribution<float> x(-kHalfWidth + kBallRadius, kHalfWidth - kBallRadius);
  std::uniform_real_distribution<float> y(-kHalfHeight + kBallRadius, kHalfHeight - kBallRadius);
  std::uniform_real_distribution<float> v(-6.0f, 6.0f);
  for (int i = 0; i < balls; ++i) {
    // Braced lists evaluate left to right: the draws come in the same order on every compiler.
    const engine::Vector2 position{x(rng), y(rng)};
    scene.balls.push_back({position, {v(rng), v(rng)}});
  }
  return scene;
}

}  // namespace field_scene
