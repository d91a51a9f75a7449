// The path-holding towers' templates with their authored values, one table for the three kinds,
// and their models put together from the engine's primitives.
//
// Sections: values · models · the towers · registrations.
#include "content/towers/guardTowers.h"

#include <array>
#include <memory>
#include <string>

#include "content/enemies/enemyTemplates.h"
#include "content/generation/blockMeshes.h"
#include "content/shop/shopTable.h"
#include "content/towers/evolutionTrees.h"
#include "content/towers/towerParts.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/enemies/healthBar.h"
#include "game/gadgets/barracks.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/trainingBase.h"
#include "game/gadgets/trenchPlaceableArea.h"
#include "game/placement/RangeVisualizer.h"
#include "game/placement/smartSnapping.h"
#include "game/towers/TowerBehaviour.h"

namespace content::towers {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// --- values --------------------------------------------------------------------------------------

constexpr int kPath = 5;
// A terrain code for TowerBehaviour's placeableOn. specialTowers.cpp holds its own constant with
// the same value, so the two have to change together.
constexpr int kPlainsNextToPath = 6;

// One row of authored values. holder turns dps, maxHealth and box into the blockade component and
// its trigger. The rows are filled by position, so a new field belongs at the end or in every row.
struct Guard {
  const char* kind;
  const char* basicTemplate;
  int placeableOn;
  float dps;
  float maxHealth;
  // The holding box's width and depth.
  float box;
};

// The first row doubles as the fallback of guardOf, so the barricade has to stay in front. The
// barracks row has zeros for damage, health and box because barracksTower never calls holder; the
// squad's own row carries those values instead.
const std::array<Guard, 4> kGuards{{
    {"Blockade", kBarricade, kPath, 0.0f, 20.0f, 4.0f},
    {"Fighter", kFighterPost, kPath, 2.0f, 30.0f, 4.0f},
    {"Barracks", kBarracks, kPlainsNextToPath, 0.0f, 0.0f, 0.0f},
    // The barracks's unit.
    {"Blockade", kBarracksSquad, kPath, 1.0f, 15.0f, 2.0f},
}};

// The trigger's centre is set to half of this, so the box stands on the ground and reaches from 0
// to 1.5.
constexpr float kBoxHeight = 1.5f;
// Multiplied by the node's fireRate factor, which scales seconds: a factor of 0.8 would give 16,
// so a smaller factor sends squads sooner.
constexpr float kSpawnInterval = 20.0f;
// The Field Hospital's line heals instead of spawning.
constexpr float kHealRange = 4.0f;
// This is what A1 itself heals. Nodes below it scale the amount by their damage relative to A1's.
constexpr float kHealPerWave = 5.0f;
// The barricade's first evolution line regains health.
constexpr float kRegeneration = 0.5f;

// The barracks's node that trains the towers around it instead of sending squads.
constexpr const char* kTrainingNode = "B3";
// The yard's reach and the five switches that trainingYard copies one by one into the trainingBase
// component.
struct Training {
  float range;
  bool rngI, spdI, dmgI, spdII, dmgII;
};
// Range, speed and damage are on at their first step and off at their second. The 4 is used twice,
// for the effect and for the drawn range, so both stay equal.
constexpr Training kTraining{4.0f, true, true, true, false, false};

// Finds the row by the text of the template name. An unknown name gets the barricade's row instead
// of an error, so callers should have checked the name before.
const Guard& guardOf(std::string_view basicTemplate) {
  for (const Guard& g : kGuards) {
    if (basicTemplate == g.basicTemplate) return g;
  }
  return kGuards[0];
}

// Where a node's line starts: "A1" or "A2"; empty for the basic tower.
std::string_view lineOf(std::string_view code) {
  // Climbs from parent to parent and stops at the node that has none. A1 and A2 are therefore
  // their own line, and an empty code is returned as it came.
  std::string_view at = code;
  while (!parentCode(at).empty()) at = parentCode(at);
  return at;
}

// --- models --------------------------------------------------------------------------------------

std::shared_ptr<engine::Material> paint(const char* name, Color color) {
  // The model functions keep the results in function statics: each material is made on the first
  // build and the same pointer is used for every later tower, so changing one through a tower
  // would show on all of them.
  return engine::Material::create(name, color);
}


// Two rows of sandbags across the path, with the feet at the path's surface.
void sandbags(GameObject* parent, float width) {
  static const auto kBag = engine::Mesh::sphere(0.5f, 6, 10);
  static const auto kSand = paint("Sandbag", {0.72f, 0.62f, 0.42f, 1.0f});
  // The division is cut to whole bags: a width of 1.6 gives 3.55 and so 3 bags, 1.2 gives 2.67 and
  // so 2.
  const int count = static_cast<int>(width / 0.45f);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < count - row; ++i) {
      // Centres each row on x = 0. With 3 bags the lower row lies at -0.45, 0 and 0.45; the upper
      // row has one fewer, at -0.225 and 0.225, so its bags rest over the gaps.
      const float x = (static_cast<float>(i) - static_cast<float>(count - row - 1) * 0.5f) * 0.45f;
      modelPart(row == 0 ? "Body" : "Sandbag", parent, kBag, kSand, {x, 0.12f + 0.2f * static_cast<float>(row), 0.0f},
           {0.48f, 0.24f, 0.34f});
    }
  }
}

