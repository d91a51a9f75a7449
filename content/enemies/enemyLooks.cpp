// Every model is a list of parts: a primitive of unit size stretched to `size`, turned by `euler`
// and placed at `at` (units above the feet, +z the way the enemy faces), in its colour.
//
// Sections: parts · the ten levels · mini bosses · bosses · building.
#include "content/enemies/enemyLooks.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/generation/blockMeshes.h"
#include "content/looks/meshParts.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content::enemies {
namespace {

using engine::Color;
using engine::Vec3;

// --- parts ---------------------------------------------------------------------------------------

using namespace content::looks;

const Color kGlowYellow{1.0f, 0.9f, 0.3f, 1.0f};
const Color kBone{0.9f, 0.86f, 0.72f, 1.0f};

// --- the ten levels ------------------------------------------------------------------------------

// A small beetle on four splayed legs.
Parts mite() {
  const Color shell{0.2f, 0.5f, 0.45f, 1.0f};
  const Color dark{0.12f, 0.3f, 0.27f, 1.0f};
  Parts p{ball({0.0f, 0.26f, -0.05f}, {0.5f, 0.38f, 0.6f}, shell),
          ball({0.0f, 0.28f, 0.28f}, {0.3f, 0.25f, 0.3f}, dark)};
  mirrored(p, ball({0.08f, 0.33f, 0.41f}, 0.08f, kGlowYellow));
  mirrored(p, box({0.0f, 0.1f, 0.1f}, {0.7f, 0.05f, 0.05f}, dark, {0.0f, 20.0f, 0.0f}));
  return p;
}

// A flat disc on six thin legs, its dome on top.
Parts skitter() {
  const Color body{0.45f, 0.25f, 0.55f, 1.0f};
  const Color leg{0.25f, 0.12f, 0.3f, 1.0f};
  Parts p{rod({0.0f, 0.34f, 0.0f}, {0.62f, 0.14f, 0.62f}, body), ball({0.0f, 0.44f, 0.0f}, {0.4f, 0.25f, 0.4f}, leg),
          ball({0.0f, 0.4f, 0.27f}, 0.12f, kGlowRed)};
  for (const float z : {-0.2f, 0.0f, 0.2f}) {
    mirrored(p, spike({0.33f, 0.18f, z}, {0.07f, 0.42f, 0.07f}, leg, {0.0f, 0.0f, 35.0f}));
  }
  return p;
}

// A hovering eye in an orange ring, its aerial up.
Parts drone() {
  const Color metal{0.55f, 0.65f, 0.75f, 1.0f};
  return {ball({0.0f, 0.75f, 0.0f}, 0.5f, metal),
          rod({0.0f, 0.75f, 0.0f}, {0.86f, 0.06f, 0.86f}, {1.0f, 0.55f, 0.2f, 1.0f}),
          ball({0.0f, 0.78f, 0.22f}, 0.17f, kGlowRed),
          rod({0.0f, 1.1f, 0.0f}, {0.03f, 0.32f, 0.03f}, metal),
          ball({0.0f, 1.27f, 0.0f}, 0.07f, kGlowYellow),
          spike({0.0f, 0.38f, 0.0f}, {0.22f, 0.26f, 0.22f}, metal, {180.0f, 0.0f, 0.0f})};
}

// Three segments and a head with mandibles.
Parts crawler() {
  const Color a{0.5f, 0.55f, 0.2f, 1.0f};
  const Color b{0.38f, 0.42f, 0.14f, 1.0f};
  Parts p{ball({0.0f, 0.25f, -0.38f}, {0.42f, 0.34f, 0.42f}, b), ball({0.0f, 0.27f, -0.02f}, {0.46f, 0.38f, 0.46f}, a),
          ball({0.0f, 0.26f, 0.33f}, {0.42f, 0.36f, 0.42f}, b), ball({0.0f, 0.28f, 0.62f}, 0.36f, a)};
  mirrored(p, spike({0.1f, 0.2f, 0.84f}, {0.07f, 0.24f, 0.07f}, kBone, {90.0f, 0.0f, 0.0f}));
  mirrored(p, ball({0.09f, 0.36f, 0.74f}, 0.07f, kGlowYellow));
  return p;
}

// A blocky horned brawler.
Parts brute() {
  const Color skin{0.6f, 0.25f, 0.18f, 1.0f};
  const Color dark{0.3f, 0.13f, 0.1f, 1.0f};
  Parts p{box({0.0f, 0.68f, 0.0f}, {0.75f, 0.58f, 0.58f}, skin), box({0.0f, 1.08f, 0.12f}, {0.36f, 0.3f, 0.36f}, skin),
          box({0.0f, 1.08f, 0.31f}, {0.26f, 0.06f, 0.02f}, kGlowYellow)};
  mirrored(p, box({0.22f, 0.2f, 0.0f}, {0.24f, 0.4f, 0.26f}, dark));
  mirrored(p, box({0.5f, 0.6f, 0.06f}, {0.2f, 0.52f, 0.2f}, dark));
  mirrored(p, spike({0.17f, 1.32f, 0.12f}, {0.1f, 0.3f, 0.1f}, kBone, {0.0f, 0.0f, -25.0f}));
  return p;
}

// A tall biped with a pointed head and two blades.
Parts stalker() {
  const Color grey{0.3f, 0.3f, 0.35f, 1.0f};
  const Color green{0.2f, 0.45f, 0.3f, 1.0f};
  Parts p{rod({0.0f, 1.0f, 0.0f}, {0.34f, 0.46f, 0.3f}, green), spike({0.0f, 1.43f, 0.0f}, {0.3f, 0.4f, 0.3f}, green),
          ball({0.0f, 1.36f, 0.13f}, 0.1f, kGlowCyan)};
  mirrored(p, rod({0.14f, 0.4f, 0.0f}, {0.12f, 0.8f, 0.12f}, grey));
  mirrored(p, box({0.27f, 0.92f, 0.18f}, {0.05f, 0.55f, 0.05f}, kBone, {40.0f, 0.0f, 0.0f}));
  return p;
}

// A swollen amber hive, spiked, with glowing sacs.
Parts hive() {
  const Color amber{0.75f, 0.5f, 0.15f, 1.0f};
  const Color sac{0.8f, 0.9f, 0.3f, 1.0f};
  Parts p{ball({0.0f, 0.52f, 0.0f}, {0.86f, 0.76f, 0.86f}, amber)};
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.0f * static_cast<float>(i));
    const Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
    p.push_back(spike(Vec3(0.0f, 0.55f, 0.0f) + dir * 0.45f, {0.12f, 0.3f, 0.12f}, kBone,
                      {0.0f, glm::degrees(a), 90.0f}));
    p.push_back(ball(Vec3(0.0f, 0.8f, 0.0f) + dir * 0.26f, 0.16f, sac));
  }
  p.push_back(ball({0.0f, 0.08f, 0.0f}, {0.5f, 0.16f, 0.5f}, {0.4f, 0.26f, 0.08f, 1.0f}));
  return p;
}

