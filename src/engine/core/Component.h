#pragma once
// Base of every component. The engine calls the lifecycle virtuals below, each call guarded
// (an exception is logged with the object's name and the frame goes on):
//  - Awake: once, when the component exists on an object that is active in the hierarchy
//    (at AddComponent time, after Instantiate / a scene build has finished building, or at
//    the object's first activation). Awake runs even when the component is disabled.
//  - OnEnable / OnDisable: each time the component becomes / stops being active and enabled.
//  - Start: once, in the Start phase of the first frame after it was first enabled, before its
//    first Update. Components enabled during a frame start acting in the next frame.
//  - Update: every frame while active and enabled, after Start.
//  - OnTriggerEnter2D: sent by the physics module. OnApplicationPause: sent to every awoken
//    component by Engine::SetApplicationPaused; OnApplicationQuit likewise, once, when the
//    application is asked to quit. OnGUI: sent by Engine::BroadcastOnGUI in the Gui phase.
//  - OnDestroy: once, when a component that has awoken is destroyed (after its OnDisable).
// Construct components only through GameObject::AddComponent; do the setup that needs the
// object in Awake, not in the constructor.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider2D;  // defined by the physics module
class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* GetGameObject() const { return _gameObject; }
  Transform* GetTransform() const { return _transform; }
  // The object's name, for log messages.
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy (and not torn down yet).
  bool IsActiveAndEnabled() const;
  // True once Destroy was called on it or on its object (it lives until the Destroy phase).
  bool IsDestroyed() const;

  template <class T>
  T* GetComponent() const;  // defined in GameObject.h

  // Called after OnDestroy when this component goes away (also on scene unload and engine
  // teardown). For modules that tie their state to a component's life (streams, routines).
  std::uint64_t AddDestroyCallback(std::function<void()> callback);
  void RemoveDestroyCallback(std::uint64_t id);
  std::size_t DestroyCallbackCount() const { return _destroyCallbacks ? _destroyCallbacks->size() : 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of Update and OnGUI do nothing but take their component off the
  // engine's list for that callback, so only components that define their own are visited
  // each frame. An override never calls them.
  virtual void Update();
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  virtual void OnGUI();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend void Destroy(Component*);

  GameObject* _gameObject = nullptr;
  Transform* _transform = nullptr;  //!< its object's, kept here: asked for in every hot loop
  bool _enabled = true;
  bool _awoken = false;
  bool _enableNotified = false;  //!< OnEnable called and not yet matched by OnDisable
  bool _started = false;
  bool _startQueued = false;
  bool _destroyRequested = false;
  bool _dying = false;            //!< being torn down right now
  bool _destroyNotified = false;  //!< OnDestroy already sent
  bool _isTransform = false;
  bool _noUpdate = false;          //!< the base Update ran: no Update of its own
  bool _noGui = false;             //!< the base OnGUI ran: no OnGUI of its own
  std::int32_t _updateIndex = -1;  //!< slot in the engine's list of components to update
  std::int32_t _guiIndex = -1;     //!< slot in the engine's list of components with a GUI
  // Few components ever get one; kept out of line so the fields every frame reads share the
  // component's first cache line with the subclass's first fields.
  using DestroyCallbacks = std::vector<std::pair<std::uint64_t, std::function<void()>>>;
  std::unique_ptr<DestroyCallbacks> _destroyCallbacks;
};

}  // namespace engine