// Steel hedgehogs in front of the bags: three crossed beams each.
void hedgehogs(GameObject* parent, float width) {
  static const auto kBeam = engine::Mesh::box({0.08f, 0.08f, 0.7f});
  static const auto kSteel = paint("Hedgehog steel", {0.3f, 0.3f, 0.33f, 1.0f});
  // The offsets follow the width: 0.48 to each side for 1.6, and 0.36 for the twin's 1.2.
  for (const float x : {-width * 0.3f, width * 0.3f}) {
    // The three beams share this object's origin and differ only in rotation, so the hedgehog is
    // moved as one by its parent's position.
    GameObject* hog = GameObject::create("Hedgehog", parent->transform());
    hog->transform()->setLocalPosition({x, 0.25f, 0.45f});
    modelPart("Beam", hog, kBeam, kSteel, Vec3(0.0f), Vec3(1.0f), {35.0f, 0.0f, 0.0f});
    modelPart("Beam", hog, kBeam, kSteel, Vec3(0.0f), Vec3(1.0f), {-35.0f, 90.0f, 0.0f});
    modelPart("Beam", hog, kBeam, kSteel, Vec3(0.0f), Vec3(1.0f), {90.0f, 45.0f, 0.0f});
  }
}

// A concrete bunker whose hatch opens to fight: the closed and the open hatch are its two looks.
void bunker(GameObject* root, game::blockade& b) {
  static const auto kBlock = engine::Mesh::box({1.2f, 0.5f, 1.0f});
  static const auto kHatch = engine::Mesh::box({0.5f, 0.06f, 0.4f});
  static const auto kBarrel = engine::Mesh::cylinder(0.05f, 0.5f, 8);
  static const auto kConcrete = paint("Bunker concrete", {0.55f, 0.56f, 0.52f, 1.0f});
  static const auto kMetal = paint("Bunker hatch", {0.32f, 0.36f, 0.3f, 1.0f});
  modelPart("Body", root, kBlock, kConcrete, {0.0f, 0.25f, 0.0f});
  GameObject* idle = GameObject::create("Idle", root->transform());
  // The closed hatch lies on the block: its top is at 0.5, and half the hatch's thickness of 0.06
  // adds 0.03.
  modelPart("Hatch", idle, kHatch, kMetal, {0.0f, 0.53f, 0.0f});
  GameObject* fight = GameObject::create("Fight", root->transform());
  modelPart("Hatch", fight, kHatch, kMetal, {0.0f, 0.68f, -0.2f}, Vec3(1.0f), {-70.0f, 0.0f, 0.0f});
  modelPart("Gun", fight, kBarrel, kMetal, {0.0f, 0.62f, 0.3f}, Vec3(1.0f), {90.0f, 0.0f, 0.0f});
  // Only one look may show at a time, and a new bunker starts at rest. The blockade gets both
  // objects below so that it can swap them.
  fight->setActive(false);
  b.useAnimation = true;
  b.idleObj = idle;
  b.fightObj = fight;
}

