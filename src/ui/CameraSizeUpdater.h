#pragma once
// Sizes the orthographic camera from the screen's aspect so that the reference layout (by
// default 540 x 960 pixels at 100 pixels per unit) stays visible on screens of other shapes:
// its height, its width, or both. Applied on creation and, with isAlwaysUpdate set, every frame
// (a resized window or a rotated device); otherwise once.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class CameraSizeUpdater : public engine::Component {
 public:
  enum class BaseType { Both = 0, Width = 1, Height = 2 };

  struct Setup {
    engine::Camera* camera = nullptr;
    BaseType baseType = BaseType::Both;
    float baseWidth = 540.0f;
    float baseHeight = 960.0f;
    float pixelPerUnit = 100.0f;
    bool isAlwaysUpdate = false;
  };
  // Stands for editing the settings: the size is applied again even if the screen is unchanged.
  void Configure(const Setup& setup);

  // The orthographic size for a screen aspect (height / width) with these settings.
  static float OrthographicSizeFor(BaseType baseType, float baseWidth, float baseHeight, float pixelPerUnit,
                                   float aspect);

  void Awake() override;
  void Update() override;

 private:
  void UpdateOrthographicSize();

  Setup _setup;
  float _currentAspect = 0.0f;
};
