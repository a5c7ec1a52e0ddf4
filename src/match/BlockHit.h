#pragma once
// On each hit box of a block: turns the contact of a ball during play into damage on its
// block, at most once per ball cool-down (so one ball cannot damage this block again, or its
// neighbour, straight away). The bounce is the ball's own business.
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

class Block;

class BlockHit : public engine::Component {
 public:
  // Template wiring.
  struct Setup {
    Block* block = nullptr;
  };
  void Configure(const Setup& setup);

  Block* GetBlock() const { return _setup.block; }

  static constexpr const char* kBallTag = "Ball";

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  Setup _setup;
};
