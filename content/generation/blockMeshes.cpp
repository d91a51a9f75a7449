// The battlefield's models, sculpted once from the engine's primitives.
//
// Sections: sculpting helpers · palettes · plains · border · mountains · lowlands · water ·
// path · base and arrows · materials.
//
// Every block is sculpted where it ends up standing: plains' tops at height 0, the path a little
// lower, mountains' plateaus at kMountainTop. The block look then sinks ground meshes and moves
// mountain meshes by planet, so each mesh is lifted here by exactly what the look takes away.
#include "content/generation/blockMeshes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/looks/meshParts.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/generation/tileVariations.h"

namespace content::blocks {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kVariations = 6;

// --- sculpting helpers ---------------------------------------------------------------------------

// A primitive, and what its far-away look is made of: its shape with the facets its size needs,
// up to `most`; with `most` 0 the primitive itself (a box, a hexagonal post that keeps its six).
struct Primitive {
  const Mesh& full;
  looks::Shape shape;
  int most;
};

Primitive unitBox() {
  static const auto m = Mesh::box();
  return {*m, looks::Shape::box, 0};
}
Primitive stone() {
  static const auto m = Mesh::sphere(0.5f, 4, 6);
  return {*m, looks::Shape::sphere, 6};
}
Primitive ball() {
  static const auto m = Mesh::sphere(0.5f, 8, 12);
  return {*m, looks::Shape::sphere, 8};
}
Primitive post() {
  static const auto m = Mesh::cylinder(0.5f, 1.0f, 10);
  return {*m, looks::Shape::cylinder, 8};
}
Primitive hexPost() {
  static const auto m = Mesh::cylinder(0.5f, 1.0f, 6);
  return {*m, looks::Shape::cylinder, 0};
}
Primitive spike() {
  static const auto m = Mesh::cone(0.5f, 1.0f, 8);
  return {*m, looks::Shape::cone, 6};
}

// Builds one model from placed primitives. Scatter comes from a fixed seed, so every model is
// the same in every run: the models are authored, not drawn.
class Sculpt {
 public:
  Sculpt(std::uint32_t seed, float lift) : state_(seed * 2654435761u + 0x9E3779B9u), lift_(lift) {}

  float rand(float a, float b) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return a + (b - a) * static_cast<float>(state_ & 0xFFFFFFu) / 16777215.0f;
  }
  // The colour with each channel nudged by up to `amount` of itself, for hand-made variety.
  Color vary(Color c, float amount) {
    const float k = rand(1.0f - amount, 1.0f + amount);
    return {c.x * k, c.y * k, c.z * k, 1.0f};
  }

  void place(const Primitive& mesh, Vec3 centre, Vec3 size, Color colour, float yawDegrees = 0.0f,
             Vec3 tiltDegrees = Vec3(0.0f)) {
    Mat4 m = glm::translate(Mat4(1.0f), centre + Vec3(0.0f, lift_, 0.0f));
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
    if (tiltDegrees.x != 0.0f) m = glm::rotate(m, glm::radians(tiltDegrees.x), Vec3(1, 0, 0));
    if (tiltDegrees.z != 0.0f) m = glm::rotate(m, glm::radians(tiltDegrees.z), Vec3(0, 0, 1));
    builder_.addMesh(mesh.full, glm::scale(m, size), colour);
    const Mesh& far =
        mesh.most == 0 ? mesh.full : looks::farPrimitive(mesh.shape, size, looks::kLowDetailFacets, mesh.most);
    lowBuilder_.addMesh(far, glm::scale(m, size), colour);
  }
  void box(Vec3 centre, Vec3 size, Color c, float yaw = 0.0f) { place(unitBox(), centre, size, c, yaw); }
  // A box given by its top height and its depth below it.
  void slab(float top, float depth, float width, Color c) {
    box({0.0f, top - depth * 0.5f, 0.0f}, {width, depth, width}, c);
  }
  void rock(Vec3 centre, Vec3 size, Color c) { place(stone(), centre, size, c, rand(0.0f, 360.0f)); }
  void blob(Vec3 centre, Vec3 size, Color c) { place(ball(), centre, size, c, rand(0.0f, 360.0f)); }
  // A flat round patch lying on the surface at height y.
  void patch(float x, float z, float y, float radius, Color c) {
    place(post(), {x, y + 0.006f, z}, {radius * 2.0f, 0.012f, radius * 2.0f}, c);
  }
  void column(Vec3 bottom, float radius, float height, Color c, bool hex = false) {
    place(hex ? hexPost() : post(), bottom + Vec3(0.0f, height * 0.5f, 0.0f), {radius * 2.0f, height, radius * 2.0f}, c,
          rand(0.0f, 360.0f));
  }
  void cone(Vec3 bottom, float radius, float height, Color c, Vec3 tilt = Vec3(0.0f)) {
    place(spike(), bottom + Vec3(0.0f, height * 0.5f, 0.0f), {radius * 2.0f, height, radius * 2.0f}, c, 0.0f, tilt);
  }

