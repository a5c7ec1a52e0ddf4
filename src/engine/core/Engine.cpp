// How the engine keeps its promises: walks over objects, components and steps go by index,
// so a callback may add to the list being walked; removals from the registries leave holes
// that are compacted between walks; a destroy asked for during the frame is queued for the
// Destroy phase, where a tree goes parents before children, OnDisable before OnDestroy.
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/FakePlatformServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Falls through to "?" only for a value outside the enumerators. The strings are literals, so
// callers may keep the pointer. AddFrameStep uses them as the default step name.
const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input:
      return "Input";
    case FramePhase::Start:
      return "Start";
    case FramePhase::Update:
      return "Update";
    case FramePhase::Routines:
      return "Routines";
    case FramePhase::Tweens:
      return "Tweens";
    case FramePhase::Timers:
      return "Timers";
    case FramePhase::Physics:
      return "Physics";
    case FramePhase::Destroy:
      return "Destroy";
    case FramePhase::Render:
      return "Render";
    case FramePhase::Gui:
      return "Gui";
  }
  return "?";
}

// Engines stack: _previous saves the engine that was current before the body replaces it, and the
// destructor puts it back. The two scene records made here get handles 0 and 1, since a handle is
// an index into _scenes.
Engine::Engine() : _previous(_current), _fakePlatform(std::make_unique<FakePlatformServices>()) {
  _current = this;
  _platform = _fakePlatform.get();
  _dontDestroyScene = CreateSceneRecord(-1, "DontDestroyOnLoad");
  _activeScene = CreateSceneRecord(-1, "");
}

Engine::~Engine() {
  {
    BusyScope busy(*this);
    // Queued loads and unloads are dropped without being run, and their async operations are not
    // finished here.
    _sceneOperations.clear();
    // Objects go first, while the subsystems their OnDestroy may talk to still exist.
    DestroyRootObjects(-1);
  }
  // Each entry leaves the list before its holder is destroyed, so a lookup made by that destructor
  // cannot find the dying subsystem. The loop rechecks the list, so one created during shutdown is
  // destroyed too.
  while (!_subsystems.empty()) {
    auto entry = std::move(_subsystems.back());
    _subsystems.pop_back();
    entry.holder.reset();
  }
  // Only the newest engine hands Current() back; destroying an older one leaves the newer one in
  // place.
  if (_current == this) _current = _previous;
}

Engine& Engine::Current() {
  if (_current == nullptr) throw std::logic_error("no engine is alive");
  return *_current;
}

// ---- frame ----------------------------------------------------------------------------

void Engine::Step(float unscaledDeltaSeconds) {
  // A callback that calls Step would otherwise advance time and walk the phase lists a second time
  // inside the same frame.
  if (_inFrame) {
    Log::Error("Engine::Step called from inside a frame; ignored");
    return;
  }
  _inFrame = true;
  ++_frameCount;
  // Negative and NaN deltas both fail the comparison and become 0, so time never runs backwards.
  // With a delta of 0.02 and a time scale of 0.5, _time grows by 0.01 and _unscaledTime by 0.02.
  _unscaledDeltaTime = unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
  _deltaTime = _unscaledDeltaTime * _timeScale;
  _time += _deltaTime;
  _unscaledTime += _unscaledDeltaTime;

  _phase = FramePhase::Input;
  RunSteps(FramePhase::Input);
  _phase = FramePhase::Start;
  RunStartPhase();
  RunSteps(FramePhase::Start);
  _phase = FramePhase::Update;
  RunUpdatePhase();
  RunSteps(FramePhase::Update);
  _phase = FramePhase::Routines;
  RunSteps(FramePhase::Routines);
  _phase = FramePhase::Tweens;
  RunSteps(FramePhase::Tweens);
  _phase = FramePhase::Timers;
  RunSteps(FramePhase::Timers);
  _phase = FramePhase::Physics;
  RunSteps(FramePhase::Physics);
  _phase = FramePhase::Destroy;
  // Runs before the scene operations, so objects already queued for destruction are gone when a
  // new scene wakes.
  ProcessDestroys();
  ProcessSceneOperations();
  ProcessDestroys();  // what the new scenes' Awake asked to destroy
  RunSteps(FramePhase::Destroy);
  // Compaction gives objects new registry indexes, so it waits until this frame's destroy and
  // scene work is over.
  CompactObjects();
  _phase = FramePhase::Render;
  RunSteps(FramePhase::Render);
  _phase = FramePhase::Gui;
  RunSteps(FramePhase::Gui);
  _inFrame = false;
  // Steps removed during the frame were only flagged; they can be erased now that no step list is
  // being walked.
  PurgeRemovedSteps();
}

