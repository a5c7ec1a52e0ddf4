#pragma once
// One colour step of the block palette (kept for the designers; the match does not read it).
#include "engine/math/Color.h"

class BlockColorData {
 public:
  BlockColorData() = default;
  BlockColorData(float rate, engine::Color color) : _rate(rate), _color(color) {}

  float Rate() const { return _rate; }
  engine::Color Color() const { return _color; }

 private:
  float _rate = 0.0f;
  engine::Color _color = engine::Color::Clear();
};