// A turtle under a plated dome.
Parts shellback() {
  const Color shell{0.3f, 0.4f, 0.55f, 1.0f};
  const Color plate{0.2f, 0.27f, 0.38f, 1.0f};
  const Color skin{0.5f, 0.55f, 0.4f, 1.0f};
  Parts p{ball({0.0f, 0.42f, 0.0f}, {1.0f, 0.56f, 1.1f}, shell), ball({0.0f, 0.32f, 0.62f}, 0.3f, skin),
          box({0.0f, 0.7f, 0.0f}, {0.34f, 0.08f, 0.34f}, plate, {0.0f, 45.0f, 0.0f})};
  mirrored(p, box({0.2f, 0.64f, 0.22f}, {0.26f, 0.07f, 0.26f}, plate, {0.0f, 45.0f, 15.0f}));
  mirrored(p, box({0.2f, 0.64f, -0.22f}, {0.26f, 0.07f, 0.26f}, plate, {0.0f, 45.0f, 15.0f}));
  for (const float z : {0.3f, -0.3f}) mirrored(p, rod({0.36f, 0.12f, z}, {0.16f, 0.25f, 0.16f}, skin));
  return p;
}

// A floating cowl of violet around a magenta core.
Parts wraith() {
  const Color cloth{0.35f, 0.15f, 0.5f, 1.0f};
  Parts p{spike({0.0f, 0.78f, 0.0f}, {0.6f, 0.95f, 0.6f}, cloth, {180.0f, 0.0f, 0.0f}),
          ball({0.0f, 1.28f, 0.0f}, {0.46f, 0.38f, 0.46f}, cloth),
          ball({0.0f, 0.98f, 0.1f}, 0.3f, {1.0f, 0.3f, 0.9f, 1.0f}),
          ball({0.0f, 1.26f, 0.2f}, {0.22f, 0.08f, 0.06f}, kGlowCyan)};
  mirrored(p, spike({0.32f, 1.0f, -0.1f}, {0.1f, 0.45f, 0.1f}, cloth, {0.0f, 0.0f, -60.0f}));
  return p;
}