// Ids come from a counter starting at 1 that all phases share, which is why RemoveFrameStep needs
// no phase. An empty name becomes the phase name, such as "Physics", so that a logged exception
// can still be placed.
Engine::FrameStepId Engine::AddFrameStep(FramePhase phase, std::function<void()> step, std::string name) {
  const FrameStepId id = _nextStepId++;
  if (name.empty()) name = FramePhaseName(phase);
  _steps[static_cast<int>(phase)].push_back(
      std::make_unique<FrameStep>(FrameStep{id, std::move(step), std::move(name)}));
  return id;
}

// Only flags the step: it may be removing itself, and erasing it would destroy the function that
// is still running. Outside a frame the purge follows at once. An unknown id flags nothing.
void Engine::RemoveFrameStep(FrameStepId id) {
  for (auto& list : _steps) {
    for (auto& step : list) {
      if (step->id == id) step->removed = true;
    }
  }
  _stepsRemoved = true;
  if (!_inFrame) PurgeRemovedSteps();
}

void Engine::PurgeRemovedSteps() {
  if (!_stepsRemoved) return;
  _stepsRemoved = false;
  for (auto& list : _steps) {
    // remove_if keeps the remaining steps in the order they were added, which is their run order.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& step) { return step->removed; }), list.end());
  }
}

void Engine::RunSteps(FramePhase phase) {
  auto& list = _steps[static_cast<int>(phase)];
  // The size is read again on each pass, so a step added to this phase while it runs still gets
  // its turn in the same frame.
  for (std::size_t i = 0; i < list.size(); ++i) {
    FrameStep* step = list[i].get();
    // A step removed earlier in this frame is still listed but must not run. An empty function is
    // skipped rather than called.
    if (step->removed || !step->run) continue;
    CallCatching([step](std::string_view what) { LogStepException(step->name, what); }, step->run);
  }
}

bool Engine::Doomed(const Component& component) const { return DestroyUnderWay() && component.IsDestroyed(); }

void Engine::RunStartPhase() {
  BusyScope busy(*this);
  // Only what was queued before this phase: components enabled by a Start start next frame.
  const std::size_t queued = _startQueue.size();
  for (std::size_t i = 0; i < queued; ++i) {
    Component* component = _startQueue[i].Get();
    // The queue holds weak references, so a component destroyed while it waited simply reads as
    // null.
    if (component == nullptr) continue;
    // Cleared before the checks below: a component that is disabled now drops out of the queue,
    // and its next OnEnable must be able to queue it again.
    component->_startQueued = false;
    if (component->_started || !component->_enableNotified || Doomed(*component)) continue;
    // Set before the call, so a component that disables and re-enables itself inside Start is not
    // queued for a second Start.
    component->_started = true;
    _updatables.Add(*component);
    _guiListeners.Add(*component);
    CallGuarded(*component, "Start", [component] { component->Start(); });
  }
  // Drops only the entries walked above. With 5 queued at the beginning and 2 added by Start
  // callbacks, those 2 move to the front for the next frame.
  _startQueue.erase(_startQueue.begin(), _startQueue.begin() + static_cast<std::ptrdiff_t>(queued));
}

