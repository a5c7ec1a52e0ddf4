#pragma once
// The engine: owns every object, the scenes, the subsystems and the frame loop. One per run or
// per test; the newest live one is Engine::Current(), which the static APIs (Time,
// SceneManager, Application, GameObject::Create...) use.
//
// Step() runs one frame in this fixed order (FramePhase):
//   Input, Start, Update, Routines, Tweens, Timers, Physics, Destroy, Render, Gui.
// The core itself runs Start (components enabled in an earlier frame that have not started),
// Update (started, active and enabled components, in start order) and Destroy (deferred
// destroys, then pending scene loads/unloads and async scene operations). Modules add their
// own work with AddFrameStep; in the core's phases it runs after the core's work. Every frame
// step and every call into a component is guarded: an exception is logged and the frame goes on.
// Steady-state frames allocate nothing in the core: the started-component lists keep holes
// for destroyed components and are compacted lazily. Update and OnGUI go only to components
// that define their own: the base versions, called once, take their component off the list.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class PlatformServices;
class FakePlatformServices;
enum class LoadSceneMode;

enum class FramePhase { Input, Start, Update, Routines, Tweens, Timers, Physics, Destroy, Render, Gui };
inline constexpr int kFramePhaseCount = 10;
const char* FramePhaseName(FramePhase phase);

class Engine {
 public:
  using FrameStepId = std::uint32_t;

  Engine();
  // Destroys every object (OnDisable, OnDestroy), then the subsystems in reverse creation order.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The live engine; throws std::logic_error when there is none.
  static Engine& Current();
  static Engine* TryCurrent() { return _current; }

  // One frame; unscaledDeltaSeconds is the real time since the previous frame.
  void Step(float unscaledDeltaSeconds);
  FrameStepId AddFrameStep(FramePhase phase, std::function<void()> step, std::string name = {});
  void RemoveFrameStep(FrameStepId id);
  // Runs step once, guarded, right after the run's first scene load has built its objects and
  // woken them (steps run in the order they were added); added after that, it runs at once.
  // Start-up tools that need the first scene's long-lived objects hook in here.
  void AfterFirstSceneLoad(std::function<void()> step);
  bool InFrame() const { return _inFrame; }
  FramePhase CurrentPhase() const { return _phase; }

  // Per-engine state of a module: created as T(Engine&) on first use, kept for the engine's life.
  template <class T>
  T& Subsystem() {
    if (T* existing = FindSubsystem<T>()) return *existing;
    auto holder = std::make_unique<SubsystemHolder<T>>(*this);
    T& value = holder->value;
    _subsystems.push_back({TypeKey<T>(), std::move(holder)});
    return value;
  }
  template <class T>
  T* FindSubsystem() const {
    for (const auto& entry : _subsystems) {
      if (entry.key == TypeKey<T>()) return &static_cast<SubsystemHolder<T>*>(entry.holder.get())->value;
    }
    return nullptr;
  }

