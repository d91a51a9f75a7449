// The non-fighting towers' authored values, one table per kind with a row per form, and their
// models put together from the engine's primitives.
#include "content/towers/specialTowers.h"

#include <memory>
#include <string>

#include "content/shop/shopTable.h"
#include "content/towers/towerParts.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/render/lineRenderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/core.h"
#include "game/gadgets/energeticCharger.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/gadgets/submarine.h"
#include "game/gadgets/farm.h"
#include "game/gadgets/tempChanger.h"
#include "game/gadgets/upkeepShield.h"
#include "game/gadgets/weatherControl.h"
#include "game/placement/RangeVisualizer.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "game/ui/floatingNumbers.h"

namespace content::towers {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace ui = engine::ui;

// Terrain codes for bareTowerRoot, which every builder here passes as the ground its tower may
// stand on.
constexpr int kPlains = 0;
constexpr int kMountains = 1;
constexpr int kPlainsOrMountains = 4;
constexpr int kPlainsNextToPath = 6;

// --- values --------------------------------------------------------------------------------------

// A row's node code; empty for the basic tower. A code without a row takes its parent's.
template <class Row, std::size_t N>
const Row& rowOf(const std::array<Row, N>& rows, std::string_view code) {
  // Looks for the code itself, then for each ancestor in turn; an empty code skips the loop and
  // gets the first row. So the basic tower's row must come first in every table. For example a
  // cataclysm "B1" has no row and takes A1's: damage instead of boost, for 6.
  for (std::string_view at = code; !at.empty(); at = parentCode(at)) {
    for (const Row& r : rows) {
      if (at == r.code) return r;
    }
  }
  return rows[0];
}

// Shared by mines and collectors. The rows are filled by position and several neighbours are ints,
// so swapping two of them still compiles and silently changes the payouts.
struct FarmRow {
  const char* code;
  int perRound, xp, money, materialCount;
  bool allMaterial;
  int otherMaterialCount;
  bool highDiscount, modernised;
  float range;
};

// Each row is complete, because rowOf picks one row and merges nothing. B3 therefore repeats A2's
// discount and changes only the range from 3 to 4; a value changed in A2 has to be changed there
// as well.
const std::array<FarmRow, 6> kMines{{
    {"", 2, 10, 30, 1, false, 0, false, false, 3.0f},
    {"A1", 2, 10, 30, 1, true, 1, false, false, 3.0f},
    {"B1", 2, 14, 40, 1, true, 1, false, false, 3.0f},
    {"B2", 2, 10, 30, 2, true, 2, false, false, 3.0f},
    {"A2", 2, 10, 30, 1, false, 0, true, false, 3.0f},
    {"B3", 2, 10, 30, 1, false, 0, true, false, 4.0f},
}};

// Material comes only with the first line, whose rows also carry the modernised flag. The basic
// form and the second line have a count of 0 and pay xp and money.
const std::array<FarmRow, 7> kCollectors{{
    {"", 1, 5, 15, 0, false, 0, false, false, 3.0f},
    {"A1", 1, 5, 15, 1, false, 0, false, true, 3.0f},
    {"B1", 1, 5, 20, 1, false, 0, false, true, 3.0f},
    {"B2", 1, 7, 15, 2, false, 0, false, true, 3.0f},
    {"A2", 1, 5, 15, 0, false, 0, true, false, 3.0f},
    {"B3", 1, 5, 20, 0, false, 0, true, false, 3.0f},
    {"B4", 1, 5, 15, 0, false, 0, true, false, 4.0f},
}};

// least and most become the two ends of the core's radPerWave range; the other three are copied as
// they are.
struct CoreRow {
  const char* code;
  float least, most;
  int amountBeforeBonus, credit, RP;
};

// Nodes left out share their parent's row: a B1 would give A1's credit of 150. B4 keeps A2's
// radiation range of 1 to 2 but raises credit and RP.
const std::array<CoreRow, 5> kCores{{
    {"", 0.5f, 1.5f, 5, 100, 1},
    {"A1", 0.5f, 1.5f, 5, 150, 1},
    {"A2", 1.0f, 2.0f, 5, 100, 1},
    {"B3", 1.5f, 2.5f, 5, 100, 1},
    {"B4", 1.0f, 2.0f, 5, 150, 2},
}};

// In each row exactly one of boost and damage is on, so a form either strengthens or harms.
struct CataRow {
  const char* code;
  bool boost, damage;
  float duration;
};

// A2 keeps the basic boost and lengthens it from 6 to 8, while A1 swaps the effect and keeps the
// duration.
const std::array<CataRow, 3> kCataclysm{{
    {"", true, false, 6.0f},
    {"A1", false, true, 6.0f},
    {"A2", true, false, 8.0f},
}};

// The sign matters beyond the amount: temperatureTower builds the heater's look for a change above
// 0.
struct TempRow {
  const char* code;
  int change;
};

// A1 doubles the cooling from -3 to -6; A2 turns it round to a warming of the same size.
const std::array<TempRow, 3> kTemperatures{{{"", -3}, {"A1", -6}, {"A2", 6}}};

// One switch per kind of weather, and basic for the tower before it evolves. Unlike the farm rows,
// these leave out what the parent has.
struct WeatherRow {
  const char* code;
  bool rain, storm, wind, sandstorm, basic;
};

// An evolved weather tower adds its kinds to what its parent switched on.
const std::array<WeatherRow, 5> kWeathers{{
    {"", false, false, false, false, true},
    {"A1", false, true, false, false, false},
    {"B1", true, false, false, false, false},
    {"A2", false, false, false, true, false},
    {"B3", false, false, true, false, false},
}};

// Serves both the reflector and the temperature shield. The radius is used for the shield and for
// the fan that shows it.
struct ShieldRow {
  const char* code;
  int costPerWave;
  float radius;
};

// The lines improve one value each: A1 widens the radius from 3 to 4, A2 halves the cost from 10
// to 5.
const std::array<ShieldRow, 3> kReflectors{{{"", 10, 3.0f}, {"A1", 10, 4.0f}, {"A2", 5, 3.0f}}};
// This tower has a single form, so the row is passed on directly and its empty code is never
// looked up.
const ShieldRow kTemperatureShieldRow{"", 5, 3.0f};

// The two switches say which charge the tower gives, and chanceToApply is the same for all three
// forms.
struct ChargerRow {
  const char* code;
  bool shieldCharge, abilityCharge;
  int chanceToApply;
  float range;
};

// A1 trades the shield charge for the ability charge; A2 gives both at once.
const std::array<ChargerRow, 3> kChargers{{
    {"", true, false, 15, 3.0f},
    {"A1", false, true, 15, 3.0f},
    {"A2", true, true, 15, 3.0f},
}};

// All five values are copied unchanged into the smokeGenerator; only range is used a second time,
// for the fan.
struct SmokeRow {
  const char* code;
  float range, slowRatio, chanceToStop, stopDuration, chanceToReverse;
};

// A turn back needs a chance above the stop's: the stop is rolled first.
const std::array<SmokeRow, 6> kSmokes{{
    {"", 2.0f, 0.1f, 5.0f, 1.0f, 0.0f},
    {"A1", 2.0f, 0.1f, 5.0f, 1.0f, 10.0f},
    {"B1", 2.0f, 0.1f, 5.0f, 1.0f, 15.0f},
    {"A2", 2.5f, 0.15f, 5.0f, 1.0f, 0.0f},
    {"B3", 2.5f, 0.2f, 5.0f, 1.0f, 0.0f},
    {"B4", 3.0f, 0.15f, 5.0f, 1.5f, 0.0f},
}};

// All five values go straight to the nanobot component. weakness and intake lie on opposite sides
// of 1, so a stronger form lowers the first and raises the second.
struct NanobotRow {
  const char* code;
  float chanceToApply, dps, range, weakness, intake;
};

const std::array<NanobotRow, 7> kNanobots{{
    {"", 60.0f, 0.5f, 2.0f, 0.8f, 1.2f},
    {"A1", 60.0f, 1.0f, 2.0f, 0.8f, 1.2f},
    {"B1", 60.0f, 1.5f, 2.0f, 0.8f, 1.2f},
    {"B2", 60.0f, 1.0f, 2.0f, 0.7f, 1.4f},
    {"A2", 60.0f, 0.5f, 2.5f, 0.8f, 1.2f},
    {"B3", 60.0f, 0.5f, 3.0f, 0.8f, 1.2f},
    {"B4", 75.0f, 0.5f, 2.5f, 0.8f, 1.2f},
}};

// The basic submarine is a gun alone; every evolution keeps its parent's variant and reach.
struct SubmarineRow {
  // Nodes below A1 and A2 have no row and get their line's through rowOf.
  const char* code;
  bool atomic, energetic;
  float range;
};

// The basic range of 0 is never handed on: addSubmarineReach leaves before it adds the component.
const std::array<SubmarineRow, 3> kSubmarines{{
    {"", false, false, 0.0f},
    {"A1", true, false, 3.0f},
    {"A2", false, true, 3.0f},
}};

// --- looks ---------------------------------------------------------------------------------------

std::shared_ptr<engine::Material> paint(const char* name, Color color) { return engine::Material::create(name, color); }

// Unlit and emitting in its own colour, so the part looks equally bright whatever the scene's
// light does.
std::shared_ptr<engine::Material> glow(const char* name, Color color) {
  auto m = engine::Material::create(name, color, "Unlit");
  m->setEmission(color);
  return m;
}

// Evolved forms of the towers without a gun tint their top piece by their line.
std::shared_ptr<engine::Material> topPaint(std::string_view code, const std::shared_ptr<engine::Material>& basic) {
  // One material per line for all special towers, made on the first call. It replaces the model's
  // own material, so an evolved mirror, for example, loses the glow of the basic one.
  static const auto kHarder = paint("Special top, first line", {0.95f, 0.7f, 0.3f, 1.0f});
  static const auto kFarther = paint("Special top, second line", {0.35f, 0.65f, 1.0f, 1.0f});
  // The basic form belongs to neither line, so it is sorted out before hitsHarder splits the rest
  // in two.
  if (code.empty()) return basic;
  return hitsHarder(code) ? kHarder : kFarther;
}

// Callers pass the same range they give to the tower's component, which keeps the circle the
// player sees equal to the real reach.
void rangeFan(GameObject* root, float range) {
  auto* fan = root->addComponent<game::RangeVisualizer>();
  fan->range = range;
  fan->rangeMaterial = rangeFanMaterial();
}

// A head frame over a shaft and a drill bit.
void mineModel(GameObject* root, std::string_view code) {
  static const auto kBase = engine::Mesh::cylinder(0.6f, 0.2f, 6);
  static const auto kFrame = engine::Mesh::box({0.7f, 0.9f, 0.7f});
  static const auto kBit = engine::Mesh::cone(0.25f, 0.6f, 8);
  static const auto kRock = paint("Mine rock", {0.4f, 0.36f, 0.32f, 1.0f});
  static const auto kTimber = paint("Mine frame", {0.55f, 0.4f, 0.25f, 1.0f});
  static const auto kSteel = paint("Mine drill", {0.7f, 0.7f, 0.72f, 1.0f});
  modelPart("Body", root, kBase, kRock, {0.0f, 0.1f, 0.0f});
  modelPart("Head Frame", root, kFrame, topPaint(code, kTimber), {0.0f, 0.65f, 0.0f});
  // Turned by 180 degrees so that the cone's tip points down into the frame, whose top is at 1.1.
  modelPart("Drill", root, kBit, kSteel, {0.0f, 1.1f, 0.0f}, Vec3(1.0f), {180.0f, 0.0f, 0.0f});
}

// A squat store with a dish on its roof.
void collectorModel(GameObject* root, std::string_view code) {
  static const auto kStore = engine::Mesh::box({0.9f, 0.5f, 0.9f});
  static const auto kDish = engine::Mesh::cylinder(0.4f, 0.06f, 16);
  static const auto kMast = engine::Mesh::cylinder(0.05f, 0.4f, 8);
  static const auto kWall = paint("Collector store", {0.75f, 0.68f, 0.45f, 1.0f});
  static const auto kMetal = paint("Collector dish", {0.85f, 0.82f, 0.6f, 1.0f});
  modelPart("Body", root, kStore, kWall, {0.0f, 0.25f, 0.0f});
  modelPart("Mast", root, kMast, kMetal, {0.0f, 0.7f, 0.0f});
  // The dish is the piece that carries the line's tint. It sits just above the mast's top at 0.9
  // and is tilted by 25 degrees.
  modelPart("Dish", root, kDish, topPaint(code, kMetal), {0.0f, 0.92f, 0.0f}, Vec3(1.0f), {25.0f, 0.0f, 0.0f});
}

// Two pylons with the beam between their tips.
void cataclysmModel(GameObject* root, game::cataclysmCollector& c, std::string_view code) {
  static const auto kBase = engine::Mesh::cylinder(0.6f, 0.18f, 12);
  static const auto kPylon = engine::Mesh::cone(0.16f, 1.1f, 6);
  static const auto kOrb = engine::Mesh::sphere(0.16f, 8, 12);
  static const auto kDark = paint("Cataclysm base", {0.3f, 0.2f, 0.3f, 1.0f});
  static const auto kPurple = paint("Cataclysm pylon", {0.6f, 0.25f, 0.55f, 1.0f});
  static const auto kOrbGlow = glow("Cataclysm orb", {0.95f, 0.45f, 0.9f, 1.0f});
  modelPart("Body", root, kBase, kDark, {0.0f, 0.09f, 0.0f});
  // The orbs' places, 0.35 to each side at a height of 1.3, are written again as the beam's end
  // points below; moving one means moving both.
  for (const float x : {-0.35f, 0.35f}) {
    modelPart("Pylon", root, kPylon, topPaint(code, kPurple), {x, 0.7f, 0.0f});
    modelPart("Orb", root, kOrb, kOrbGlow, {x, 1.3f, 0.0f});
  }
  GameObject* beam = GameObject::create("Beam", root->transform());
  auto* line = beam->addComponent<engine::LineRenderer>();
  // The end points are given relative to the tower, so in world space the beam would be drawn near
  // the world's origin instead.
  line->useWorldSpace = false;
  line->startWidth = 0.08f;
  line->endWidth = 0.08f;
  line->startColor = {1.0f, 0.5f, 0.95f, 1.0f};
  line->endColor = {0.7f, 0.3f, 1.0f, 1.0f};
  line->setSharedMaterial(glow("Cataclysm beam", {1.0f, 0.45f, 0.95f, 1.0f}));
  // A straight beam needs two points. Where they lie is left to the collector, which gets the line
  // and both ends here.
  line->setPositionCount(2);
  c.lineRenderer = line;
  c.firstPoint = {-0.35f, 1.3f, 0.0f};
  c.secondPoint = {0.35f, 1.3f, 0.0f};
}

// A box with cooling fins, or glowing coils for the heater.
void temperatureModel(GameObject* root, bool heats, std::string_view code) {
  static const auto kBody = engine::Mesh::box({0.8f, 0.7f, 0.8f});
  static const auto kFin = engine::Mesh::box({0.9f, 0.05f, 0.9f});
  static const auto kCase = paint("Temperature case", {0.7f, 0.75f, 0.8f, 1.0f});
  static const auto kCold = glow("Cooler fins", {0.5f, 0.85f, 1.0f, 1.0f});
  static const auto kHot = glow("Heater coils", {1.0f, 0.45f, 0.2f, 1.0f});
  modelPart("Body", root, kBody, topPaint(code, kCase), {0.0f, 0.35f, 0.0f});
  for (int i = 0; i < 3; ++i) {
    // The fins are 0.9 wide around a body of 0.8, so they stick out by 0.05 on each side, at
    // heights of 0.2, 0.4 and 0.6.
    modelPart("Fin", root, kFin, heats ? kHot : kCold, {0.0f, 0.2f + 0.2f * static_cast<float>(i), 0.0f});
  }
}

// A mast with a sphere of instruments and a vane.
void weatherModel(GameObject* root, std::string_view code) {
  static const auto kFoot = engine::Mesh::cylinder(0.5f, 0.15f, 12);
  static const auto kMast = engine::Mesh::cylinder(0.07f, 1.2f, 8);
  static const auto kBall = engine::Mesh::sphere(0.25f, 10, 14);
  static const auto kVane = engine::Mesh::box({0.6f, 0.12f, 0.03f});
  static const auto kGrey = paint("Weather mast", {0.6f, 0.62f, 0.66f, 1.0f});
  static const auto kSky = paint("Weather sphere", {0.55f, 0.75f, 0.95f, 1.0f});
  modelPart("Body", root, kFoot, kGrey, {0.0f, 0.08f, 0.0f});
  modelPart("Mast", root, kMast, kGrey, {0.0f, 0.75f, 0.0f});
  modelPart("Sphere", root, kBall, topPaint(code, kSky), {0.0f, 1.4f, 0.0f});
  // Moved 0.25 to the side so that the vane points away from the mast instead of being centred on
  // it.
  modelPart("Vane", root, kVane, kGrey, {0.25f, 1.15f, 0.0f});
}

// A tilted mirror on a post.
void reflectorModel(GameObject* root, std::string_view code) {
  static const auto kFoot = engine::Mesh::cylinder(0.45f, 0.15f, 12);
  static const auto kPost = engine::Mesh::cylinder(0.06f, 0.8f, 8);
  static const auto kMirror = engine::Mesh::box({0.9f, 0.7f, 0.05f});
  static const auto kGrey = paint("Reflector post", {0.55f, 0.55f, 0.6f, 1.0f});
  static const auto kSilver = glow("Reflector mirror", {0.85f, 0.88f, 1.0f, 1.0f});
  modelPart("Body", root, kFoot, kGrey, {0.0f, 0.08f, 0.0f});
  modelPart("Post", root, kPost, kGrey, {0.0f, 0.55f, 0.0f});
  // The post ends at 0.95, within the mirror's lower half, so the tilted plate shows no gap to it.
  modelPart("Mirror", root, kMirror, topPaint(code, kSilver), {0.0f, 1.1f, 0.0f}, Vec3(1.0f), {-20.0f, 0.0f, 0.0f});
}

// A box unit with a fan on top and a cold mist.
void temperatureShieldModel(GameObject* root, game::autoTemp& shield) {
  static const auto kBody = engine::Mesh::box({0.8f, 0.5f, 0.8f});
  static const auto kBlade = engine::Mesh::box({0.7f, 0.03f, 0.12f});
  static const auto kCase = paint("Shield unit", {0.6f, 0.78f, 0.78f, 1.0f});
  static const auto kBladePaint = paint("Shield fan", {0.3f, 0.35f, 0.4f, 1.0f});
  // Made transparent inside the initialiser, so no tower gets the material before that is done.
  // Without it the particles could not fade out.
  static const auto kMist = [] {
    auto m = engine::Material::create("Shield mist", {0.8f, 0.95f, 1.0f, 0.5f});
    m->setTransparent(true);
    return m;
  }();
  modelPart("Body", root, kBody, kCase, {0.0f, 0.25f, 0.0f});
  // An empty pivot for two crossed blades: turning this one object turns both around the same
  // centre.
  GameObject* fan = GameObject::create("Fan", root->transform());
  fan->transform()->setLocalPosition({0.0f, 0.53f, 0.0f});
  modelPart("Blade", fan, kBlade, kBladePaint, {0.0f, 0.0f, 0.0f});
  modelPart("Blade", fan, kBlade, kBladePaint, {0.0f, 0.0f, 0.0f}, Vec3(1.0f), {0.0f, 90.0f, 0.0f});
  shield.fan = fan;
  GameObject* mist = GameObject::create("Particles", root->transform());
  mist->transform()->setLocalPosition({0.0f, 0.6f, 0.0f});
  auto* p = mist->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::sphere;
  p->shapeRadius = 0.3f;
  // With lifetimes of 0.8 to 1.4 seconds, 12 a second keep roughly 10 to 17 particles in the air
  // at once.
  p->rateOverTime = 12.0f;
  p->startSpeed = {0.2f, 0.5f};
  p->startLifetime = {0.8f, 1.4f};
  p->startSize = {0.08f, 0.18f};
  p->startColor = {0.8f, 0.95f, 1.0f, 0.7f};
  // Same colour with alpha 0, so a particle fades away rather than vanishing at the end of its
  // life.
  p->endColor = {0.8f, 0.95f, 1.0f, 0.0f};
  p->material = kMist;
  shield.particles = mist;
}

// A coil on a squat base with a glowing cap.
void chargerModel(GameObject* root, std::string_view code) {
  static const auto kBase = engine::Mesh::cylinder(0.55f, 0.25f, 12);
  static const auto kCoil = engine::Mesh::cylinder(0.22f, 0.8f, 12);
  static const auto kRing = engine::Mesh::cylinder(0.32f, 0.06f, 16);
  static const auto kCap = engine::Mesh::sphere(0.2f, 8, 12);
  static const auto kDark = paint("Charger base", {0.35f, 0.35f, 0.4f, 1.0f});
  static const auto kCopper = paint("Charger coil", {0.8f, 0.5f, 0.25f, 1.0f});
  static const auto kSpark = glow("Charger cap", {1.0f, 0.95f, 0.4f, 1.0f});
  modelPart("Body", root, kBase, kDark, {0.0f, 0.12f, 0.0f});
  modelPart("Coil", root, kCoil, kCopper, {0.0f, 0.65f, 0.0f});
  for (int i = 0; i < 3; ++i) {
    // The rings' radius of 0.32 clears the coil's 0.22, and they sit at 0.4, 0.62 and 0.84 along
    // it.
    modelPart("Ring", root, kRing, topPaint(code, kDark), {0.0f, 0.4f + 0.22f * static_cast<float>(i), 0.0f});
  }
  modelPart("Cap", root, kCap, kSpark, {0.0f, 1.15f, 0.0f});
}

// A chimney stack; its smoke shows only with particles on.
void smokeModel(GameObject* root, game::smokeGenerator& smoke, std::string_view code) {
  static const auto kBox = engine::Mesh::box({0.8f, 0.45f, 0.8f});
  static const auto kStack = engine::Mesh::cylinder(0.15f, 0.7f, 10);
  static const auto kGrey = paint("Smoke box", {0.5f, 0.5f, 0.52f, 1.0f});
  static const auto kSoot = paint("Smoke stack", {0.25f, 0.25f, 0.27f, 1.0f});
  // As with the shield's mist, the material is finished before its first use and then shared.
  static const auto kPuff = [] {
    auto m = engine::Material::create("Smoke puff", {0.7f, 0.7f, 0.72f, 0.6f});
    m->setTransparent(true);
    return m;
  }();
  modelPart("Body", root, kBox, topPaint(code, kGrey), {0.0f, 0.22f, 0.0f});
  for (const float x : {-0.2f, 0.2f}) modelPart("Stack", root, kStack, kSoot, {x, 0.8f, 0.0f});
  GameObject* cloud = GameObject::create("Particles", root->transform());
  // The stacks end at 1.15, so the smoke starts just above their mouths.
  cloud->transform()->setLocalPosition({0.0f, 1.2f, 0.0f});
  auto* p = cloud->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::sphere;
  p->shapeRadius = 0.2f;
  p->rateOverTime = 10.0f;
  p->startSpeed = {0.2f, 0.6f};
  p->startLifetime = {1.5f, 2.5f};
  p->startSize = {0.25f, 0.5f};
  p->startColor = {0.7f, 0.7f, 0.72f, 0.6f};
  p->endColor = {0.8f, 0.8f, 0.82f, 0.0f};
  // A negative gravity makes the puffs drift upwards over their life of 1.5 to 2.5 seconds.
  p->gravity = -0.05f;
  p->material = kPuff;
  // The whole object is handed over, so that the generator can switch the smoke as one.
  smoke.particles = cloud;
}

// A hive of cells with a green glow that follows the effects setting.
void nanobotModel(GameObject* root, game::nanobot& bots, std::string_view code) {
  static const auto kBase = engine::Mesh::cylinder(0.5f, 0.3f, 6);
  static const auto kCell = engine::Mesh::sphere(0.18f, 8, 10);
  static const auto kShell = paint("Nanobot hive", {0.4f, 0.55f, 0.45f, 1.0f});
  static const auto kCellPaint = paint("Nanobot cell", {0.55f, 0.75f, 0.6f, 1.0f});
  static const auto kGreen = glow("Nanobot glow", {0.4f, 1.0f, 0.55f, 1.0f});
  modelPart("Body", root, kBase, kShell, {0.0f, 0.15f, 0.0f});
  for (const float x : {-0.2f, 0.2f}) modelPart("Cell", root, kCell, topPaint(code, kCellPaint), {x, 0.45f, 0.0f});
  modelPart("Cell", root, kCell, topPaint(code, kCellPaint), {0.0f, 0.7f, 0.0f});
  // The glow reuses the cell's sphere at 1.4 times its size and sits between the cells. The
  // component keeps the object modelPart returns, so that it can show or hide it.
  bots.glow = modelPart("Glow", root, kCell, kGreen, {0.0f, 0.45f, 0.0f}, Vec3(1.4f));
}

// --- the towers ----------------------------------------------------------------------------------

GameObject* farmTower(const EvolutionTree& tree, const char* name, std::string_view code, bool mine) {
  // Both kinds share this builder and differ in table, ground and model. The reference points into
  // a constant table, so it stays valid.
  const FarmRow& v = mine ? rowOf(kMines, code) : rowOf(kCollectors, code);
  GameObject* root = bareTowerRoot(name, tree.basicTemplate, mine ? kMountains : kPlainsOrMountains);
  root->getComponent<game::TowerBehaviour>()->isMine = mine;
  auto* f = root->addComponent<game::farm>();
  // The tree's kind key, not the tower's name: all forms of a mine report the same source.
  f->source = tree.kind;
  f->perRound = v.perRound;
  f->xp = v.xp;
  f->money = v.money;
  f->materialCount = v.materialCount;
  f->allMaterial = v.allMaterial;
  f->otherMaterialCount = v.otherMaterialCount;
  f->highDiscountEnabled = v.highDiscount;
  f->isModernizedCollector = v.modernised;
  f->range = v.range;
  // Copies the template names of the floating numbers by index, so the farm's own array must have
  // at least as many places, and its order has to match kPayoutNumbers.
  for (std::size_t i = 0; i < kPayoutNumbers.size(); ++i) f->payoutNumbers[i] = kPayoutNumbers[i];
  if (mine) {
    mineModel(root, code);
  } else {
    collectorModel(root, code);
  }
  rangeFan(root, v.range);
  return root;
}

// The component is added before the model, because cataclysmModel stores the beam and its end
// points in it. There is no range fan, as the rows hold no range.
GameObject* cataclysmTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  const CataRow& v = rowOf(kCataclysm, code);
  GameObject* root = bareTowerRoot(name, tree.basicTemplate, kPlainsOrMountains);
  root->getComponent<game::TowerBehaviour>()->isCata = true;
  auto* c = root->addComponent<game::cataclysmCollector>();
  c->boost = v.boost;
  c->damage = v.damage;
  c->duration = v.duration;
  cataclysmModel(root, *c, code);
  return root;
}