void Engine::RunUpdatePhase() {
  BusyScope busy(*this);
  // Done before the walk because compaction moves entries to lower indexes; during the walk that
  // would make it skip components.
  _updatables.CompactIfSparse();
  // The list cannot grow here: only the Start phase appends; teardown and components found
  // without an Update of their own punch holes.
  // Components whose object (or an ancestor) awaits destruction get no more Updates.
  const std::size_t count = _updatables.items.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _updatables.items[i];
    if (component == nullptr || !component->_enableNotified || Doomed(*component)) continue;
    CallGuarded(*component, "Update", [component] { component->Update(); });
    if (component->_noUpdate) _updatables.Remove(*component);
  }
}

void Engine::BroadcastOnGUI() {
  BusyScope busy(*this);
  _guiListeners.CompactIfSparse();
  const std::size_t count = _guiListeners.items.size();
  // The count leaves out listeners added by a callback. The second bound covers a list that gets
  // shorter under the walk, as a nested broadcast that compacts it would cause.
  for (std::size_t i = 0; i < count && i < _guiListeners.items.size(); ++i) {
    Component* component = _guiListeners.items[i];
    if (component == nullptr || !component->_enableNotified || Doomed(*component)) continue;
    CallGuarded(*component, "OnGUI", [component] { component->OnGUI(); });
    if (component->_noGui) _guiListeners.Remove(*component);
  }
}

template <class F>
void Engine::BroadcastToAwoken(const char* callback, F&& call) {
  BusyScope busy(*this);
  // A rare event: a snapshot keeps the walk safe whatever the callbacks do.
  std::vector<WeakRef<Component>> targets;
  for (GameObject* object : _objects) {
    // Holes and objects being torn down are passed over. Components that never had Awake are left
    // out below, so none hears of a pause or quit before it has woken.
    if (object == nullptr || object->_dying) continue;
    for (const auto& component : object->_components) {
      if (!component->_isTransform && component->_awoken) targets.emplace_back(component.get());
    }
  }
  for (const auto& target : targets) {
    Component* component = target.Get();
    // Checked again because an earlier callback in this loop may have destroyed the target or
    // begun its teardown.
    if (component == nullptr || component->_dying) continue;
    CallGuarded(*component, callback, [&call, component] { call(*component); });
  }
}

