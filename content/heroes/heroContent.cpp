/*
 * Builds what a battle needs for its heroes: a HUD button with its reload overlay and icons, the
 * craft that wait in the scene, and templates for the units made later. addHeroes is the entry
 * point: it creates one game::heroes component, lets buildButton fill in its UI pointers, then
 * hands it the reloads, unit names and craft. The bomb, the tank and the strike device are instead
 * registered by name at start-up, and the component and its units refer to the tank and the bomb
 * by those names. heroModel reuses the same meshes and colours for bare display models, so a look
 * changed here changes in both places.
 */
#include "content/heroes/heroContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/generation/blockMeshes.h"
#include "content/towers/earthquakeTower.h"
#include "content/towers/guardTowers.h"
#include "content/towers/specialTowers.h"
#include "content/towers/towerTemplates.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/uiFactory.h"
#include "game/heroes/heroUnits.h"
#include "game/heroes/heroes.h"
#include "game/placement/TowerPlacement.h"
#include "game/placement/cantPlaceVisualizer.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/Bullet.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/ui/effectDestroyer.h"

namespace content::heroes {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec3;

constexpr float kButtonSize = 72.0f;
// Beside the 240-wide next-wave button, 20 from the corner.
constexpr float kButtonX = 20.0f + 240.0f + 12.0f;
constexpr float kBombDamage = 30.0f;
constexpr float kBombRadius = 2.0f;
constexpr int kPathTerrain = 5;

std::shared_ptr<engine::Material> lit(const char* name, engine::Color color) {
  return engine::Material::create(name, color);
}

// The colour serves as both base and emission on an "Unlit" material, so the object keeps its full
// colour whatever the scene's light.
std::shared_ptr<engine::Material> glowing(const char* name, engine::Color color) {
  auto m = engine::Material::create(name, color, "Unlit");
  m->setEmission(color);
  return m;
}

}  // namespace

// --- icons ---------------------------------------------------------------------------------------

// A white picture of n rays around a ring: each hero has its own count, so the nine read apart.
ui::SpriteRef heroIcon(int hero) {
  constexpr int kSize = 48;
  auto s = std::make_shared<ui::Sprite>();
  s->name = "hero icon " + std::to_string(hero);
  s->width = s->height = kSize;
  // Every pixel starts opaque white and the loop rewrites alpha alone, so the shape lives in the
  // alpha channel and an Image can tint it with its own colour.
  s->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 255);
  // Hero 0 gets 2 rays and hero 8 gets 10. The count must stay whole: the angle jumps from pi to
  // -pi on the left side, and the cosine meets itself there only for whole multiples.
  const float rays = static_cast<float>(hero + 2);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Sampling at pixel centres keeps the picture symmetric: u runs from about -0.49 to 0.49.
      const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
      const float r = std::hypot(u, v);
      const float wave = 0.5f + 0.5f * std::cos(std::atan2(v, u) * rays);
      // A solid disc, a thin gap, then the ring whose outer edge swings with the wave: 0.24
      // between rays, 0.46 at a ray's tip. The tip stays under 0.5, so no ray is cut off by the
      // picture's edge.
      const bool inside = r < 0.16f || (r > 0.2f && r < 0.24f + 0.22f * wave);
      s->rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] = inside ? 255 : 0;
    }
  }
  return s;
}

