// A game object: name, tag, layer, active flag, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/pool.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  // Shots and their effects make and drop objects all through a battle.
  ENGINE_POOLED_ALLOCATION
  // Creates an object in the current world, active, under `parent` (world origin when none).
  static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return sharedName_ ? *sharedName_ : name_; }
  void setName(std::string name) {
    name_ = std::move(name);
    sharedName_ = nullptr;
  }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  // Destroy was requested; the object goes at the end of the frame (or after its delay).
  bool isDestroyed() const { return destroyRequested_; }
  // Part of a scene (false for template prototypes, which are never awake).
  bool inScene() const { return inScene_; }

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }

  // The answer for each type asked is kept until the object's components change, so asking
  // again costs a short walk over type ids rather than a cast of every component.
  template <class T>
  T* getComponent() const {
    const std::type_info* type = &typeid(T);
    for (const CachedComponent& e : componentCache_) {
      if (e.type == type) return static_cast<T*>(e.component);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (c->destroyRequested_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    componentCache_.push_back({type, static_cast<void*>(found)});
    return found;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyRequested_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  // This object first, then its children depth-first in child order. Inactive objects are
  // skipped unless asked for (this object itself is always searched).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      GameObject* go = child->gameObject();
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* t = go->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive, true);
    return out;
  }

  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject()->getComponent<T>()) return c;
    }
    return nullptr;
  }

  const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }
  // The contact callbacks that some component here may take (the union of theirs): the
  // physics system tells this object only of contacts it can hear.
  std::uint8_t contactCalls() const { return contactCalls_; }
  // Counts the times an object came to take a contact callback it did not take before (a new
  // object, a component added), so the physics system knows when its list of heard contacts may
  // have grown.
  static std::uint64_t contactCallsAdded();

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string name);

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive, bool isRoot) const {
    if (!isRoot && !includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->destroyRequested_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) {
      child->gameObject()->collectInChildren<T>(out, includeInactive, false);
    }
  }

  void attach(std::unique_ptr<Component> component);
  void hierarchyChanged();
  void forgetComponents() { componentCache_.clear(); }
  void gatherContactCalls() {
    std::uint8_t calls = 0;
    for (const auto& c : components_) calls |= c->contactCalls_;
    contactCalls_ = calls;
  }
  // A template's copies share its "<template>(Clone)", kept by the template registry for the
  // whole run, so making one allocates no name.
  void shareName(const std::string* name) {
    name_.clear();
    sharedName_ = name;
  }

  std::string name_;
  const std::string* sharedName_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool inScene_ = false;
  bool dormant_ = false;  // built inside a batch that has not finished yet
  bool destroyRequested_ = false;
  bool freeing_ = false;
  std::uint8_t contactCalls_ = 0;
  std::size_t worldSlot_ = 0;  // index in the world's object list
  World* world_ = nullptr;
  Transform transform_{this};
  PooledVector<std::unique_ptr<Component>> components_;
  struct CachedComponent {
    const std::type_info* type;
    void* component;  // the T* found, or null
  };
  mutable PooledVector<CachedComponent> componentCache_;
};

}  // namespace engine
