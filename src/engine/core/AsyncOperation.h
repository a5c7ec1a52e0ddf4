#pragma once
// Progress of a background scene load. Loading takes one frame and then reads 0.9; while
// activation is held (SetAllowSceneActivation(false)) it stays there. Activation (building the
// scene, unloading the others for a Single load) happens in the Destroy phase of a frame after
// the one that requested the load, once allowed; then Progress() is 1 and IsDone() is true.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool AllowSceneActivation() const { return _allowActivation; }
  void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
  // Runs once when done (at once if already done). Callbacks run on the main thread.
  void OnCompleted(std::function<void()> callback);

 private:
  friend class Engine;
  void Finish();

  float _progress = 0.0f;
  bool _done = false;
  bool _allowActivation = true;
  std::vector<std::function<void()>> _completed;
};

}  // namespace engine