GameObject* temperatureTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  const TempRow& v = rowOf(kTemperatures, code);
  GameObject* root = bareTowerRoot(name, tree.basicTemplate, kPlainsOrMountains);
  root->addComponent<game::tempChanger>()->temperatureChange = v.change;
  // The evolutions component is optional here, so the flag is set only where the root has one;
  // weatherTower does the same.
  if (auto* data = root->getComponent<game::evolutions>()) data->isTemp = true;
  // The look follows the sign of the change and not the code, so a new row gets the right model by
  // its value alone.
  temperatureModel(root, v.change > 0, code);
  return root;
}

// Writes all five switches, the false ones too, so nothing of the component's defaults remains.
void giveWeather(game::weatherControl& w, const WeatherRow& v) {
  w.rain = v.rain;
  w.storm = v.storm;
  w.wind = v.wind;
  w.sandstorm = v.sandstorm;
  w.basic = v.basic;
}

// Takes the template name and the row instead of a tree, so that rainControl, which has no tree,
// can share it.
GameObject* weatherTower(const char* name, const char* basic, std::string_view code, const WeatherRow& v) {
  // Plains only: the sandstorm that takes towers off mountains has no weather hook.
  GameObject* root = bareTowerRoot(name, basic, kPlains);
  giveWeather(*root->addComponent<game::weatherControl>(), v);
  if (auto* data = root->getComponent<game::evolutions>()) data->isWeather = true;
  weatherModel(root, code);
  return root;
}