// A walking war machine with a glowing visor.
Parts titan() {
  const Color steel{0.4f, 0.42f, 0.45f, 1.0f};
  const Color armour{0.55f, 0.2f, 0.2f, 1.0f};
  Parts p{box({0.0f, 1.05f, 0.0f}, {0.9f, 0.7f, 0.6f}, armour), ball({0.0f, 1.56f, 0.05f}, 0.38f, steel),
          box({0.0f, 1.58f, 0.23f}, {0.3f, 0.08f, 0.05f}, {1.0f, 0.6f, 0.2f, 1.0f})};
  mirrored(p, rod({0.25f, 0.35f, 0.0f}, {0.28f, 0.7f, 0.28f}, steel));
  mirrored(p, ball({0.55f, 1.32f, 0.0f}, 0.35f, steel));
  mirrored(p, rod({0.6f, 0.86f, 0.05f}, {0.2f, 0.7f, 0.2f}, armour));
  return p;
}

// --- mini bosses ---------------------------------------------------------------------------------

// A crimson four-legged hunter with claws forward.
Parts ravager() {
  const Color red{0.7f, 0.12f, 0.1f, 1.0f};
  const Color dark{0.3f, 0.05f, 0.05f, 1.0f};
  Parts p{box({0.0f, 0.95f, 0.0f}, {1.1f, 0.7f, 1.5f}, red), box({0.0f, 1.15f, 0.9f}, {0.6f, 0.5f, 0.5f}, red)};
  mirrored(p, ball({0.15f, 1.25f, 1.16f}, 0.12f, kGlowYellow));
  for (const float z : {0.5f, -0.5f}) {
    mirrored(p, box({0.5f, 0.35f, z}, {0.24f, 0.7f, 0.28f}, dark, {0.0f, 0.0f, -12.0f}));
  }
  mirrored(p, spike({0.42f, 0.8f, 1.3f}, {0.16f, 0.7f, 0.16f}, kBone, {80.0f, 0.0f, 0.0f}));
  for (const float z : {-0.5f, 0.0f, 0.5f}) p.push_back(spike({0.0f, 1.45f, z}, {0.18f, 0.4f, 0.18f}, kBone));
  return p;
}