  // Sends OnApplicationPause(paused) to every component (guarded).
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return _paused; }
  // Sends OnGUI to every started, active and enabled component; the GUI module calls this from
  // its Gui-phase step between its own begin and end of frame.
  void BroadcastOnGUI();

  // The platform behind Application; nullptr restores the built-in fake. Not owned.
  void SetPlatformServices(PlatformServices* platform);
  PlatformServices& Platform() const { return *_platform; }
  void SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
  }
  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }
  // Marks the run as ending and sends OnApplicationQuit to every awoken component, once. The
  // backend calls this when the window is closed; Application::Quit calls it too.
  void RequestQuit();
  bool IsQuitRequested() const { return _quitRequested; }

  // Moves on whenever an object or component is created or destroyed or the hierarchy is
  // rearranged, so a module may keep what it found in the hierarchy until it moves.
  std::uint64_t StructureVersion() const { return _structureVersion; }

  // Every object in creation order; destroyed ones leave nullptr holes. Do not keep the span
  // across calls that may create or destroy objects.
  std::span<GameObject* const> Objects() const { return {_objects.data(), _objects.size()}; }

  // Time (read through the Time class).
  float DeltaTime() const { return _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
  float ScaledTime() const { return _time; }
  float UnscaledTime() const { return _unscaledTime; }
  std::int64_t FrameCount() const { return _frameCount; }
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend GameObject* Instantiate(const Prefab&, Transform*, bool);
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);

  struct SubsystemHolderBase {
    virtual ~SubsystemHolderBase() = default;
  };
  template <class T>
  struct SubsystemHolder final : SubsystemHolderBase {
    explicit SubsystemHolder(Engine& engine) : value(engine) {}
    T value;
  };
  struct SubsystemEntry {
    const void* key;
    std::unique_ptr<SubsystemHolderBase> holder;
  };
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }

  struct FrameStep {
    FrameStepId id;
    std::function<void()> run;
    std::string name;
    bool removed = false;
  };
  struct PendingDestroy {
    WeakRef<Object> target;
    bool isObject;
  };
  struct SceneRecord {
    int buildIndex;
    std::string name;
    bool loaded;
  };
  struct RegisteredScene {
    int buildIndex;
    std::string name;
    std::function<void()> build;
  };
  struct SceneOperation {
    bool unload;
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;  //!< nullptr for a plain LoadScene
    std::int64_t requestFrame;
  };

  // Objects and lifecycle.
  template <class F>
  void BroadcastToAwoken(const char* callback, F&& call);
  void RegisterObject(GameObject* object);
  void Refresh(Component& component);
  void RefreshTree(GameObject& object);
  void PropagateActivity(GameObject& object);
  void OnComponentAttached(Component& component);
  void HoldAwake() { ++_holdAwakeDepth; }
  void ReleaseAwake();
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  void ProcessDestroys();
  void DestroyObjectNow(GameObject& object);
  void DestroyRootObjects(int scene);  //!< scene -1: every scene
  // A root object of that scene (-1: of any) that is not being torn down.
  static bool IsLiveRoot(const GameObject* object, int scene);
  void DestroyComponentNow(Component& component);
  void MarkDying(GameObject& object);
  void UpdateActivityCache(GameObject& object);
  void NotifyDestroyTree(GameObject& object);
  void NotifyDestroy(Component& component);
  void FreeTree(GameObject& object);
  void ForgetComponent(Component& component);
  void SetSceneOfTree(GameObject& object, int scene);
  void CompactObjects();
  void RunStartPhase();
  void RunUpdatePhase();
  void RunSteps(FramePhase phase);
  void PurgeRemovedSteps();

  // Scenes.
  int CreateSceneRecord(int buildIndex, std::string name);
  const RegisteredScene* FindRegistered(int buildIndex) const;
  int SceneForNewObject();
  void RequestSceneOperation(SceneOperation operation);
  void ProcessSceneOperations();
  void LoadSceneNow(int buildIndex, LoadSceneMode mode);
  static void RunStartupStep(const std::function<void()>& step);
  void UnloadSceneNow(int handle);
  bool SceneIsLoaded(int handle) const;
  // Loaded and one of the game's own: not the holder of the DontDestroyOnLoad objects.
  bool IsLoadedGameScene(int handle) const { return handle != _dontDestroyScene && SceneIsLoaded(handle); }
  int FirstLoadedScene(int buildIndex) const;
  void StructureChanged() { ++_structureVersion; }
  bool AtSafePoint() const { return !_inFrame && _busy == 0 && _holdAwakeDepth == 0; }
  // A destroy is queued or being carried out. When not, no live object or component is
  // marked for destruction, so IsDestroyed needs no walk up the parents.
  bool DestroyUnderWay() const { return !_pendingDestroy.empty() || _teardowns > 0; }
  // Component::IsDestroyed for the per-frame walks, without its call on most frames.
  bool Doomed(const Component& component) const;
  struct TeardownScope {
    explicit TeardownScope(Engine& engine) : _engine(engine) { ++_engine._teardowns; }
    ~TeardownScope() { --_engine._teardowns; }
    TeardownScope(const TeardownScope&) = delete;
    TeardownScope& operator=(const TeardownScope&) = delete;
    Engine& _engine;
  };
  struct BusyScope {
    explicit BusyScope(Engine& engine) : _engine(engine) { ++_engine._busy; }
    ~BusyScope() { --_engine._busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    Engine& _engine;
  };

  static inline Engine* _current = nullptr;
  Engine* _previous = nullptr;

  std::vector<SubsystemEntry> _subsystems;
  std::vector<std::unique_ptr<FrameStep>> _steps[kFramePhaseCount];  //!< boxed: a step may add steps while it runs
  FrameStepId _nextStepId = 1;
  bool _stepsRemoved = false;

  std::vector<GameObject*> _objects;
  std::size_t _objectHoles = 0;
  std::uint64_t _structureVersion = 1;
  // Started components that take one callback, in start order, with nullptr holes for the
  // ones gone or found not to define it; `slot` gives the component's index field for it.
  struct CallbackList {
    using Slot = std::int32_t& (*)(Component&);
    explicit CallbackList(Slot indexSlot) : slot(indexSlot) {}
    Slot slot;
    std::vector<Component*> items;
    std::size_t holes = 0;
    void Add(Component& component);
    void Remove(Component& component);
    void CompactIfSparse();
  };
  static std::int32_t& UpdateSlot(Component& component);
  static std::int32_t& GuiSlot(Component& component);
  CallbackList _updatables{&UpdateSlot};
  CallbackList _guiListeners{&GuiSlot};
  std::vector<WeakRef<Component>> _startQueue;
  std::vector<WeakRef<Component>> _heldAwake;
  int _holdAwakeDepth = 0;
  std::vector<PendingDestroy> _pendingDestroy;
  std::vector<PendingDestroy> _destroyBatch;
  int _busy = 0;       //!< >0 while the engine is calling into components; scene loads wait
  int _teardowns = 0;  //!< >0 while an object or component is being torn down

  std::vector<std::function<void()>> _afterFirstSceneLoad;
  bool _firstSceneLoaded = false;

  std::vector<SceneRecord> _scenes;
  std::vector<RegisteredScene> _registered;
  std::vector<SceneOperation> _sceneOperations;
  int _activeScene = -1;
  int _dontDestroyScene = -1;
  int _buildingScene = -1;

  PlatformServices* _platform = nullptr;
  std::unique_ptr<FakePlatformServices> _fakePlatform;
  int _screenWidth = 540;
  int _screenHeight = 960;
  bool _paused = false;
  bool _quitRequested = false;

  bool _inFrame = false;
  FramePhase _phase = FramePhase::Input;
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  float _timeScale = 1.0f;
  float _time = 0.0f;
  float _unscaledTime = 0.0f;
  std::int64_t _frameCount = 0;
  int _targetFrameRate = -1;
};

}  // namespace engine
