/*
 * Supplies the base versions of a component's phase and contact callbacks, which double as
 * detectors: when one runs, the component has no override or its override called the base. The
 * phase versions then ask the world to take the component off that list, and the contact versions
 * clear a bit and let the game object gather its bits again. Class names are worked out here from
 * the run-time type.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"

namespace engine {

void Component::FixedUpdate() {
  if (gameObject_ && gameObject_->world_) gameObject_->world_->leavePhase(this, World::kFixedPhase);
}
void Component::Update() {
  if (gameObject_ && gameObject_->world_) gameObject_->world_->leavePhase(this, World::kUpdatePhase);
}
void Component::LateUpdate() {
  if (gameObject_ && gameObject_->world_) gameObject_->world_->leavePhase(this, World::kLatePhase);
}

void Component::OnTriggerEnter(Collider&) { dropContactCall(kTriggerEnterCall); }
void Component::OnTriggerStay(Collider&) { dropContactCall(kTriggerStayCall); }
void Component::OnTriggerExit(Collider&) { dropContactCall(kTriggerExitCall); }
void Component::OnCollisionEnter(Collision&) { dropContactCall(kCollisionEnterCall); }
void Component::OnCollisionStay(Collision&) { dropContactCall(kCollisionStayCall); }
void Component::OnCollisionExit(Collision&) { dropContactCall(kCollisionExitCall); }

void Component::dropContactCall(ContactCall call) {
  // Each bit triggers the gathering only once, when it is first cleared. Dropping kTriggerStayCall
  // from the full set 63 leaves 61.
  if (!(contactCalls_ & call)) return;
  contactCalls_ = static_cast<std::uint8_t>(contactCalls_ & ~call);
  if (gameObject_) gameObject_->gatherContactCalls();
}

std::string Component::typeName() const {
  // Demangling allocates; the dump asks for the same few names many times.
  static std::unordered_map<std::type_index, std::string> cache;
  const std::type_index key(typeid(*this));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free. If it fails, the mangled name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : typeid(*this).name();
  // Keep the class name only: "game::levelPlanner" -> "levelPlanner".
  if (const auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos) {
    // Names with template arguments are left whole, since their last "::" may lie inside the angle
    // brackets.
    name = name.substr(colon + 2);
  }
  cache.emplace(key, name);
  return name;
}

}  // namespace engine