void Engine::SetApplicationPaused(bool paused) {
  // Stored before the broadcast, so callbacks that ask IsApplicationPaused get the new value.
  // Repeating the same value sends the callback again.
  _paused = paused;
  BroadcastToAwoken("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::RequestQuit() {
  if (_quitRequested) return;
  // Set before the broadcast, so a callback that requests a quit itself returns at the check above
  // instead of starting a second round.
  _quitRequested = true;
  BroadcastToAwoken("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void Engine::SetPlatformServices(PlatformServices* platform) {
  _platform = platform != nullptr ? platform : _fakePlatform.get();
}

// ---- objects and lifecycle ------------------------------------------------------------

void Engine::RegisterObject(GameObject* object) {
  // The index must match the object's slot in _objects: FreeTree clears the slot through it, and
  // CompactObjects rewrites it when the object moves.
  object->_registryIndex = static_cast<std::int32_t>(_objects.size());
  _objects.push_back(object);
}

// Attaching needs no path of its own: on an active object Refresh wakes and enables the component,
// on an inactive one it returns and a later activation does the work.
void Engine::OnComponentAttached(Component& component) { Refresh(component); }

void Engine::ReleaseAwake() {
  // Holds nest, as when a scene build instantiates a prefab: going from 2 to 1 wakes nothing, and
  // only the outermost release runs the batch.
  if (--_holdAwakeDepth > 0) return;
  BusyScope busy(*this);
  std::vector<WeakRef<Component>> batch;
  // Swapped out so that wakes held by the callbacks below go to a separate list and do not disturb
  // this walk.
  batch.swap(_heldAwake);
  for (const auto& held : batch) {
    // Refresh checks the state afresh, so a component whose object was deactivated while held
    // stays asleep until it is activated.
    if (Component* component = held.Get()) Refresh(*component);
  }
  // Give the storage back unless a callback held new wakes meanwhile: every pooled copy a
  // preload builds goes through here, and would otherwise grow a fresh list each time.
  if (_heldAwake.empty()) {
    batch.clear();
    _heldAwake.swap(batch);
  }
}

// Brings one component's callbacks in line with its state: Awake once it first sits on an
// active object, then OnEnable/OnDisable whenever "active and enabled" changes. Idempotent, so
// nested changes made by the callbacks themselves settle correctly.
void Engine::Refresh(Component& component) {
  // Transforms get no lifecycle callbacks; every other component passes through here.
  if (component._isTransform) return;
  GameObject& object = *component._gameObject;
  BusyScope busy(*this);
  if (!component._awoken) {
    if (!object._activeInHierarchy || object._dying || component._dying) return;
    if (_holdAwakeDepth > 0) {
      // Inside Instantiate or a scene build: wake once the whole hierarchy exists.
      _heldAwake.emplace_back(&component);
      return;
    }
    // Set before the call: if Awake changes the object's activity, the nested Refresh must not
    // call Awake again.
    component._awoken = true;
    CallGuarded(component, "Awake", [&component] { component.Awake(); });
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object; in
  // that case OnEnable is not sent.
  const bool wanted = object._activeInHierarchy && !object._dying && !component._dying && component._enabled;
  if (wanted && !component._enableNotified) {
    component._enableNotified = true;
    CallGuarded(component, "OnEnable", [&component] { component.OnEnable(); });
    // _enableNotified is read again because OnEnable may have disabled its own component.
    // _startQueued prevents a second entry when a component is switched off and on before its
    // Start.
    if (!component._started && !component._startQueued && component._enableNotified) {
      component._startQueued = true;
      _startQueue.emplace_back(&component);
    }
  } else if (!wanted && component._enableNotified) {
    // Cleared before the call, so a Refresh nested in OnDisable does not send it twice.
    component._enableNotified = false;
    CallGuarded(component, "OnDisable", [&component] { component.OnDisable(); });
  }
}

void Engine::UpdateActivityCache(GameObject& object) {
  const Transform* parent = object._transform->_parent;
  // Reads the parent's cached flag, so parents must be updated before children, as the recursion
  // does. An object with _activeSelf true under an inactive parent gets false, and so do its
  // descendants.
  object._activeInHierarchy = object._activeSelf && (parent == nullptr || parent->GetGameObject()->_activeInHierarchy);
  for (Transform* child : object._transform->_children) UpdateActivityCache(*child->GetGameObject());
}

void Engine::RefreshTree(GameObject& object) {
  // Indexes, not iterators: callbacks may add components or children as we go.
  for (std::size_t i = 0; i < object._components.size(); ++i) Refresh(*object._components[i]);
  // A reference to the live list, so children attached by a callback are visited too. The object's
  // own components come before its children, which gives the parents-first order.
  auto& children = object._transform->_children;
  for (std::size_t i = 0; i < children.size(); ++i) RefreshTree(*children[i]->GetGameObject());
}

void Engine::PropagateActivity(GameObject& object) {
  BusyScope busy(*this);
  // Flags first for the whole subtree, so callbacks see a consistent hierarchy.
  UpdateActivityCache(object);
  RefreshTree(object);
}

void Engine::RequestDestroy(GameObject& object) {
  // The flag keeps an object from being queued twice: a second request before the Destroy phase
  // does nothing, nor does one during teardown.
  if (object._destroyRequested || object._dying) return;
  object._destroyRequested = true;
  _pendingDestroy.push_back({WeakRef<Object>(&object), true});
}

void Engine::RequestDestroy(Component& component) {
  if (component._destroyRequested || component._dying) return;
  component._destroyRequested = true;
  _pendingDestroy.push_back({WeakRef<Object>(&component), false});
}

void Engine::ProcessDestroys() {
  BusyScope busy(*this);
  // OnDestroy may destroy more; keep going until nothing is pending. Two buffers, no allocation.
  while (!_pendingDestroy.empty()) {
    // The batch is empty at this point, so the swap leaves an empty _pendingDestroy to collect
    // requests made by callbacks; the outer loop handles them in the next round.
    _destroyBatch.swap(_pendingDestroy);
    for (const auto& pending : _destroyBatch) {
      Object* target = pending.target.Get();
      // If a parent and its child are both queued, tearing down the parent frees the child as
      // well, and the child's entry then reads as null.
      if (target == nullptr) continue;
      // The flag recorded with the request is what makes the static_cast below valid.
      if (pending.isObject) {
        DestroyObjectNow(static_cast<GameObject&>(*target));
      } else {
        DestroyComponentNow(static_cast<Component&>(*target));
      }
    }
    _destroyBatch.clear();
  }
}

void Engine::DestroyObjectNow(GameObject& object) {
  if (object._dying) return;
  BusyScope busy(*this);
  TeardownScope teardown(*this);
  // Marking comes first: the dying flag is what makes RefreshTree send OnDisable and keeps
  // components that have not woken from waking now.
  MarkDying(object);
  RefreshTree(object);        // OnDisable, parents before children
  NotifyDestroyTree(object);  // OnDestroy, same order
  // Unlinked only after the callbacks, which can therefore still reach the parent. The erase
  // relies on the parent's child list holding every transform whose _parent points to it.
  if (Transform* parent = object._transform->_parent) {
    auto& siblings = parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), object._transform));
    object._transform->_parent = nullptr;
  }
  FreeTree(object);
}