// Works for any component with a radius and a costPerWave. The typed pointer is returned for
// callers whose model has parts to hook up, such as the temperature shield's fan and mist.
template <class Shield>
Shield* shieldOn(GameObject* root, const ShieldRow& v) {
  auto* s = root->addComponent<Shield>();
  s->radius = v.radius;
  s->costPerWave = v.costPerWave;
  rangeFan(root, v.radius);
  return s;
}

// Ignores the pointer shieldOn returns, since the mirror has no moving part.
GameObject* reflectorTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  GameObject* root = bareTowerRoot(name, tree.basicTemplate, kPlainsOrMountains);
  shieldOn<game::reflector>(root, rowOf(kReflectors, code));
  reflectorModel(root, code);
  return root;
}

// Without evolutions, its name and its basic template are the same, and its type is set by hand
// because no tree supplies one.
GameObject* temperatureShield() {
  GameObject* root = bareTowerRoot(kTemperatureShield, kTemperatureShield, kPlainsOrMountains);
  if (auto* data = root->getComponent<game::evolutions>()) data->type = "ac";
  // The inner call runs first, so the shield exists when the model writes its fan and particles
  // into it.
  temperatureShieldModel(root, *shieldOn<game::autoTemp>(root, kTemperatureShieldRow));
  return root;
}

