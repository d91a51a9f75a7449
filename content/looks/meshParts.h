// Models put together from the engine's primitives: each part a primitive of unit size
// stretched to `size`, turned by `euler` and placed at `at`, in its colour; enemies and towers
// are built from lists of them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Mesh;
}

namespace content::looks {

enum class Shape { box, sphere, cylinder, cone };

struct Part {
  Shape shape;
  engine::Vec3 at;
  engine::Vec3 size;
  engine::Vec3 euler;
  engine::Color color;
};

using Parts = std::vector<Part>;

// Emissive accents (eyes, lenses, warning lights) that enemies and towers share, so both read as
// one world under the battle's light.
inline constexpr engine::Color kGlowRed{1.0f, 0.25f, 0.2f, 1.0f};
inline constexpr engine::Color kGlowCyan{0.3f, 0.95f, 1.0f, 1.0f};

inline Part box(engine::Vec3 at, engine::Vec3 size, engine::Color c, engine::Vec3 euler = engine::Vec3(0.0f)) {
  return {Shape::box, at, size, euler, c};
}
inline Part ball(engine::Vec3 at, engine::Vec3 size, engine::Color c, engine::Vec3 euler = engine::Vec3(0.0f)) {
  return {Shape::sphere, at, size, euler, c};
}
inline Part ball(engine::Vec3 at, float d, engine::Color c) { return ball(at, engine::Vec3(d), c); }
inline Part rod(engine::Vec3 at, engine::Vec3 size, engine::Color c, engine::Vec3 euler = engine::Vec3(0.0f)) {
  return {Shape::cylinder, at, size, euler, c};
}
inline Part spike(engine::Vec3 at, engine::Vec3 size, engine::Color c, engine::Vec3 euler = engine::Vec3(0.0f)) {
  return {Shape::cone, at, size, euler, c};
}

// The same part on the left and the right (x mirrored, turns about y and z mirrored too).
void mirrored(Parts& parts, const Part& right);

// Beyond this distance from the camera a model is drawn with fewer facets: the battle camera
// sees the whole field from farther, where a unit is some thirty pixels across.
inline constexpr float kLowDetailDistance = 30.0f;

// How coarse a far-away look may be. `tolerance`: how far its outline may stray from the true
// curve, in world units; `fewest`: the facets around the smallest round part.
struct Facets {
  float tolerance;
  int fewest;
};
// About a pixel from the battle camera, where a unit is some twenty-five pixels across; five
// facets keep a dot of light round.
inline constexpr Facets kLowDetailFacets{0.05f, 5};
// A shadow's soft edge, a few texels wide, hides twice that.
inline constexpr Facets kShadowFacets{0.1f, 4};
// Beyond this distance (the farther half of the field from the battle camera, a pixel there some
// 0.06 units across) a model is drawn with its shadow's facets, which stray from the true curve
// by no more than a pixel and a half.
inline constexpr float kFarDetailDistance = 52.0f;
inline constexpr int kMostFarSegments = 8;

// Facets around a round part of `radius` seen from afar: as few as keep its outline within the
// tolerance, so an eye a few pixels wide costs a handful of triangles and a body keeps its curve.
int farSegments(float radius, const Facets& facets);
// A round primitive of unit size with `segments` facets around it, from 3 to kMostFarSegments;
// a box has none to spare.
const engine::Mesh& faceted(Shape shape, int segments);
// The primitive a part stretched to `size` is drawn with from afar: as farSegments() gives, and
// no more than `most`.
const engine::Mesh& farPrimitive(Shape shape, const engine::Vec3& size, const Facets& facets,
                                 int most = kMostFarSegments);

// One mesh of every part scaled by `scale` and raised by `lift`. Few facets: a battle shows
// dozens of models at once. It carries its lower-detail version and the coarser one its shadow
// is drawn from.
std::shared_ptr<engine::Mesh> assemble(const Parts& parts, float scale, float lift, const char* name);

}  // namespace content::looks