namespace {

// --- the button ----------------------------------------------------------------------------------

GameObject* buildButton(game::heroes& h) {
  GameObject* hud = ui::createCanvas("Hero Controls", style::kHudOrder);
  ui::Button* button = ui::createButton("Hero Button", hud->transform(), "", style::kPanel);
  ui::rectOf(button->gameObject())->place({0.0f, 0.0f}, {kButtonSize, kButtonSize}, {kButtonX, 20.0f});
  ui::Image* icon = ui::createImage("Hero Icon", button->transform(), style::kAccent);
  // The icon and the overlay cover the button, so neither may take the pointer, or clicks would
  // stop at them.
  icon->setRaycastTarget(false);
  ui::rectOf(icon->gameObject())->stretch({8.0f, 8.0f}, {-8.0f, -8.0f});
  // The part still to reload darkens the icon from the top.
  ui::Image* fill = ui::createImage("Hero Reload", button->transform(), {0.0f, 0.0f, 0.0f, 0.6f});
  fill->setRaycastTarget(false);
  fill->setType(ui::Image::Type::filled);
  fill->setFillMethod(ui::Image::FillMethod::vertical);
  // Starts full, so the button is wholly darkened when the battle opens, as at the beginning of a
  // reload.
  fill->setFillAmount(1.0f);
  ui::rectOf(fill->gameObject())->stretch({0.0f, 0.0f}, {0.0f, 0.0f});
  // The click handler keeps a Ref rather than the bare reference and tests it on each click, so an
  // empty one makes the click do nothing.
  engine::Ref<game::heroes> self(&h);
  button->onClick.addListener([self] {
    if (self) self->useAbility();
  });
  h.heroButton = button;
  h.loadingImage = fill;
  h.heroIcon = icon;
  h.heroButtonObj = button->gameObject();
  for (int i = 0; i < game::heroes::kHeroCount; ++i) h.icons[static_cast<std::size_t>(i)] = heroIcon(i);
  // Stretched over the whole canvas and created after the button, it must let rays through, or it
  // would block the button while shown. It starts inactive.
  ui::Image* frozen = ui::createImage("Frozen Screen", hud->transform(), {0.55f, 0.8f, 1.0f, 0.28f});
  frozen->setRaycastTarget(false);
  ui::rectOf(frozen->gameObject())->stretch({0.0f, 0.0f}, {0.0f, 0.0f});
  frozen->gameObject()->setActive(false);
  h.frozenScreen = frozen->gameObject();
  return hud;
}

// --- units ---------------------------------------------------------------------------------------

// A small craft: a hull with two wings.
GameObject* craft(const char* name, engine::Color color, Vec3 at, engine::Transform* parent = nullptr) {
  // The meshes are made once, on the first call, and shared by all craft; the material is made per
  // call because its colour differs.
  static const auto kHull = engine::Mesh::box({0.35f, 0.25f, 0.9f});
  static const auto kWing = engine::Mesh::box({1.1f, 0.05f, 0.3f});
  GameObject* go = GameObject::create(name, parent);
  // Set after parenting and in world space, so a caller with a parent must pass the parent's own
  // position to have the craft sit on it, as heroModel does.
  go->transform()->setPosition(at);
  const auto material = lit(name, color);
  blocks::meshObject("Hull", go->transform(), kHull, material);
  blocks::meshObject("Wings", go->transform(), kWing, material);
  return go;
}

const auto& tankMaterial() {
  static const auto kMaterial = lit("Tank", {0.35f, 0.45f, 0.3f, 1.0f});
  return kMaterial;
}

// Adds the parts with local offsets, so the same look serves the battle unit and the display
// model. The hull spans heights 0.05 to 0.35 and the turret 0.35 to 0.55, so the turret rests
// exactly on the hull; change one and the other must follow.
void tankLook(GameObject* go) {
  static const auto kHull = engine::Mesh::box({0.6f, 0.3f, 0.9f});
  static const auto kTurret = engine::Mesh::box({0.35f, 0.2f, 0.4f});
  blocks::meshObject("Hull", go->transform(), kHull, tankMaterial())->transform()->setLocalPosition({0.0f, 0.2f, 0.0f});
  blocks::meshObject("Turret", go->transform(), kTurret, tankMaterial())->transform()->setLocalPosition({0.0f, 0.45f, 0.0f});
}

const std::shared_ptr<engine::Mesh>& strikePad() {
  static const auto kPad = engine::Mesh::cylinder(0.4f, 0.1f, 12);
  return kPad;
}
const std::shared_ptr<engine::Material>& strikePadMaterial() {
  static const auto kMaterial = glowing("Strike device", {1.0f, 0.25f, 0.2f, 1.0f});
  return kMaterial;
}

// The crafts' colours, shared by the battle's units and the hero screen's models.
constexpr engine::Color kShuttleColour{0.85f, 0.85f, 0.9f, 1.0f};
constexpr engine::Color kFlightColour{0.4f, 0.5f, 0.7f, 1.0f};
constexpr engine::Color kParcelColour{0.8f, 0.7f, 0.4f, 1.0f};

// The bomb that both the tank and the flight name as their ammo. Its damage and blast radius are
// set here, so a change affects both units.
GameObject* airBomb() {
  static const auto kBody = engine::Mesh::sphere(0.15f, 6, 8);
  static const auto kMaterial = glowing("Air bomb", {1.0f, 0.5f, 0.2f, 1.0f});
  GameObject* go = GameObject::create(kAirBomb);
  go->setLayer(engine::kIgnoreRaycastLayer);
  auto* b = go->addComponent<game::Bullet>();
  b->airSupport = true;
  b->damage = kBombDamage;
  b->explosionRadius = kBombRadius;
  b->shootSource = "Air Support";
  blocks::meshObject("Bomb", go->transform(), kBody, kMaterial);
  return go;
}

GameObject* tank() {
  GameObject* go = GameObject::create(kTank);
  tankLook(go);
  auto* unit = go->addComponent<game::airSupport>();
  unit->isFlying = false;
  unit->speed = 3.0f;
  // It drives at its own height, the waypoints' markers lie a little below it.
  unit->pointDetectArea = 1.0f;
  unit->ammo = kAirBomb;
  return go;
}

// Assembles the strike device as a placeable tower: it carries the tower tag, a collider and a
// TowerBehaviour limited to the path terrain, beside the airStrike that does the damage.
GameObject* strikeDevice() {
  static const auto kBeam = engine::Mesh::cylinder(0.25f, 12.0f, 10);
  // Built inside a lambda so that transparency is set once, together with the shared material.
  static const auto kBeamMaterial = [] {
    auto m = glowing("Strike beam", {1.0f, 0.4f, 0.3f, 0.6f});
    m->setTransparent(true);
    return m;
  }();
  GameObject* go = GameObject::create(kStrikeDevice);
  go->setTag("tower");
  go->setLayer(engine::kIgnoreRaycastLayer);
  go->addComponent<engine::BoxCollider>();
  go->addComponent<game::TowerBehaviour>()->placeableOn = kPathTerrain;
  go->addComponent<game::cantPlaceVisualizer>()->onBlockPlaced = true;
  go->addComponent<game::blueprintAsigner>()->tower = "strike";
  auto* strike = go->addComponent<game::airStrike>();
  strike->renderer = blocks::meshObject("Device", go->transform(), strikePad(), strikePadMaterial());
  strike->beamerObj = blocks::meshObject("Beam", go->transform(), kBeam, kBeamMaterial);
  // The beam starts hidden, so a new device shows just its pad; airStrike holds the object to
  // switch it on.
  strike->beamerObj->setActive(false);
  strike->radius = 3.0f;
  strike->damage = 40.0f;
  return go;
}

// These run at start-up and pass the builder functions themselves. The meshes and materials are
// function-local statics, so they are made at a builder's first call. The names must match those
// used for ammo and for the heroes' tank.
const engine::TemplateRegistration kBombTemplate(kAirBomb, airBomb);
const engine::TemplateRegistration kTankTemplate(kTank, tank);
const engine::TemplateRegistration kStrikeTemplate(kStrikeDevice, strikeDevice);

}  // namespace

