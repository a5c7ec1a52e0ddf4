#pragma once
// The ball template the ball manager's pool copies: tag "Ball" on the physics layer kBallLayer
// (which never tests against itself, so balls pass through each other), a circle trigger with
// a moving body so its contacts are reported, a soft halo on the root that the dead-line sweep
// fades, and the blue player look and red enemy look on child objects.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The physics layer of every ball.
inline constexpr int kBallLayer = 8;
// Collider radius and drawn diameter of a ball, world units.
inline constexpr float kBallRadius = 0.08f;

engine::GameObject* BuildBall(engine::Transform* parent);
