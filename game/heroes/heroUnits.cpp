/*
 * Flies and fires the units that hero abilities put into the battle. The shuttle steers by flags
 * that flyTo and flyHome set and Update reads each frame. The air support walks the shared
 * waypoint list from its last entry to its first, moving in FixedUpdate and turning in Update. The
 * strike device polls its tower component until it is placed, then runs a timed series of hits and
 * destroys itself.
 */
#include "game/heroes/heroUnits.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/record.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/towers/TowerBehaviour.h"
#include "game/ui/audioPlayer.h"

namespace game {
namespace {

constexpr float kOutSpeed = 7.0f;
constexpr float kBackSpeed = 5.0f;
constexpr float kTurnRate = 5.0f;

audioPlayer* sounds() { return audioPlayer::Instance; }

void shuttleSound(bool on) {
  if (sounds()) sounds()->playShuttle(on);
}

// Moves `t` toward `point` and turns it to face the point while it is not there.
void flyToward(engine::Transform* t, const engine::Vec3& point, float maxStep) {
  t->setPosition(engine::moveTowards(t->position(), point, maxStep));
  if (t->position() != point) t->lookAt(point);
}

}  // namespace

engine::Json positionJson(const engine::Vec3& p) {
  return engine::Json::array({engine::floatForJson(p.x), engine::floatForJson(p.y), engine::floatForJson(p.z)});
}

// --- the shuttle ---------------------------------------------------------------------------------

airMover* airMover::Instance = nullptr;

airMover::airMover() { Instance = this; }
airMover::~airMover() {
  // A newer instance may have taken the slot already; the older one's end must not clear it.
  if (Instance == this) Instance = nullptr;
}

void airMover::Start() { startTransform = transform()->position(); }

void airMover::flyTo(const engine::Vec3& point) {
  moveBack = false;
  moveTo = point;
  hasTarget = true;
}

// hasTarget stays set here, so that the next Update sees it and switches the sound off just once.
void airMover::flyHome() { moveBack = true; }

void airMover::Update() {
  const float dt = engine::Time::deltaTime();
  if (hasTarget && !moveBack) {
    shuttleSound(true);
    flyToward(transform(), moveTo, kOutSpeed * dt);
  }
  if (moveBack) {
    if (hasTarget) shuttleSound(false);
    hasTarget = false;
    moveTo.x = 0.0f;
    flyToward(transform(), startTransform, kBackSpeed * dt);
  }
}

void airMover::dumpFields(engine::Json& out) const {
  out["moveTo"] = positionJson(moveTo);
  out["moveBack"] = moveBack;
  out["hasTarget"] = hasTarget;
}

// --- the air support -----------------------------------------------------------------------------

void airSupport::Start() {
  if (isFlying) {
    const engine::Vec3 p = transform()->position();
    transform()->setPosition({p.x, kFlightHeight, p.z});
  }
  // Taken after the lift to flight height, so end() puts the flight back at that height.
  savePos = transform()->position();
  if (wayPointsFinder::Instance) wayPoints = &wayPointsFinder::Instance->wayPoints;
  aimAtLast();
  if (!target) {
    engine::logWarning("An air support unit finds no waypoint to travel");
    stand();
    return;
  }
  shuttleSound(true);
}

// A flight goes back to waiting, a tank is done.
void airSupport::stand() {
  done_ = true;
  if (isFlying) {
    gameObject()->setActive(false);
  } else {
    engine::destroy(gameObject());
  }
}

void airSupport::aimAtLast() {
  target = previousTarget = nullptr;
  wayPointIndex = 0;
  if (!wayPoints || wayPoints->empty()) return;
  wayPointIndex = static_cast<int>(wayPoints->size()) - 1;
  target = previousTarget = (*wayPoints)[static_cast<std::size_t>(wayPointIndex)];
}

void airSupport::FixedUpdate() {
  // Home again, it waits out its last half second rather than flying the path once more.
  if (ending_) return;
  if (!target || !wayPoints) {
    // The path went away beneath it, or it never had one.
    if (!done_) stand();
    return;
  }
  done_ = false;
  engine::Transform* t = transform();
  const engine::Vec3 goal = target->position();
  t->setPosition(engine::moveTowards(t->position(), {goal.x, t->position().y, goal.z}, speed * engine::Time::fixedDeltaTime()));
  // This distance counts height too, and the unit keeps its own y, so pointDetectArea must exceed
  // the height gap for the waypoint to count as reached.
  if (glm::distance(t->position(), goal) >= pointDetectArea) return;
  if (wayPointIndex <= 0) {
    shuttleSound(false);
    if (isFlying) {
      end();
    } else {
      engine::destroy(gameObject());
      // With target cleared and done_ set, a further step before the object is gone cannot call
      // stand() and destroy it again.
      target = nullptr;
      done_ = true;
    }
    return;
  }
  // Index 0 has returned above, so the first waypoint gets no bomb: a path of four drops three.
  if (dropBombs && !ammo.empty()) engine::instantiate(ammo, t->position(), engine::kQuatIdentity);
  --wayPointIndex;
  if (wayPointIndex >= static_cast<int>(wayPoints->size())) wayPointIndex = static_cast<int>(wayPoints->size()) - 1;
  target = (*wayPoints)[static_cast<std::size_t>(wayPointIndex)];
}

void airSupport::Update() {
  if (!target) return;
  engine::Transform* t = transform();
  engine::Vec3 d = target->position() - t->position();
  d.y = 0.0f;
  // A zero vector cannot be normalized, so within 0.1 of the waypoint, measured flat, the unit
  // keeps its heading.
  if (glm::dot(d, d) <= 0.01f) return;
  const engine::Quat want = engine::lookRotation(glm::normalize(d));
  // Turns by a share of the remaining angle: a 0.02 s frame closes a tenth of it, and the cap at 1
  // stops a long frame from overshooting.
  t->setRotation(glm::slerp(t->rotation(), want, std::min(1.0f, engine::Time::deltaTime() * kTurnRate)));
}

void airSupport::end() {
  transform()->setPosition(savePos);
  aimAtLast();
  // Holds FixedUpdate still until the object is switched off; without it the unit would set out
  // again toward the waypoint just aimed at.
  ending_ = true;
  startRoutine(deactivate());
}

engine::Routine airSupport::deactivate() {
  co_await engine::wait(0.5);
  ending_ = false;
  gameObject()->setActive(false);
}

void airSupport::dumpFields(engine::Json& out) const {
  out["isFlying"] = isFlying;
  out["wayPointIndex"] = wayPointIndex;
  out["target"] = target ? positionJson(target->position()) : engine::Json();
}

// --- the air strike ------------------------------------------------------------------------------

void airStrike::Start() {
  Tb = gameObject()->getComponent<TowerBehaviour>();
  startRoutine(delay());
}

void airStrike::Update() { isPlaced = Tb && Tb->isPlaced; }

engine::Routine airStrike::delay() {
  do {
    co_await engine::wait(1.0);
  } while (!(Tb && Tb->isPlaced));
  if (sounds()) sounds()->playStrike();
  if (renderer) renderer->setActive(false);
  if (beamerObj) beamerObj->setActive(true);
  invokeRepeating("laser", 0.0, 1.0, [this] { laser(); });
  // Hits fall at about 0, 1, 2 and 3 s; the extra 0.05 s lets the fourth in, for 160 damage at the
  // default 40.
  co_await engine::wait(kFiringTime);
  cancelInvoke("laser");
  engine::destroy(gameObject());
}

void airStrike::laser() {
  // Each tagged collider counts by itself, so an enemy with two in reach takes the damage twice.
  for (engine::Collider* c : engine::Physics::overlapSphere(transform()->position(), radius)) {
    engine::GameObject* go = c->gameObject();
    if (go->tag() != "Enemy") continue;
    if (auto* health = go->getComponentInParent<EnemyHealth>()) health->takeDamage(damage, "Laser", "laser", 0.0f);
  }
}

void airStrike::dumpFields(engine::Json& out) const { out["isPlaced"] = isPlaced; }

}  // namespace game
