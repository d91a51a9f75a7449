// The world: every live object and component, the frame loop with its phases, time, the routine
// and delayed-call schedulers, engine systems, managers and the active scene.
//
// Sections: systems and time · the world · free functions used by game code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/input.h"
#include "engine/core/routine.h"

namespace engine {

// An engine service that takes part in the frame (physics, tweens, interface, audio).
// Created on first use by World::system<T>() and destroyed with the world.
class System {
 public:
  virtual ~System() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  // One fixed step, before the components' FixedUpdate (physics contacts).
  virtual void fixedStep() {}
  // After routines and delayed calls, before LateUpdate (tweens).
  virtual void afterRoutines() {}
  // After LateUpdate (interface events and layout).
  virtual void afterLateUpdate() {}
  // A component is about to be freed (its OnDestroy has run).
  virtual void componentDestroyed(Component& /*component*/) {}
  // Every object of the old scene is gone; the new scene is about to be built.
  virtual void sceneUnloaded() {}
};

struct TimeState {
  double time = 0.0;
  double deltaTime = 0.0;
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double fixedTime = 0.0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1.0;
  // A long frame is cut to this much game time, and fixed steps catch up at most this far.
  double maximumDeltaTime = 1.0 / 3.0;
  double fixedAccumulator = 0.0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double timeSinceSceneLoad = 0.0;
};

// A scene: its build index, its name and the builder that creates its objects.
struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  std::function<void()> build;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code talks to; null when none exists.
  static World* current();

  // --- objects -------------------------------------------------------------------------------
  GameObject* createObject(std::string name, Transform* parent = nullptr);
  // Destroys at the end of this frame, or `delay` seconds of game time from now.
  void destroy(GameObject* object, double delay = 0.0);
  void destroy(Component* component);
  // Creation order. Destroyed objects leave null slots until the end of the frame.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* findObjectByName(std::string_view name, bool includeInactive = false) const;
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  GameObject* findWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
      if (!go || go->destroyRequested_ || (!includeInactive && !go->activeInHierarchy())) continue;
      for (const auto& c : go->components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
      }
    }
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& go : objects_) {
      if (!go || go->destroyRequested_ || (!includeInactive && !go->activeInHierarchy())) continue;
      if (T* t = go->getComponent<T>()) return t;
    }
    return nullptr;
  }

  // Objects created between beginBatch and the matching endBatch are awoken together at the
  // end, in creation order, so a builder can wire references before any Awake runs.
  void beginBatch();
  void endBatch();

  // --- templates -----------------------------------------------------------------------------
  // Builds the template's object tree, names its root "<name>(Clone)" and awakes it.
  // An unknown name logs an error and returns null.
  GameObject* instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // Keeps the template's own local placement under `parent`.
  GameObject* instantiate(std::string_view templateName, Transform* parent = nullptr);
  // The template's object tree built once and kept outside the scene, never awake: for reading
  // authored values without creating a copy in the scene. Null for an unknown name.
  GameObject* prototype(std::string_view templateName);

  // --- the frame -----------------------------------------------------------------------------
  // Runs one frame of `unscaledDelta` real seconds: input, fixed steps, Update, routines and
  // delayed calls, systems, LateUpdate, end of frame (destruction, scene load).
  void frame(double unscaledDelta);
  // The application is ending: OnApplicationQuit on every awake component not being destroyed,
  // in creation order.
  void applicationQuit();
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  InputState& input() { return input_; }

  // --- routines and delayed calls ------------------------------------------------------------
  RoutineHandle startRoutine(Component* owner, Routine routine);
  void stopRoutine(Component* owner, RoutineHandle handle);
  void stopAllRoutines(Component* owner);
  std::size_t liveRoutineCount() const;
  void invoke(Component* owner, std::string name, double delay, double interval, std::function<void()> fn);
  void cancelInvoke(Component* owner, std::string_view name, bool all);
  bool isInvoking(const Component* owner, std::string_view name, bool all) const;

  // --- systems and managers ------------------------------------------------------------------
  template <class T>
  T& system() {
    for (auto& s : systems_) {
      if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
    }
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    addSystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    for (auto& s : systems_) {
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    }
    return nullptr;
  }
  // A manager shows its dumpFields under "managers" in the scenario dump.
  void registerManager(Component* manager);
  const std::vector<Component*>& managers() const { return managers_; }

  // --- scenes --------------------------------------------------------------------------------
  // Loads at the end of the current frame. Unknown names log an error and change nothing.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  void reloadActiveScene();
  // Loads at once (application start and tests).
  void loadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_.name; }
  int activeSceneBuildIndex() const { return activeScene_.buildIndex; }
  bool sceneLoadPending() const { return pendingScene_.buildIndex >= 0 || !pendingScene_.name.empty(); }
  // Called after each scene has finished building (the app saves preferences here).
  void setSceneLoadedCallback(std::function<void(const std::string&)> fn) { sceneLoaded_ = std::move(fn); }

 private:
  friend class GameObject;
  friend class Component;

  struct InvokeEntry {
    Component* owner;
    std::string name;
    double due;
    double interval;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct SystemSlot {
    std::type_index type;
    std::unique_ptr<System> system;
  };

  void addSystem(std::type_index type, std::unique_ptr<System> system);
  static void nameClone(GameObject* root, std::string_view templateName);
  // The three per-frame callbacks, each with its list of the components that take it.
  static constexpr int kFixedPhase = 0;
  static constexpr int kUpdatePhase = 1;
  static constexpr int kLatePhase = 2;
  template <class Call>
  void runPhase(int phase, Call call);
  void leavePhase(Component* component, int phase);
  void compactPhases();
  void registerComponent(Component* component);
  void activateObject(GameObject* object);    // became active in hierarchy
  void deactivateObject(GameObject* object);  // stopped being active in hierarchy
  void updateHierarchyActivity(GameObject* object);
  void componentEnabledChanged(Component* component);
  void queueStart(Component* component);
  void flushStarts();
  void markDestroyed(GameObject* object);
  void processDestroyQueue();
  void destroyNow(GameObject* object);
  void destroyComponentNow(Component* component, bool freeIt);
  void releaseComponent(Component* component);
  void runFixedStep();
  void runRoutinePhase();
  void resumeEntry(RoutineEntry& entry);
  void cancelEntry(RoutineEntry& entry);
  void retireEntry(RoutineEntry& entry);
  void compactRoutines();
  void runInvokes();
  void compactInvokes();
  void performSceneLoad();
  const SceneInfo* findScene(std::string_view name) const;
  const SceneInfo* findScene(int buildIndex) const;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Per phase, in creation order; a component that left or was destroyed leaves a null slot
  // until the end of the frame.
  std::vector<Component*> phases_[3];
  bool phasesDirty_ = false;
  bool objectsDirty_ = false;
  std::vector<Component*> startQueue_;
  // Scratch lists of the frame's steps, kept with their room so a steady frame allocates nothing.
  std::vector<Component*> startBatch_;
  std::vector<Component*> componentBatch_;
  std::vector<Ref<GameObject>> objectBatch_;
  std::vector<GameObject*> markStack_;
  std::vector<GameObject*> destroySubtree_;
  std::vector<Transform*> hierarchyStack_;
  std::vector<std::size_t> dueInvokes_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedDestroy> dueDestroys_;
  int batchDepth_ = 0;
  std::vector<GameObject*> batchObjects_;
  std::vector<GameObject*> batchScratch_;
  bool buildingPrototype_ = false;
  std::vector<std::unique_ptr<GameObject>> prototypeObjects_;
  struct PrototypeSlot {
    std::string name;
    GameObject* root;
  };
  std::vector<PrototypeSlot> prototypes_;

  TimeState time_;
  InputState input_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  bool routinesDirty_ = false;
  std::vector<InvokeEntry> invokes_;

  std::vector<SystemSlot> systems_;
  std::vector<Component*> managers_;

  SceneInfo activeScene_;
  SceneInfo pendingScene_;
  std::function<void(const std::string&)> sceneLoaded_;
  int nextInstanceId_ = 1;
  World* previous_ = nullptr;
};