  // The model, carrying its lower-detail version.
  std::shared_ptr<Mesh> build(const std::string& name) const {
    auto mesh = builder_.build(name);
    mesh->setLowDetail(lowBuilder_.build(name + " (low detail)"), looks::kLowDetailDistance);
    return mesh;
  }

 private:
  engine::MeshBuilder builder_;
  engine::MeshBuilder lowBuilder_;
  std::uint32_t state_;
  float lift_;
};

// A point on the block's top, kept `margin` clear of its edges.
Vec3 spot(Sculpt& s, float y, float margin = 0.3f) {
  const float r = 1.0f - margin;
  return {s.rand(-r, r), y, s.rand(-r, r)};
}

// --- palettes ------------------------------------------------------------------------------------

struct Palette {
  Color top, body, deep, rock, accent, detail;
};

const Palette& palette(Planet planet) {
  static const std::array<Palette, 3> kPalettes = {{
      // Lunar: pale regolith over grey rock, dark crater floors, a violet crystal now and then.
      {{0.52f, 0.52f, 0.55f, 1}, {0.36f, 0.36f, 0.40f, 1}, {0.25f, 0.25f, 0.29f, 1}, {0.44f, 0.44f, 0.48f, 1},
       {0.62f, 0.66f, 1.00f, 1}, {0.40f, 0.40f, 0.44f, 1}},
      // Ember: orange sand over red strata, rust rocks, green cacti.
      {{0.80f, 0.45f, 0.23f, 1}, {0.60f, 0.27f, 0.15f, 1}, {0.44f, 0.18f, 0.10f, 1}, {0.62f, 0.24f, 0.13f, 1},
       {0.36f, 0.55f, 0.28f, 1}, {0.88f, 0.58f, 0.34f, 1}},
      // Hydro: snow over blue ice, dark pines, cyan crystals and frozen ponds.
      {{0.93f, 0.96f, 1.00f, 1}, {0.62f, 0.76f, 0.89f, 1}, {0.45f, 0.58f, 0.74f, 1}, {0.50f, 0.56f, 0.66f, 1},
       {0.16f, 0.36f, 0.27f, 1}, {0.62f, 0.88f, 0.98f, 1}},
  }};
  return kPalettes[static_cast<std::size_t>(planet)];
}

const Color kTrunk{0.40f, 0.27f, 0.18f, 1};

// Darker or lighter, keeping the colour opaque.
Color shade(Color c, float k) { return {c.x * k, c.y * k, c.z * k, c.w}; }
Color mix(Color a, Color b, float t) { return a + (b - a) * t; }
const Color kCrack{0.40f, 0.17f, 0.10f, 1};

// A layer of surface over the block's body, the look of every plain.
void plainBody(Sculpt& s, const Palette& p, float top, float depth) {
  s.slab(top, 0.16f, 2.0f, s.vary(p.top, 0.025f));
  s.box({0.0f, top - 0.16f - (depth - 0.16f) * 0.5f, 0.0f}, {2.0f, depth - 0.16f, 2.0f}, s.vary(p.body, 0.03f));
}

// A ring of rim stones around a darker floor.
void crater(Sculpt& s, const Palette& p, float x, float z, float radius, float y = 0.0f) {
  s.patch(x, z, y, radius * 0.9f, s.vary(p.deep, 0.05f));
  s.patch(x, z, y + 0.012f, radius * 0.55f, s.vary(p.detail, 0.05f));
  const int stones = 7 + static_cast<int>(radius * 8.0f);
  for (int i = 0; i < stones; ++i) {
    const float a = kTau * (static_cast<float>(i) + s.rand(-0.2f, 0.2f)) / static_cast<float>(stones);
    const float size = radius * s.rand(0.35f, 0.55f);
    s.rock({x + std::sin(a) * radius, y + 0.02f, z + std::cos(a) * radius}, {size, size * 0.45f, size * 0.8f},
           s.vary(p.rock, 0.06f));
  }
}

void pine(Sculpt& s, const Palette& p, Vec3 at, float height) {
  s.column(at, 0.07f * height, 0.35f * height, kTrunk);
  for (int tier = 0; tier < 3; ++tier) {
    const float y = at.y + (0.25f + 0.3f * static_cast<float>(tier)) * height;
    const float r = (0.42f - 0.11f * static_cast<float>(tier)) * height;
    s.cone({at.x, y, at.z}, r, 0.55f * height, s.vary(p.accent, 0.08f));
    // Snow on each tier's shoulders.
    s.cone({at.x, y + 0.3f * height, at.z}, r * 0.45f, 0.25f * height, p.top);
  }
}

