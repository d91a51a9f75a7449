// The world: object lifecycle, the frame loop, routines, delayed calls and scene loading.
//
// Sections: objects and components · activation · destruction · templates · the frame ·
// routines · delayed calls · scenes · registries and free functions.
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/log.h"

namespace engine {
namespace {

// World's constructor saves the value found here and its destructor puts it back, so nested worlds
// must be destroyed in reverse order of creation.
World* g_current = nullptr;
// Raised before use, so the first object gets id 1. Creating a World sets it back to 0, so ids
// repeat from one world to the next.
int g_nextInstanceId = 0;
// Goes up when attach gives an object a contact bit it did not have yet. A caller can compare it
// with a remembered value to notice that.
std::uint64_t g_contactCallsAdded = 0;

// Time comparisons allow for the rounding of summed frame times: 120 frames of 1/60 s must
// reach a 2 s wait in frame 120, not 121.
constexpr double kTimeEpsilon = 1e-7;

// Calls `fn` on every system in order. A call may create a system (the first audio source or
// canvas made by a click), which is inserted by its order: the walk finds its place again
// instead of running on a moved list.
template <class Slots, class Fn>
void forEachSystem(Slots& slots, Fn&& fn) {
  // Say the slots are [A, C] and C's call inserts B between them. Index 1 now holds B, so the
  // search finds C at 2 and the walk goes on from 3, skipping B this time. A system inserted
  // behind the current one is still visited. Comparing pointers works because the slots move but
  // the systems they own do not.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    auto* current = slots[i].system.get();
    fn(*current);
    if (i < slots.size() && slots[i].system.get() == current) continue;
    for (std::size_t j = 0; j < slots.size(); ++j) {
      if (slots[j].system.get() == current) {
        i = j;
        break;
      }
    }
  }
}

}  // namespace

// --- objects and components ----------------------------------------------------------------------

Object::Object()
    : instanceId_(++g_nextInstanceId), token_(std::allocate_shared<LifeToken>(pool::Allocator<LifeToken>())) {}
// The token is shared, so whoever still holds it can read that the object is gone after its memory
// is freed.
Object::~Object() { token_->alive = false; }

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
  return world().createObject(std::move(name), parent);
}

std::uint64_t GameObject::contactCallsAdded() { return g_contactCallsAdded; }

// Out-of-range layers are pulled to the nearest end: 40 becomes 31 and -1 becomes 0. Setting the
// layer it already has reports no change.
void GameObject::setLayer(int layer) {
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  transform_.reportChange();
}

// This stores the object's own wish. Under an inactive parent the effective state stays off until
// the parent is switched on, which updateHierarchyActivity works out.
void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  hierarchyChanged();
}

void GameObject::hierarchyChanged() {
  if (world_) {
    world_->updateHierarchyActivity(this);
  }
}

// Takes ownership and, for a live scene object, runs Awake and OnEnable before returning. Start
// comes later, from flushStarts.
void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // Bits 01 merged with 10 give 11, which differs from 01, so the counter goes up. A second
  // component with the same bits leaves it alone.
  if ((contactCalls_ | c->contactCalls_) != contactCalls_) {
    contactCalls_ |= c->contactCalls_;
    ++g_contactCallsAdded;
  }
  forgetComponents();
  // Objects built for a prototype stop here: their components join no phase list and get no
  // callbacks.
  if (!inScene_ || !world_) return;
  world_->registerComponent(c);
  // The component is registered by now even if the object is dormant or inactive; activateObject
  // or endBatch gives it its Awake later.
  if (dormant_ || !activeInHierarchy_ || destroyRequested_) return;
  // Set before the call, so an Awake that switches its object off and on again is not run a second
  // time by activateObject.
  c->awakeCalled_ = true;
  c->Awake();
  // Everything is tested again because Awake may have disabled the component, deactivated the
  // object, asked for destruction, or already caused OnEnable through a reactivation.
  if (c->enabled_ && activeInHierarchy_ && !c->onEnableCalled_ && !c->destroyRequested_) {
    c->onEnableCalled_ = true;
    // Queued before OnEnable runs, so this component starts ahead of those that its OnEnable
    // creates or enables.
    world_->queueStart(c);
    c->OnEnable();
  }
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Without a world only the flag changes; attach and activateObject read it when they decide about
// OnEnable.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_ && gameObject_->world_) gameObject_->world_->componentEnabledChanged(this);
}

// Reads whether OnEnable is in force, not the enabled_ flag, so it is false before activation. It
// is already false inside OnDisable, since the flag is cleared before that call.
bool Component::isActiveAndEnabled() const { return onEnableCalled_ && !destroyRequested_; }

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(this, std::move(routine)); }
void Component::stopRoutine(RoutineHandle handle) { world().stopRoutine(this, handle); }
void Component::stopAllRoutines() { world().stopAllRoutines(this); }

void Component::invoke(std::string name, double delay, std::function<void()> fn) {
  // A negative interval marks a call that fires once; runInvokes repeats those with an interval of
  // 0 or more.
  world().invoke(this, std::move(name), delay, -1.0, std::move(fn));
}
void Component::invokeRepeating(std::string name, double firstDelay, double interval, std::function<void()> fn) {
  // A negative interval is raised to 0, or the call would be taken for one that fires once.
  world().invoke(this, std::move(name), firstDelay, std::max(0.0, interval), std::move(fn));
}
void Component::cancelInvoke() { world().cancelInvoke(this, {}, true); }
void Component::cancelInvoke(std::string_view name) { world().cancelInvoke(this, name, false); }
bool Component::isInvoking() const { return world().isInvoking(this, {}, true); }
bool Component::isInvoking(std::string_view name) const { return world().isInvoking(this, name, false); }

World* World::current() { return g_current; }