// Sweeps until a pass finds nothing: an OnDestroy may create objects or detach children into
// roots while the sweep runs.
void Engine::DestroyRootObjects(int scene) {
  bool any = true;
  while (any) {
    any = false;
    // Objects created by callbacks are appended and reached in this same pass. Freed ones leave
    // null slots, so the index stays right.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
      GameObject* object = _objects[i];
      if (IsLiveRoot(object, scene)) {
        any = true;
        DestroyObjectNow(*object);
      }
    }
  }
}

bool Engine::IsLiveRoot(const GameObject* object, int scene) {
  // The null test must come first, as registry slots may be holes. Only the root's scene is
  // compared, since children are torn down with their root.
  return object != nullptr && (scene < 0 || object->_scene == scene) && object->GetTransform()->Parent() == nullptr &&
         !object->_dying;
}

// These flags do more than block new destroy requests: FreeTree uses _dying to tell the tree's
// original members from children that joined during the callbacks.
void Engine::MarkDying(GameObject& object) {
  object._dying = true;
  object._destroyRequested = true;
  for (Transform* child : object._transform->_children) MarkDying(*child->GetGameObject());
}

void Engine::NotifyDestroyTree(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) NotifyDestroy(*object._components[i]);
  auto& children = object._transform->_children;
  for (std::size_t i = 0; i < children.size(); ++i) NotifyDestroyTree(*children[i]->GetGameObject());
}

void Engine::NotifyDestroy(Component& component) {
  // FreeTree calls this again for components it finds left over; the flag ensures that OnDestroy
  // and the destroy callbacks run once.
  if (component._isTransform || component._destroyNotified) return;
  component._destroyNotified = true;
  // A component whose object was never active had no Awake and gets no OnDestroy, yet its destroy
  // callbacks still run.
  if (component._awoken) CallGuarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
  if (!component._destroyCallbacks) return;
  // Moved out first: a callback may add or remove callbacks of its component.
  const auto callbacks = std::move(component._destroyCallbacks);
  for (auto& entry : *callbacks) {
    if (entry.second) CallGuarded(component, "destroy callback", entry.second);
  }
}

