/*
 * Shows numbers that rise from a point in the world and fade, reusing their objects instead of
 * creating one per hit. A show call takes a hidden number of the wanted template, or instantiates
 * one, then sets its text and age and activates it. LateUpdate ages each active number, projects
 * it to the screen and, at the end of its life, hides it and returns its slot to the template's
 * free list. Slots index the shared number list, so they must stay in step with it.
 */
#include "game/ui/floatingNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"

namespace game {

floatingNumbers* floatingNumbers::Instance = nullptr;

namespace {

// Under every other interface: the numbers belong to the battlefield.
constexpr int kSortingOrder = -10;

}  // namespace

void floatingNumber::Awake() {
  if (!text) text = gameObject()->getComponent<engine::ui::Text>();
}

void floatingNumbers::Awake() {
  Instance = this;
  numbers_.reserve(64);
}

void floatingNumbers::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The choice of format uses the value rounded to tenths, so no needless ".0" appears: 3.04 rounds
// to 3.0 and gives "3", 3.14 gives "3.1", and 9.96 gives "10" rather than "10.0". From 10 upwards
// decimals are dropped: 12.7 gives "13".
std::string floatingNumbers::format(float value) {
  char buffer[32];
  const float shown = std::round(value * 10.0f) / 10.0f;
  if (std::abs(value) >= 10.0f || shown == std::floor(shown)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  }
  return buffer;
}

void floatingNumbers::show(std::string_view templateName, const engine::Vec3& worldPosition, float value) {
  if (templateName.empty()) return;
  // The first number creates the canvas. Adding the component has to run Awake at once, because
  // the next line already uses Instance.
  if (!Instance) engine::ui::createCanvas("Damage Numbers", kSortingOrder)->addComponent<floatingNumbers>();
  floatingNumber* number = Instance->take(templateName);
  if (!number) return;
  number->worldPosition_ = worldPosition;
  number->age_ = 0.0f;
  if (number->text) number->text->setText(number->prefix.empty() ? format(value) : number->prefix + format(value));
  number->gameObject()->setActive(true);
}

// Creates the list on a template's first use, so neither take nor release needs any setup.
floatingNumbers::FreeList& floatingNumbers::freeList(std::string_view templateName) {
  for (FreeList& list : free_) {
    if (list.templateName == templateName) return list;
  }
  free_.push_back({std::string(templateName), {}});
  free_.back().slots.reserve(64);
  return free_.back();
}

void floatingNumbers::release(floatingNumber& number) {
  FreeList& list = freeList(number.templateName_);
  list.slots.push_back(number.slot_);
  // std::greater makes this a min-heap, so the lowest free slot is handed out first: with 5, 2 and
  // 7 free, take tries 2.
  std::push_heap(list.slots.begin(), list.slots.end(), std::greater<>());
}

floatingNumber* floatingNumbers::take(std::string_view templateName) {
  FreeList& list = freeList(templateName);
  // Entries that fail the check below are dropped and the next is tried. The slot may by now hold
  // a number of another template, which is why the name is compared too.
  while (!list.slots.empty()) {
    std::pop_heap(list.slots.begin(), list.slots.end(), std::greater<>());
    const int slot = list.slots.back();
    list.slots.pop_back();
    floatingNumber* n = numbers_[static_cast<std::size_t>(slot)].get();
    // A number whose object went, or that was shown meanwhile by other means, is no longer free.
    if (n && n->slot_ == slot && !n->gameObject()->activeSelf() && n->templateName_ == templateName) return n;
  }
  // A template that failed once is not instantiated again, so its error is logged a single time.
  if (std::find(unknown_.begin(), unknown_.end(), templateName) != unknown_.end()) return nullptr;
  engine::GameObject* go = engine::instantiate(templateName, transform());
  floatingNumber* n = go ? go->getComponent<floatingNumber>() : nullptr;
  if (!n) {
    engine::logError(
        engine::cat("The damage number template \"", templateName, "\" is missing or has no number; no numbers show"));
    if (go) engine::destroy(go);
    unknown_.emplace_back(templateName);
    return nullptr;
  }
  // The name and the slot are what release needs to file the number under the right list later.
  n->templateName_ = std::string(templateName);
  // Freed slots are reused, so the list grows only with the most numbers ever shown at once.
  auto freeSlot = std::find_if(numbers_.begin(), numbers_.end(), [](const auto& r) { return !r; });
  if (freeSlot != numbers_.end()) {
    *freeSlot = n;
  } else {
    numbers_.emplace_back(n);
    freeSlot = numbers_.end() - 1;
  }
  n->slot_ = static_cast<int>(freeSlot - numbers_.begin());
  return n;
}

int floatingNumbers::shownCount() const {
  int count = 0;
  for (const auto& ref : numbers_) {
    if (ref && ref->gameObject()->activeSelf()) ++count;
  }
  return count;
}

void floatingNumbers::LateUpdate() {
  const engine::Camera* camera = engine::Camera::main();
  // The camera does not move while the numbers are placed: its matrices are taken once.
  const engine::Camera::ScreenProjection projection =
      camera ? camera->screenProjection() : engine::Camera::ScreenProjection{};
  const float dt = engine::Time::deltaTime();
  for (const auto& ref : numbers_) {
    floatingNumber* n = ref.get();
    if (!n || !n->gameObject()->activeSelf()) continue;
    n->age_ += dt;
    // The floor keeps the division below from dividing by zero when the lifetime is 0.
    const float life = std::max(n->lifetime, 1e-3f);
    if (n->age_ >= life) {
      // Hidden before release, since take accepts only inactive numbers; being inactive also keeps
      // it from being released again next frame.
      n->gameObject()->setActive(false);
      release(*n);
      continue;
    }
    // t runs from 0 to just under 1. Halfway through, the number has climbed half of `rise` and
    // its alpha is 1 - 0.25 = 0.75.
    const float t = n->age_ / life;
    const engine::Vec3 at = n->worldPosition_ + engine::Vec3(0.0f, n->rise * t, 0.0f);
    // Without a camera the depth of -1 makes the text transparent, while ageing goes on and the
    // numbers still expire.
    const engine::Vec3 screen = camera ? projection.worldToScreenPoint(at) : engine::Vec3(0.0f, 0.0f, -1.0f);
    n->transform()->setPosition({screen.x, screen.y, 0.0f});
    // Behind the camera it is not shown; in front it fades out over its last part.
    if (n->text) n->text->setAlpha(screen.z > 0.0f ? 1.0f - t * t : 0.0f);
  }
}

}  // namespace game
