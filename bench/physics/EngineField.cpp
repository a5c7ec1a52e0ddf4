/*
 * Builds the field as live engine objects and steps them, through a whole engine frame or the
 * physics step alone. The constructor creates the boxes, then the balls, and keeps raw pointers to
 * their colliders, bodies and transforms, so these objects must outlive every later call. With
 * recording on, a component on each ball turns trigger callbacks into entries of one shared list.
 * Both stepping methods advance the frame number first, so a begin delivered during a step carries
 * that step's number.
 */
#include "EngineField.h"

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

class EngineField::Recorder : public Component {
 public:
  Recorder(EngineField& field, int ball) : _field(field), _ball(ball) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    // The boxes were created first and in order, so their ids run on from the first one's:
    // a lookup as cheap as the peer's user data, so that the listener costs both sides alike.
    const auto& boxes = _field._boxColliders;
    // An id below the first box's wraps to a large unsigned value and fails the size test. The
    // pointer comparison also rejects a foreign collider whose id falls in range; both are
    // recorded as -1.
    const std::size_t at = other.Id() - boxes.front()->Id();
    _field._begins.push_back(
        {_field._frame, _ball, at < boxes.size() && boxes[at] == &other ? static_cast<int>(at) : -1});
  }

 private:
  EngineField& _field;
  int _ball;
};

EngineField::EngineField(const field_scene::Scene& scene, bool recordBegins) {
  Physics2D::IgnoreLayerCollision(field_scene::kBallLayer, field_scene::kBallLayer);
  for (const field_scene::Box& box : scene.boxes) {
    GameObject* go = GameObject::Create(box.moving ? "Paddle" : "Block");
    go->GetTransform()->SetPosition({box.center.x, box.center.y, 0.0f});
    _boxColliders.push_back(&go->AddComponent<BoxCollider2D>(box.size));
    if (box.moving) go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  }
  GameObject* manager = GameObject::Create("BallManager");
  for (std::size_t i = 0; i < scene.balls.size(); ++i) {
    const field_scene::Ball& ball = scene.balls[i];
    GameObject* go = GameObject::Create("Ball", manager->GetTransform());
    go->SetLayer(field_scene::kBallLayer);
    go->GetTransform()->SetLocalPosition({ball.position.x, ball.position.y, -1.0f});
    go->AddComponent<CircleCollider2D>(field_scene::kBallRadius);
    auto& body = go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    body.SetVelocity(ball.velocity);
    if (recordBegins) go->AddComponent<Recorder>(*this, static_cast<int>(i));
    _bodies.push_back(&body);
    _transforms.push_back(go->GetTransform());
  }
  _world = &PhysicsWorld::Current();
  _begins.reserve(1 << 16);
}

EngineField::~EngineField() = default;

void EngineField::Frame() {
  ++_frame;
  _engine.Step(field_scene::kFrameSeconds);
  Bounce();
}

void EngineField::Step() {
  ++_frame;
  _world->Step();
}

void EngineField::Bounce() {
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    // Local positions are compared with the field's edges, so the parent must stay at the origin.
    _bodies[i]->SetVelocity(field_scene::Bounce(_transforms[i]->LocalPosition().XY(), _bodies[i]->Velocity()));
  }
}
