#pragma once
// One finger on the screen as seen in the current frame. Positions are screen pixels, origin
// bottom-left, y up.
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  //!< movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