GameObject* rainControl() {
  // The first flag after the code is rain; everything else, basic included, is off. It cannot
  // reuse the B1 row by code, since that would also bring the first line's tint.
  static constexpr WeatherRow kRain{"", true, false, false, false, false};
  GameObject* root = weatherTower(kRainControl, kRainControl, "", kRain);
  if (auto* data = root->getComponent<game::evolutions>()) data->type = "Weather";
  return root;
}

// The fan and the component read the range from the same row, so one edit in kChargers changes
// both.
GameObject* chargerTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  const ChargerRow& v = rowOf(kChargers, code);
  GameObject* root = bareTowerRoot(name, tree.basicTemplate, kPlainsOrMountains);
  auto* c = root->addComponent<game::energeticCharger>();
  c->shieldCharge = v.shieldCharge;
  c->abilityCharge = v.abilityCharge;
  c->chanceToApply = v.chanceToApply;
  c->range = v.range;
  chargerModel(root, code);
  rangeFan(root, v.range);
  return root;
}

GameObject* smokeTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  const SmokeRow& v = rowOf(kSmokes, code);
  GameObject* root = bareTowerRoot(name, tree.basicTemplate, kPlainsNextToPath);
  root->getComponent<game::TowerBehaviour>()->isSmoke = true;
  // The fan first: the generator sets it to its reach when it is created.
  rangeFan(root, v.range);
  // The generator gets the row's range as well as the fan, so both agree from the start. The model
  // comes last because it stores its smoke cloud in this component.
  auto* s = root->addComponent<game::smokeGenerator>();
  s->range = v.range;
  s->slowRatio = v.slowRatio;
  s->chanceToStop = v.chanceToStop;
  s->stopDuration = v.stopDuration;
  s->chanceToReverse = v.chanceToReverse;
  smokeModel(root, *s, code);
  return root;
}