// Aborts instead of returning null, so callers can use the result unchecked. Code that may run
// without a world should ask World::current() instead.
World& world() {
  if (!g_current) {
    std::fprintf(stderr, "engine: no world exists (create an engine::World first)\n");
    std::abort();
  }
  return *g_current;
}

World::World() : previous_(g_current) {
  g_current = this;
  g_nextInstanceId = 0;
}

World::~World() {
  // Destroy the scene as a scene load would, so every OnDestroy runs and clears its singleton.
  for (const auto& go : objects_) {
    // Roots are enough, because markDestroyed flags the subtree below each. It runs no callbacks,
    // so the list can't change under this loop.
    if (go && !go->transform_.parent_) markDestroyed(go.get());
  }
  // OnDestroy runs here while the systems exist and world() still returns this world; both are
  // needed by releaseComponent and by the callbacks.
  processDestroyQueue();
  // Coroutine frames still held are destroyed by hand, before the objects that their locals may
  // point at.
  for (auto& e : routines_) {
    if (e->root) e->root.destroy();
  }
  routines_.clear();
  invokes_.clear();
  objects_.clear();
  prototypes_.clear();
  prototypeObjects_.clear();
  systems_.clear();
  // Restored last, so destructors run by the clears above still reach this world through world().
  g_current = previous_;
}

// The new object takes one of three paths: kept aside for a prototype, placed in the scene, or
// placed there dormant while a batch is open.
GameObject* World::createObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->world_ = this;
  if (buildingPrototype_) {
    // With inScene_ false the object gets no callbacks, is not found by the searches over
    // objects_, and is refused by destroy.
    go->inScene_ = false;
    prototypeObjects_.push_back(std::move(owned));
  } else {
    go->inScene_ = true;
    // The object remembers its index so destroyNow can release it without a search. The compaction
    // in processDestroyQueue keeps this value up to date.
    go->worldSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (batchDepth_ > 0) {
      // Components attached from now on wait for endBatch to wake them.
      go->dormant_ = true;
      batchObjects_.push_back(go);
    }
  }
  if (parent) go->transform_.setParent(parent, false);
  return go;
}

void World::registerComponent(Component* c) {
  // Each component joins the fixed, update and late lists alike and notes its index in each.
  // runPhase decides at call time who is ready.
  for (int p = 0; p < 3; ++p) {
    c->phaseSlot_[p] = static_cast<int>(phases_[p].size());
    phases_[p].push_back(c);
  }
}

void World::leavePhase(Component* c, int phase) {
  // The slot is blanked, not erased, because a phase may be walking the list by index. Checking
  // that the slot still names this component makes a second call harmless.
  const int slot = c->phaseSlot_[phase];
  auto& list = phases_[phase];
  if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() || list[static_cast<std::size_t>(slot)] != c) return;
  list[static_cast<std::size_t>(slot)] = nullptr;
  c->phaseSlot_[phase] = -1;
  phasesDirty_ = true;
}

void World::compactPhases() {
  if (!phasesDirty_) return;
  phasesDirty_ = false;
  // Closes the gaps while keeping the order: [A, null, B] becomes [A, B] and B's slot goes from 2
  // to 1.
  for (int p = 0; p < 3; ++p) {
    auto& list = phases_[p];
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
      Component* c = list[r];
      if (!c) continue;
      c->phaseSlot_[p] = static_cast<int>(w);
      list[w++] = c;
    }
    list.resize(w);
  }
}

template <class Call>
void World::runPhase(int phase, Call call) {
  // By index and up to the length at the start: components created meanwhile wait for the next
  // phase, and the list only moves at the end of the frame.
  const auto& list = phases_[phase];
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    // Testing started_ keeps Update, LateUpdate and FixedUpdate from running before Start. The
    // other tests drop components that were disabled or doomed earlier in the same phase.
    if (c && c->started_ && c->onEnableCalled_ && !c->destroyRequested_ && !c->gameObject_->destroyRequested_) {
      call(*c);
    }
  }
}

GameObject* World::findObjectByName(std::string_view name, bool includeInactive) const {
  // Returns the first match in creation order. Slots are null between destroyNow and the next
  // compaction, and an object marked for destruction is hidden at once, though it is freed later.
  for (const auto& go : objects_) {
    if (!go || go->destroyRequested_) continue;
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (go->name() == name) return go.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  // Inactive objects are left out, with no option to include them as in findObjectByName.
  for (const auto& go : objects_) {
    if (go && !go->destroyRequested_ && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
  }
  return out;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& go : objects_) {
    if (go && !go->destroyRequested_ && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
  }
  return nullptr;
}

// Batches nest, and objects wake when the outermost one ends. Each call needs a matching endBatch,
// on failure paths too.
void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ > 0) return;
  // The batch borrows the list's room and gives it back (an Awake may start another batch).
  std::vector<GameObject*> batch = std::move(batchScratch_);
  batch.clear();
  batch.swap(batchObjects_);
  // All flags are cleared before the first Awake runs. In a single pass, an Awake that switches on
  // a later object of the batch would find it still dormant and its callbacks would be held back.
  for (GameObject* go : batch) go->dormant_ = false;
  for (GameObject* go : batch) {
    // An object built inactive is skipped here and wakes when it is first activated.
    if (go->activeInHierarchy_ && !go->destroyRequested_) activateObject(go);
  }
  batch.clear();
  // After the swap, batch holds the room that batchObjects_ had grown to. If no new objects
  // arrived meanwhile, the larger of the two buffers goes back to the list that needs it.
  if (batchObjects_.empty() && batchObjects_.capacity() < batch.capacity()) batchObjects_.swap(batch);
  batchScratch_ = std::move(batch);
}

// --- activation ----------------------------------------------------------------------------------