// A hut with a pyramid roof and a flag on a pole.
void hut(GameObject* root) {
  static const auto kWalls = engine::Mesh::box({1.1f, 0.6f, 1.1f});
  static const auto kRoof = engine::Mesh::cone(0.85f, 0.45f, 4);
  static const auto kPole = engine::Mesh::cylinder(0.025f, 1.0f, 6);
  static const auto kFlag = engine::Mesh::box({0.35f, 0.22f, 0.02f});
  static const auto kWood = paint("Hut walls", {0.55f, 0.42f, 0.3f, 1.0f});
  static const auto kThatch = paint("Hut roof", {0.4f, 0.3f, 0.22f, 1.0f});
  static const auto kPoleColor = paint("Flag pole", {0.8f, 0.8f, 0.8f, 1.0f});
  static const auto kCloth = paint("Flag", {0.85f, 0.2f, 0.2f, 1.0f});
  modelPart("Body", root, kWalls, kWood, {0.0f, 0.3f, 0.0f});
  // A cone with four sides is a pyramid; the turn by 45 degrees lines its edges up with the square
  // walls.
  modelPart("Roof", root, kRoof, kThatch, {0.0f, 0.6f, 0.0f}, Vec3(1.0f), {0.0f, 45.0f, 0.0f});
  modelPart("Pole", root, kPole, kPoleColor, {0.5f, 1.0f, 0.5f});
  // Half the flag's width of 0.35 added to the pole's x of 0.5 gives about 0.68, so the cloth
  // starts at the pole and hangs just under its top at 1.5.
  modelPart("Flag", root, kFlag, kCloth, {0.68f, 1.38f, 0.5f});
}

// Three soldiers side by side.
void squad(GameObject* root) {
  static const auto kTorso = engine::Mesh::cylinder(0.12f, 0.4f, 10);
  static const auto kHead = engine::Mesh::sphere(0.1f, 6, 10);
  static const auto kUniform = paint("Squad uniform", {0.3f, 0.45f, 0.25f, 1.0f});
  static const auto kHelmet = paint("Squad helmet", {0.25f, 0.32f, 0.2f, 1.0f});
  for (const float x : {-0.35f, 0.0f, 0.35f}) {
    // The exact float comparison works because both sides are the same literal. If the first
    // offset in the list changes, this one has to change too, or no torso is named "Body".
    modelPart(x == -0.35f ? "Body" : "Soldier", root, kTorso, kUniform, {x, 0.2f, 0.0f});
    modelPart("Helmet", root, kHead, kHelmet, {x, 0.5f, 0.0f});
  }
}

// A sand yard with a low fence and three targets on posts.
void yard(GameObject* root) {
  static const auto kGround = engine::Mesh::box({1.6f, 0.08f, 1.6f});
  static const auto kRail = engine::Mesh::box({1.6f, 0.06f, 0.05f});
  static const auto kPost = engine::Mesh::cylinder(0.03f, 0.5f, 6);
  static const auto kBoard = engine::Mesh::cylinder(0.2f, 0.04f, 16);
  static const auto kEye = engine::Mesh::cylinder(0.08f, 0.05f, 12);
  static const auto kSand = paint("Yard sand", {0.78f, 0.68f, 0.48f, 1.0f});
  static const auto kWood = paint("Yard fence", {0.5f, 0.36f, 0.24f, 1.0f});
  static const auto kWhite = paint("Target board", {0.92f, 0.9f, 0.85f, 1.0f});
  static const auto kRed = paint("Target eye", {0.85f, 0.15f, 0.12f, 1.0f});
  modelPart("Body", root, kGround, kSand, {0.0f, 0.04f, 0.0f});
  for (const float z : {-0.78f, 0.78f}) modelPart("Fence", root, kRail, kWood, {0.0f, 0.22f, z});
  for (const float x : {-0.5f, 0.0f, 0.5f}) {
    modelPart("Post", root, kPost, kWood, {x, 0.33f, -0.3f});
    modelPart("Target", root, kBoard, kWhite, {x, 0.62f, -0.3f}, Vec3(1.0f), {90.0f, 0.0f, 0.0f});
    // The eye sits 0.03 in front of the board and is slightly thicker, so it stands out of the
    // board's face instead of flickering within it.
    modelPart("Bullseye", root, kEye, kRed, {x, 0.62f, -0.27f}, Vec3(1.0f), {90.0f, 0.0f, 0.0f});
  }
}

