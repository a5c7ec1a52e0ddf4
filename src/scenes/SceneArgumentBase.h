#pragma once
// Base of the objects that carry data into a scene's entry component. Held by shared pointer:
// a load spans frames and the argument must live until the new scene has it.
class SceneArgumentBase {
 public:
  virtual ~SceneArgumentBase() = default;

 protected:
  SceneArgumentBase() = default;
};