GameObject* nanobotTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  const NanobotRow& v = rowOf(kNanobots, code);
  GameObject* root = bareTowerRoot(name, tree.basicTemplate, kPlainsNextToPath);
  root->getComponent<game::TowerBehaviour>()->isNano = true;
  // Placed before the nanobot component, in the same order as in smokeTower. The model again comes
  // last, as it needs the component for its glow.
  rangeFan(root, v.range);
  auto* n = root->addComponent<game::nanobot>();
  n->chanceToApply = v.chanceToApply;
  n->dps = v.dps;
  n->range = v.range;
  n->weakness = v.weakness;
  n->intake = v.intake;
  nanobotModel(root, *n, code);
  return root;
}

// A payout's "+N", rising 0.4 over a second in the colour of what is paid.
GameObject* payoutNumber(const char* name, Color color) {
  // Created empty and without a parent: this is only the template's object, and the amount is
  // filled in when a payout is shown.
  ui::Text* text = ui::createText(name, nullptr, "", 24.0f, ui::TextAnchor::middleCenter, color);
  text->setBold(true);
  // Keeps sign and amount on one line, whatever the width of the box.
  text->setWrap(false);
  ui::rectOf(text->gameObject())->setSizeDelta({160.0f, 40.0f});
  // Holds on to the text it has to fill; the plus sign goes into the prefix, so the amount itself
  // stays a bare number.
  auto* number = text->gameObject()->addComponent<game::floatingNumber>();
  number->text = text;
  number->prefix.push_back('+');
  number->lifetime = 1.0f;
  number->rise = 0.4f;
  return text->gameObject();
}

