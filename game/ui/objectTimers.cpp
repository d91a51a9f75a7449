/*
 * Holds small components that work independently of one another on scene objects. The removal
 * timer and the pool manage object lifetimes, one through a restartable countdown and the other
 * through a queue of inactive copies. The effect switch and the hidden figure each decide at start
 * what is visible, and the figure then also watches for taps.
 */
#include "game/ui/objectTimers.h"

#include <nlohmann/json.hpp>

#include "engine/core/dump.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {
// Accepts null, so callers can pass the pointer of an unassigned reference without a check.
void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}
}  // namespace

// --- DestroyTimer ---------------------------------------------------------------------------------

void DestroyTimer::Start() {
  engine::log("Start called");
  if (onStart && !isDestroyed) arm();
}

void DestroyTimer::OnEnable() {
  engine::log(engine::cat("The removal timer of '", gameObject()->name(), "' is enabled"));
  // The opposite test to the one in Start, so one setting never arms the timer from both places.
  // With onStart off, each enabling begins a full new countdown.
  if (!onStart && !isDestroyed) arm();
}

void DestroyTimer::arm() {
  // Drops a countdown still under way, so the object is not removed early by an older one.
  stopAllRoutines();
  startRoutine(removal());
}

engine::Routine DestroyTimer::removal() {
  engine::log(engine::cat("The removal timer of '", gameObject()->name(), "' started"));
  armed_ = true;
  // A hidden object's routine ends with the hiding, so the flag clears when it resumes nowhere.
  struct Clear {
    bool& flag;
    // Runs on a normal end, on co_return and when the suspended routine is discarded, so no exit
    // path has to reset armed_ itself.
    ~Clear() { flag = false; }
  } clear{armed_};
  co_await engine::wait(time);
  // The flag is public and may have changed during the wait, so it is tested again.
  if (isDestroyed) co_return;
  if (setActive) {
    engine::log("Deactivating object");
    gameObject()->setActive(false);
  } else {
    engine::log("Destroying object");
    // Set before the destroy call so that neither Start nor OnEnable can arm the timer again.
    isDestroyed = true;
    engine::destroy(gameObject());
  }
}

void DestroyTimer::dumpFields(engine::Json& out) const {
  out["isDestroyed"] = isDestroyed;
  out["armed"] = armed_;
}

// --- effectSwitch -----------------------------------------------------------------------------------

void effectSwitch::Start() {
  bool phone = false;
  if (engine::Platform::isAndroid()) {
    phone = true;
  } else {
    // Off Android the quality setting decides: 0 gives the phone variant, any other value the
    // desktop one.
    phone = readSetting("QualityIndex") == 0;
  }
  show(mobileEffect.get(), phone);
  show(pcEffect.get(), !phone);
}

// The desktop variant is tested first, so "pc" is the answer when both are active.
const char* effectSwitch::variant() const {
  if (pcEffect && pcEffect->activeSelf()) return "pc";
  if (mobileEffect && mobileEffect->activeSelf()) return "mobile";
  return "none";
}

void effectSwitch::dumpFields(engine::Json& out) const { out["variant"] = variant(); }

// --- velmor ------------------------------------------------------------------------------------------

void velmor::Start() {
  if (icon) icon->transform()->setPosition(startPos);
  iconLayerMask = static_cast<int>(engine::Layers::getMask({"Icon"}));
  // 1..99: ten chances in ninety-nine.
  draw = engine::Random::range(1, 100);
  // A draw of 10 shows the button and 11 hides it. Both cases set the state, so how the scene left
  // the button does not matter.
  show(mainBtn.get(), draw <= kShowAtMost);
}

void velmor::showIcon() {
  if (!icon) return;
  icon->setActive(true);
  // The outBack ease carries the icon slightly past showedPos before it settles there.
  engine::tween::move(icon->transform(), showedPos, 1.0).setEase(engine::Ease::outBack);
}

void velmor::Update() {
  const engine::InputState& in = engine::world().input();
  if (in.getMouseButtonDown(0)) test(in.mousePosition());
  if (in.touchCount() > 0 && in.getTouch(0).phase == engine::TouchPhase::began) test(in.getTouch(0).position);
}

void velmor::test(engine::Vec2 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(camera->screenPointToRay(screen), hit)) return;
  engine::GameObject* object = hit.gameObject();
  if (!object) return;
  // Every tap that hits something names it in the log, as the menu always has.
  engine::log(engine::cat("Hit: ", object->name()));
  // Compared by identity, so another object with the same name does not open the screen.
  if (icon && object == icon.get()) {
    show(velmorScreen.get(), true);
    engine::log("Icon clicked!");
  }
}

void velmor::dumpFields(engine::Json& out) const {
  out["draw"] = draw;
  out["button"] = mainBtn && mainBtn->activeInHierarchy();
  out["icon"] = icon && icon->activeInHierarchy();
  out["screen"] = velmorScreen && velmorScreen->activeInHierarchy();
  if (icon) {
    const engine::Vec3 p = icon->transform()->position();
    out["iconPosition"] = engine::Json::array({p.x, p.y, p.z});
  }
}

// --- BulletPool ---------------------------------------------------------------------------------------

BulletPool* BulletPool::Instance = nullptr;

void BulletPool::Awake() { Instance = this; }

void BulletPool::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Returns null after logging when the template is unknown; GetBullet hands that null on to its
// caller.
engine::GameObject* BulletPool::makeCopy(engine::Transform* parent) {
  if (!engine::Templates::exists(bulletTemplate)) {
    engine::logError(engine::cat("The bullet pool names no template ('", bulletTemplate, "')"));
    return nullptr;
  }
  return engine::instantiate(bulletTemplate, parent);
}

// Awake does not call this. A second call reuses the holder and adds another poolSize copies.
void BulletPool::fill() {
  // Made under a hidden holder, the copies wake only when one is taken out.
  if (!holder_) {
    holder_ = engine::GameObject::create("Pooled Bullets");
    holder_->setActive(false);
    holder_->transform()->setParent(transform(), false);
  }
  for (int i = 0; i < poolSize; ++i) {
    engine::GameObject* copy = makeCopy(holder_->transform());
    // Every copy uses the same template, so the first failure ends the loop instead of logging the
    // error poolSize times.
    if (!copy) return;
    // Switched off in its own right as well, so leaving the hidden holder does not wake the copy;
    // GetBullet does that explicitly.
    copy->setActive(false);
    pool_.emplace_back(copy);
  }
}

engine::GameObject* BulletPool::GetBullet() {
  // A copy destroyed while it waited is passed over.
  while (!pool_.empty()) {
    engine::Ref<engine::GameObject> next = pool_.front();
    pool_.pop_front();
    if (!next) continue;
    // Detached while still inactive, so the bullet already has its final place in the hierarchy
    // when it wakes.
    next->transform()->setParent(nullptr, true);
    next->setActive(true);
    return next.get();
  }
  // An empty pool makes a new copy instead of failing. Once returned, that copy joins the queue,
  // so the pool can grow beyond poolSize.
  return makeCopy();
}

// Call this once for each bullet taken, as the queue does not look for duplicates. The bullet
// stays outside the holder and waits on its own inactive flag.
void BulletPool::ReturnBullet(engine::GameObject* bullet) {
  if (!bullet) return;
  bullet->setActive(false);
  pool_.emplace_back(bullet);
}

void BulletPool::dumpFields(engine::Json& out) const {
  out["poolSize"] = poolSize;
  // Copies destroyed while waiting still count here until GetBullet passes over them.
  out["queued"] = pool_.size();
}

}  // namespace game