// Gives the look without the movement or attack components.
GameObject* heroModel(int hero, engine::Transform* parent) {
  const Vec3 at = parent ? parent->position() : Vec3(0.0f);
  switch (hero) {
    case 2: return craft("Shuttle Model", kShuttleColour, at, parent);
    case 3: return craft("Air Support Model", kFlightColour, at, parent);
    case 6: {
      GameObject* go = GameObject::create("Tank Model", parent);
      // The tank's parts span 0.05 to 0.55 above its origin, so lowering it by 0.3 puts their
      // middle on the parent's origin.
      go->transform()->setLocalPosition({0.0f, -0.3f, 0.0f});
      tankLook(go);
      return go;
    }
    case 7: return craft("Air Parcel Model", kParcelColour, at, parent);
    case 8: {
      GameObject* go = blocks::meshObject("Strike Device Model", parent, strikePad(), strikePadMaterial());
      go->transform()->setLocalScale(Vec3(1.6f));
      return go;
    }
    default: return nullptr;
  }
}

// The order follows the hero index that heroModel switches on: the shuttle, index 2, waits 27
// seconds, the tank, index 6, 87, and the parcel carrier, index 7, 117.
const std::array<float, 9>& sceneReloads() {
  static const std::array<float, 9> kReloads{57.0f, 87.0f, 27.0f, 57.0f, 57.0f, 57.0f, 87.0f, 117.0f, 57.0f};
  return kReloads;
}

// Call it once the Upgrades and TowerPlacement instances exist: the links to them are skipped
// without a message when an instance is null, and nothing here sets them later.
void addHeroes() {
  GameObject* holder = GameObject::create("Heroes");
  auto* h = holder->addComponent<game::heroes>();
  buildButton(*h);
  h->reloadTime = sceneReloads();
  h->tank = kTank;
  // In the order English, Slovak, Czech, Russian.
  h->selectTowerText = {"Select a tower to move", "Vyberte vežu na presun", "Vyberte věž k přesunu",
                        "Выберите башню для перемещения"};
  if (game::Upgrades::Instance) h->towerInfoPanel = game::Upgrades::Instance->panel;
  // Must follow buildButton, which sets heroButtonObj.
  if (game::TowerPlacement::Instance) game::TowerPlacement::Instance->heroBtn = h->heroButtonObj;

  GameObject* shuttle = craft("Shuttle", kShuttleColour, {0.0f, 6.0f, -14.0f});
  shuttle->addComponent<game::airMover>();
  if (game::Upgrades::Instance) game::Upgrades::Instance->airMoverObj = shuttle;

  GameObject* flight = craft("Air Support", kFlightColour, {0.0f, game::airSupport::kFlightHeight, -14.0f});
  auto* support = flight->addComponent<game::airSupport>();
  support->isFlying = true;
  support->speed = 6.0f;
  // Above the height gap to the waypoints, about 4.8.
  support->pointDetectArea = 5.2f;
  support->ammo = kAirBomb;
  // Set up completely first, then switched off, so the flight is absent from the field until it is
  // activated through the heroes component.
  flight->setActive(false);
  h->airSupport = flight;

  h->airParcel = craft("Air Parcel", kParcelColour, {4.0f, 6.0f, -14.0f});
  namespace t = content::towers;
  h->groundTowers = {t::kSoldier, t::kCannon, t::kLaser, t::kFlamethrower, t::kBarracks, t::kEarthquakeTower};
  h->hillTowers = {t::kMine, t::kCharger};
  h->waterTowers = {t::kWaterBase, t::kSubmarine};
}

}  // namespace content::heroes
