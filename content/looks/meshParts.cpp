#include "content/looks/meshParts.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

namespace content::looks {

namespace {

const engine::Mesh& unit(Shape shape, bool lowDetail) {
  static const auto kBox = engine::Mesh::box(engine::kVec3One);
  static const auto kSphere = engine::Mesh::sphere(0.5f, 8, 12);
  static const auto kCylinder = engine::Mesh::cylinder(0.5f, 1.0f, 10);
  static const auto kCone = engine::Mesh::cone(0.5f, 1.0f, 10);
  // Far off a part is a few pixels across: half the facets show the same.
  static const auto kLowSphere = engine::Mesh::sphere(0.5f, 5, 8);
  static const auto kLowCylinder = engine::Mesh::cylinder(0.5f, 1.0f, 8);
  static const auto kLowCone = engine::Mesh::cone(0.5f, 1.0f, 8);
  switch (shape) {
    case Shape::box: return *kBox;
    case Shape::sphere: return lowDetail ? *kLowSphere : *kSphere;
    case Shape::cylinder: return lowDetail ? *kLowCylinder : *kCylinder;
    case Shape::cone: return lowDetail ? *kLowCone : *kCone;
  }
  return *kBox;
}

std::shared_ptr<engine::Mesh> build(const Parts& parts, float scale, float lift, const std::string& name,
                                    bool lowDetail) {
  engine::MeshBuilder builder;
  for (const Part& part : parts) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.at * scale + engine::Vec3(0.0f, lift, 0.0f));
    m *= glm::mat4_cast(engine::quatFromEuler(part.euler));
    m = glm::scale(m, part.size * scale);
    builder.addMesh(unit(part.shape, lowDetail), m, part.color);
  }
  return builder.build(name);
}

}  // namespace

void mirrored(Parts& parts, const Part& right) {
  parts.push_back(right);
  Part left = right;
  left.at.x = -left.at.x;
  left.euler.y = -left.euler.y;
  left.euler.z = -left.euler.z;
  parts.push_back(left);
}

std::shared_ptr<engine::Mesh> assemble(const Parts& parts, float scale, float lift, const char* name) {
  auto mesh = build(parts, scale, lift, name, false);
  mesh->setLowDetail(build(parts, scale, lift, std::string(name) + " (low detail)", true), kLowDetailDistance);
  return mesh;
}

}  // namespace content::looks