void Engine::FreeTree(GameObject& object) {
  auto& children = object._transform->_children;
  // Children are freed before their parent. A late joiner is not popped here because
  // DestroyObjectNow takes it out of this list itself, so the list is examined afresh on each
  // pass.
  while (!children.empty()) {
    Transform* child = children.back();
    GameObject& childObject = *child->GetGameObject();
    if (!childObject._dying) {
      // Joined the dying tree during its callbacks: it gets its own full teardown.
      DestroyObjectNow(childObject);
      continue;
    }
    children.pop_back();
    child->_parent = nullptr;
    FreeTree(childObject);
  }
  // Works from the back and stops at one; the first component stays until the object itself is
  // deleted.
  while (object._components.size() > 1) {
    std::unique_ptr<Component> component = std::move(object._components.back());
    object._components.pop_back();
    NotifyDestroy(*component);  // added during teardown: no OnDestroy without Awake, but its callbacks run
    ForgetComponent(*component);
    component.reset();
  }
  // Must precede the delete, which takes _registryIndex with it. Leaving a hole keeps the other
  // objects' indexes valid for walks in progress.
  _objects[static_cast<std::size_t>(object._registryIndex)] = nullptr;
  ++_objectHoles;
  delete &object;
  StructureChanged();
}

void Engine::DestroyComponentNow(Component& component) {
  // A transform cannot be destroyed on its own; it lives as long as its object.
  if (component._dying || component._isTransform) return;
  GameObject& object = *component._gameObject;
  if (object._dying) return;  // its object's teardown takes it
  BusyScope busy(*this);
  TeardownScope teardown(*this);
  // With the flag set, Refresh finds the component unwanted and sends OnDisable if OnEnable was
  // sent before.
  component._dying = true;
  Refresh(component);  // OnDisable
  NotifyDestroy(component);
  // Searched after the callbacks, because they may have added components and moved the list's
  // storage.
  auto it = std::find_if(object._components.begin(), object._components.end(),
                         [&component](const auto& owned) { return owned.get() == &component; });
  if (it == object._components.end()) return;
  // Ownership is taken before the erase, so the component outlives its list entry and can still be
  // taken off the callback lists before it is destroyed.
  std::unique_ptr<Component> owned = std::move(*it);
  object._components.erase(it);
  ForgetComponent(component);
  owned.reset();
  StructureChanged();
}

// Must run before a component is freed, because these two lists hold raw pointers. The start and
// held-awake queues hold weak references and need no cleanup.
void Engine::ForgetComponent(Component& component) {
  _updatables.Remove(component);
  _guiListeners.Remove(component);
}

std::int32_t& Engine::UpdateSlot(Component& component) { return component._updateIndex; }

std::int32_t& Engine::GuiSlot(Component& component) { return component._guiIndex; }

void Engine::CallbackList::Add(Component& component) {
  // The component must not be in the list already, or its older entry could no longer be cleared.
  // The Start phase adds each component once, guarded by _started.
  slot(component) = static_cast<std::int32_t>(items.size());
  items.push_back(&component);
}

void Engine::CallbackList::Remove(Component& component) {
  std::int32_t& index = slot(component);
  // A negative index means the component is not listed, so removing one that never started, or
  // removing twice, does nothing.
  if (index < 0) return;
  items[static_cast<std::size_t>(index)] = nullptr;
  ++holes;
  index = -1;
}

void Engine::CallbackList::CompactIfSparse() {
  // Compacts once at least a quarter of the entries are holes: with 100 entries, 24 holes give 96
  // and nothing happens, while 25 give 100 and the list is packed.
  if (holes == 0 || holes * 4 < items.size()) return;
  std::size_t write = 0;
  for (std::size_t read = 0; read < items.size(); ++read) {
    Component* component = items[read];
    if (component == nullptr) continue;
    slot(*component) = static_cast<std::int32_t>(write);
    // write never passes read, so packing in place loses nothing and keeps start order.
    items[write++] = component;
  }
  items.resize(write);
  holes = 0;
}

void Engine::SetSceneOfTree(GameObject& object, int scene) {
  object._scene = scene;
  for (Transform* child : object._transform->_children) SetSceneOfTree(*child->GetGameObject(), scene);
}

