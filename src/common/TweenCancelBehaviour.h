#pragma once
// What cancelling the token of a tween wait does to the tween being waited for.
#include <cstdint>

enum class TweenCancelBehaviour : std::int32_t {
  Kill = 0,                      // killed where it stands; OnComplete does not run
  KillWithCompleteCallback = 1,  // jumps to its end, OnComplete runs, then it is killed
  Complete = 2,                  // completes normally: OnComplete, then the automatic kill
};