// The value is never the point: initialising it runs the registrations once with the program's
// static data. Only builders are stored, so no object is created this early.
const bool kSpecialTemplates = [] {
  engine::Templates::add(kTemperatureShield, temperatureShield);
  engine::Templates::add(kRainControl, rainControl);
  // Matched to kPayoutNumbers by index. The loop runs over the names, so there must be at least as
  // many colours as names, or it reads past the end.
  static constexpr std::array<Color, 4> kColors{{{1.0f, 0.85f, 0.3f, 1.0f},
                                                 {0.8f, 0.85f, 0.95f, 1.0f},
                                                 {1.0f, 0.5f, 0.25f, 1.0f},
                                                 {0.4f, 0.75f, 1.0f, 1.0f}}};
  for (std::size_t i = 0; i < kPayoutNumbers.size(); ++i) {
    const Color color = kColors[i];
    const char* name = kPayoutNumbers[i];
    // Name and colour are captured by value, because the builder runs long after this loop's
    // variables are gone.
    engine::Templates::add(name, [name, color] { return payoutNumber(name, color); });
  }
  return true;
}();

}  // namespace

// The temperature shield and the rain control are missing because they are built from their own
// templates, without a tree. A kind added here also needs its branch in specialTower.
bool isSpecialTower(std::string_view basicTemplate) {
  for (const char* t : {kMine, kCollector, kCataclysmCollector, kCooler, kWeatherControl, kReflector, kCharger,
                        kSmokeGenerator, kNanobotTower}) {
    if (basicTemplate == t) return true;
  }
  return false;
}