void crystals(Sculpt& s, Color c, Vec3 at, float scale) {
  for (int i = 0; i < 4; ++i) {
    const Vec3 tilt{s.rand(-22.0f, 22.0f), 0.0f, s.rand(-22.0f, 22.0f)};
    const Vec3 off{s.rand(-0.15f, 0.15f) * scale, 0.0f, s.rand(-0.15f, 0.15f) * scale};
    s.cone(at + off, s.rand(0.07f, 0.12f) * scale, s.rand(0.35f, 0.7f) * scale, s.vary(c, 0.06f), tilt);
  }
}

void cactus(Sculpt& s, const Palette& p, Vec3 at) {
  const Color green = s.vary(p.accent, 0.06f);
  s.column(at, 0.09f, 0.75f, green);
  s.column(at + Vec3(0.16f, 0.28f, 0.0f), 0.06f, 0.32f, green);
  s.box(at + Vec3(0.09f, 0.3f, 0.0f), {0.16f, 0.08f, 0.08f}, green);
  s.column(at + Vec3(-0.15f, 0.38f, 0.02f), 0.05f, 0.24f, green);
  s.box(at + Vec3(-0.08f, 0.4f, 0.02f), {0.14f, 0.07f, 0.07f}, green);
}

// --- plains --------------------------------------------------------------------------------------

// Variation 0 (and the spare last entry) is the plain field most cells get; 1..4 carry features.
void plainsFeatures(Sculpt& s, Planet planet, int variation) {
  const Palette& p = palette(planet);
  const auto pebbles = [&](int n, Color c, float size) {
    for (int i = 0; i < n; ++i) {
      const float k = s.rand(0.6f, 1.0f) * size;
      s.rock(spot(s, 0.01f, 0.15f), {k, k * 0.5f, k * 0.8f}, s.vary(c, 0.08f));
    }
  };
  switch (planet) {
    case Planet::lunar:
      if (variation == 1) {
        crater(s, p, s.rand(-0.2f, 0.2f), s.rand(-0.2f, 0.2f), 0.5f);
      } else if (variation == 2) {
        crater(s, p, 0.0f, 0.0f, 0.75f);
        s.rock({0.0f, 0.03f, 0.0f}, {0.22f, 0.14f, 0.2f}, p.rock);
      } else if (variation == 3) {
        for (int i = 0; i < 3; ++i) {
          const float k = s.rand(0.3f, 0.6f);
          s.rock(spot(s, 0.05f), {k, k * 0.7f, k * 0.85f}, s.vary(p.rock, 0.08f));
        }
      } else if (variation == 4) {
        crater(s, p, -0.35f, 0.3f, 0.35f);
        crystals(s, p.accent, {0.4f, 0.0f, -0.35f}, 1.0f);
      }
      pebbles(3, p.deep, 0.14f);
      s.patch(s.rand(-0.5f, 0.5f), s.rand(-0.5f, 0.5f), 0.0f, s.rand(0.18f, 0.3f), s.vary(p.detail, 0.04f));
      break;
    case Planet::ember:
      if (variation == 1) {
        s.blob({s.rand(-0.2f, 0.2f), -0.1f, s.rand(-0.2f, 0.2f)}, {1.6f, 0.45f, 1.1f}, s.vary(p.detail, 0.03f));
      } else if (variation == 2) {
        for (int i = 0; i < 3; ++i) {
          const float k = s.rand(0.3f, 0.55f);
          s.rock(spot(s, 0.08f), {k, k * 0.8f, k * 0.7f}, s.vary(p.rock, 0.07f));
        }
      } else if (variation == 3) {
        // Dried, cracked ground.
        for (int i = 0; i < 6; ++i) {
          const Vec3 at = spot(s, 0.004f, 0.25f);
          s.box(at, {s.rand(0.4f, 0.8f), 0.02f, 0.05f}, kCrack, s.rand(0.0f, 180.0f));
        }
        s.rock(spot(s, 0.04f), {0.25f, 0.16f, 0.2f}, p.rock);
      } else if (variation == 4) {
        cactus(s, p, {s.rand(-0.3f, 0.3f), 0.0f, s.rand(-0.3f, 0.3f)});
        s.rock(spot(s, 0.04f), {0.22f, 0.14f, 0.2f}, p.rock);
      }
      // Wind ripples in the sand.
      for (int i = 0; i < 2; ++i) {
        s.box({s.rand(-0.5f, 0.5f), 0.005f, s.rand(-0.6f, 0.6f)}, {s.rand(0.6f, 1.0f), 0.02f, 0.06f},
              s.vary(p.detail, 0.03f), s.rand(-15.0f, 15.0f));
      }
      pebbles(2, p.rock, 0.12f);
      break;
    case Planet::hydro:
      if (variation == 1) {
        pine(s, p, {s.rand(-0.2f, 0.2f), 0.0f, s.rand(-0.2f, 0.2f)}, 1.4f);
      } else if (variation == 2) {
        pine(s, p, {-0.4f, 0.0f, 0.35f}, 1.1f);
        pine(s, p, {0.45f, 0.0f, -0.3f}, 0.8f);
      } else if (variation == 3) {
        crystals(s, p.detail, {s.rand(-0.2f, 0.2f), 0.0f, s.rand(-0.2f, 0.2f)}, 1.3f);
      } else if (variation == 4) {
        s.patch(0.0f, 0.0f, 0.0f, 0.65f, s.vary(p.detail, 0.03f));
        for (int i = 0; i < 5; ++i) {
          const float a = kTau * static_cast<float>(i) / 5.0f + s.rand(0.0f, 0.5f);
          s.blob({std::sin(a) * 0.7f, 0.0f, std::cos(a) * 0.7f}, {0.3f, 0.16f, 0.25f}, p.top);
        }
      }
      // Snow lumps.
      for (int i = 0; i < 3; ++i) {
        const float k = s.rand(0.2f, 0.35f);
        s.blob(spot(s, 0.0f, 0.2f), {k, k * 0.4f, k * 0.8f}, s.vary(p.top, 0.015f));
      }
      break;
  }
}

