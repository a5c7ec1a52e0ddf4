#pragma once
// The static physics settings of the current engine, in the shape game code expects.
// The engine knows no layer names: content decides which layer balls live on and calls
// IgnoreLayerCollision(ballLayer, ballLayer) so balls never test against balls.
namespace engine {

class Physics2D {
 public:
  // Layers 0..31; anything else is refused with an error in the log.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