// The reflector is the last case and has no test of its own, so a name that isSpecialTower does
// not know would come out as a reflector.
engine::GameObject* specialTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  const std::string_view basic = tree.basicTemplate;
  // One builder for two kinds: the comparison in the last argument tells it which of them to make.
  if (basic == kMine || basic == kCollector) return farmTower(tree, name, code, basic == kMine);
  if (basic == kCataclysmCollector) return cataclysmTower(tree, name, code);
  if (basic == kCooler) return temperatureTower(tree, name, code);
  if (basic == kWeatherControl) return weatherTower(name, tree.basicTemplate, code, rowOf(kWeathers, code));
  if (basic == kCharger) return chargerTower(tree, name, code);
  if (basic == kSmokeGenerator) return smokeTower(tree, name, code);
  if (basic == kNanobotTower) return nanobotTower(tree, name, code);
  return reflectorTower(tree, name, code);
}

// Adds to a root that the caller has built already, rather than making a tower. Every form gets
// hull and sail; the evolved ones also get the reactor and the component.
void addSubmarineReach(engine::GameObject* root, std::string_view code) {
  static const auto kHull = engine::Mesh::sphere(0.5f, 10, 14);
  static const auto kSail = engine::Mesh::box({0.25f, 0.35f, 0.45f});
  static const auto kSteel = paint("Submarine hull", {0.25f, 0.3f, 0.4f, 1.0f});
  static const auto kAtomic = glow("Submarine reactor", {0.45f, 1.0f, 0.5f, 1.0f});
  static const auto kEnergetic = glow("Submarine coils", {0.4f, 0.7f, 1.0f, 1.0f});
  const SubmarineRow& v = rowOf(kSubmarines, code);
  modelPart("Body", root, kHull, kSteel, {0.0f, 0.1f, 0.0f}, {0.7f, 0.35f, 1.6f});
  modelPart("Sail", root, kSail, topPaint(code, kSteel), {0.0f, 0.35f, -0.1f});
  // The basic form stops here, so it has no submarine component at all rather than one with a
  // range of 0.
  if (!v.atomic && !v.energetic) return;
  // The hull's sphere again, scaled to 0.3; its colour tells the two variants apart.
  modelPart("Reactor", root, kHull, v.atomic ? kAtomic : kEnergetic, {0.0f, 0.3f, 0.45f}, Vec3(0.3f));
  auto* s = root->addComponent<game::submarine>();
  s->atomic = v.atomic;
  s->energetic = v.energetic;
  s->range = v.range;
}

// Like addSubmarineReach, it extends a finished root. The model gains only the glowing orb, which
// looks the same for every node.
void addRadiationCollector(engine::GameObject* root, std::string_view code) {
  static const auto kOrb = engine::Mesh::sphere(0.22f, 10, 14);
  static const auto kGreen = glow("Core glow", {0.4f, 1.0f, 0.45f, 1.0f});
  const CoreRow& v = rowOf(kCores, code);
  auto* c = root->addComponent<game::core>();
  // The lower end comes first: the basic form has 0.5 to 1.5, and B3 has 1.5 to 2.5.
  c->radPerWave = {v.least, v.most};
  c->amountBeforeBonus = v.amountBeforeBonus;
  c->credit = v.credit;
  c->RP = v.RP;
  modelPart("Core", root, kOrb, kGreen, {0.0f, 0.55f, 0.0f});
}