MeshList makeGround(Planet planet) {
  MeshList list;
  for (int a = 0; a < kVariations; ++a) {
    const float lift = game::tileVariations::groundSink(static_cast<int>(planet), a, false);
    Sculpt s(static_cast<std::uint32_t>(100 + 10 * static_cast<int>(planet) + a), lift);
    plainBody(s, palette(planet), 0.0f, kBodyDepth);
    plainsFeatures(s, planet, a == kVariations - 1 ? 0 : a);
    list.push_back(s.build("Ground " + std::to_string(a)));
  }
  return list;
}

// --- border --------------------------------------------------------------------------------------

MeshList makeBorder(Planet planet) {
  const Palette& p = palette(planet);
  MeshList list;
  for (int a = 0; a < kVariations; ++a) {
    const float lift = game::tileVariations::groundSink(static_cast<int>(planet), a, true);
    Sculpt s(static_cast<std::uint32_t>(200 + 10 * static_cast<int>(planet) + a), lift);
    // A darker, deeper frame: its outer faces are the cliff the field stands on.
    s.slab(kBorderTop, 0.16f, 2.0f, s.vary(mix(p.body, p.top, 0.15f), 0.04f));
    s.box({0.0f, kBorderTop - 0.16f - 1.2f, 0.0f}, {2.0f, 2.4f, 2.0f}, s.vary(p.deep, 0.05f));
    const int rocks = 1 + a % 3;
    for (int i = 0; i < rocks; ++i) {
      const float k = s.rand(0.35f, 0.75f);
      s.rock(spot(s, kBorderTop + 0.05f, 0.25f), {k, k * 0.6f, k * 0.8f}, s.vary(planet == Planet::hydro ? p.top : p.rock, 0.07f));
    }
    if (planet == Planet::hydro && a % 2 == 0) crystals(s, p.detail, spot(s, kBorderTop, 0.4f), 0.8f);
    if (planet == Planet::lunar && a % 2 == 1) crater(s, p, 0.0f, 0.0f, 0.45f);
    list.push_back(s.build("Border " + std::to_string(a)));
  }
  return list;
}

// --- mountains -----------------------------------------------------------------------------------

