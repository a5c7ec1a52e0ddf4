#pragma once
// The field every physics benchmark steps, as plain data: four walls just outside the
// 5.36 x 9.6 field, a 7 x 8 grid of blocks in the middle band, two paddles and `balls` balls
// at seeded random places and velocities (up to 6 units a second on each axis). Balls turn
// back at the field's edge so they keep crossing blocks. Built the same way for the engine's
// components, for the bare contact search and for the peer engine, so all see one scene.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace field_scene {

inline constexpr float kHalfWidth = 5.36f * 0.5f;
inline constexpr float kHalfHeight = 9.6f * 0.5f;
inline constexpr float kBallRadius = 0.08f;
inline constexpr int kBallLayer = 8;
inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr std::uint32_t kSeed = 20261223;

struct Box {
  engine::Vector2 center;
  engine::Vector2 size;
  bool moving = false;  //!< a paddle: it has a body, the walls and blocks have none
};

struct Ball {
  engine::Vector2 position;
  engine::Vector2 velocity;  //!< units per second
};

struct Scene {
  std::vector<Box> boxes;  //!< walls, then blocks, then paddles
  std::vector<Ball> balls;
};

Scene Make(int balls);

// The velocity after the edge check at `position`: an axis heading out of the field turns back.
inline engine::Vector2 Bounce(engine::Vector2 position, engine::Vector2 velocity) {
  if ((position.x < -kHalfWidth && velocity.x < 0.0f) || (position.x > kHalfWidth && velocity.x > 0.0f))
    velocity.x = -velocity.x;
  if ((position.y < -kHalfHeight && velocity.y < 0.0f) || (position.y > kHalfHeight && velocity.y > 0.0f))
    velocity.y = -velocity.y;
  return velocity;
}

}  // namespace field_scene