// A spider queen dragging a swollen, glowing abdomen.
Parts broodmother() {
  const Color black{0.16f, 0.08f, 0.2f, 1.0f};
  const Color sac{0.75f, 0.35f, 0.9f, 1.0f};
  Parts p{ball({0.0f, 0.85f, -0.55f}, {1.3f, 1.05f, 1.5f}, black),
          ball({0.0f, 0.75f, 0.5f}, {0.8f, 0.65f, 0.8f}, black)};
  for (const Vec3& at : {Vec3(0.0f, 1.3f, -0.5f), Vec3(0.42f, 1.0f, -0.75f), Vec3(-0.42f, 1.0f, -0.75f)}) {
    p.push_back(ball(at, 0.34f, sac));
  }
  for (const float z : {0.75f, 0.45f, 0.15f, -0.15f}) {
    mirrored(p, spike({0.75f, 0.45f, z}, {0.1f, 1.0f, 0.1f}, black, {0.0f, 0.0f, 48.0f}));
  }
  mirrored(p, ball({0.14f, 0.85f, 0.88f}, 0.12f, kGlowRed));
  return p;
}

// A tracked tank with a turret and a long gun.
Parts juggernaut() {
  const Color hull{0.42f, 0.45f, 0.4f, 1.0f};
  const Color track{0.15f, 0.15f, 0.16f, 1.0f};
  Parts p{box({0.0f, 0.62f, 0.0f}, {1.3f, 0.55f, 1.7f}, hull), rod({0.0f, 1.05f, -0.1f}, {0.8f, 0.35f, 0.8f}, hull),
          rod({0.0f, 1.07f, 0.65f}, {0.16f, 0.95f, 0.16f}, track, {90.0f, 0.0f, 0.0f}),
          box({0.0f, 1.25f, -0.1f}, {0.36f, 0.06f, 0.12f}, kGlowRed)};
  mirrored(p, box({0.72f, 0.3f, 0.0f}, {0.32f, 0.55f, 1.9f}, track));
  return p;
}

// --- bosses --------------------------------------------------------------------------------------

// A golden giant with a crown of spikes.
Parts colossus() {
  const Color gold{0.85f, 0.65f, 0.2f, 1.0f};
  const Color stone{0.35f, 0.3f, 0.25f, 1.0f};
  Parts p{box({0.0f, 2.0f, 0.0f}, {1.7f, 1.3f, 1.1f}, gold), ball({0.0f, 2.95f, 0.1f}, 0.7f, stone),
          box({0.0f, 2.98f, 0.44f}, {0.5f, 0.12f, 0.06f}, kGlowCyan)};
  mirrored(p, rod({0.45f, 0.7f, 0.0f}, {0.5f, 1.4f, 0.5f}, stone));
  mirrored(p, ball({1.05f, 2.5f, 0.0f}, 0.62f, gold));
  mirrored(p, rod({1.15f, 1.6f, 0.1f}, {0.38f, 1.3f, 0.38f}, stone));
  for (int i = 0; i < 5; ++i) {
    const float a = glm::radians(-60.0f + 30.0f * static_cast<float>(i));
    p.push_back(spike({0.3f * std::sin(a), 3.42f, 0.1f + 0.3f * std::cos(a) - 0.15f}, {0.14f, 0.42f, 0.14f}, gold));
  }
  return p;
}

// A sea serpent: a chain of shrinking segments with fins.
Parts leviathan() {
  const Color scale{0.15f, 0.55f, 0.5f, 1.0f};
  const Color fin{0.1f, 0.35f, 0.45f, 1.0f};
  Parts p;
  const std::array<float, 6> sizes{1.2f, 1.1f, 1.0f, 0.85f, 0.7f, 0.55f};
  float z = 1.1f;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const float d = sizes[i];
    const float y = d * 0.5f + 0.15f * std::sin(static_cast<float>(i) * 1.3f);
    p.push_back(ball({0.0f, y + 0.1f, z}, Vec3(d), i % 2 == 0 ? scale : fin));
    p.push_back(spike({0.0f, y + d * 0.55f + 0.1f, z}, {0.1f, 0.45f * d, 0.3f * d}, fin));
    z -= d * 0.6f;
  }
  mirrored(p, ball({0.3f, 0.95f, 1.55f}, 0.18f, kGlowYellow));
  mirrored(p, spike({0.7f, 0.6f, 0.8f}, {0.12f, 0.7f, 0.35f}, fin, {0.0f, 0.0f, -70.0f}));
  return p;
}

