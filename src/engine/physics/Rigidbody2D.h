#pragma once
// A 2D body for trigger physics. In each physics step an enabled, non-static body on an
// active object moves its object by Velocity() * Time::DeltaTime() in world space. There is
// no gravity, mass or solid response: Dynamic and Kinematic behave alike. A Static or
// disabled body never moves and counts as no body for the contact rule (see Collider2D).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  explicit Rigidbody2D(RigidbodyType2D bodyType = RigidbodyType2D::Dynamic);
  ~Rigidbody2D() override;

  Vector2 Velocity() const;  //!< world units per second
  void SetVelocity(Vector2 velocity);

  RigidbodyType2D BodyType() const;
  void SetBodyType(RigidbodyType2D bodyType);
  bool IsKinematic() const { return BodyType() == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  // Velocity, type and activity live in the world's dense body table, so the step reads
  // them without touching this object.
  PhysicsWorld* _world;
  std::uint32_t _stateIndex;
};

}  // namespace engine
