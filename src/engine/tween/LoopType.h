#pragma once
// How a looping tween starts its next loop: Restart jumps back to the start, Yoyo plays the
// loop backwards (each repetition reverses direction).
namespace engine {

enum class LoopType { Restart, Yoyo };

}  // namespace engine