void World::updateHierarchyActivity(GameObject* go) {
  const Transform* parent = go->transform_.parent_;
  // An object is active if its own flag is set and its parent is active in the hierarchy; a root
  // has just its own flag.
  const bool now = go->activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
  // Children depend on this value alone, so if it did not change, nothing below can change and the
  // walk stops.
  if (now == go->activeInHierarchy_) return;
  // Stored before the callbacks, which may read it; activateObject also tests it after each one to
  // see whether the object was switched off again.
  go->activeInHierarchy_ = now;
  // Dormant, prototype and doomed objects still have their flag kept current; just the callbacks
  // are withheld.
  const bool live = go->inScene_ && !go->dormant_ && !go->destroyRequested_;
  if (live) {
    if (now) {
      activateObject(go);
    } else {
      deactivateObject(go);
    }
  }
  // A callback above may have changed the children; walk a copy, kept on one shared stack that
  // the calls for the children grow above this call's part and give back.
  const std::size_t first = hierarchyStack_.size();
  hierarchyStack_.insert(hierarchyStack_.end(), go->transform_.children_.begin(), go->transform_.children_.end());
  const std::size_t last = hierarchyStack_.size();
  // With 5 entries on the stack and 3 children, this call owns 5 to 7 and shrinks back to 5 at the
  // end. Entries are fetched by index because deeper calls may make the vector move.
  for (std::size_t i = first; i < last; ++i) updateHierarchyActivity(hierarchyStack_[i]->owner_);
  hierarchyStack_.resize(first);
}

void World::activateObject(GameObject* go) {
  if (!go->inScene_ || go->dormant_ || go->destroyRequested_) return;
  // The size is read again on each pass, so components attached by a callback are visited too;
  // their flags keep them from getting a callback twice.
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyRequested_) continue;
    // Awake runs once in a component's life and does not depend on enabled_; just OnEnable does.
    if (!c->awakeCalled_) {
      c->awakeCalled_ = true;
      c->Awake();
      // Awake switched the object off. The remaining components get their turn at the next
      // activation.
      if (!go->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->onEnableCalled_ && !c->destroyRequested_) {
      c->onEnableCalled_ = true;
      queueStart(c);
      c->OnEnable();
      if (!go->activeInHierarchy_) return;
    }
  }
}

void World::deactivateObject(GameObject* go) {
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->onEnableCalled_) {
      // Cleared before the call, so isActiveAndEnabled is false inside OnDisable and a nested
      // deactivation does not call it again.
      c->onEnableCalled_ = false;
      c->OnDisable();
    }
  }
  // Routines end with the object's activity, after the OnDisable calls. Delayed calls are not
  // cancelled and go on firing while the object is inactive.
  for (const auto& c : go->components_) stopAllRoutines(c.get());
}

void World::componentEnabledChanged(Component* c) {
  GameObject* go = c->gameObject_;
  // Before Awake there is nothing to do: enabled_ is already stored, and attach or activateObject
  // will act on it.
  if (!go->inScene_ || go->dormant_ || !go->activeInHierarchy_ || !c->awakeCalled_ || c->destroyRequested_) return;
  if (c->enabled_ && !c->onEnableCalled_) {
    c->onEnableCalled_ = true;
    queueStart(c);
    c->OnEnable();
  } else if (!c->enabled_ && c->onEnableCalled_) {
    // Disabling a component leaves its routines running; deactivating the object is what stops
    // them.
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
}

void World::queueStart(Component* c) {
  // A component switched off and on several times before its Start is queued once.
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

void World::flushStarts() {
  if (startQueue_.empty()) return;
  // Components queued while these Starts run wait for the next phase. The batch borrows the
  // room of the last one and gives it back, so a steady frame allocates nothing.
  std::vector<Component*> batch = std::move(startBatch_);
  batch.clear();
  batch.swap(startQueue_);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    // releaseComponent blanks the queue entry of a component that is freed before its Start.
    if (!c) continue;
    // Cleared before the tests below, so a component skipped because it is disabled can be queued
    // again when it is next enabled.
    c->startQueued_ = false;
    if (c->started_ || c->destroyRequested_ || c->gameObject_->destroyRequested_) continue;
    // Disabled again before its Start: it starts when it is next enabled.
    if (!c->onEnableCalled_) continue;
    // Set before the call, so a Start that disables and re-enables its own component does not
    // queue a second one.
    c->started_ = true;
    c->Start();
  }
  batch.clear();
  startBatch_ = std::move(batch);
}

// --- destruction ---------------------------------------------------------------------------------

void World::destroy(GameObject* go, double delay) {
  if (!go) return;
  if (!go->inScene_) {
    logWarning(cat("Cannot destroy '", go->name(), "': it is a template, not a scene object"));
    return;
  }
  // The wait is in game time, so it stretches with timeScale and stands still at 0. The Ref lets
  // the entry outlive the object if something else destroys it first.
  if (delay > 0.0) {
    delayedDestroys_.push_back({Ref<GameObject>(go), time_.time + delay});
    return;
  }
  markDestroyed(go);
}

void World::destroy(Component* c) {
  // The flag keeps a component from being queued twice, which would free it twice. Its callbacks
  // stop now, and its memory goes in processDestroyQueue.
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  if (c->gameObject_) c->gameObject_->forgetComponents();
  componentDestroyQueue_.push_back(c);
}

void World::markDestroyed(GameObject* go) {
  // Already marked, either directly or with a parent whose destruction will take it along.
  if (go->destroyRequested_) return;
  go->destroyRequested_ = true;
  destroyQueue_.push_back(go);
  // The whole subtree goes with it; children stop getting callbacks from now on.
  std::vector<GameObject*>& stack = markStack_;
  stack.clear();
  for (Transform* c : go->transform_.children_) stack.push_back(c->owner_);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (Transform* c : o->transform_.children_) stack.push_back(c->owner_);
  }
}

