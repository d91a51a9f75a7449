#include "content/looks/meshParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

namespace content::looks {

namespace {

const engine::Mesh& unit(Shape shape) {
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

void mirrored(Parts& parts, const Part& right) {
  parts.push_back(right);
  Part left = right;
  left.at.x = -left.at.x;
  left.euler.y = -left.euler.y;
  left.euler.z = -left.euler.z;
  parts.push_back(left);
}

std::shared_ptr<engine::Mesh> assemble(const Parts& parts, float scale, float lift, const char* name) {
  engine::MeshBuilder builder;
  for (const Part& part : parts) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.at * scale + engine::Vec3(0.0f, lift, 0.0f));
    m *= glm::mat4_cast(engine::quatFromEuler(part.euler));
    m = glm::scale(m, part.size * scale);
    builder.addMesh(unit(part.shape), m, part.color);
  }
  return builder.build(name);
}

}  // namespace content::looks
