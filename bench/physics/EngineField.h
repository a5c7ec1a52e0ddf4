#pragma once
// The field scene (FieldScene.h) built as the game builds its objects: walls and blocks with
// box colliders, paddles with kinematic bodies, balls under a ball-manager parent with circle
// colliders and kinematic bodies moved by their velocity inside the step. Owns its Engine.
#include <cstdint>
#include <memory>
#include <vector>

#include "FieldScene.h"
#include "engine/core/Engine.h"

namespace engine {
class Collider2D;
class PhysicsWorld;
class Rigidbody2D;
class Transform;
}  // namespace engine

class EngineField {
 public:
  // A began contact seen by a ball: (frame, ball index, box index).
  struct Begin {
    std::int64_t frame;
    int ball;
    int box;
    auto operator<=>(const Begin&) const = default;
  };

  // With `recordBegins`, every ball carries a component that notes its OnTriggerEnter2D calls.
  EngineField(const field_scene::Scene& scene, bool recordBegins);
  ~EngineField();

  // A whole engine frame of kFrameSeconds (used to warm up), then the edge bounce.
  void Frame();
  // Only the physics step, as the Physics phase runs it; call Bounce after it.
  void Step();
  // Turns back the balls heading out of the field.
  void Bounce();

  engine::PhysicsWorld& World() { return *_world; }
  std::vector<engine::Rigidbody2D*>& Bodies() { return _bodies; }
  std::vector<engine::Transform*>& Transforms() { return _transforms; }
  // The begins recorded so far, in delivery order.
  const std::vector<Begin>& Begins() const { return _begins; }
  void ClearBegins() { _begins.clear(); }

 private:
  class Recorder;

  engine::Engine _engine;
  engine::PhysicsWorld* _world = nullptr;
  std::vector<engine::Rigidbody2D*> _bodies;
  std::vector<engine::Transform*> _transforms;
  std::vector<const engine::Collider2D*> _boxColliders;  //!< by box index
  std::vector<Begin> _begins;
  std::int64_t _frame = 0;
};
