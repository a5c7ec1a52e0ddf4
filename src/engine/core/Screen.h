#pragma once
// Screen size in pixels of the current engine, as set by the backend.
namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
};

}  // namespace engine