// The current world; aborts with a clear message when there is none.
World& world();

// --- free functions used by game code ----------------------------------------------------------

GameObject* instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(std::string_view templateName, Transform* parent = nullptr);
void destroy(GameObject* object, double delay = 0.0);
void destroy(Component* component);
GameObject* findObjectByName(std::string_view name, bool includeInactive = false);
std::vector<GameObject*> findObjectsWithTag(std::string_view tag);

// Scene registry, filled by the content library before the first load.
class Scenes {
 public:
  static void add(int buildIndex, std::string name, std::function<void()> build);
  static const std::vector<SceneInfo>& all();
  // Null when no scene has that name.
  static const SceneInfo* find(std::string_view name);
};

// Template registry: named factories that build an object tree and return its root.
class Templates {
 public:
  using Factory = std::function<GameObject*()>;
  static void add(std::string name, Factory factory);
  static const Factory* find(std::string_view name);
  // "<name>(Clone)", kept as long as the registry; null for an unknown name.
  static const std::string* cloneName(std::string_view name);
  static bool exists(std::string_view name);
  static std::vector<std::string> names();
};

// Registers a template or scene from a content file's static initialiser.
struct TemplateRegistration {
  TemplateRegistration(std::string name, Templates::Factory factory) {
    Templates::add(std::move(name), std::move(factory));
  }
};
struct SceneRegistration {
  SceneRegistration(int buildIndex, std::string name, std::function<void()> build) {
    Scenes::add(buildIndex, std::move(name), std::move(build));
  }
};

}  // namespace engine
