#pragma once
// The loading scene's bar: its fill is stretched horizontally in proportion to the progress of
// the background load the boot scene runs, from 0 (empty) to 1 (full).
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

class LoadingManager : public engine::Component {
 public:
  struct Setup {
    engine::RectTransform* progressRect = nullptr;
  };
  void Configure(const Setup& setup);

  // Local scale of the fill becomes (progress, 1, 0).
  void UpdateProgress(float progress);

 private:
  Setup _setup;
};
