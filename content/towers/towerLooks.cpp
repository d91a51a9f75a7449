// Every model is a list of parts (content/looks/meshParts.h), placed by eye in units above the
// tower's feet; the blocks the towers stand on are two units wide.
//
// Sections: colours · bases · turrets · building.
#include "content/towers/towerLooks.h"

#include <array>

#include "content/looks/meshParts.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content::towers {
namespace {

using engine::Color;
using engine::Vec3;
using namespace content::looks;

// --- colours -------------------------------------------------------------------------------------

const Color kSteel{0.55f, 0.58f, 0.62f, 1.0f};
const Color kDarkSteel{0.28f, 0.3f, 0.34f, 1.0f};
const Color kConcrete{0.62f, 0.6f, 0.55f, 1.0f};
const Color kOlive{0.38f, 0.45f, 0.26f, 1.0f};
const Color kSand{0.72f, 0.62f, 0.42f, 1.0f};
const Color kRust{0.6f, 0.3f, 0.15f, 1.0f};
const Color kNavy{0.2f, 0.3f, 0.48f, 1.0f};
const Color kGlowOrange{1.0f, 0.6f, 0.15f, 1.0f};

// --- bases ---------------------------------------------------------------------------------------

Parts soldierBase() {
  // Positions are part centres and sizes are full extents, so the rod spans y 0 to 0.3 and the box
  // 0.29 to 0.47. The small overlap hides the seam, and the box's top is the height mountOf
  // returns for this look.
  Parts p{rod({0.0f, 0.15f, 0.0f}, {1.3f, 0.3f, 1.3f}, kConcrete), box({0.0f, 0.38f, 0.0f}, {0.9f, 0.18f, 0.9f}, kOlive)};
  // The loop varies only z; the x side is left to mirrored.
  for (const float z : {-0.5f, 0.5f}) mirrored(p, box({0.5f, 0.42f, z}, {0.28f, 0.2f, 0.2f}, kSand));
  return p;
}

Parts cannonBase() {
  // The upper rod ends at 0.5 + 0.1 = 0.6, the turret's mount height. Changing either part's
  // height means changing mountOf too.
  Parts p{box({0.0f, 0.2f, 0.0f}, {1.5f, 0.4f, 1.5f}, kDarkSteel), rod({0.0f, 0.5f, 0.0f}, {1.1f, 0.2f, 1.1f}, kSteel)};
  mirrored(p, box({0.7f, 0.25f, 0.7f}, {0.2f, 0.5f, 0.2f}, kRust));
  mirrored(p, box({0.7f, 0.25f, -0.7f}, {0.2f, 0.5f, 0.2f}, kRust));
  return p;
}

Parts laserBase() {
  // The post reaches 0.55 + 0.35 = 0.9 and carries the turret. The glowing ring, 0.8 wide against
  // the post's 0.35, sticks out around it just above the foot.
  Parts p{rod({0.0f, 0.12f, 0.0f}, {1.2f, 0.24f, 1.2f}, kDarkSteel), rod({0.0f, 0.55f, 0.0f}, {0.35f, 0.7f, 0.35f}, kSteel),
          rod({0.0f, 0.3f, 0.0f}, {0.8f, 0.06f, 0.8f}, kGlowCyan)};
  mirrored(p, spike({0.45f, 0.4f, 0.0f}, {0.15f, 0.6f, 0.15f}, kDarkSteel, {0.0f, 0.0f, -15.0f}));
  return p;
}

Parts flamethrowerBase() {
  // The glowing rod stands at z -0.3 and rises to 0.8, well above the box's top at 0.36, so
  // mountOf shifts the turret forward to z 0.1.
  Parts p{box({0.0f, 0.18f, 0.0f}, {1.3f, 0.36f, 1.1f}, kRust), rod({0.0f, 0.55f, -0.3f}, {0.5f, 0.5f, 0.5f}, kGlowOrange)};
  mirrored(p, rod({0.35f, 0.6f, -0.35f}, {0.3f, 0.6f, 0.3f}, kDarkSteel));
  return p;
}

Parts waterBaseBase() {
  Parts p{box({0.0f, 0.1f, 0.0f}, {1.7f, 0.3f, 1.3f}, kNavy), box({0.0f, 0.3f, 0.0f}, {1.3f, 0.15f, 0.9f}, kSteel)};
  mirrored(p, rod({0.75f, 0.05f, 0.0f}, {0.3f, 0.35f, 1.2f}, kDarkSteel, {90.0f, 0.0f, 0.0f}));
  return p;
}

Parts trenchBase() {
  Parts p{box({0.0f, 0.08f, 0.0f}, {1.5f, 0.16f, 0.8f}, kSand)};
  // The balls are 0.3 wide at a spacing of 0.28, so neighbours overlap by 0.02 and the row has no
  // gaps. It lies at positive z, the side the barrels point to.
  for (const float x : {-0.56f, -0.28f, 0.0f, 0.28f, 0.56f}) {
    p.push_back(ball({x, 0.25f, 0.36f}, {0.3f, 0.2f, 0.2f}, kOlive));
  }
  mirrored(p, box({0.7f, 0.2f, 0.0f}, {0.12f, 0.25f, 0.7f}, kSand));
  return p;
}

// --- turrets -------------------------------------------------------------------------------------

Parts soldierTurret() {
  // A rod's length is its y size, and the 90 degree turn about x lays it along z. This barrel runs
  // from z 0.2 to 0.8, and its far end is the point muzzleOf gives.
  Parts p{box({0.0f, 0.18f, 0.0f}, {0.6f, 0.36f, 0.6f}, kOlive), ball({0.0f, 0.42f, -0.05f}, {0.4f, 0.22f, 0.4f}, kDarkSteel),
          rod({0.0f, 0.2f, 0.5f}, {0.1f, 0.6f, 0.1f}, kDarkSteel, {90.0f, 0.0f, 0.0f})};
  return p;
}

Parts cannonTurret() {
  // The barrel starts at z 0.2, inside the ball's 0.45 radius, so no gap shows. The rust ring
  // spans 1.02 to 1.14 and covers the barrel's end at 1.1.
  Parts p{ball({0.0f, 0.25f, 0.0f}, {0.9f, 0.6f, 0.9f}, kSteel),
          rod({0.0f, 0.3f, 0.65f}, {0.28f, 0.9f, 0.28f}, kDarkSteel, {90.0f, 0.0f, 0.0f}),
          rod({0.0f, 0.3f, 1.08f}, {0.36f, 0.12f, 0.36f}, kRust, {90.0f, 0.0f, 0.0f})};
  return p;
}

Parts laserTurret() {
  Parts p{box({0.0f, 0.12f, 0.0f}, {0.5f, 0.3f, 0.7f}, kSteel), ball({0.0f, 0.14f, 0.45f}, 0.22f, kGlowRed)};
  mirrored(p, box({0.3f, 0.12f, 0.2f}, {0.08f, 0.2f, 0.6f}, kDarkSteel));
  return p;
}

Parts flamethrowerTurret() {
  // The parts chain along z: the box ends at 0.275, the spike covers 0.25 to 0.85 and the glowing
  // rod 0.85 to 0.95.
  Parts p{box({0.0f, 0.15f, 0.0f}, {0.55f, 0.3f, 0.55f}, kDarkSteel),
          spike({0.0f, 0.15f, 0.55f}, {0.3f, 0.6f, 0.3f}, kRust, {90.0f, 0.0f, 0.0f}),
          rod({0.0f, 0.15f, 0.9f}, {0.12f, 0.1f, 0.12f}, kGlowOrange, {90.0f, 0.0f, 0.0f})};
  return p;
}

Parts waterBaseTurret() {
  Parts p{rod({0.0f, 0.15f, 0.0f}, {0.7f, 0.3f, 0.7f}, kSteel)};
  mirrored(p, rod({0.12f, 0.2f, 0.5f}, {0.1f, 0.7f, 0.1f}, kDarkSteel, {90.0f, 0.0f, 0.0f}));
  p.push_back(box({0.0f, 0.38f, -0.1f}, {0.3f, 0.2f, 0.3f}, kNavy));
  return p;
}

// A soldier crouching over a rifle.
Parts trenchUnitTurret() {
  Parts p{ball({0.0f, 0.2f, 0.0f}, {0.28f, 0.35f, 0.22f}, kOlive), ball({0.0f, 0.45f, 0.02f}, {0.2f, 0.14f, 0.22f}, kDarkSteel),
          box({0.06f, 0.25f, 0.25f}, {0.05f, 0.05f, 0.45f}, kDarkSteel)};
  return p;
}

// --- building ------------------------------------------------------------------------------------

constexpr std::size_t kLookCount = static_cast<std::size_t>(Look::trenchUnit) + 1;
// Indexed by the value of Look, so the order must follow the enum. The array's size comes from
// trenchUnit being the last enumerator; a look added without a name here would leave a null entry.
// A look's base and turret meshes share the name.
constexpr std::array<const char*, kLookCount> kNames{"Soldier", "Cannon", "Laser", "Flamethrower",
                                                     "Water Base", "Trench", "Trench Unit"};

Parts baseParts(Look look) {
  // There is no default case, so a compiler can warn when a new look is not handled; the return
  // after the switch covers values outside the enumerators.
  switch (look) {
    case Look::soldier: return soldierBase();
    case Look::cannon: return cannonBase();
    case Look::laser: return laserBase();
    case Look::flamethrower: return flamethrowerBase();
    case Look::waterBase: return waterBaseBase();
    case Look::trench: return trenchBase();
    case Look::trenchUnit: return {box({0.0f, 0.02f, 0.0f}, {0.3f, 0.04f, 0.3f}, kSand)};
  }
  return soldierBase();
}

Parts turretParts(Look look) {
  switch (look) {
    case Look::soldier: return soldierTurret();
    case Look::cannon: return cannonTurret();
    case Look::laser: return laserTurret();
    case Look::flamethrower: return flamethrowerTurret();
    case Look::waterBase: return waterBaseTurret();
    // A trench has no turret of its own; turretMesh still hands this empty list to assemble.
    case Look::trench: return {};
    case Look::trenchUnit: return trenchUnitTurret();
  }
  return soldierTurret();
}

std::size_t index(Look look) { return static_cast<std::size_t>(look); }

// The parts are placed by eye at a size that leaves a block's edge free; drawn larger, the towers
// read from the battle camera as the enemies do.
constexpr float kScale = 1.25f;

// Where the turret's origin sits on the base, in unscaled units. Each height is the top of the
// part that carries the turret, so it has to move with the base parts.
Vec3 mountOf(Look look) {
  switch (look) {
    case Look::soldier: return {0.0f, 0.47f, 0.0f};
    case Look::cannon: return {0.0f, 0.6f, 0.0f};
    case Look::laser: return {0.0f, 0.9f, 0.0f};
    case Look::flamethrower: return {0.0f, 0.36f, 0.1f};
    case Look::waterBase: return {0.0f, 0.38f, 0.0f};
    case Look::trench: return {0.0f, 0.16f, 0.0f};
    case Look::trenchUnit: return {0.0f, 0.04f, 0.0f};
  }
  return Vec3(0.0f);
}

// Where shots leave, in unscaled units measured from the turret's origin, not from the tower's
// feet. The points follow the front ends of the turret parts: the laser's ball gives 0.45 + 0.11 =
// 0.56. The water base uses x 0, midway between its two barrels.
Vec3 muzzleOf(Look look) {
  switch (look) {
    case Look::soldier: return {0.0f, 0.2f, 0.8f};
    case Look::cannon: return {0.0f, 0.3f, 1.15f};
    case Look::laser: return {0.0f, 0.14f, 0.56f};
    case Look::flamethrower: return {0.0f, 0.15f, 0.95f};
    case Look::waterBase: return {0.0f, 0.2f, 0.85f};
    case Look::trench: return {0.0f, 0.3f, 0.4f};
    case Look::trenchUnit: return {0.06f, 0.25f, 0.48f};
  }
  return Vec3(0.0f);
}

}  // namespace