MeshList makeMountain(Planet planet) {
  const Palette& p = palette(planet);
  MeshList list;
  const float lift = -game::tileVariations::mountainHeight(static_cast<int>(planet));
  for (int a = 0; a < kVariations; ++a) {
    Sculpt s(static_cast<std::uint32_t>(300 + 10 * static_cast<int>(planet) + a), lift);
    // The footing meets the plains around it; the plateau on top is where towers stand.
    s.box({0.0f, (0.1f - kBodyDepth) * 0.5f, 0.0f}, {2.0f, kBodyDepth + 0.1f, 2.0f}, s.vary(p.body, 0.03f));
    if (planet == Planet::ember) {
      // A butte of banded rock.
      const float bands[] = {0.1f, 0.45f, 0.62f, 0.9f, kMountainTop};
      const Color colours[] = {p.rock, p.body, shade(p.detail, 0.85f), shade(p.top, 0.95f)};
      for (int b = 0; b < 4; ++b) {
        const float radius = 0.98f - 0.06f * static_cast<float>(b) + s.rand(-0.03f, 0.03f);
        s.place(hexPost(), {0.0f, (bands[b] + bands[b + 1]) * 0.5f, 0.0f},
                {radius * 2.0f, bands[b + 1] - bands[b], radius * 2.0f}, s.vary(colours[b], 0.04f), s.rand(0.0f, 60.0f));
      }
    } else {
      // A heap of boulders around a flat crown.
      s.place(hexPost(), {0.0f, (0.1f + kMountainTop) * 0.5f, 0.0f}, {1.5f, kMountainTop - 0.1f, 1.5f},
              s.vary(planet == Planet::hydro ? p.top : shade(p.rock, 1.08f), 0.03f), s.rand(0.0f, 60.0f));
      const int boulders = 7;
      for (int i = 0; i < boulders; ++i) {
        const float angle = kTau * (static_cast<float>(i) + s.rand(-0.25f, 0.25f)) / boulders;
        const float height = s.rand(0.9f, 1.5f);
        const float radius = s.rand(0.62f, 0.78f);
        s.rock({std::sin(angle) * radius, 0.35f, std::cos(angle) * radius}, {s.rand(0.7f, 0.95f), height, s.rand(0.6f, 0.85f)},
               s.vary(i % 3 == 0 ? p.deep : p.rock, 0.07f));
        if (planet == Planet::hydro) {
          // Snow on the boulders' shoulders.
          s.blob({std::sin(angle) * radius, 0.3f + height * 0.5f, std::cos(angle) * radius}, {0.5f, 0.16f, 0.45f}, p.top);
        }
      }
      if (planet == Planet::lunar) crater(s, p, 0.0f, 0.0f, 0.38f, kMountainTop);
      if (planet == Planet::hydro) s.blob({0.0f, kMountainTop - 0.04f, 0.0f}, {1.4f, 0.18f, 1.4f}, p.top);
    }
    // Rubble at the foot.
    for (int i = 0; i < 2 + a % 3; ++i) {
      const float angle = s.rand(0.0f, kTau);
      const float k = s.rand(0.2f, 0.35f);
      s.rock({std::sin(angle) * 0.88f, 0.12f, std::cos(angle) * 0.88f}, {k, k * 0.7f, k * 0.8f},
             s.vary(planet == Planet::hydro ? p.top : p.rock, 0.08f));
    }
    list.push_back(s.build("Mountain " + std::to_string(a)));
  }
  return list;
}

// --- lowlands and water --------------------------------------------------------------------------

// Four walls around a sunken floor; the walls' tops continue the plains around them.
void basin(Sculpt& s, const Palette& p, float floor) {
  const float wall = 0.22f;
  const float height = -floor;
  const Color side = s.vary(p.body, 0.03f);
  s.box({0.0f, (floor - kBodyDepth) * 0.5f, 0.0f}, {2.0f, kBodyDepth + floor, 2.0f}, s.vary(p.deep, 0.04f));
  for (int i = 0; i < 2; ++i) {
    const float sign = i == 0 ? 1.0f : -1.0f;
    s.box({0.0f, floor + height * 0.5f, sign * (1.0f - wall * 0.5f)}, {2.0f, height, wall}, side);
    s.box({sign * (1.0f - wall * 0.5f), floor + height * 0.5f, 0.0f}, {wall, height, 2.0f - 2.0f * wall}, side);
    s.box({0.0f, -0.04f, sign * (1.0f - wall * 0.5f)}, {2.0f, 0.08f, wall}, p.top);
    s.box({sign * (1.0f - wall * 0.5f), -0.04f, 0.0f}, {wall, 0.08f, 2.0f - 2.0f * wall}, p.top);
  }
}

MeshList makeLowland(Planet planet) {
  const Palette& p = palette(planet);
  MeshList list;
  for (int a = 0; a < kVariations; ++a) {
    Sculpt s(static_cast<std::uint32_t>(400 + 10 * static_cast<int>(planet) + a), 0.0f);
    basin(s, p, kLowlandFloor);
    const float f = kLowlandFloor;
    if (planet == Planet::ember) s.blob({s.rand(-0.3f, 0.3f), f - 0.02f, s.rand(-0.3f, 0.3f)}, {1.1f, 0.08f, 0.8f}, shade(p.top, 0.8f));
    if (planet == Planet::hydro) s.patch(0.0f, 0.0f, f, 0.6f, s.vary(p.detail, 0.03f));
    switch (a % 3) {
      case 0:
        for (int i = 0; i < 3; ++i) {
          const float k = s.rand(0.15f, 0.3f);
          s.rock(spot(s, f + 0.03f, 0.4f), {k, k * 0.6f, k * 0.8f}, s.vary(p.rock, 0.08f));
        }
        break;
      case 1:
        if (planet == Planet::hydro) {
          crystals(s, p.detail, {s.rand(-0.3f, 0.3f), f, s.rand(-0.3f, 0.3f)}, 0.9f);
        } else {
          s.patch(s.rand(-0.2f, 0.2f), s.rand(-0.2f, 0.2f), f, 0.35f, s.vary(p.deep, 0.05f));
        }
        break;
      default:
        for (int i = 0; i < 4; ++i) {
          s.box(spot(s, f + 0.004f, 0.4f), {s.rand(0.25f, 0.45f), 0.02f, 0.04f}, shade(p.deep, 0.85f), s.rand(0.0f, 180.0f));
        }
        break;
    }
    list.push_back(s.build("Lowland " + std::to_string(a)));
  }
  return list;
}

