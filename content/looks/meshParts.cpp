/*
 * Merges a list of coloured primitive parts into one mesh and gives it coarser versions for
 * distance and shadow. assemble runs build three times over the same parts; build places each part
 * and asks primitive for its shape, which is either the full-detail one or, through farPrimitive
 * and farSegments, one with just enough facets for its size. The primitives are cached and shared
 * for the life of the program.
 */
#include "content/looks/meshParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

namespace content::looks {

namespace {

const engine::Mesh& fullDetail(Shape shape) {
  static const auto kBox = engine::Mesh::box(engine::kVec3One);
  static const auto kSphere = engine::Mesh::sphere(0.5f, 8, 12);
  static const auto kCylinder = engine::Mesh::cylinder(0.5f, 1.0f, 10);
  static const auto kCone = engine::Mesh::cone(0.5f, 1.0f, 10);
  switch (shape) {
    case Shape::box: return *kBox;
    case Shape::sphere: return *kSphere;
    case Shape::cylinder: return *kCylinder;
    case Shape::cone: return *kCone;
  }
  return *kBox;
}

}  // namespace

const engine::Mesh& faceted(Shape shape, int segments) {
  // Indexed by shape and facet count, so the outer size must match the number of Shape values. A
  // box returns early and leaves its slot empty.
  static std::array<std::array<std::shared_ptr<engine::Mesh>, kMostFarSegments + 1>, 4> built;
  segments = std::clamp(segments, 3, kMostFarSegments);
  auto& mesh = built[static_cast<std::size_t>(shape)][static_cast<std::size_t>(segments)];
  if (!mesh) {
    switch (shape) {
      // Half as many rings as facets around bend the outline as much from pole to pole.
      case Shape::sphere: mesh = engine::Mesh::sphere(0.5f, segments / 2 + 1, segments); break;
      case Shape::cylinder: mesh = engine::Mesh::cylinder(0.5f, 1.0f, segments); break;
      case Shape::cone: mesh = engine::Mesh::cone(0.5f, 1.0f, segments); break;
      case Shape::box: return fullDetail(Shape::box);
    }
  }
  return *mesh;
}

const engine::Mesh& farPrimitive(Shape shape, const engine::Vec3& size, const Facets& facets, int most) {
  // A sphere's outline follows its widest axis; a rod's and a spike's, their width.
  const float across = shape == Shape::sphere ? std::max({size.x, size.y, size.z}) : std::max(size.x, size.z);
  return faceted(shape, std::min(most, farSegments(across * 0.5f, facets)));
}

namespace {

// Null facets: the near look.
const engine::Mesh& primitive(const Part& part, float scale, const Facets* facets) {
  if (!facets) return fullDetail(part.shape);
  return farPrimitive(part.shape, part.size * scale, *facets);
}

std::shared_ptr<engine::Mesh> build(const Parts& parts, float scale, float lift, const std::string& name,
                                    const Facets* facets) {
  engine::MeshBuilder builder;
  for (const Part& part : parts) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.at * scale + engine::Vec3(0.0f, lift, 0.0f));
    m *= glm::mat4_cast(engine::quatFromEuler(part.euler));
    m = glm::scale(m, part.size * scale);
    builder.addMesh(primitive(part, scale, facets), m, part.color);
  }
  return builder.build(name);
}

}  // namespace

// For radius 0.5 and tolerance 0.05, 6 facets stray 0.067 and 7 stray 0.0495, so it returns 7; the
// shadow's tolerance of 0.1 gives 5. A tiny radius gets the fewest allowed, and a large one stops
// at the cap even if it strays further.
int farSegments(float radius, const Facets& facets) {
  // A chord over an arc of 2 pi / n strays r (1 - cos(pi / n)) from it.
  for (int n = std::max(3, facets.fewest); n < kMostFarSegments; ++n) {
    if (radius * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(n))) <= facets.tolerance) return n;
  }
  return kMostFarSegments;
}

void mirrored(Parts& parts, const Part& right) {
  parts.push_back(right);
  Part left = right;
  left.at.x = -left.at.x;
  // Mirroring across x reverses turns about y and z but leaves a turn about x as it is.
  left.euler.y = -left.euler.y;
  left.euler.z = -left.euler.z;
  parts.push_back(left);
}

std::shared_ptr<engine::Mesh> assemble(const Parts& parts, float scale, float lift, const char* name) {
  auto mesh = build(parts, scale, lift, name, nullptr);
  mesh->setLowDetail(build(parts, scale, lift, std::string(name) + " (low detail)", &kLowDetailFacets),
                     kLowDetailDistance);
  auto shadow = build(parts, scale, lift, std::string(name) + " (shadow)", &kShadowFacets);
  // Far view and shadow share one mesh, so the move into setShadowDetail has to come last.
  mesh->setFarDetail(shadow, kFarDetailDistance);
  mesh->setShadowDetail(std::move(shadow));
  return mesh;
}

}  // namespace content::looks