void World::releaseComponent(Component* c) {
  // Clears what the world holds on the component ahead of its memory being freed: systems,
  // routines, delayed calls, the start queue, phase slots and managers.
  forEachSystem(systems_, [c](System& s) { s.componentDestroyed(*c); });
  stopAllRoutines(c);
  cancelInvoke(c, {}, true);
  // Entries still naming this component must go before it is freed.
  if (c->invokeCount_ > 0) compactInvokes();
  if (c->startQueued_) {
    // Blanked in place to leave the other entries and their order alone.
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    c->startQueued_ = false;
  }
  for (int p = 0; p < 3; ++p) leavePhase(c, p);
  managers_.erase(std::remove(managers_.begin(), managers_.end(), c), managers_.end());
}

void World::destroyComponentNow(Component* c, bool freeIt) {
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  // A component that never woke gets no OnDestroy, so the two calls stay paired.
  if (c->awakeCalled_) c->OnDestroy();
  releaseComponent(c);
  if (!freeIt) return;
  // The owner is read first, because erasing the list entry frees the component.
  GameObject* owner = c->gameObject_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  owner->forgetComponents();
  owner->gatherContactCalls();
}

void World::destroyNow(GameObject* root) {
  // Works in whole passes over the subtree: OnDisable, then OnDestroy, then release, then freeing.
  // So during a callback the other components of the subtree are still in memory.
  std::vector<GameObject*> subtree = std::move(destroySubtree_);
  subtree.clear();
  std::vector<GameObject*>& stack = markStack_;
  stack.assign(1, root);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    // Reverse so that the pre-order visits children in child order.
    const auto& ch = o->transform_.children_;
    // Children A and B are pushed as B, A, so A is popped first.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->owner_);
  }
  for (GameObject* o : subtree) {
    // Set again because an object parented in after markDestroyed ran has not been flagged yet.
    o->destroyRequested_ = true;
    // Tells this subtree from objects that callbacks parent into it later, and keeps
    // processDestroyQueue from destroying one of these again.
    o->freeing_ = true;
  }
  for (GameObject* o : subtree) {
    // By index, since a callback may attach a component and grow the list. One attached now gets
    // no Awake, as its object is marked, and so no OnDestroy either.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awakeCalled_) c->OnDestroy();
    }
  }
  for (GameObject* o : subtree) {
    for (const auto& c : o->components_) releaseComponent(c.get());
  }
  // Anything parented into the subtree by a callback survives as a root object.
  for (GameObject* o : subtree) {
    const auto& children = o->transform_.children_;
    // The index advances past members of the subtree only. Detaching takes the child out of this
    // list, so the same index then holds the next one.
    for (std::size_t i = 0; i < children.size();) {
      Transform* c = children[i];
      if (c->owner_->freeing_) {
        ++i;
        continue;
      }
      c->detachFromParent();
      c->markDirty();
    }
  }
  // A surviving parent would otherwise keep a pointer to the freed transform.
  root->transform_.detachFromParent();
  for (GameObject* o : subtree) {
    if (o->worldSlot_ < objects_.size() && objects_[o->worldSlot_].get() == o) {
      // Frees the object and leaves a gap, so that the indexes of the others hold until the list
      // is compacted.
      objects_[o->worldSlot_].reset();
      objectsDirty_ = true;
    }
  }
  subtree.clear();
  destroySubtree_ = std::move(subtree);
}

void World::processDestroyQueue() {
  // OnDisable and OnDestroy may destroy further objects, which the next round picks up. The limit
  // keeps callbacks that keep destroying new objects from hanging the frame; what remains stays
  // queued for the next call.
  for (int round = 0; round < 32; ++round) {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) break;
    // The batches borrow their room from the last round (a callback that loads a scene at once
    // runs this again inside, with lists of its own).
    std::vector<Component*> comps = std::move(componentBatch_);
    comps.clear();
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      // Components of an object that is going anyway are freed with it.
      if (!c->gameObject_->destroyRequested_) destroyComponentNow(c, true);
    }
    comps.clear();
    componentBatch_ = std::move(comps);
    std::vector<Ref<GameObject>> objs = std::move(objectBatch_);
    objs.clear();
    // Held as Refs because destroying one may free another on the list: if B was moved under A
    // after both were marked, A takes B along and B's Ref then gives null.
    for (GameObject* go : destroyQueue_) objs.emplace_back(go);
    destroyQueue_.clear();
    for (const Ref<GameObject>& ref : objs) {
      if (GameObject* go = ref.get(); go && !go->freeing_) destroyNow(go);
    }
    objs.clear();
    objectBatch_ = std::move(objs);
  }
  // Compact the lists; the update loops run by index and only at the end of a frame may the
  // indexes move. A frame that destroyed nothing leaves them as they are.
  if (objectsDirty_) {
    objectsDirty_ = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < objects_.size(); ++r) {
      if (!objects_[r]) continue;
      // Order is kept, which the searches rely on for returning the oldest match. With [A, null,
      // C], C moves from slot 2 to 1 and its worldSlot_ follows.
      if (w != r) objects_[w] = std::move(objects_[r]);
      objects_[w]->worldSlot_ = w;
      ++w;
    }
    objects_.resize(w);
  }
  compactPhases();
}

// --- templates -----------------------------------------------------------------------------------

void World::nameClone(GameObject* root, std::string_view templateName) {
  // A registered template lends its stored "(Clone)" string, so clones need no string of their
  // own.
  if (const std::string* name = Templates::cloneName(templateName)) {
    root->shareName(name);
  } else {
    root->setName(cat(templateName, "(Clone)"));
  }
}