// --- the towers ----------------------------------------------------------------------------------

game::blockade* holder(GameObject* root, const Guard& g, float factor, float barTop) {
  // Needs a TowerBehaviour on the root already, since the pointer is used below without a check.
  // The factor scales health and damage alike; for the barricade, whose dps is 0, it changes
  // health alone.
  auto* b = root->addComponent<game::blockade>();
  b->maxHealth = g.maxHealth * factor;
  b->dps = g.dps * factor;
  auto* box = root->addComponent<engine::BoxCollider>();
  box->setTrigger(true);
  box->setSize({g.box, kBoxHeight, g.box});
  box->setCenter({0.0f, kBoxHeight * 0.5f, 0.0f});
  b->rangeCollider = box;
  b->slider = enemies::addHealthBar(root, barTop, 0.9f);
  b->slider->setAlpha(1.0f);
  b->towerBehaviourScript = root->getComponent<game::TowerBehaviour>();
  // The link goes both ways: the blockade knows its tower and the tower its blockade.
  root->getComponent<game::TowerBehaviour>()->Blockade = b;
  return b;
}

// The node's damage factor goes to holder as strength, so nodes that hit harder also hold longer.
// The two lines then add different things: A1 regeneration, A2 a second obstacle behind the first.
GameObject* barricade(const Guard& g, const char* name, std::string_view code) {
  GameObject* root = bareTowerRoot(name, g.basicTemplate, g.placeableOn);
  sandbags(root, 1.6f);
  hedgehogs(root, 1.6f);
  game::blockade* b = holder(root, g, statChange(code).damage, 0.9f);
  if (lineOf(code) == "A1") b->hpRegenerationPerSecond = kRegeneration;
  if (lineOf(code) == "A2") {
    GameObject* twin = GameObject::create("Twin", root->transform());
    twin->transform()->setLocalPosition({0.0f, 0.0f, -0.7f});
    GameObject* idle = GameObject::create("Idle", twin->transform());
    sandbags(idle, 1.2f);
    GameObject* fight = GameObject::create("Fight", twin->transform());
    hedgehogs(fight, 1.2f);
    fight->setActive(false);
    // The twin gets no health, damage or collider here. It is marked as a dummy and pointed at the
    // real blockade, and brings only its own idle and fight objects.
    auto* d = twin->addComponent<game::blockade>();
    d->isDummy = true;
    d->_blockade = b;
    d->idleObj = idle;
    d->fightObj = fight;
  }
  return root;
}

// holder comes first because bunker writes the two hatch looks into the blockade it returns.
GameObject* fighterPost(const Guard& g, const char* name, std::string_view code) {
  GameObject* root = bareTowerRoot(name, g.basicTemplate, g.placeableOn);
  game::blockade* b = holder(root, g, statChange(code).damage, 1.1f);
  bunker(root, *b);
  return root;
}

