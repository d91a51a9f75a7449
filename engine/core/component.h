// Base class of every behaviour on a game object, with its lifecycle callbacks, timed routines
// and delayed calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/pool.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
using Json = nlohmann::ordered_json;

// One bit per contact callback, as Component::contactCalls() and GameObject::contactCalls() keep them.
enum ContactCall : std::uint8_t {
  kTriggerEnterCall = 1 << 0,
  kTriggerStayCall = 1 << 1,
  kTriggerExitCall = 1 << 2,
  kCollisionEnterCall = 1 << 3,
  kCollisionStayCall = 1 << 4,
  kCollisionExitCall = 1 << 5,
  kAllContactCalls = (1 << 6) - 1,
};

// Call order, as the game relies on it:
//   Awake, then OnEnable, when the object is first active in a scene (inside instantiate, or
//   when a scene finishes building); Start once, at the beginning of the next phase, before the
//   first FixedUpdate or Update; FixedUpdate per fixed step; Update; LateUpdate; OnDisable when
//   the component or its object stops being active; OnDestroy at the end of the frame in which
//   the object (or the component) was destroyed.
class Component : public Object {
 public:
  ENGINE_POOLED_ALLOCATION
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and awake.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override one of these three is taken off that phase's list the
  // first time the world calls it, so the frame walks only components with work to do.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application is ending: every live component hears it once, before the preferences are
  // written for the last time.
  virtual void OnApplicationQuit() {}

  // Contacts, dispatched once per fixed step by the physics system. As with the phases above,
  // one that a component does not override drops its bit of contactCalls() the first time it
  // is called, and the physics system stops calling it; an override that calls these base
  // versions would stop hearing that contact too.
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerStay(Collider& other);
  virtual void OnTriggerExit(Collider& other);
  virtual void OnCollisionEnter(Collision& collision);
  virtual void OnCollisionStay(Collision& collision);
  virtual void OnCollisionExit(Collision& collision);
  // The contact callbacks not yet found empty, one ContactCall bit each.
  std::uint8_t contactCalls() const { return contactCalls_; }

  // Timed routines; see routine.h.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Delayed calls by name, in game time. They keep running while the component is disabled or
  // its object inactive, and end when the component is destroyed.
  void invoke(std::string name, double delay, std::function<void()> fn);
  void invokeRepeating(std::string name, double firstDelay, double interval, std::function<void()> fn);
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking() const;
  bool isInvoking(std::string_view name) const;

  // The class name without namespaces ("levelPlanner"); the dump lists components by it.
  std::string typeName() const;
  // Fields for the scenario dump, named as in the game's design. Managers registered with
  // World::registerManager appear under "managers"; other components under their object.
  virtual void dumpFields(Json& /*out*/) const {}
  // Members added to the object's own dump entry (a text widget adds "text").
  virtual void dumpEntry(Json& /*entry*/) const {}

  bool wasAwakened() const { return awakeCalled_; }
  // Destroy was requested for this component; it goes at the end of the frame. A component
  // whose object is being destroyed shows it on GameObject::isDestroyed instead.
  bool isDestroyed() const { return destroyRequested_; }
  bool hasStarted() const { return started_; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awakeCalled_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  // Place in each of the world's phase lists (FixedUpdate, Update, LateUpdate); -1 when off it.
  int phaseSlot_[3] = {-1, -1, -1};
  std::uint8_t contactCalls_ = kAllContactCalls;
  void dropContactCall(ContactCall call);
  int routineCount_ = 0;  // live routines; lets stopAllRoutines skip the scan
  int invokeCount_ = 0;   // pending delayed calls
};

// A component that the scenario runner's `click NAME` action can press (buttons).
class ScriptClickable {
 public:
  virtual ~ScriptClickable() = default;
  // Returns false when the click is refused (not interactable).
  virtual bool scriptClick() = 0;
};

}  // namespace engine
