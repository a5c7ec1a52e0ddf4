#pragma once
// The static input API game code reads, in the style of the engine it mimics. Every call goes
// to the running engine's InputSystem; with no engine running, reads answer "nothing pressed"
// and feeds are dropped.
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

class Input {
 public:
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // For backends and tests. down=true while the pointer is pressed (repeat it to move);
  // down=false releases it, or moves a hovering mouse.
  static void FeedPointer(int pointerId, bool down, Vector2 screenPosition);
  static void FeedKey(KeyCode key, bool down);
};

}  // namespace engine