GameObject* World::instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  const Templates::Factory* factory = Templates::find(templateName);
  if (!factory) {
    logError(cat("Unknown template: '", templateName, "'"));
    return nullptr;
  }
  // Objects the factory makes stay dormant until endBatch, so their Awake sees the final name,
  // parent, position and rotation. Inside an outer batch the returned object has not woken yet.
  beginBatch();
  GameObject* root = (*factory)();
  if (!root) {
    // The batch must be closed on this path too, or objects created later would stay dormant.
    endBatch();
    logError(cat("Template '", templateName, "' built nothing"));
    return nullptr;
  }
  nameClone(root, templateName);
  if (parent) root->transform_.setParent(parent, false);
  root->transform_.setPosition(position);
  root->transform_.setRotation(rotation);
  endBatch();
  return root;
}

// Like the overload above, but the root keeps the position and rotation its factory gave it.
GameObject* World::instantiate(std::string_view templateName, Transform* parent) {
  const Templates::Factory* factory = Templates::find(templateName);
  if (!factory) {
    logError(cat("Unknown template: '", templateName, "'"));
    return nullptr;
  }
  beginBatch();
  GameObject* root = (*factory)();
  if (!root) {
    endBatch();
    logError(cat("Template '", templateName, "' built nothing"));
    return nullptr;
  }
  nameClone(root, templateName);
  if (parent) root->transform_.setParent(parent, false);
  endBatch();
  return root;
}

GameObject* World::prototype(std::string_view templateName) {
  // A prototype is built once and then shared by later requests for the same name.
  for (const auto& p : prototypes_) {
    if (p.name == templateName) return p.root;
  }
  const Templates::Factory* factory = Templates::find(templateName);
  if (!factory) {
    logError(cat("Unknown template: '", templateName, "'"));
    return nullptr;
  }
  // A factory may ask for another prototype. Restoring the old value, not false, keeps the rest of
  // the outer one out of the scene.
  const bool was = buildingPrototype_;
  buildingPrototype_ = true;
  GameObject* root = (*factory)();
  buildingPrototype_ = was;
  // A failed build is not remembered, so the next request runs the factory again.
  if (!root) return nullptr;
  root->setName(std::string(templateName));
  prototypes_.push_back({std::string(templateName), root});
  return root;
}

// --- the frame -----------------------------------------------------------------------------------

void World::applicationQuit() {
  // What a component does on quit may create or destroy others: walk a copy.
  std::vector<Ref<Component>> live;
  for (const auto& go : objects_) {
    if (!go || go->destroyRequested_) continue;
    for (const auto& c : go->components()) {
      // Components that have not woken are left out.
      if (c->awakeCalled_ && !c->destroyRequested_) live.emplace_back(c.get());
    }
  }
  for (const Ref<Component>& c : live) {
    // An earlier handler may have led to this one being freed, in which case its Ref tests false.
    if (c) c->OnApplicationQuit();
  }
}

// Advances the clocks, then runs fixed steps, Update, routines, delayed calls, due destroys and
// LateUpdate, with systems called in between. Freeing objects and loading a scene come last, when
// no list is being walked.
void World::frame(double unscaledDelta) {
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
  input_.beginFrame();
  ++time_.frameCount;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  // With maximumDeltaTime 0.1 and timeScale 0.5, a 2 s hitch moves game time by 0.05 s, while
  // unscaledTime takes the full 2 s.
  const double clamped = std::min(unscaledDelta, time_.maximumDeltaTime);
  time_.deltaTime = clamped * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.timeSinceSceneLoad += time_.deltaTime;

  // Fixed steps catch up with game time, at most maximumDeltaTime of it per frame.
  time_.fixedAccumulator += time_.deltaTime;
  // A limit of 0.1 s with steps of 0.03 s gives 3.33, so 4 steps. Subtracting 1e-9 keeps a
  // quotient rounded to just above 5 from becoming 6.
  const int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / time_.fixedDeltaTime - 1e-9));
  int steps = 0;
  while (time_.fixedAccumulator + kTimeEpsilon >= time_.fixedDeltaTime && steps < maxSteps) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    runFixedStep();
    ++steps;
  }
  // True when the step limit ended the loop. Whole steps left over are dropped and the fraction
  // kept: 0.05 with steps of 0.02 leaves 0.01. Otherwise the backlog would carry into later
  // frames.
  if (time_.fixedAccumulator >= time_.fixedDeltaTime) {
    time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, time_.fixedDeltaTime);
  }
  // The tolerance lets a step run slightly early, which can leave the accumulator a little below
  // 0.
  if (time_.fixedAccumulator < 0.0) time_.fixedAccumulator = 0.0;

  // Starts are flushed before each phase, so a component enabled in one phase can take part in the
  // next.
  flushStarts();
  runPhase(kUpdatePhase, [](Component& c) { c.Update(); });

  flushStarts();
  runRoutinePhase();
  runInvokes();
  if (!delayedDestroys_.empty()) {
    // Due ones leave the list in order; marking them may queue more delayed destroys.
    std::vector<DelayedDestroy>& due = dueDestroys_;
    due.clear();
    std::size_t w = 0;
    for (std::size_t r = 0; r < delayedDestroys_.size(); ++r) {
      DelayedDestroy& d = delayedDestroys_[r];
      if (time_.time + kTimeEpsilon >= d.due) {
        due.push_back(std::move(d));
      } else {
        if (w != r) delayedDestroys_[w] = std::move(d);
        ++w;
      }
    }
    delayedDestroys_.resize(w);
    for (auto& d : due) {
      if (GameObject* go = d.object.get()) markDestroyed(go);
    }
    due.clear();
  }

  forEachSystem(systems_, [](System& s) { s.afterRoutines(); });

  flushStarts();
  runPhase(kLatePhase, [](Component& c) { c.LateUpdate(); });
  forEachSystem(systems_, [](System& s) { s.afterLateUpdate(); });

  // Objects doomed during the frame are freed here, after the phases that might still hold
  // pointers to them.
  processDestroyQueue();
  compactRoutines();
  // loadScene just records a request; the swap waits until this frame's callbacks are done.
  if (sceneLoadPending()) performSceneLoad();
}

