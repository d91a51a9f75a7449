// The enemy templates: a root on the enemy layer tagged "Enemy" wearing its model and a solid
// sphere for queries and contacts, with its walk, health, abilities and the speed optimizer; a
// health bar over it (bosses use the boss bar instead); the burning, gas and nanobot effects,
// hidden until needed; a boss's aura. Beside them the floating damage number and the bursts of a
// split and of minions coming out.
//
// Sections: effects · health bar · enemies · registrations.
#include "content/enemies/enemyTemplates.h"

#include <algorithm>
#include <memory>

#include "content/enemies/enemyLooks.h"
#include "content/enemies/enemyTable.h"
#include "content/generation/blockMeshes.h"
#include "content/looks/meshParts.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/billboard.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/shield.h"
#include "game/enemies/speedOptimizer.h"
#include "game/ui/effectDestroyer.h"
#include "game/ui/floatingNumbers.h"
#include "game/ui/languageText.h"

namespace content::enemies {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace ui = engine::ui;

// --- effects -------------------------------------------------------------------------------------

std::shared_ptr<engine::Material> particleMaterial() {
  static const auto kMaterial = [] {
    auto m = engine::Material::create("Enemy effect", engine::kColorWhite, "Unlit");
    m->setTransparent(true);
    return m;
  }();
  return kMaterial;
}

struct Effect {
  const char* name;
  engine::ParticleSystem::Shape shape;
  float radius;
  engine::ParticleSystem::Range speed, lifetime, size;
  Color start, end;
  float rate;
  float gravity;
};

const Effect kFire{"Burning", engine::ParticleSystem::Shape::cone, 0.25f, {0.8f, 1.6f}, {0.3f, 0.6f}, {0.08f, 0.18f},
                   {1.0f, 0.75f, 0.2f, 1.0f}, {0.9f, 0.15f, 0.05f, 0.0f}, 40.0f, -0.05f};
const Effect kGas{"Gassed", engine::ParticleSystem::Shape::sphere, 0.45f, {0.1f, 0.3f}, {0.8f, 1.4f}, {0.15f, 0.3f},
                  {0.55f, 0.95f, 0.3f, 0.6f}, {0.3f, 0.6f, 0.15f, 0.0f}, 18.0f, -0.02f};
const Effect kNanobots{"Nanobots", engine::ParticleSystem::Shape::sphere, 0.5f, {0.3f, 0.9f}, {0.3f, 0.6f},
                       {0.03f, 0.06f}, {0.5f, 0.9f, 1.0f, 1.0f}, {0.3f, 0.5f, 0.9f, 0.0f}, 50.0f, 0.0f};

GameObject* effect(const Effect& e, GameObject* root, const Vec3& at, float scale, bool active) {
  GameObject* go = GameObject::create(e.name, root->transform());
  go->transform()->setLocalPosition(at);
  // The cone points along local +z: turned up.
  go->transform()->setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* p = go->addComponent<engine::ParticleSystem>();
  p->shape = e.shape;
  p->shapeRadius = e.radius * scale;
  p->startSpeed = e.speed;
  p->startLifetime = e.lifetime;
  p->startSize = {e.size.min * scale, e.size.max * scale};
  p->startColor = e.start;
  p->endColor = e.end;
  p->rateOverTime = e.rate;
  p->gravity = e.gravity;
  p->maxParticles = 120;
  p->material = particleMaterial();
  go->setActive(active);
  return go;
}

// A one-off burst that removes itself.
GameObject* burst(const char* name, Color start, Color end, int count) {
  GameObject* go = GameObject::create(name);
  auto* p = go->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::sphere;
  p->shapeRadius = 0.4f;
  p->looping = false;
  p->duration = 0.3f;
  p->rateOverTime = 0.0f;
  p->bursts = {{0.0f, count}};
  p->startSpeed = {1.5f, 3.5f};
  p->startLifetime = {0.3f, 0.7f};
  p->startSize = {0.08f, 0.2f};
  p->startColor = start;
  p->endColor = end;
  p->gravity = 0.3f;
  p->material = particleMaterial();
  go->addComponent<game::effectDestroyer>()->timerToDestroy = 1.0f;
  return go;
}

// --- health bar ----------------------------------------------------------------------------------

const Color kBarBack{0.08f, 0.08f, 0.1f, 0.85f};
const Color kBarFill{0.9f, 0.22f, 0.2f, 1.0f};

std::shared_ptr<engine::Material> barMaterial(const char* name, Color color) {
  auto m = engine::Material::create(name, color, "Unlit");
  m->setTransparent(true);
  return m;
}

GameObject* quad(const char* name, GameObject* parent, Vec3 scale, Vec3 at,
                 std::shared_ptr<engine::Material> material) {
  // The face of a unit box toward the camera, which looks along the bar's +z: the bar turns to
  // face it, so the box's other faces never showed more than its thin edge.
  static const auto kQuad = [] {
    auto m = engine::Mesh::box(engine::kVec3One);
    std::vector<std::uint32_t> front;
    const auto& ix = m->indices();
    for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
      if (m->normals()[ix[i]].z < -0.5f) front.insert(front.end(), {ix[i], ix[i + 1], ix[i + 2]});
    }
    m->setTriangles(std::move(front));
    m->recalculateBounds();
    return m;
  }();
  GameObject* go = blocks::meshObject(name, parent->transform(), kQuad, std::move(material));
  go->transform()->setLocalScale(scale);
  go->transform()->setLocalPosition(at);
  return go;
}