MeshList makeWaterBank(Planet planet) {
  const Palette& p = palette(planet);
  MeshList list;
  for (int a = 0; a < kVariations; ++a) {
    Sculpt s(static_cast<std::uint32_t>(500 + 10 * static_cast<int>(planet) + a), 0.0f);
    basin(s, p, kWaterSurface - 0.6f);
    const int count = 2 + a % 3;
    for (int i = 0; i < count; ++i) {
      // Along the banks, half on the wall.
      const float along = s.rand(-0.8f, 0.8f);
      const int side = static_cast<int>(s.rand(0.0f, 3.99f));
      const Vec3 at = side == 0 ? Vec3(along, 0.0f, 0.85f) : side == 1 ? Vec3(along, 0.0f, -0.85f)
                      : side == 2 ? Vec3(0.85f, 0.0f, along) : Vec3(-0.85f, 0.0f, along);
      if (planet == Planet::ember && i % 2 == 0) {
        // Reeds of the oasis.
        for (int r = 0; r < 3; ++r) {
          s.cone(at + Vec3(s.rand(-0.1f, 0.1f), kWaterSurface, s.rand(-0.1f, 0.1f)), 0.03f, s.rand(0.4f, 0.6f),
                 s.vary(p.accent, 0.1f), {s.rand(-12.0f, 12.0f), 0.0f, s.rand(-12.0f, 12.0f)});
        }
      } else {
        const float k = s.rand(0.2f, 0.35f);
        s.rock(at, {k, k * 0.55f, k * 0.8f}, s.vary(planet == Planet::hydro ? p.top : p.rock, 0.07f));
      }
    }
    if (planet == Planet::hydro) {
      // Ice floes adrift.
      for (int i = 0; i < 1 + a % 2; ++i) {
        s.box(spot(s, kWaterSurface + 0.02f, 0.45f), {s.rand(0.25f, 0.45f), 0.05f, s.rand(0.2f, 0.35f)},
              s.vary(mix(p.detail, p.top, 0.7f), 0.02f), s.rand(0.0f, 90.0f));
      }
    }
    list.push_back(s.build("Water bank " + std::to_string(a)));
  }
  return list;
}

// --- path ----------------------------------------------------------------------------------------

const Color kPathSlab{0.27f, 0.28f, 0.33f, 1};
const Color kPathStone{0.40f, 0.41f, 0.47f, 1};
const Color kPathLight{0.38f, 0.90f, 1.00f, 1};

MeshList makePath() {
  MeshList list;
  for (int a = 0; a < kVariations; ++a) {
    Sculpt s(static_cast<std::uint32_t>(600 + a), 0.0f);
    s.slab(kPathTop, 0.1f, 2.0f, kPathSlab);
    s.box({0.0f, kPathTop - 0.1f - (kBodyDepth - 0.1f) * 0.5f, 0.0f}, {2.0f, kBodyDepth - 0.1f, 2.0f}, shade(kPathSlab, 0.8f));
    // Cobbles on a loose grid; each piece has its own, so a run of pieces never repeats.
    for (int gx = 0; gx < 3; ++gx) {
      for (int gz = 0; gz < 3; ++gz) {
        if (s.rand(0.0f, 1.0f) < 0.35f) continue;
        const Vec3 at{-0.62f + 0.62f * static_cast<float>(gx) + s.rand(-0.1f, 0.1f), kPathTop + 0.01f,
                      -0.62f + 0.62f * static_cast<float>(gz) + s.rand(-0.1f, 0.1f)};
        const Color c = s.rand(0.0f, 1.0f) < 0.5f ? kPathStone : shade(kPathSlab, 0.82f);
        s.box(at, {s.rand(0.3f, 0.45f), 0.025f, s.rand(0.3f, 0.45f)}, s.vary(c, 0.06f), s.rand(-10.0f, 10.0f));
      }
    }
    // The guide light in the middle that makes the route easy to follow.
    s.patch(0.0f, 0.0f, kPathTop + 0.02f, 0.13f, kPathLight);
    list.push_back(s.build("Path " + std::to_string(a)));
  }
  return list;
}

// --- base and arrows -----------------------------------------------------------------------------

