// The gun towers' templates with their authored values: a root holding the click collider, the
// tower, its targeting and its gun; a base that stands still and a turret that turns; the muzzle
// flash, tracers, beam and flames. Beside them the projectiles and effects the guns create.
//
// Sections: effects · projectiles · the common tower · the towers · registrations.
#include "content/towers/towerTemplates.h"

#include <memory>
#include <string>

#include "content/generation/blockMeshes.h"
#include "content/shop/shopTable.h"
#include "content/towers/evolutionTrees.h"
#include "content/towers/towerLooks.h"
#include "content/towers/towerParts.h"
#include "content/towers/guardTowers.h"
#include "content/towers/earthquakeTower.h"
#include "content/towers/specialTowers.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/lineRenderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderer.h"
#include "game/environment/coldStutter.h"
#include "game/environment/sandstormEffect.h"
#include "game/towers/Bullet.h"
#include "game/towers/ShootingSystem.h"
#include "game/placement/RangeVisualizer.h"
#include "game/placement/placingAnimation.h"
#include "game/placement/towerPlacementTowerEffect.h"
#include "game/towers/Targeting.h"
#include "game/towers/towerPanelDisplays.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "game/towers/fire.h"
#include "game/towers/towerDisabler.h"
#include "game/ui/effectDestroyer.h"

