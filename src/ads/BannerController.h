#pragma once
// The banner format: requests the SDK's smart banner at the top of the screen (it shows by
// itself once loaded), and displays or hides it.
#include "engine/core/Component.h"

class BannerController : public engine::Component {
 public:
  void Initialize();
  void Show();
  void Hide();
};