void Engine::CompactObjects() {
  // Same quarter rule as the callback lists: of 8 slots, 1 hole is left alone and 2 trigger the
  // packing. Creation order is kept.
  if (_objectHoles == 0 || _objectHoles * 4 < _objects.size()) return;
  std::size_t write = 0;
  for (std::size_t read = 0; read < _objects.size(); ++read) {
    GameObject* object = _objects[read];
    if (object == nullptr) continue;
    object->_registryIndex = static_cast<std::int32_t>(write);
    _objects[write++] = object;
  }
  _objects.resize(write);
  _objectHoles = 0;
}

// ---- scenes ---------------------------------------------------------------------------

int Engine::CreateSceneRecord(int buildIndex, std::string name) {
  _scenes.push_back({buildIndex, std::move(name), true});
  // The handle is the record's position. Unloading only clears its loaded flag, so handles are not
  // reused.
  return static_cast<int>(_scenes.size()) - 1;
}

const Engine::RegisteredScene* Engine::FindRegistered(int buildIndex) const {
  for (const auto& scene : _registered) {
    // The pointer leads into _registered and is good only until that table changes. With duplicate
    // build indexes the first entry wins.
    if (scene.buildIndex == buildIndex) return &scene;
  }
  return nullptr;
}

int Engine::SceneForNewObject() {
  // During a build, new objects belong to the scene being built, even when another scene is
  // active.
  if (_buildingScene >= 0) return _buildingScene;
  // After the last scene is unloaded _activeScene is -1, so the next object created gets a fresh
  // scene record to live in.
  if (!IsLoadedGameScene(_activeScene)) _activeScene = CreateSceneRecord(-1, "");
  return _activeScene;
}

bool Engine::SceneIsLoaded(int handle) const {
  // Accepts any integer: -1 and handles past the end give false before the table is read.
  return handle >= 0 && static_cast<std::size_t>(handle) < _scenes.size() &&
         _scenes[static_cast<std::size_t>(handle)].loaded;
}

int Engine::FirstLoadedScene(int buildIndex) const {
  for (int h = 0; h < static_cast<int>(_scenes.size()); ++h) {
    // If a scene was loaded twice additively, the older copy still loaded is found, as it has the
    // lower handle.
    if (IsLoadedGameScene(h) && _scenes[static_cast<std::size_t>(h)].buildIndex == buildIndex) return h;
  }
  return -1;
}

void Engine::RequestSceneOperation(SceneOperation operation) { _sceneOperations.push_back(std::move(operation)); }

void Engine::ProcessSceneOperations() {
  if (_sceneOperations.empty()) return;
  BusyScope busy(*this);
  bool asyncAhead = false;  // background loads run one at a time, in request order
  for (std::size_t i = 0; i < _sceneOperations.size();) {
    // A copy, because the entry is erased before the work runs and callbacks may add operations
    // that move the vector. It also keeps the AsyncOperation alive until Finish.
    SceneOperation op = _sceneOperations[i];
    // A plain load does not wait its turn: it runs even behind a background load that is being
    // held back.
    if (op.operation == nullptr) {
      _sceneOperations.erase(_sceneOperations.begin() + static_cast<std::ptrdiff_t>(i));
      LoadSceneNow(op.buildIndex, op.mode);
      continue;
    }
    // An async operation waits at least one frame: requested in frame 10, it is passed over while
    // _frameCount is 10 and can run in 11. A waiting load blocks the async operations after it; a
    // waiting unload does not.
    if (asyncAhead || op.requestFrame >= _frameCount) {
      asyncAhead = asyncAhead || !op.unload;
      ++i;
      continue;
    }
    if (op.unload) {
      _sceneOperations.erase(_sceneOperations.begin() + static_cast<std::ptrdiff_t>(i));
      const int handle = FirstLoadedScene(op.buildIndex);
      if (handle >= 0) UnloadSceneNow(handle);
      // Finished even when no matching scene was loaded, so whoever waits on the operation is
      // released.
      op.operation->Finish();
      continue;
    }
    AsyncOperation& progress = *op.operation;
    if (progress._progress < 0.9f) progress._progress = 0.9f;
    asyncAhead = true;
    // Without permission to activate, the load stays queued with its progress at 0.9 or above and
    // is looked at again next frame.
    if (!progress._allowActivation) {
      ++i;
      continue;
    }
    _sceneOperations.erase(_sceneOperations.begin() + static_cast<std::ptrdiff_t>(i));
    LoadSceneNow(op.buildIndex, op.mode);
    progress.Finish();
  }
}