// Assembles a look's mesh on first request and keeps it for the rest of the run, so all towers of
// one look share one mesh and a change to it would show on each of them. The slot is filled
// without a lock, and look must be a real enumerator because it indexes the array directly.
std::shared_ptr<engine::Mesh> baseMesh(Look look) {
  static std::array<std::shared_ptr<engine::Mesh>, kLookCount> built;
  auto& mesh = built[index(look)];
  if (!mesh) mesh = assemble(baseParts(look), kScale, 0.0f, kNames[index(look)]);
  return mesh;
}

// Works as baseMesh does but with its own cache, since base and turret are separate meshes under
// the same index.
std::shared_ptr<engine::Mesh> turretMesh(Look look) {
  static std::array<std::shared_ptr<engine::Mesh>, kLookCount> built;
  auto& mesh = built[index(look)];
  if (!mesh) mesh = assemble(turretParts(look), kScale, 0.0f, kNames[index(look)]);
  return mesh;
}

// Scaled by the same factor as the meshes, or the turret would sink into its base: the soldier's
// 0.47 becomes 0.5875.
Vec3 turretMount(Look look) { return mountOf(look) * kScale; }

// Still relative to the turret, so a caller adds the mount to reach tower space. The cannon's z of
// 1.15 becomes 1.4375.
Vec3 muzzle(Look look) { return muzzleOf(look) * kScale; }

// One material shared by all callers, created on the first call. It is plain white because the
// colours are given per part.
std::shared_ptr<engine::Material> towerMaterial() {
  static const auto kMaterial = engine::Material::create("Tower", engine::kColorWhite);
  return kMaterial;
}

// Shared in the same way, but created with "Unlit" as a third argument, which towerMaterial leaves
// at its default.
std::shared_ptr<engine::Material> glowMaterial() {
  static const auto kMaterial = engine::Material::create("Tower glow", engine::kColorWhite, "Unlit");
  return kMaterial;
}

}  // namespace content::towers