// Systems step before FixedUpdate, and routines waiting on waitFixed resume after it. A frame may
// run this several times or not at all.
void World::runFixedStep() {
  time_.inFixedStep = true;
  flushStarts();
  forEachSystem(systems_, [](System& s) { s.fixedStep(); });
  runPhase(kFixedPhase, [](Component& c) { c.FixedUpdate(); });
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    // The entry lives on the heap, so this reference holds even if the resumed routine starts
    // others and the list grows.
    RoutineEntry& e = *routines_[i];
    if (e.finished || e.cancelled || e.wait.kind != WaitKind::fixed) continue;
    if (e.owner->destroyRequested_ || e.owner->gameObject_->destroyRequested_) continue;
    resumeEntry(e);
  }
  time_.inFixedStep = false;
}

// --- routines ------------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  std::fprintf(stderr, "engine: exception escaped a routine\n");
  std::terminate();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A finished child makes its parent the leaf again and jumps straight into it. A finished root
  // is just flagged, and the no-op handle returns control to resumeEntry, which destroys the
  // frame.
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.entry) p.entry->leaf = p.continuation;
    return p.continuation;
  }
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // The exchange empties the source, so a frame has one owner and is destroyed once.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  // The child takes over the parent's entry, so its waits are recorded where the world looks. If
  // the root awaits A and A awaits B, leaf moves from root to A to B, then back as they finish.
  // Returning the child runs it at once.
  child.promise().entry = parent.promise().entry;
  child.promise().continuation = parent;
  if (RoutineEntry* e = parent.promise().entry) e->leaf = child;
  return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;
  World& w = world();
  e->wait = wait;
  // A nextFrame wait made in Update of frame 10 is tested in frame 10's routine phase, where 10 >
  // 10 fails, so it resumes in frame 11. A wait of 0 seconds made there resumes in frame 10.
  e->wait.frame = w.time().frameCount;
  // The duration becomes a point in time: waiting 2 s at game time 5 gives a target of 7.
  if (wait.kind == WaitKind::scaled) e->wait.target = w.time().time + wait.target;
  if (wait.kind == WaitKind::unscaled) e->wait.target = w.time().unscaledTime + wait.target;
  e->leaf = h;
}

WaitAwaiter wait(double seconds) { return WaitAwaiter{{WaitKind::scaled, seconds, 0, {}}}; }
WaitAwaiter waitRealtime(double seconds) { return WaitAwaiter{{WaitKind::unscaled, seconds, 0, {}}}; }
WaitAwaiter nextFrame() { return WaitAwaiter{{WaitKind::nextFrame, 0.0, 0, {}}}; }
WaitAwaiter waitFixed() { return WaitAwaiter{{WaitKind::fixed, 0.0, 0, {}}}; }
WaitAwaiter waitUntil(std::function<bool()> predicate) {
  return WaitAwaiter{{WaitKind::until, 0.0, 0, std::move(predicate)}};
}
WaitAwaiter waitWhile(std::function<bool()> predicate) {
  return waitUntil([p = std::move(predicate)] { return !p(); });
}

RoutineHandle World::startRoutine(Component* owner, Routine routine) {
  // When a start is refused, the Routine parameter still owns the coroutine and frees it on
  // return.
  if (!routine.valid() || !owner) return {};
  GameObject* go = owner->gameObject_;
  // The object must be active, but the component's own enabled flag is not asked.
  if (!go || !go->inScene_ || !go->activeInHierarchy_ || go->destroyRequested_) {
    logWarning(cat("Routine not started: '", go ? go->name() : std::string("?"), "' is inactive"));
    return {};
  }
  auto owned = std::make_unique<RoutineEntry>();
  RoutineEntry& e = *owned;
  e.id = nextRoutineId_++;
  e.owner = owner;
  e.root = routine.release();
  // Must be set before the first resume, since waits and child calls find the entry through the
  // promise.
  e.root.promise().entry = &e;
  e.leaf = e.root;
  ++owner->routineCount_;
  routines_.push_back(std::move(owned));
  const RoutineHandle handle{e.id};
  // Runs up to the first wait before the caller gets its handle; a routine without a wait has
  // already finished by then. The entry is in the list by now, so the routine can stop itself.
  resumeEntry(e);
  return handle;
}

void World::retireEntry(RoutineEntry& e) {
  // Keeps routineCount_ from being lowered twice for one routine; stopAllRoutines relies on it to
  // skip its search. The entry stays listed until compactRoutines.
  if (e.retired) return;
  e.retired = true;
  --e.owner->routineCount_;
  routinesDirty_ = true;
}

void World::resumeEntry(RoutineEntry& e) {
  // The old wait is cleared first, because the resumed code writes its next one to the same place.
  e.wait = WaitState{};
  e.running = true;
  e.leaf.resume();
  e.running = false;
  // A routine that ended, or was cancelled while it ran, is torn down here, when its code is no
  // longer executing.
  if ((e.finished || e.cancelled) && e.root) {
    e.root.destroy();
    e.root = {};
    retireEntry(e);
  }
}

void World::cancelEntry(RoutineEntry& e) {
  if (e.cancelled || e.finished) return;
  e.cancelled = true;
  // A routine that stops itself is torn down once it next suspends (in resumeEntry).
  if (!e.running && e.root) {
    e.root.destroy();
    e.root = {};
    retireEntry(e);
  }
}

void World::stopRoutine(Component* owner, RoutineHandle handle) {
  // Ids grow with each start and the list keeps its order, so it is sorted by id.
  auto it = std::lower_bound(routines_.begin(), routines_.end(), handle.id,
                             [](const std::unique_ptr<RoutineEntry>& e, std::uint64_t id) { return e->id < id; });
  // An unknown id, or a routine of another component, is ignored.
  if (it == routines_.end() || (*it)->id != handle.id || (*it)->owner != owner) return;
  cancelEntry(**it);
}

