/*
 * Keeps one 32-bit mask per layer, a set bit meaning the pair collides, and writes each change to
 * both layers' masks so either side gives the same answer.
 */
#include "engine/physics/CollisionMatrix.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

CollisionMatrix::CollisionMatrix() { Reset(); }

void CollisionMatrix::Reset() { _masks.fill(0xFFFFFFFFu); }

void CollisionMatrix::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) {
    Log::Error("IgnoreLayerCollision: layers must be between 0 and 31, got " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  if (ignore) {
    // Ignoring (3, 5) clears bit 5 in mask 3 and bit 3 in mask 5.
    _masks[a] &= ~(1u << b);
    _masks[b] &= ~(1u << a);
  } else {
    _masks[a] |= 1u << b;
    _masks[b] |= 1u << a;
  }
}

bool CollisionMatrix::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Invalid layers read as ignored, before they can index or shift out of range.
  if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) return true;
  return (_masks[static_cast<std::size_t>(layerA)] & (1u << layerB)) == 0;
}

}  // namespace engine