// Each base kind keeps the same outpost, told apart by its dome's glass, its signal colour and
// the ring of posts around it.
struct BaseLook {
  Color glass;
  Color signal;
  int posts;
  float domeHeight;
};
constexpr std::array<BaseLook, kBaseKinds> kBaseLooks{{
    {{0.40f, 0.82f, 1.00f, 1}, {1.00f, 0.55f, 0.15f, 1}, 6, 0.80f},
    {{0.45f, 1.00f, 0.55f, 1}, {0.30f, 0.95f, 0.40f, 1}, 4, 0.85f},
    {{0.95f, 0.85f, 0.35f, 1}, {1.00f, 0.80f, 0.20f, 1}, 5, 0.90f},
    {{1.00f, 0.78f, 0.30f, 1}, {0.95f, 0.70f, 0.10f, 1}, 8, 0.75f},
    {{0.55f, 0.65f, 0.45f, 1}, {0.75f, 0.85f, 0.35f, 1}, 6, 0.70f},
    {{0.90f, 0.35f, 0.35f, 1}, {1.00f, 0.25f, 0.20f, 1}, 7, 0.95f},
    {{0.95f, 0.55f, 0.85f, 1}, {1.00f, 0.45f, 0.80f, 1}, 6, 1.00f},
    {{0.60f, 0.60f, 0.65f, 1}, {0.90f, 0.90f, 0.95f, 1}, 3, 0.60f},
    {{0.75f, 0.50f, 1.00f, 1}, {0.65f, 0.40f, 1.00f, 1}, 8, 1.05f},
    {{0.30f, 0.95f, 0.95f, 1}, {0.20f, 0.85f, 1.00f, 1}, 5, 0.85f},
}};

std::shared_ptr<Mesh> makeBase(const BaseLook& look, int kind) {
  Sculpt s(static_cast<std::uint32_t>(700 + kind), 0.0f);
  const Color steel{0.72f, 0.75f, 0.80f, 1};
  const Color hull{0.92f, 0.93f, 0.96f, 1};
  s.place(hexPost(), {0.0f, 0.12f, 0.0f}, {1.9f, 0.24f, 1.9f}, steel);
  s.place(hexPost(), {0.0f, 0.3f, 0.0f}, {1.5f, 0.14f, 1.5f}, shade(steel, 0.8f));
  s.place(post(), {0.0f, 0.75f, 0.0f}, {0.9f, 0.8f, 0.9f}, hull);
  s.place(ball(), {0.0f, 1.15f, 0.0f}, {1.05f, look.domeHeight, 1.05f}, look.glass);
  s.place(post(), {0.0f, 1.75f, 0.0f}, {0.06f, 0.7f, 0.06f}, steel);
  s.place(ball(), {0.0f, 2.12f, 0.0f}, {0.14f, 0.14f, 0.14f}, look.signal);
  for (int i = 0; i < look.posts; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(look.posts);
    s.place(unitBox(), {std::sin(a) * 0.72f, 0.5f, std::cos(a) * 0.72f}, {0.16f, 0.42f, 0.16f}, look.signal,
            glm::degrees(a));
  }
  return s.build(engine::cat("Base ", kind));
}

// Three chevrons pointing along +x, lying in the x-y plane and standing off along +z: the sign
// is turned -90° about x so that its +z points up.
std::shared_ptr<Mesh> makeArrow() {
  Sculpt s(800, 0.0f);
  const Color sign{1.0f, 0.78f, 0.18f, 1};
  for (int i = 0; i < 3; ++i) {
    const float x = -0.6f + 0.6f * static_cast<float>(i);
    for (const float side : {1.0f, -1.0f}) {
      // Each arm runs from the chevron's tip back and out to one side.
      s.place(unitBox(), {x - 0.16f, side * 0.16f, 0.3f}, {0.46f, 0.13f, 0.06f}, sign, 0.0f,
              Vec3(0.0f, 0.0f, side * -45.0f));
    }
  }
  return s.build("Arrows");
}

// --- materials -----------------------------------------------------------------------------------

// One kind's lists for the three planets, sculpted on first use and shared by every block.
template <MeshList (*Make)(Planet)>
const MeshList& sculptedOnce(Planet planet) {
  static const std::array<MeshList, 3> kLists = {Make(Planet::lunar), Make(Planet::ember), Make(Planet::hydro)};
  return kLists[static_cast<std::size_t>(planet)];
}

std::shared_ptr<engine::Material> white(const std::string& name) {
  return engine::Material::create(name, engine::kColorWhite);
}

}  // namespace

engine::GameObject* meshObject(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material) {
  engine::GameObject* go = engine::GameObject::create(name, parent);
  go->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
  go->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(material));
  return go;
}

const MeshList& groundMeshes(Planet planet) { return sculptedOnce<makeGround>(planet); }
const MeshList& borderMeshes(Planet planet) { return sculptedOnce<makeBorder>(planet); }
const MeshList& mountainMeshes(Planet planet) { return sculptedOnce<makeMountain>(planet); }
const MeshList& lowlandMeshes(Planet planet) { return sculptedOnce<makeLowland>(planet); }
const MeshList& waterBankMeshes(Planet planet) { return sculptedOnce<makeWaterBank>(planet); }