void World::stopAllRoutines(Component* owner) {
  if (owner->routineCount_ <= 0) return;
  for (auto& p : routines_) {
    if (p->owner == owner) cancelEntry(*p);
  }
}

std::size_t World::liveRoutineCount() const {
  std::size_t n = 0;
  for (const auto& e : routines_) {
    if (!e->finished && !e->cancelled) ++n;
  }
  return n;
}

void World::runRoutinePhase() {
  // Routines started during this phase have already run to their first wait.
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    // This test comes first because a cancelled entry may stay listed after its owner was freed;
    // owner must not be read for it.
    if (e.finished || e.cancelled || e.running) continue;
    if (e.owner->destroyRequested_ || e.owner->gameObject_->destroyRequested_) continue;
    bool ready = false;
    switch (e.wait.kind) {
      case WaitKind::none: ready = true; break;
      case WaitKind::scaled: ready = time_.time + kTimeEpsilon >= e.wait.target; break;
      case WaitKind::unscaled: ready = time_.unscaledTime + kTimeEpsilon >= e.wait.target; break;
      case WaitKind::nextFrame: ready = time_.frameCount > e.wait.frame; break;
      // Left to runFixedStep, which resumes these after FixedUpdate.
      case WaitKind::fixed: ready = false; break;
      case WaitKind::until: ready = !e.wait.predicate || e.wait.predicate(); break;
    }
    if (ready) resumeEntry(e);
  }
}

void World::compactRoutines() {
  if (!routinesDirty_) return;
  routinesDirty_ = false;
  // A running entry must stay, as resumeEntry reads it once the coroutine returns. Removal keeps
  // the order, which the binary search in stopRoutine needs.
  auto gone = [](const std::unique_ptr<RoutineEntry>& e) { return e->retired && !e->running; };
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), gone), routines_.end());
}

// --- delayed calls -------------------------------------------------------------------------------

void World::invoke(Component* owner, std::string name, double delay, double interval, std::function<void()> fn) {
  if (!owner || !fn) return;
  ++owner->invokeCount_;
  // Due times are in game time, and a negative delay counts as 0. The owner's count raised above
  // is lowered again by compactInvokes.
  invokes_.push_back({owner, std::move(name), time_.time + std::max(0.0, delay), interval, std::move(fn)});
}

void World::cancelInvoke(Component* owner, std::string_view name, bool all) {
  if (owner->invokeCount_ <= 0) return;
  for (auto& e : invokes_) {
    // Flagged, not erased, because runInvokes may be in the middle of the list and holds indexes
    // into it.
    if (e.owner == owner && (all || e.name == name)) e.cancelled = true;
  }
}

bool World::isInvoking(const Component* owner, std::string_view name, bool all) const {
  if (owner->invokeCount_ <= 0) return false;
  for (const auto& e : invokes_) {
    // A call that fires once is flagged before it runs, so from inside it this reports false for
    // that entry; a repeating call reports true.
    if (!e.cancelled && e.owner == owner && (all || e.name == name)) return true;
  }
  return false;
}

void World::runInvokes() {
  if (invokes_.empty()) return;
  // Due calls fire in order of their due time; ties keep the order they were made in.
  std::vector<std::size_t> due = std::move(dueInvokes_);
  due.clear();
  // The due calls are picked before the first one runs, so one added by a call waits for the next
  // frame, even with no delay.
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    const InvokeEntry& e = invokes_[i];
    if (!e.cancelled && time_.time + kTimeEpsilon >= e.due) due.push_back(i);
  }
  // Indexes rise with creation, so sorting on (due, index) keeps the ties in order without the
  // buffer a stable sort would allocate.
  std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
    return a < b;
  });
  for (std::size_t i : due) {
    // invokes_ may grow while calls run; index again each time.
    if (invokes_[i].cancelled) continue;
    Component* owner = invokes_[i].owner;
    if (owner->destroyRequested_ || owner->gameObject_->destroyRequested_) continue;
    // The call is moved out while it runs (the list may grow and move meanwhile) and a
    // repeating one is moved back after: no copy of it is made.
    std::function<void()> fn = std::move(invokes_[i].fn);
    const bool repeats = invokes_[i].interval >= 0.0;
    if (!repeats) {
      invokes_[i].cancelled = true;
    } else {
      // Counting from the due time, not the present, avoids drift: due at 1.0 with interval 0.5
      // and fired at 1.016, it is next due at 1.5. It fires at most once a frame, however short
      // the interval.
      invokes_[i].due += invokes_[i].interval;
      // An interval of 0 means once per frame. The 1e-6 exceeds kTimeEpsilon, so the call is not
      // due again until game time moves on.
      if (invokes_[i].interval <= 0.0) invokes_[i].due = time_.time + 1e-6;
    }
    fn();
    if (repeats) invokes_[i].fn = std::move(fn);
  }
  due.clear();
  dueInvokes_ = std::move(due);
  compactInvokes();
}

void World::compactInvokes() {
  // The test also lowers the owner's count, so the owner must still exist; releaseComponent
  // therefore calls this before the component is freed.
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const InvokeEntry& e) {
                                  if (!e.cancelled) return false;
                                  --e.owner->invokeCount_;
                                  return true;
                                }),
                 invokes_.end());
}

// --- systems and managers ------------------------------------------------------------------------

void World::addSystem(std::type_index type, std::unique_ptr<System> system) {
  const int order = system->order();
  // Goes in before the first system of higher order, so equal orders run in the order they were
  // added.
  auto it = std::find_if(systems_.begin(), systems_.end(),
                         [order](const SystemSlot& s) { return s.system->order() > order; });
  systems_.insert(it, SystemSlot{type, std::move(system)});
}

