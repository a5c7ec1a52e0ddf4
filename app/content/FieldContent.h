#pragma once
// The fixed part of the in-game field, as an editor would author it: the side walls (tagged
// "Wall", named by the wall they act as: the field's left wall is "Left" and sends balls
// right), the dead-line markers (top and bottom are no walls: balls leave past them), the two
// barriers ("PlayerBarrier" at the bottom, "EnemyBarrier" at the top) with their "HP: " texts
// and flash overlays, the two paddles ("PlayerBar", "EnemyBar") with body, hit box, sized
// sprite and telegraph overlay, and the BarrierManager. Player side blue, enemy side red.
//
// The field is built inactive and switched on at the end, so every component is wired before
// it wakes. The barriers read their starting hit points as they wake: the DataHolder (with its
// records) and the saved levels must be in place by then. The caller wires the returned pieces
// into the InGameManager and the BallManager.
#include <string_view>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class BarEnemy;
class BarPlayer;
class Barrier;
class BarrierManager;

namespace field_content {

inline constexpr std::string_view kWallTag = "Wall";
inline constexpr std::string_view kPlayerBarTag = "PlayerBar";
inline constexpr std::string_view kEnemyBarTag = "EnemyBar";
inline constexpr std::string_view kPlayerBarrierTag = "PlayerBarrier";
inline constexpr std::string_view kEnemyBarrierTag = "EnemyBarrier";

// World layout (the field is 5.36 wide, the view 9.6 high).
inline constexpr float kFieldHalfWidth = 2.68f;
inline constexpr float kPlayerBarY = -3.6f;
inline constexpr float kEnemyBarY = 3.6f;
inline constexpr float kPlayerBarrierY = -4.0f;
inline constexpr float kEnemyBarrierY = 4.0f;
inline constexpr float kBarWidth = 1.0f;
inline constexpr float kBarHeight = 0.16f;
inline constexpr float kBarrierHeight = 0.3f;
// Where the ball tuning puts the dead lines; the markers only show them.
inline constexpr float kDeadLineY = 4.4f;
// Wall colliders sit outside the field, thick enough that no ball steps over them in a frame.
inline constexpr float kWallThickness = 0.5f;
inline constexpr float kWallHeight = 12.0f;

inline constexpr int kBackgroundSortingOrder = 0;
inline constexpr int kBarSortingOrder = 30;
inline constexpr int kBarrierSortingOrder = 30;

}  // namespace field_content

struct FieldContent {
  engine::GameObject* root = nullptr;  //!< "Field"
  BarPlayer* playerBar = nullptr;
  BarEnemy* enemyBar = nullptr;
  Barrier* playerBarrier = nullptr;
  Barrier* enemyBarrier = nullptr;
  BarrierManager* barrierManager = nullptr;
  engine::GameObject* leftWall = nullptr;   //!< "Left", at the field's left edge
  engine::GameObject* rightWall = nullptr;  //!< "Right", at the field's right edge
};

// mainCamera: the camera through which the player's touches become world points.
FieldContent BuildField(engine::Transform* parent, engine::Camera* mainCamera);