// A floating brain in a ring, tentacles hanging below.
Parts overmind() {
  const Color brain{0.9f, 0.5f, 0.6f, 1.0f};
  const Color fold{0.7f, 0.32f, 0.45f, 1.0f};
  Parts p{ball({0.0f, 2.2f, 0.0f}, {1.6f, 1.3f, 1.8f}, brain),
          box({0.0f, 2.75f, 0.0f}, {0.08f, 0.2f, 1.5f}, fold),
          rod({0.0f, 2.0f, 0.0f}, {2.3f, 0.1f, 2.3f}, {0.4f, 0.95f, 1.0f, 1.0f}),
          ball({0.0f, 2.0f, 0.85f}, 0.35f, kGlowCyan)};
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.0f * static_cast<float>(i) + 30.0f);
    p.push_back(rod({0.5f * std::sin(a), 0.9f, 0.5f * std::cos(a)}, {0.16f, 1.4f, 0.16f}, fold,
                    {10.0f * std::cos(a), 0.0f, -10.0f * std::sin(a)}));
  }
  return p;
}

// --- building ------------------------------------------------------------------------------------

Parts partsOf(Look look) {
  switch (look) {
    case Look::mite: return mite();
    case Look::skitter: return skitter();
    case Look::drone: return drone();
    case Look::crawler: return crawler();
    case Look::brute: return brute();
    case Look::stalker: return stalker();
    case Look::hive: return hive();
    case Look::shellback: return shellback();
    case Look::wraith: return wraith();
    case Look::titan: return titan();
    case Look::ravager: return ravager();
    case Look::broodmother: return broodmother();
    case Look::juggernaut: return juggernaut();
    case Look::colossus: return colossus();
    case Look::leviathan: return leviathan();
    case Look::overmind: return overmind();
  }
  return mite();
}

// How high a floating enemy hovers over the path; walkers stand on it.
float hover(Look look) {
  switch (look) {
    case Look::drone: return 0.3f;
    case Look::wraith: return 0.25f;
    case Look::overmind: return 0.4f;
    default: return 0.0f;
  }
}

// The ten levels are drawn small and shown larger, so that they read from the battle camera
// beside blocks two units wide; the bosses are drawn at their size.
float scaleOf(Look look) { return look <= Look::titan ? 1.4f : 1.0f; }

std::shared_ptr<engine::Mesh> build(Look look, const char* name) {
  const Parts parts = partsOf(look);
  // The parts are placed by eye; the lowest point then goes to the path's surface (or to its
  // hover height), and the origin to kWalkHeight above the path, where the enemy walks.
  const float scale = scaleOf(look);
  const float lowest = assemble(parts, scale, 0.0f, name)->bounds().min().y;
  return assemble(parts, scale, blocks::kPathTop - kWalkHeight + hover(look) - lowest, name);
}

constexpr std::size_t kLookCount = static_cast<std::size_t>(Look::overmind) + 1;

}  // namespace

std::shared_ptr<engine::Mesh> lookMesh(Look look) {
  static std::array<std::shared_ptr<engine::Mesh>, kLookCount> built;
  auto& mesh = built[static_cast<std::size_t>(look)];
  static const std::array<const char*, kLookCount> kNames{
      "Mite", "Skitter", "Drone", "Crawler", "Brute", "Stalker", "Hive", "Shellback",
      "Wraith", "Titan", "Ravager", "Broodmother", "Juggernaut", "Colossus", "Leviathan", "Overmind"};
  if (!mesh) mesh = build(look, kNames[static_cast<std::size_t>(look)]);
  return mesh;
}

std::shared_ptr<engine::Material> enemyMaterial() {
  static const auto kMaterial = engine::Material::create("Enemy", engine::kColorWhite);
  return kMaterial;
}

std::shared_ptr<engine::Material> liteMaterial() {
  static const auto kMaterial = engine::Material::create("Enemy lite", engine::kColorWhite, "Unlit");
  return kMaterial;
}

}  // namespace content::enemies