// Returns a pointer into a static table, so the text outlives the call and must not be freed. Null
// means that the kind or the code has no text of its own here.
const Names* specialDescription(std::string_view kind, std::string_view code) {
  struct Text {
    // Compared with the tree's kind key, such as "Cataclysm", and not with a template's name.
    const char* kind;
    // The line's first node: A1 or A2.
    const char* line;
    // English, Slovak, Czech, Russian, in the order every row has to keep.
    Names text;
  };
  // The size must equal the number of rows. With a larger one the rest would hold null pointers,
  // which the comparison below must not meet.
  static const std::array<Text, 22> kTexts{{
      {"Mine", "A1", {"Digs up all three materials.", "Vykope všetky tri materiály.", "Vykope všechny tři materiály.",
                      "Добывает все три материала."}},
      {"Mine", "A2", {"Cheapens nearby evolutions by half.", "Zlacní evolúcie okolo o polovicu.",
                      "Zlevní evoluce kolem o polovinu.", "Удешевляет эволюции рядом вдвое."}},
      {"Collector", "A1", {"Also collects the planet's material.", "Zbiera aj materiál planéty.",
                           "Sbírá i materiál planety.", "Собирает ещё и материал планеты."}},
      {"Collector", "A2", {"Cheapens nearby evolutions by half.", "Zlacní evolúcie okolo o polovicu.",
                           "Zlevní evoluce kolem o polovinu.", "Удешевляет эволюции рядом вдвое."}},
      {"Cataclysm", "A1", {"Weakens the enemies instead of boosting the towers.",
                           "Namiesto posilnenia veží oslabuje nepriateľov.", "Místo posílení věží oslabuje nepřátele.",
                           "Ослабляет врагов вместо усиления башен."}},
      {"Cataclysm", "A2", {"Its boost lasts longer.", "Jeho posilnenie trvá dlhšie.", "Jeho posílení trvá déle.",
                           "Его усиление длится дольше."}},
      {"Temperature", "A1", {"Cools twice as much.", "Chladí dvakrát viac.", "Chladí dvakrát víc.",
                             "Охлаждает вдвое сильнее."}},
      {"Temperature", "A2", {"Heats the planet up instead.", "Namiesto toho planétu ohrieva.",
                             "Místo toho planetu ohřívá.", "Вместо этого нагревает планету."}},
      {"Weather", "A1", {"Calls up a storm.", "Privolá búrku.", "Přivolá bouři.", "Вызывает бурю."}},
      {"Weather", "A2", {"Raises a sandstorm.", "Zdvihne piesočnú búrku.", "Zvedne písečnou bouři.",
                         "Поднимает песчаную бурю."}},
      {"Reflector", "A1", {"Shields a wider circle.", "Chráni širší kruh.", "Chrání širší kruh.",
                           "Защищает более широкий круг."}},
      {"Reflector", "A2", {"Costs less every wave.", "Každú vlnu stojí menej.", "Každou vlnu stojí méně.",
                           "Стоит меньше каждую волну."}},
      {"Weather", "B1", {"Adds rain to the storm.", "K búrke pridá dážď.", "K bouři přidá déšť.",
                         "Добавляет к буре дождь."}},
      {"Charger", "A1", {"Lets nearby guns pierce physical immunity.", "Umožní delám okolo prebiť fyzickú imunitu.",
                         "Umožní dělům kolem prorazit fyzickou imunitu.",
                         "Позволяет ближним пушкам пробивать физическую защиту."}},
      {"Charger", "A2", {"Charges shots against shields and immunity.", "Nabíja strely proti štítom aj imunite.",
                         "Nabíjí střely proti štítům i imunitě.", "Заряжает выстрелы против щитов и защиты."}},
      {"Smoke", "A1", {"Its smoke can turn enemies back.", "Jeho dym vie obrátiť nepriateľov späť.",
                       "Jeho kouř umí obrátit nepřátele zpět.", "Его дым может развернуть врагов назад."}},
      {"Smoke", "A2", {"A thicker, wider cloud.", "Hustejší a širší oblak.", "Hustší a širší mrak.",
                       "Более густое и широкое облако."}},
      {"Nanobot", "A1", {"Its nanobots hurt more.", "Jeho nanoboty viac zraňujú.", "Jeho nanoboti víc zraňují.",
                         "Его наноботы ранят сильнее."}},
      {"Nanobot", "A2", {"Its nanobots reach farther.", "Jeho nanoboty siahajú ďalej.", "Jeho nanoboti dosáhnou dál.",
                         "Его наноботы достают дальше."}},
      {"Submarine", "A1", {"Strips the immunities of the enemies around it.", "Zbaví nepriateľov okolo ich imunít.",
                           "Zbaví nepřátele kolem jejich imunit.", "Лишает врагов вокруг их защиты."}},
      {"Submarine", "A2", {"Takes the shields and regeneration of the enemies around it.",
                           "Berie nepriateľom okolo štíty a regeneráciu.", "Bere nepřátelům kolem štíty a regeneraci.",
                           "Отнимает у врагов вокруг щиты и регенерацию."}},
      {"Weather", "B3", {"Adds wind to the sandstorm.", "K piesočnej búrke pridá vietor.", "K písečné bouři přidá vítr.",
                         "Добавляет к песчаной буре ветер."}},
  }};
  // The node's own text first, else its line's.
  std::string_view line = code;
  while (!parentCode(line).empty()) line = parentCode(line);
  // Two full passes, so that a node's own text wins wherever it stands in the table. Weather "B1"
  // finds its rain text at once, while Mine "B1" has none and gets A1's. Nodes between the two are
  // not tried: one below Weather "B1" would get the storm text of A1.
  for (const std::string_view want : {code, line}) {
    for (const Text& t : kTexts) {
      if (kind == t.kind && want == t.line) return &t.text;
    }
  }
  // Also the result for the basic tower, since no row has an empty line.
  return nullptr;
}

}  // namespace content::towers