void Engine::RunStartupStep(const std::function<void()>& step) {
  CallCatching([](std::string_view what) { LogStepException("after first scene load", what); }, step);
}

void Engine::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
  const RegisteredScene* registered = FindRegistered(buildIndex);
  // An unregistered build index changes nothing: the old scenes stay, and the first-load steps
  // keep waiting.
  if (registered == nullptr) return;
  // Copies: the build may register scenes and move the table.
  const std::string name = registered->name;
  const std::function<void()> build = registered->build;
  BusyScope busy(*this);
  if (mode == LoadSceneMode::Single) {
    // The old scenes go before the new one wakes, so a singleton of the old scene is never
    // mistaken for the new scene's.
    for (int h = 0; h < static_cast<int>(_scenes.size()); ++h) {
      if (IsLoadedGameScene(h)) UnloadSceneNow(h);
    }
  }
  const int handle = CreateSceneRecord(buildIndex, name);
  // An additive load becomes the active scene only when no other loaded scene holds that place.
  if (mode == LoadSceneMode::Single || !IsLoadedGameScene(_activeScene)) {
    _activeScene = handle;
  }
  // Saved and restored so that a load nested in another scene's build hands new objects back to
  // the outer scene afterwards.
  const int outerBuilding = _buildingScene;
  _buildingScene = handle;
  HoldAwake();
  try {
    // If the build throws, the error is logged and whatever it had created stays in the scene and
    // is woken as usual.
    if (build) build();
  } catch (const std::exception& e) {
    Log::Error("Building scene '" + name + "' threw: " + e.what());
  } catch (...) {
    Log::Error("Building scene '" + name + "' threw an unknown exception");
  }
  // Restored before the wakes, so objects created in an Awake go to the active scene, which after
  // an additive load may not be the new one.
  _buildingScene = outerBuilding;
  ReleaseAwake();
  if (!_firstSceneLoaded) {
    // Set before the steps run, so a step that calls AfterFirstSceneLoad has its own step run at
    // once instead of added to the list being emptied.
    _firstSceneLoaded = true;
    auto steps = std::move(_afterFirstSceneLoad);
    _afterFirstSceneLoad.clear();
    for (auto& step : steps) RunStartupStep(step);
  }
}

void Engine::AfterFirstSceneLoad(std::function<void()> step) {
  if (_firstSceneLoaded) {
    RunStartupStep(step);
  } else {
    _afterFirstSceneLoad.push_back(std::move(step));
  }
}

void Engine::UnloadSceneNow(int handle) {
  if (!IsLoadedGameScene(handle)) return;
  BusyScope busy(*this);
  // Cleared before the objects are destroyed: if this is the active scene and an OnDestroy creates
  // an object, SceneForNewObject no longer picks it and opens a new scene record.
  _scenes[static_cast<std::size_t>(handle)].loaded = false;
  DestroyRootObjects(handle);
  // Skipped if a callback has already made another scene active. Otherwise the loaded scene with
  // the lowest handle takes over, or -1 stays when none is left.
  if (_activeScene == handle) {
    _activeScene = -1;
    for (int h = 0; h < static_cast<int>(_scenes.size()); ++h) {
      if (IsLoadedGameScene(h)) {
        _activeScene = h;
        break;
      }
    }
  }
}

}  // namespace engine
