#pragma once
// Which of the 32 layers test against which. Symmetric by construction: ignoring (a, b)
// also ignores (b, a). Every pair collides until told otherwise.
#include <array>
#include <cstdint>

namespace engine {

class CollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  CollisionMatrix();

  // Layers outside 0..31 are refused with an error in the log.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Bit b set when this layer tests against layer b. layer must be in 0..31.
  std::uint32_t CollisionMask(int layer) const { return _masks[static_cast<std::size_t>(layer)]; }
  const std::array<std::uint32_t, kLayerCount>& Masks() const { return _masks; }
  void Reset();

  static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  std::array<std::uint32_t, kLayerCount> _masks;
};

}  // namespace engine