// --- enemies -------------------------------------------------------------------------------------

// A translucent sphere on a layer the targeting and the taps ignore; its trigger reaches the
// towers beside the path, which charge their shots while it touches them.
GameObject* addDome(GameObject* root) {
  // Sixteen facets around keep the outline within the far looks' tolerance; from afar, as many
  // rings as the facets need bend it as much from pole to pole.
  static const auto kSphere = [] {
    auto m = engine::Mesh::sphere(1.0f, 12, 16);
    m->setLowDetail(engine::Mesh::sphere(1.0f, 8, 16), looks::kLowDetailDistance);
    return m;
  }();
  static const auto kGlass = [] {
    auto m = engine::Material::create("Shield dome", {0.45f, 0.75f, 1.0f, 0.22f}, "Unlit");
    m->setTransparent(true);
    return m;
  }();
  GameObject* dome = blocks::meshObject("Shield", root->transform(), kSphere, kGlass);
  dome->setTag("shield");
  dome->setLayer(engine::kIgnoreRaycastLayer);
  dome->transform()->setLocalScale(Vec3(kDomeRadius));
  auto* trigger = dome->addComponent<engine::SphereCollider>();
  trigger->setRadius(1.0f);
  trigger->setTrigger(true);
  dome->addComponent<game::shield>();
  return dome;
}

void addAbilities(GameObject* root, const EnemyKind& kind, float girth) {
  const Abilities& k = kind.abilities;
  auto* a = root->addComponent<game::EnemyAbilities>();
  if (!kind.minions.empty()) {
    a->spawnAfterDeath = true;
    a->minions = kind.minions;
    a->quantityMin = kind.quantityMin;
    a->quantityMax = kind.quantityMax;
    a->spawnAnimation = kMinionBurst;
  }
  a->regeneration = k.regeneration;
  a->healAura = k.healRange > 0.0f;
  a->range = k.healRange + girth;
  if (k.dome) {
    a->shield = true;
    a->shieldObj = addDome(root);
  }
  a->greed = k.greed > 0;
  a->greedQuantity = k.greed;
  a->secondsToActivate = k.greedSeconds;
  a->temp = k.temperature != 0;
  a->amount = k.temperature;
  a->howOften = k.temperatureSeconds;
  a->thunderstorm = k.thunderstorm;
  a->disableShop = k.shopLock;
  a->notRecieveDmg = k.dodge > 0;
  a->chance = k.dodge;
  a->heat = k.heat;
  a->explosion = k.explosion;
  a->physical = k.physical;
  a->weather = k.weather;
  a->energetic = k.energetic;
  a->debuffs = k.debuffs;
}

GameObject* buildEnemy(const EnemyKind& kind) {
  GameObject* root = GameObject::create(kind.templateName);
  root->setTag("Enemy");
  root->setLayer(engine::Layers::nameToLayer("enemy"));
  const auto mesh = lookMesh(kind.look);
  root->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
  root->addComponent<engine::MeshRenderer>()->setSharedMaterial(enemyMaterial());
  const engine::Bounds bounds = mesh->bounds();
  const float girth = std::max(bounds.size().x, bounds.size().z);
  // Solid and without a body: whatever meets an enemy (the base, projectiles, fire areas) is a
  // trigger that looks for it, and enemies never look for each other, so a crowded wave costs
  // the contact step nothing.
  auto* collider = root->addComponent<engine::SphereCollider>();
  collider->setRadius(std::max(0.25f, girth * 0.45f));
  collider->setCenter(bounds.center);

  addAbilities(root, kind, collider->radius());

  auto* walk = root->addComponent<game::EnemyMovement>();
  walk->startSpeed = kind.speed;
  walk->damage = kind.damage;
  walk->groundCoordinates = kWalkHeight;

  auto* health = root->addComponent<game::EnemyHealth>();
  health->maxHealth = kind.health;
  health->moneyAfterDeath = kind.money;
  health->xpAfterDeath = kind.xp;
  health->isBoss = kind.boss;
  health->isMiniBoss = kind.miniBoss;
  health->lowerEnemy = kind.lowerForm;
  health->recurringEffect = kind.lowerForm.empty() ? "" : kSplitBurst;
  health->damageNumber = kDamageNumber;
  if (kind.boss) health->bossName = game::languageText(game::splitBarJoined(kind.bossName));
  health->hpBarFillColor = kind.barColor;

  auto* lite = root->addComponent<game::speedOptimizer>();
  lite->normalMaterial = enemyMaterial();
  lite->liteMaterial = liteMaterial();

  const float top = bounds.max().y;
  const float scale = std::max(1.0f, girth);
  const Vec3 middle{0.0f, bounds.center.y, 0.0f};
  if (!kind.boss) {
    health->slider = addHealthBar(root, top + 0.3f, std::clamp(girth, 0.6f, 1.2f));
    health->fadingCanvasGroup = health->slider;
  } else {
    Effect aura{"Boss Aura", engine::ParticleSystem::Shape::sphere, girth * 0.6f, {0.2f, 0.6f}, {0.8f, 1.4f},
                {0.1f, 0.22f}, kind.barColor, {kind.barColor.x, kind.barColor.y, kind.barColor.z, 0.0f}, 30.0f, -0.03f};
    health->bossEffect = effect(aura, root, middle, 1.0f, true);
  }
  health->inFireAnimation = effect(kFire, root, middle, scale, false);
  health->inGasAnimation = effect(kGas, root, middle, scale, false);
  health->inNanobotsAnimation = effect(kNanobots, root, middle, scale, false);
  return root;
}