const MeshList& pathMeshes() {
  static const MeshList kList = makePath();
  return kList;
}

std::shared_ptr<engine::Mesh> waterSurfaceMesh() {
  static const auto kMesh = Mesh::plane(1.56f, 1.56f);
  return kMesh;
}

std::shared_ptr<engine::Mesh> mountainExtra(Planet planet) {
  static const std::array<std::shared_ptr<Mesh>, 2> kExtras = [] {
    // The ember spire: stacked rust rocks on the plateau's corner.
    Sculpt spire(900, 0.0f);
    const Palette& e = palette(Planet::ember);
    float y = kMountainTop;
    for (int i = 0; i < 4; ++i) {
      const float k = 0.55f - 0.1f * static_cast<float>(i);
      spire.rock({0.35f + spire.rand(-0.04f, 0.04f), y + k * 0.3f, 0.35f + spire.rand(-0.04f, 0.04f)}, {k, k * 0.75f, k},
                 spire.vary(i % 2 == 0 ? e.rock : e.body, 0.05f));
      y += k * 0.55f;
    }
    // The hydro crown: ice spires on the snowy plateau.
    Sculpt crown(901, 0.0f);
    crystals(crown, palette(Planet::hydro).detail, {0.0f, kMountainTop, 0.0f}, 1.6f);
    return std::array<std::shared_ptr<Mesh>, 2>{spire.build("Ember spire"), crown.build("Ice crown")};
  }();
  return planet == Planet::hydro ? kExtras[1] : kExtras[0];
}

std::shared_ptr<engine::Mesh> baseMesh() { return baseMeshes()[0]; }

const MeshList& baseMeshes() {
  static const MeshList kMeshes = [] {
    MeshList list;
    for (int kind = 0; kind < kBaseKinds; ++kind) list.push_back(makeBase(kBaseLooks[static_cast<std::size_t>(kind)], kind));
    return list;
  }();
  return kMeshes;
}

std::shared_ptr<engine::Mesh> arrowMesh() {
  static const auto kMesh = makeArrow();
  return kMesh;
}

std::shared_ptr<engine::Material> blockMaterial(Planet planet) {
  static const std::array<std::shared_ptr<engine::Material>, 3> kMaterials = [] {
    std::array<std::shared_ptr<engine::Material>, 3> m = {white("Lunar block"), white("Ember block"),
                                                          white("Hydro block")};
    // Regolith is dull, sand a little less, snow and ice catch the light.
    m[0]->setFloat("_Smoothness", 0.05f);
    m[1]->setFloat("_Smoothness", 0.15f);
    m[2]->setFloat("_Smoothness", 0.45f);
    return m;
  }();
  return kMaterials[static_cast<std::size_t>(planet)];
}

std::shared_ptr<engine::Material> pathMaterial() {
  static const auto kMaterial = [] {
    auto m = white("Path");
    m->setFloat("_Smoothness", 0.3f);
    return m;
  }();
  return kMaterial;
}

std::shared_ptr<engine::Material> waterMaterial(Planet planet, bool highQuality) {
  static const std::array<std::array<std::shared_ptr<engine::Material>, 3>, 2> kMaterials = [] {
    const Color tints[3] = {{0.16f, 0.34f, 0.46f, 1}, {0.10f, 0.56f, 0.60f, 1}, {0.12f, 0.36f, 0.62f, 1}};
    const char* names[3] = {"lunar", "ember", "hydro"};
    std::array<std::array<std::shared_ptr<engine::Material>, 3>, 2> m;
    for (int i = 0; i < 3; ++i) {
      auto low = engine::Material::create(std::string("Water low ") + names[i], tints[i]);
      low->setFloat("_Smoothness", 0.6f);
      // High quality water is clear enough to see the basin through, and glints.
      Color clear = tints[i];
      clear.w = 0.72f;
      auto high = engine::Material::create(std::string("Water high ") + names[i], clear);
      high->setTransparent(true);
      high->setFloat("_Smoothness", 0.92f);
      high->setEmission(shade(tints[i], 0.25f));
      // The high quality water shader keeps its tint under this name, which the placement tint reads.
      high->setColor("Color_F01C36BF", clear);
      m[0][static_cast<std::size_t>(i)] = low;
      m[1][static_cast<std::size_t>(i)] = high;
    }
    return m;
  }();
  return kMaterials[highQuality ? 1 : 0][static_cast<std::size_t>(planet)];
}

std::shared_ptr<engine::Material> baseMaterial() {
  static const auto kMaterial = white("Base");
  return kMaterial;
}

std::shared_ptr<engine::Material> arrowMaterial() {
  static const auto kMaterial = [] {
    auto m = white("Arrows");
    m->setEmission({0.7f, 0.5f, 0.08f, 1.0f});
    return m;
  }();
  return kMaterial;
}

}  // namespace content::blocks