namespace content::towers {

// Gun towers reach this through `towerRoot` or, for the submarine, directly; the caller adds model
// and gun to the root it gets back. The sandstorm effect is chosen from the `placeableOn` passed
// in, so a caller that changes the terrain afterwards has to add that effect itself, as
// `coreTower` does.
engine::GameObject* bareTowerRoot(const char* name, const char* basic, int placeableOn) {
  engine::GameObject* root = engine::GameObject::create(name);
  root->setTag("tower");
  // In hand a tower is skipped by the placement rays; confirmation puts it on the tower layer.
  root->setLayer(engine::kIgnoreRaycastLayer);
  root->addComponent<engine::BoxCollider>();
  auto* tower = root->addComponent<game::TowerBehaviour>();
  tower->placeableOn = placeableOn;
  root->addComponent<game::towerDisabler>();
  // Whatever may stand on a mountain is thrown down by a sandstorm there.
  if (placeableOn == 1 || placeableOn == 4) root->addComponent<game::sandstormEffect>();
  root->addComponent<game::placingAnimation>()->bounceAmmount = 0.3f;
  root->addComponent<game::towerPlacementTowerEffect>();
  // The sell value and texts the tower cards show, and the shop record of the basic tower.
  shop::addTowerData(root, basic);
  return root;
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// --- effects -------------------------------------------------------------------------------------

std::shared_ptr<engine::Material> particleMaterial() {
  // Made on the first call and shared from then on: a change to this material shows in each
  // particle system these templates build.
  static const auto kMaterial = [] {
    auto m = engine::Material::create("Tower effect", engine::kColorWhite, "Unlit");
    // The end colours have alpha 0, so particles fade out as they age; that needs a material that
    // blends.
    m->setTransparent(true);
    return m;
  }();
  return kMaterial;
}

// Recipe for a one-shot particle effect. `life` is the delay before the whole object is removed,
// so keep it above the longest particle lifetime, or the last particles vanish early: 0.25 against
// 0.5 for the impact, 0.6 against 1.0 for the shell.
struct Burst {
  const char* name;
  int count;
  float radius;
  engine::ParticleSystem::Range speed, lifetime, size;
  Color start, end;
  float life;
};

// Filled by position, so the values must follow the order of the fields in `Burst`: count, radius,
// the three ranges, the two colours, life.
const Burst kImpact{kBulletImpact, 8, 0.05f, {1.0f, 2.5f}, {0.1f, 0.25f}, {0.04f, 0.08f},
                    {1.0f, 0.9f, 0.5f, 1.0f}, {0.6f, 0.4f, 0.2f, 0.0f}, 0.5f};
const Burst kShell{kShellBurst, 30, 0.3f, {1.5f, 4.0f}, {0.25f, 0.6f}, {0.15f, 0.35f},
                   {1.0f, 0.7f, 0.25f, 1.0f}, {0.3f, 0.25f, 0.2f, 0.0f}, 1.0f};

// Returns the system so that a caller can adjust it, as `torpedo` does with the particle size.
// `b.life` is not used here: whoever owns the object sets its own removal timer.
engine::ParticleSystem* burstSystem(GameObject* go, const Burst& b) {
  auto* p = go->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::sphere;
  p->shapeRadius = b.radius;
  p->looping = false;
  p->duration = 0.2f;
  // With no steady rate, the particles come from the single burst at time 0: 8 for an impact, 30
  // for a shell.
  p->rateOverTime = 0.0f;
  p->bursts = {{0.0f, b.count}};
  p->startSpeed = b.speed;
  p->startLifetime = b.lifetime;
  p->startSize = b.size;
  p->startColor = b.start;
  p->endColor = b.end;
  p->gravity = 0.2f;
  p->material = particleMaterial();
  return p;
}

// A free-standing effect that removes itself, so a gun can create it by template name and forget
// it.
GameObject* burst(const Burst& b) {
  GameObject* go = GameObject::create(b.name);
  burstSystem(go, b);
  go->addComponent<game::effectDestroyer>()->timerToDestroy = b.life;
  return go;
}

// Makes a new material on each call. Callers that build many objects keep the result in a static
// so they share one.
std::shared_ptr<engine::Material> glow(const char* name, Color color) {
  auto m = engine::Material::create(name, color, "Unlit");
  m->setEmission(color);
  return m;
}

// --- projectiles ---------------------------------------------------------------------------------

GameObject* tracer() {
  // Longest along z, the same axis as the barrels, so the streak lies along its flight when the
  // object faces its target.
  static const auto kStreak = engine::Mesh::box({0.04f, 0.04f, 0.5f});
  static const auto kMaterial = glow("Tracer", {1.0f, 0.85f, 0.4f, 1.0f});
  GameObject* go = GameObject::create(kTracer);
  auto* b = go->addComponent<game::Bullet>();
  // Marks this `Bullet` as the cosmetic kind. Unlike the torpedo, it is given no collider, body or
  // explosion.
  b->isAnimation = true;
  b->speed = 45.0f;
  blocks::meshObject("Streak", go->transform(), kStreak, kMaterial);
  return go;
}

GameObject* torpedo() {
  static const auto kBody = engine::Mesh::sphere(0.5f, 6, 8);
  static const auto kMaterial = glow("Torpedo", {0.4f, 0.8f, 1.0f, 1.0f});
  GameObject* go = GameObject::create(kTorpedo);
  // Shield domes catch whatever is tagged so.
  go->setTag("Bullet");
  // Keeps a torpedo in flight out of the rays that skip this layer, the placement rays among them.
  go->setLayer(engine::kIgnoreRaycastLayer);
  go->addComponent<engine::SphereCollider>()->setRadius(0.15f);
  go->addComponent<engine::Body>();
  GameObject* look = blocks::meshObject("Hull", go->transform(), kBody, kMaterial);
  // The sphere has radius 0.5, so the scale is also the size: a hull 0.16 thick and 0.4 long,
  // pointing along z.
  look->transform()->setLocalScale({0.16f, 0.16f, 0.4f});
  GameObject* blast = GameObject::create("Blast", go->transform());
  // Uses the shell's recipe, then shrinks its particles from 0.15-0.35 to 0.08-0.2 to suit the
  // smaller blast.
  burstSystem(blast, kShell)->startSize = {0.08f, 0.2f};
  blast->addComponent<game::effectDestroyer>()->timerToDestroy = 1.0f;
  // The blast is a child that waits inactive, so its burst and its removal timer do not start
  // while the torpedo is still flying.
  blast->setActive(false);
  auto* b = go->addComponent<game::Bullet>();
  b->speed = 16.0f;
  b->explosionRadius = 0.9f;
  // An object of the torpedo's own, whereas the cannon's `explosionEffect` on the gun is the name
  // of a template.
  b->explosionEffect = blast;
  return go;
}

// --- the common tower ----------------------------------------------------------------------------

struct Gun {
  // The three values are written in this order in the factories below. An evolution adds to the
  // range but multiplies the other two, see `changed`.
  float range;
  float fireRate;
  float damage;
};

// Handles to the pieces `gunOn` made, so a factory can go on setting them. `tower` stays null
// after `gunOn`; `gunTower` fills it in, while the trench and the submarine look the component up
// on their root.
struct Tower {
  GameObject* root;
  game::TowerBehaviour* tower;
  game::Targeting* aim;
  game::ShootingSystem* gun;
  GameObject* turret;
  engine::Transform* firePoint;
};

// Hangs the flash on the fire point, so it turns with the turret, and returns it hidden for the
// gun's `muzzleAnimation`. Each gun needs a flash of its own; only mesh and material are shared.
GameObject* muzzleFlash(engine::Transform* at) {
  static const auto kFlash = engine::Mesh::cone(0.12f, 0.3f, 8);
  static const auto kMaterial = glow("Muzzle flash", {1.0f, 0.8f, 0.3f, 1.0f});
  GameObject* flash = blocks::meshObject("Muzzle Flash", at, kFlash, kMaterial);
  // The cone points up: laid along the barrel.
  flash->transform()->setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  flash->transform()->setLocalPosition({0.0f, 0.0f, 0.12f});
  flash->setActive(false);
  return flash;
}

// The range fan on the ground: a see-through blue.
std::shared_ptr<engine::Material> rangeMaterial() {
  // One material for each range fan, also handed to the other tower files through
  // `rangeFanMaterial`, so a change of colour or alpha reaches them all.
  static const auto kMaterial = [] {
    auto m = engine::Material::create("Range", {0.0f, 0.6f, 1.0f, 0.3f}, "Unlit");
    m->setTransparent(true);
    return m;
  }();
  return kMaterial;
}

// A turret with its gun on `parent`: the range fan, the turning part, the fire point, the muzzle
// flash.
Tower gunOn(GameObject* parent, Look look, const Gun& g, const char* source) {
  Tower t{};
  parent->addComponent<game::RangeVisualizer>()->rangeMaterial = rangeMaterial();
  t.root = parent;
  // The turret is a separate child because `Targeting` turns it while the body stands still. Its
  // place comes from the look; the submarine overrides it after this call.
  t.turret = blocks::meshObject("Turret", parent->transform(), turretMesh(look), towerMaterial());
  t.turret->transform()->setLocalPosition(turretMount(look));
  // A child of the turret, so shots, flashes, beams and flames placed under it follow the aim.
  GameObject* point = GameObject::create("Fire Point", t.turret->transform());
  point->transform()->setLocalPosition(muzzle(look));
  t.firePoint = point->transform();

  t.gun = parent->addComponent<game::ShootingSystem>();
  t.gun->fireRate = g.fireRate;
  t.gun->damage = g.damage;
  t.gun->source = source;
  t.gun->firePoint = t.firePoint;
  // The name of a template, not an object: it must match the name registered at the end of this
  // file.
  t.gun->impactParticles = kBulletImpact;

  t.aim = parent->addComponent<game::Targeting>();
  t.aim->range = g.range;
  t.aim->ShootingSystemScript = t.gun;
  t.aim->rotateObj = t.turret;
  // Gun and aim point at each other, so the second link can only be set once both components
  // exist.
  t.gun->targetingScript = t.aim;
  // Every gun freezes now and then in the frost; a trench's units each carry their own.
  parent->addComponent<game::coldStutter>();
  return t;
}

// Which tower a factory builds: a basic tower, or one of its evolutions by node code.
struct Variant {
  // A basic tower has an empty `code` and a default `StatChange`. Since `changed` adds the range
  // and multiplies the rest, that default must be 0 for the range and 1 for both factors if the
  // basic tower is to keep its authored values.
  const char* basic;
  std::string name;
  std::string code;
  StatChange change;
};

Variant basicTower(const char* name) { return {name, name, "", {}}; }

// For example, a gun of {5.0, 0.5, 4.0} with a change of +1 range, factor 1 on the fire rate and
// 1.5 on the damage becomes {6.0, 0.5, 6.0}.
Gun changed(const Gun& g, const Variant& v) {
  return {g.range + v.change.range, g.fireRate * v.change.fireRate, g.damage * v.change.damage};
}

// The root with its still body but no gun yet. The trench stops here and puts its guns on child
// units; `gunTower` carries on with one on the root.
GameObject* towerRoot(const Variant& v, Look look, int placeableOn) {
  GameObject* root = bareTowerRoot(v.name.c_str(), v.basic, placeableOn);
  blocks::meshObject("Body", root->transform(), baseMesh(look), towerMaterial());
  return root;
}

// `g` holds the basic tower's values; the evolution's change is applied here, once. A factory must
// not scale them again, but has to scale by hand whatever damage it sets outside `Gun`, as the
// laser and the water base do.
Tower gunTower(const Variant& v, Look look, int placeableOn, const Gun& g, const char* source) {
  GameObject* root = towerRoot(v, look, placeableOn);
  Tower t = gunOn(root, look, changed(g, v), source);
  t.tower = root->getComponent<game::TowerBehaviour>();
  return t;
}

// --- the towers ----------------------------------------------------------------------------------

// Terrain kinds a tower may stand on.
constexpr int kPlains = 0;
// These numbers go into `TowerBehaviour::placeableOn`. Two more kinds, 1 and 4, appear as plain
// numbers in `bareTowerRoot` and `coreTower`.
constexpr int kWater = 2;
constexpr int kPlainsNextToPath = 6;

// `bulletEffect` names the tracer template, while `muzzleAnimation` takes a real object under the
// fire point.
GameObject* soldier(const Variant& v) {
  Tower t = gunTower(v, Look::soldier, kPlains, {5.0f, 0.5f, 4.0f}, "Soldier");
  t.gun->rifle = true;
  t.gun->bulletEffect = kTracer;
  t.gun->muzzleAnimation = muzzleFlash(t.firePoint);
  return t.root;
}

// The blast radius is set outside `Gun`, so it stays 1.4 in each evolution while range, fire rate
// and damage change.
GameObject* cannon(const Variant& v) {
  Tower t = gunTower(v, Look::cannon, kPlains, {6.0f, 1.6f, 12.0f}, "Cannon");
  t.gun->cannon = true;
  t.gun->explosionRadius = 1.4f;
  t.gun->explosionEffect = kShellBurst;
  t.gun->muzzleAnimation = muzzleFlash(t.firePoint);
  return t.root;
}

GameObject* laser(const Variant& v) {
  Tower t = gunTower(v, Look::laser, kPlains, {5.5f, 0.6f, 1.0f}, "Laser");
  t.gun->useLaser = true;
  // The beam's damage lies outside `Gun`, so the evolution's factor is applied here. Start and
  // ceiling grow together: a factor of 1.5 gives 9 and 45.
  t.gun->DamagePerSecond = 6.0f * v.change.damage;
  t.gun->maxdamagePerSecond = 30.0f * v.change.damage;
  t.gun->infernoEffectPrscnd = 4.0f;
  t.gun->slowingEffectPrcnt = 0.3f;

  GameObject* beam = GameObject::create("Beam", t.firePoint);
  auto* line = beam->addComponent<engine::LineRenderer>();
  line->startWidth = 0.09f;
  line->endWidth = 0.05f;
  line->startColor = {1.0f, 0.35f, 0.3f, 1.0f};
  line->endColor = {1.0f, 0.7f, 0.4f, 1.0f};
  // Not kept in a static, so each laser has a beam material of its own.
  line->setSharedMaterial(glow("Laser beam", {1.0f, 0.3f, 0.25f, 1.0f}));
  // Two points make one straight segment, from the gun to where the beam ends.
  line->setPositionCount(2);
  t.gun->lineRenderer = line;

  GameObject* sparks = GameObject::create("Beam Impact", t.firePoint);
  auto* p = sparks->addComponent<engine::ParticleSystem>();
  // The sparks emit continuously once started, so they must not start by themselves; the gun holds
  // them as `impactEffect`.
  p->playOnAwake = false;
  p->shape = engine::ParticleSystem::Shape::cone;
  p->shapeRadius = 0.05f;
  p->coneAngle = 50.0f;
  p->rateOverTime = 30.0f;
  p->startSpeed = {1.0f, 2.5f};
  p->startLifetime = {0.1f, 0.25f};
  p->startSize = {0.03f, 0.07f};
  p->startColor = {1.0f, 0.6f, 0.4f, 1.0f};
  p->endColor = {1.0f, 0.2f, 0.1f, 0.0f};
  p->material = particleMaterial();
  t.gun->impactEffect = p;
  return t.root;
}

GameObject* flamethrower(const Variant& v) {
  // Length of the burning area, a little short of the basic tower's aiming range of 3.5. It is a
  // constant, so an evolution's range change moves the aim and not this box.
  constexpr float kReach = 3.2f;
  Tower t = gunTower(v, Look::flamethrower, kPlains, {3.5f, 0.6f, 8.0f}, "Flamethrower");
  t.gun->useFlames = true;

  GameObject* flames = GameObject::create("Flames", t.firePoint);
  flames->setLayer(engine::kIgnoreRaycastLayer);
  auto* area = flames->addComponent<engine::BoxCollider>();
  // A trigger reports what is inside it without pushing it away, so enemies can walk through the
  // flames.
  area->setTrigger(true);
  area->setSize({1.2f, 1.2f, kReach});
  // The box is centred on its position, so half the reach puts its near face at the muzzle and its
  // far face 3.2 ahead.
  area->setCenter({0.0f, 0.0f, kReach * 0.5f});
  auto* f = flames->addComponent<game::fire>();
  f->setOnFire = true;
  f->burnDuration = 2.0f;
  auto* p = flames->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::cone;
  p->shapeRadius = 0.08f;
  p->coneAngle = 14.0f;
  p->rateOverTime = 90.0f;
  // Speed times lifetime gives the visible reach, from 6 x 0.25 = 1.5 up to 9 x 0.4 = 3.6, which
  // roughly covers the trigger box. Change these together with `kReach`.
  p->startSpeed = {6.0f, 9.0f};
  p->startLifetime = {0.25f, 0.4f};
  p->startSize = {0.15f, 0.45f};
  p->startColor = {1.0f, 0.8f, 0.3f, 1.0f};
  p->endColor = {0.8f, 0.15f, 0.05f, 0.0f};
  // Negative, so the flames drift upwards; the bursts above use a positive value and fall.
  p->gravity = -0.1f;
  // Well above need: 90 a second living at most 0.4 leaves about 36 alive at once.
  p->maxParticles = 150;
  p->material = particleMaterial();
  // Switching this one object on or off takes the burning area and the visible fire with it, so
  // the two cannot disagree.
  flames->setActive(false);
  t.gun->flameObj = flames;
  return t.root;
}

GameObject* waterBase(const Variant& v) {
  Tower t = gunTower(v, Look::waterBase, kWater, {6.5f, 0.9f, 7.0f}, "WaterBase");
  // Tower, aim and gun each carry a water base flag of their own, so all of them have to be set.
  t.tower->isWB = true;
  t.tower->isWaterBasePlatform = true;
  t.aim->isWb = true;
  t.gun->isWb = true;
  t.gun->heavySniper = true;
  t.gun->bulletEffect = kTracer;
  t.gun->muzzleAnimation = muzzleFlash(t.firePoint);
  // The torpedo tube under the deck.
  GameObject* tube = GameObject::create("Torpedo Tube", t.turret->transform());
  tube->transform()->setLocalPosition({0.0f, 0.0f, 0.5f});
  t.gun->secondFirePoint = tube->transform();
  t.gun->secondBullet = kTorpedo;
  // The second gun is not part of `Gun`: its damage is scaled here, while its fire rate stays 2.5
  // in each evolution.
  t.gun->secondDamage = 6.0f * v.change.damage;
  t.gun->secondFireRate = 2.5f;
  return t.root;
}

// The root carries the trench's `TowerBehaviour` but no gun. Two child units each get a
// `TowerBehaviour`, gun, aim and range fan, and the root lists them in `trenchUnitsObjects`.
GameObject* trench(const Variant& v) {
  GameObject* root = towerRoot(v, Look::trench, kPlainsNextToPath);
  auto* tower = root->getComponent<game::TowerBehaviour>();
  tower->isTrench = true;
  for (const float x : {-0.5f, 0.5f}) {
    GameObject* unit = GameObject::create("Trench Unit", root->transform());
    // The units stand half a unit to either side, at the height where the trench look mounts its
    // turret.
    unit->transform()->setLocalPosition({x, turretMount(Look::trench).y, 0.0f});
    unit->addComponent<game::TowerBehaviour>()->placeableOn = kPlainsNextToPath;
    Tower u = gunOn(unit, Look::trenchUnit, changed({4.5f, 0.25f, 3.0f}, v), "Trench");
    // Each soldier ducks at first sight of an enemy and empties a short magazine.
    u.gun->smg = true;
    u.gun->firstShotDelay = true;
    u.gun->multipleShots = true;
    u.gun->shotCount = 5;
    u.gun->reloadDelay = 1.5f;
    u.gun->bulletEffect = kTracer;
    u.gun->muzzleAnimation = muzzleFlash(u.firePoint);
    tower->trenchUnitsObjects.push_back(unit);
  }
  addTrenchArea(root, turretMount(Look::trench).y + 0.45f);
  // The trench's own aim, as long as a unit's, so the panel's selector has one to set; it turns
  // a pivot of its own, never the trench.
  GameObject* pivot = GameObject::create("Trench Aim", root->transform());
  auto* aim = root->addComponent<game::Targeting>();
  // Repeats the units' gun values, so a change to those above has to be made here too, or the two
  // ranges drift apart.
  aim->range = changed({4.5f, 0.25f, 3.0f}, v).range;
  aim->rotateObj = pivot;
  return root;
}

// A beam gun that lives on radiation and draws it out of the planet: it blows up below 5.
GameObject* coreTower(const Variant& v) {
  // Starts from a finished laser, so beam, sparks and evolution scaling come along, then overrides
  // what differs. The lookups below work because `gunTower` puts tower and gun on the root itself.
  GameObject* root = laser(v);
  root->getComponent<game::TowerBehaviour>()->placeableOn = 4;
  // The laser was built for plains, so `bareTowerRoot` did not add this effect, and changing
  // `placeableOn` afterwards does not add it either.
  root->addComponent<game::sandstormEffect>();
  auto* gun = root->getComponent<game::ShootingSystem>();
  gun->source = "Core";
  gun->core = true;
  gun->radioactivityExplosionBorder = 5;
  addRadiationCollector(root, v.code);
  return root;
}

// A floating gun; its evolutions carry the atomic or energetic reach.
GameObject* submarineTower(const Variant& v) {
  // Skips `towerRoot`, so no body mesh from `baseMesh` is added; only the turret borrows the
  // soldier's look.
  GameObject* root = bareTowerRoot(v.name.c_str(), v.basic, kWater);
  addSubmarineReach(root, v.code);
  Tower t = gunOn(root, Look::soldier, changed({4.5f, 0.7f, 5.0f}, v), "Submarine");
  // Replaces the soldier's mount that `gunOn` has just set, so it must come after that call.
  t.turret->transform()->setLocalPosition({0.0f, 0.52f, -0.1f});
  root->getComponent<game::TowerBehaviour>()->isSub = true;
  t.gun->rifle = true;
  t.gun->bulletEffect = kTracer;
  t.gun->muzzleAnimation = muzzleFlash(t.firePoint);
  return root;
}

// --- registrations -------------------------------------------------------------------------------

using Factory = GameObject* (*)(const Variant&);

// Compares text, not pointers, because the parameter is a `string_view`. The trench is the
// fallback and is never tested: a new gun tower without a line here would be built as a trench.
Factory factoryOf(std::string_view basic) {
  if (basic == kSoldier) return soldier;
  if (basic == kCannon) return cannon;
  if (basic == kLaser) return laser;
  if (basic == kFlamethrower) return flamethrower;
  if (basic == kWaterBase) return waterBase;
  if (basic == kCoreTower) return coreTower;
  if (basic == kSubmarine) return submarineTower;
  return trench;
}

// --- evolutions ----------------------------------------------------------------------------------

game::evolutionsBlueprint blueprintOf(const EvolutionTree& tree, const EvolutionNode& node) {
  game::evolutionsBlueprint e;
  // The first entry of the name list doubles as the icon's name, here and in `buildTower`.
  e.icon = node.name[0];
  e.cost = evolutionPrice(tree, node.code);
  // Made by the same function that names the templates at registration, so the blueprint leads to
  // a template that exists.
  e.tower = evolutionTemplate(tree.basicTemplate, node.code);
  e.level = node.code;
  e.name.assign(node.name.begin(), node.name.end());
  const Names& text = descriptionOf(tree, node.code);
  e.description.assign(text.begin(), text.end());
  // The evolved tower's display stats (`dmg`, `spd`, `rng`) are filled by `pushData` from its
  // template when a screen needs them.
  return e;
}

// The children of a node (or of the basic tower, for an empty code) in slot order.
void giveEvolutions(game::evolutions& data, const EvolutionTree& tree, std::string_view code) {
  // Fills at most two slots; further children are skipped. A node without children ends with a
  // count of 0.
  int count = 0;
  for (const EvolutionNode& n : tree.nodes) {
    const bool child = code.empty() ? tierOf(n.code) == 1 : parentCode(n.code) == code;
    if (!child || count == 2) continue;
    // The lower slot number first: A1 before A2, B1 before B2.
    game::evolutionsBlueprint e = blueprintOf(tree, n);
    // If the tree lists A2 before A1, A2 lands in the first slot. When A1 arrives, A2 is moved to
    // the second slot before A1 overwrites the first; the other order would lose A2.
    if (count == 1 && data.firstEvolution.level > e.level) {
      data.secondEvolution = std::move(data.firstEvolution);
      data.firstEvolution = std::move(e);
    } else {
      (count == 0 ? data.firstEvolution : data.secondEvolution) = std::move(e);
    }
    ++count;
  }
  data.evolutionCount = count;
}

// Every tower's glowing accents sit under one group that the settings show or hide: a thin
// light ring at the foot, and the evolution bands.
void addGlowingParts(GameObject* root) {
  // Must run before `growModel`, which looks for the group made here and hangs its bands under it.
  static const auto kRing = engine::Mesh::cylinder(0.5f, 0.03f, 24);
  static const auto kLight = glow("Foot light", {0.55f, 0.85f, 1.0f, 1.0f});
  GameObject* group = GameObject::create("Glowing Parts", root->transform());
  GameObject* ring = blocks::meshObject("Foot Light", group->transform(), kRing, kLight);
  // Slightly wider than the foot, radius 0.51 instead of 0.5, so the ring shows around the edge.
  ring->transform()->setLocalScale({1.02f, 1.0f, 1.02f});
  ring->transform()->setLocalPosition({0.0f, 0.02f, 0.0f});
  root->addComponent<game::glowingParts>()->_glowingParts = group;
}

// Each node on the way adds a band around the base: gold for a tower that hits harder, blue for
// one that reaches farther.
// They glow, so they belong to the tower's glowing parts and follow that setting.
void growModel(GameObject* root, std::string_view code) {
  static const auto kBand = engine::Mesh::cylinder(0.5f, 0.07f, 24);
  static const auto kGold = glow("Evolution band, harder", {1.0f, 0.78f, 0.3f, 1.0f});
  static const auto kBlue = glow("Evolution band, farther", {0.35f, 0.75f, 1.0f, 1.0f});
  auto* glowing = root->getComponent<game::glowingParts>();
  // Falls back to the root if there is no group; the bands then still show but no longer follow
  // the setting.
  engine::Transform* under = glowing && glowing->_glowingParts ? glowing->_glowingParts->transform() : root->transform();
  // Walks from the node back to the basic tower, so a tower of tier 3 gets three bands, each
  // coloured by its own step rather than by the last one.
  for (std::string_view at = code; !at.empty(); at = parentCode(at)) {
    const int tier = tierOf(at);
    GameObject* band = blocks::meshObject("Evolution Band", under, kBand, hitsHarder(at) ? kGold : kBlue);
    // Bands get narrower and higher with each tier: radius factor 0.95 at height 0.06, then 0.87
    // at 0.17, then 0.79 at 0.28. They are 0.07 thick, so a gap stays between them.
    const float radius = 0.95f - 0.08f * static_cast<float>(tier - 1);
    band->transform()->setLocalScale({radius, 1.0f, radius});
    band->transform()->setLocalPosition({0.0f, 0.06f + 0.11f * static_cast<float>(tier - 1), 0.0f});
  }
}

// Builds any tower of a tree; a null `node` means the basic one. The guard, special and earthquake
// kinds are tested first because `factoryOf` would answer with a trench for them.
GameObject* buildTower(const EvolutionTree& tree, const EvolutionNode* node) {
  const Variant v = node ? Variant{tree.basicTemplate, evolutionTemplate(tree.basicTemplate, node->code), node->code,
                                   statChange(node->code)}
                         : basicTower(tree.basicTemplate);
  GameObject* root = isGuardTower(tree.basicTemplate)                   ? guardTower(tree, v.name.c_str(), v.code)
                     : isSpecialTower(tree.basicTemplate)                ? specialTower(tree, v.name.c_str(), v.code)
                     : tree.basicTemplate == std::string_view(kEarthquakeTower) ? earthquakeTower(v.name.c_str(), v.code)
                                                                                : factoryOf(tree.basicTemplate)(v);
  addGlowingParts(root);
  auto* data = root->getComponent<game::evolutions>();
  // A tower without this component has nowhere to keep evolution data, so it is returned with its
  // foot light but without bands.
  if (!data) return root;
  data->type = tree.kind;
  data->basicTower = tree.basicTemplate;
  if (node) {
    growModel(root, node->code);
    // Half of what it cost to get this far, not half of the last step: a path worth 300 sells for
    // 150. The basic tower keeps the values its root was given.
    data->sellCost = reachCost(tree, node->code) / 2;
    data->header.assign(node->name.begin(), node->name.end());
    const Names& text = descriptionOf(tree, node->code);
    data->Description.assign(text.begin(), text.end());
    data->icon = node->name[0];
    data->destroy = tree.destroyedByRadiation;
  }
  giveEvolutions(*data, tree, node ? std::string_view(node->code) : std::string_view());
  // These two calls come last, so that they find the fields above already filled in.
  data->setText();
  data->setData();
  return root;
}

// Runs during static initialisation and registers one template per basic tower and one per
// evolution node. The bool only gives the lambda something to initialise.
const bool kTowerTemplates = [] {
  for (const EvolutionTree& tree : evolutionTrees()) {
    // The lambdas hold references and run much later, so the trees and their nodes must live as
    // long as the program and never move in memory.
    engine::Templates::add(tree.basicTemplate, [&tree] { return buildTower(tree, nullptr); });
    for (const EvolutionNode& node : tree.nodes) {
      engine::Templates::add(evolutionTemplate(tree.basicTemplate, node.code),
                             [&tree, &node] { return buildTower(tree, &node); });
    }
  }
  return true;
}();
const engine::TemplateRegistration kTracerTemplate(kTracer, tracer);
const engine::TemplateRegistration kTorpedoTemplate(kTorpedo, torpedo);
// `burst` needs a recipe, so a small lambda supplies it; `tracer` and `torpedo` take no argument
// and are registered directly.
const engine::TemplateRegistration kImpactTemplate(kBulletImpact, [] { return burst(kImpact); });
const engine::TemplateRegistration kShellTemplate(kShellBurst, [] { return burst(kShell); });

}  // namespace

// Stands outside the unnamed namespace because other files link to it. The defaults, scale 1 and
// no rotation, are in the header.
engine::GameObject* modelPart(const char* name, engine::GameObject* parent, const std::shared_ptr<engine::Mesh>& mesh,
                              const std::shared_ptr<engine::Material>& material, engine::Vec3 at, engine::Vec3 scale,
                              engine::Vec3 euler) {
  engine::GameObject* go = blocks::meshObject(name, parent->transform(), mesh, material);
  go->transform()->setLocalPosition(at);
  go->transform()->setLocalScale(scale);
  go->transform()->setLocalEulerAngles(euler);
  return go;
}

std::shared_ptr<engine::Material> rangeFanMaterial() { return rangeMaterial(); }

}  // namespace content::towers