// --- registrations -------------------------------------------------------------------------------

const bool kEnemiesRegistered = [] {
  for (const EnemyKind& k : levels()) engine::Templates::add(k.templateName, [&k] { return buildEnemy(k); });
  for (const EnemyKind& k : miniBosses()) engine::Templates::add(k.templateName, [&k] { return buildEnemy(k); });
  for (const EnemyKind& k : bosses()) engine::Templates::add(k.templateName, [&k] { return buildEnemy(k); });
  return true;
}();

const engine::TemplateRegistration kNumber(kDamageNumber, [] {
  const engine::Color kGlow{1.0f, 0.93f, 0.55f, 1.0f};
  ui::Text* text = ui::createText(kDamageNumber, nullptr, "", 22.0f, ui::TextAnchor::middleCenter, kGlow);
  text->setBold(true);
  text->setWrap(false);
  ui::rectOf(text->gameObject())->setSizeDelta({160.0f, 40.0f});
  auto* number = text->gameObject()->addComponent<game::floatingNumber>();
  number->text = text;
  number->lifetime = 0.8f;
  number->rise = 1.2f;
  return text->gameObject();
});

const engine::TemplateRegistration kSplit(kSplitBurst, [] {
  return burst(kSplitBurst, {0.9f, 0.95f, 1.0f, 1.0f}, {0.5f, 0.6f, 0.9f, 0.0f}, 24);
});

const engine::TemplateRegistration kMinions(kMinionBurst, [] {
  return burst(kMinionBurst, {0.85f, 0.4f, 1.0f, 1.0f}, {0.4f, 0.1f, 0.6f, 0.0f}, 36);
});

}  // namespace

game::healthBar* addHealthBar(GameObject* root, float top, float width) {
  static const auto kBack = barMaterial("Health bar", kBarBack);
  static const auto kFill = barMaterial("Health bar fill", kBarFill);
  constexpr float kThickness = 0.02f;
  GameObject* go = GameObject::create("Health Bar", root->transform());
  go->transform()->setLocalPosition({0.0f, top, 0.0f});
  go->addComponent<engine::Billboard>();
  auto* h = go->addComponent<game::healthBar>();
  h->width = width;
  GameObject* back = quad("Background", go, {width + 0.06f, 0.16f, kThickness}, Vec3(0.0f), kBack);
  // Toward the camera, which looks along the bar's +z.
  GameObject* fill = quad("Fill", go, {width, 0.1f, kThickness}, {0.0f, 0.0f, -kThickness}, kFill);
  h->fill = fill->transform();
  h->parts = {back->getComponent<engine::Renderer>(), fill->getComponent<engine::Renderer>()};
  // It starts hidden and shows while its owner is being hit.
  h->setAlpha(0.0f);
  return h;
}

const std::array<std::string, 10>& levelTemplates() {
  static const std::array<std::string, 10> kNames = [] {
    std::array<std::string, 10> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = levels()[i].templateName;
    return names;
  }();
  return kNames;
}

namespace {

std::vector<std::string> namesOf(const std::vector<EnemyKind>& kinds) {
  std::vector<std::string> names;
  for (const EnemyKind& k : kinds) names.push_back(k.templateName);
  return names;
}

}  // namespace

const std::vector<std::string>& miniBossTemplates() {
  static const std::vector<std::string> kNames = namesOf(miniBosses());
  return kNames;
}

const std::vector<std::string>& bossTemplates() {
  static const std::vector<std::string> kNames = namesOf(bosses());
  return kNames;
}

}  // namespace content::enemies