void World::registerManager(Component* manager) {
  if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end()) managers_.push_back(manager);
}

// --- scenes --------------------------------------------------------------------------------------

const SceneInfo* World::findScene(std::string_view name) const {
  for (const SceneInfo& s : Scenes::all()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const SceneInfo* World::findScene(int buildIndex) const {
  for (const SceneInfo& s : Scenes::all()) {
    // A scene registered with a negative index can be loaded by name but not by index.
    if (s.buildIndex == buildIndex && buildIndex >= 0) return &s;
  }
  return nullptr;
}

void World::loadScene(std::string_view name) {
  const SceneInfo* s = findScene(name);
  if (!s) {
    logError(cat("Scene '", name, "' couldn't be loaded: it is not in the scene list"));
    return;
  }
  // Holds a copy, so later changes to the scene list don't affect the request. A second request in
  // the same frame replaces the first.
  pendingScene_ = *s;
}

void World::loadScene(int buildIndex) {
  const SceneInfo* s = findScene(buildIndex);
  if (!s) {
    logError(cat("Scene with build index ", buildIndex, " couldn't be loaded: it is not in the scene list"));
    return;
  }
  pendingScene_ = *s;
}

void World::reloadActiveScene() {
  if (activeScene_.name.empty()) return;
  // Looks the name up again, so a scene registered anew under it is built with its new function.
  loadScene(activeScene_.name);
}

// Does the swap within the call instead of at the end of the frame, so pointers the caller holds
// to objects of the old scene are invalid afterwards.
void World::loadSceneNow(std::string_view name) {
  loadScene(name);
  if (sceneLoadPending()) performSceneLoad();
}

void World::performSceneLoad() {
  SceneInfo next = std::move(pendingScene_);
  // Cleared before callbacks run, so a loadScene made from OnDestroy or from the build counts as a
  // new request.
  pendingScene_ = SceneInfo{};
  for (const auto& go : objects_) {
    if (go && !go->transform_.parent_) markDestroyed(go.get());
  }
  processDestroyQueue();
  delayedDestroys_.clear();
  // Delayed calls and destroys belong to the old scene and do not carry over.
  for (auto& e : invokes_) e.cancelled = true;
  compactInvokes();
  compactRoutines();
  managers_.clear();
  forEachSystem(systems_, [](System& s) { s.sceneUnloaded(); });
  activeScene_ = next;
  time_.timeSinceSceneLoad = 0.0;
  // The scene's objects are built first and woken together, so an Awake can find objects created
  // after its own.
  beginBatch();
  if (next.build) next.build();
  endBatch();
  // Awake and OnEnable have run by now, but Start waits for the next flushStarts.
  if (sceneLoaded_) sceneLoaded_(activeScene_.name);
}

// --- registries and free functions ---------------------------------------------------------------

namespace {
std::vector<SceneInfo>& sceneList() {
  // Built on first use, so registration from static initialisers in other source files works
  // whatever order they run in.
  static std::vector<SceneInfo> list;
  return list;
}
struct TemplateSlot {
  std::string name;
  Templates::Factory factory;
  std::unique_ptr<std::string> cloneName;  // where it stays put as the list grows
};
std::vector<TemplateSlot>& templateList() {
  static std::vector<TemplateSlot> list;
  return list;
}
}  // namespace

void Scenes::add(int buildIndex, std::string name, std::function<void()> build) {
  auto& list = sceneList();
  for (SceneInfo& s : list) {
    // Registering a known name replaces its index and build function but keeps its place in the
    // list.
    if (s.name == name) {
      s.buildIndex = buildIndex;
      s.build = std::move(build);
      return;
    }
  }
  list.push_back({buildIndex, std::move(name), std::move(build)});
}

const std::vector<SceneInfo>& Scenes::all() { return sceneList(); }

const SceneInfo* Scenes::find(std::string_view name) {
  for (const SceneInfo& s : sceneList()) {
    // The pointer refers into the list and holds only until another scene is added.
    if (s.name == name) return &s;
  }
  return nullptr;
}

void Templates::add(std::string name, Factory factory) {
  auto& list = templateList();
  for (TemplateSlot& t : list) {
    if (t.name == name) {
      // The clone name depends on the name alone, so it stays valid when the factory is replaced.
      t.factory = std::move(factory);
      return;
    }
  }
  // Made before the push below moves name away.
  auto clone = std::make_unique<std::string>(name + "(Clone)");
  list.push_back({std::move(name), std::move(factory), std::move(clone)});
}

const std::string* Templates::cloneName(std::string_view name) {
  for (const TemplateSlot& t : templateList()) {
    if (t.name == name) return t.cloneName.get();
  }
  return nullptr;
}

const Templates::Factory* Templates::find(std::string_view name) {
  for (const TemplateSlot& t : templateList()) {
    // Points into the list, so it should be used before another template is added.
    if (t.name == name) return &t.factory;
  }
  return nullptr;
}

bool Templates::exists(std::string_view name) { return find(name) != nullptr; }

std::vector<std::string> Templates::names() {
  std::vector<std::string> out;
  for (const TemplateSlot& t : templateList()) out.push_back(t.name);
  return out;
}

GameObject* instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  // Like the functions below, this works on the current world and aborts if there is none.
  return world().instantiate(templateName, position, rotation, parent);
}
GameObject* instantiate(std::string_view templateName, Transform* parent) {
  return world().instantiate(templateName, parent);
}
void destroy(GameObject* object, double delay) { world().destroy(object, delay); }
void destroy(Component* component) { world().destroy(component); }
GameObject* findObjectByName(std::string_view name, bool includeInactive) {
  return world().findObjectByName(name, includeInactive);
}
std::vector<GameObject*> findObjectsWithTag(std::string_view tag) { return world().findObjectsWithTag(tag); }

}  // namespace engine