// Holds nothing and sends no squad: it has neither a blockade nor a barracks component, only the
// training and a fan that shows its reach.
GameObject* trainingYard(const Guard& g, const char* name) {
  GameObject* root = bareTowerRoot(name, g.basicTemplate, g.placeableOn);
  yard(root);
  auto* t = root->addComponent<game::trainingBase>();
  t->range = kTraining.range;
  t->rngI = kTraining.rngI;
  t->spdI = kTraining.spdI;
  t->dmgI = kTraining.dmgI;
  t->spdII = kTraining.spdII;
  t->dmgII = kTraining.dmgII;
  auto* fan = root->addComponent<game::RangeVisualizer>();
  fan->range = kTraining.range;
  fan->rangeMaterial = rangeFanMaterial();
  return root;
}

GameObject* barracksTower(const Guard& g, const char* name, std::string_view code) {
  // Tested before anything is built, since this node shares no part of the hut. The comparison is
  // with this one code, not with its line.
  if (code == kTrainingNode) return trainingYard(g, name);
  GameObject* root = bareTowerRoot(name, g.basicTemplate, g.placeableOn);
  hut(root);
  auto* b = root->addComponent<game::barracks>();
  b->unit = kBarracksSquad;
  b->spawnAnimation = shop::kPlaceEffectTemplate;
  b->spawnInterval = kSpawnInterval * statChange(code).fireRate;
  if (lineOf(code) == "A1") {
    b->healRange = kHealRange;
    // Dividing by A1's factor cancels it for A1 itself, which heals exactly 5 per wave. A node
    // with 1.5 times A1's damage factor would heal 7.5.
    b->healPerWave = kHealPerWave * statChange(code).damage / statChange("A1").damage;
  }
  return root;
}

// Built from a plain object rather than by bareTowerRoot, so tag, layer, collider and
// TowerBehaviour are set by hand, and before holder looks for the behaviour. The factor of 1 gives
// every squad 15 health and 1 dps, whichever barracks node sent it.
GameObject* barracksSquad() {
  const Guard& g = guardOf(kBarracksSquad);
  GameObject* root = GameObject::create(kBarracksSquad);
  root->setTag("tower");
  root->setLayer(game::kTowerLayer);
  root->addComponent<engine::BoxCollider>();
  root->addComponent<game::TowerBehaviour>()->placeableOn = g.placeableOn;
  squad(root);
  holder(root, g, 1.0f, 0.8f);
  return root;
}

// Constructed with the program's static data, which makes the squad known by name; barracksTower
// hands out only that name as its unit.
const engine::TemplateRegistration kSquadTemplate(kBarracksSquad, barracksSquad);

}  // namespace

// The squad is left out on purpose of the list: it has no evolution tree and is built from its own
// template.
bool isGuardTower(std::string_view basicTemplate) {
  return basicTemplate == kBarricade || basicTemplate == kFighterPost || basicTemplate == kBarracks;
}

// Whatever is neither fighter post nor barracks becomes a barricade, so isGuardTower should be
// asked first.
GameObject* guardTower(const EvolutionTree& tree, const char* name, std::string_view code) {
  const Guard& g = guardOf(tree.basicTemplate);
  // One side is wrapped in a string_view so that the texts are compared; two plain char pointers
  // would compare addresses.
  if (g.basicTemplate == std::string_view(kFighterPost)) return fighterPost(g, name, code);
  if (g.basicTemplate == std::string_view(kBarracks)) return barracksTower(g, name, code);
  return barricade(g, name, code);
}

// The trench must carry its TowerBehaviour by now. Area and tower are linked both ways, and the
// area gets a layer of its own, apart from the towers' layer.
void addTrenchArea(GameObject* trench, float top) {
  GameObject* area = GameObject::create("Trench Area", trench->transform());
  area->setLayer(game::kTowerAreaLayer);
  area->transform()->setLocalPosition({0.0f, top, 0.0f});
  auto* box = area->addComponent<engine::BoxCollider>();
  box->setTrigger(true);
  box->setSize({1.9f, 0.1f, 1.9f});
  auto* a = area->addComponent<game::trenchPlaceableArea>();
  auto* tower = trench->getComponent<game::TowerBehaviour>();
  a->towerBehaviourScript = tower;
  tower->placeableArea = area;
}

}  // namespace content::towers
