// Meshes built at run time: the primitive shapes the game's models are made of, and a builder
// that combines meshes or takes custom triangles (the range fan).
//
// Winding: a triangle's front face is the one from which its corners run clockwise, so that
// cross(b - a, c - a) points out of the front. Every primitive here faces outward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// A run of the index list drawn with one of the renderer's materials.
struct SubMesh {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
};

// Shared by every filter that shows it; the backend uploads it again when version() changes.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  // Centred on the origin; see each for its extent.
  static std::shared_ptr<Mesh> box(const Vec3& size = kVec3One);
  // Round along y, from -height/2 to +height/2.
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Base at -height/2, point at +height/2.
  static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int rings = 12, int segments = 24);
  // Flat in x and z, facing +y.
  static std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<Color>& colors() const { return colors_; }  // empty: white
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  // Empty: the whole index list is one part.
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
  int subMeshCount() const { return subMeshes_.empty() ? 1 : static_cast<int>(subMeshes_.size()); }
  SubMesh subMesh(int index) const;
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // Setting the vertices drops normals, uvs and colours of another length.
  void setVertices(std::vector<Vec3> vertices);
  void setNormals(std::vector<Vec3> normals);
  void setUvs(std::vector<Vec2> uvs);
  void setColors(std::vector<Color> colors);
  // Triangles as index triples; indices past the vertex list are dropped with their triangle.
  void setTriangles(std::vector<std::uint32_t> indices);
  void setSubMeshes(std::vector<SubMesh> subMeshes);
  void clear();

  // Each vertex's normal: the area-weighted sum of the faces that use it.
  void recalculateNormals();
  void recalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  std::uint64_t version() const { return version_; }

  // A version of this mesh with fewer facets, with the same parts, drawn instead of it when the
  // camera is farther than `distance` from the object, and for its shadow. Null: none.
  void setLowDetail(std::shared_ptr<Mesh> mesh, float distance) {
    lowDetail_ = std::move(mesh);
    lowDetailDistance_ = distance;
  }
  const std::shared_ptr<Mesh>& lowDetail() const { return lowDetail_; }
  float lowDetailDistance() const { return lowDetailDistance_; }
  // A coarser version still, with the same parts, that its shadow is drawn from: a shadow's soft
  // edge hides facets that an outline shows. Null: the lower-detail version casts it.
  void setShadowDetail(std::shared_ptr<Mesh> mesh) { shadowDetail_ = std::move(mesh); }
  const std::shared_ptr<Mesh>& shadowDetail() const { return shadowDetail_; }
  // The coarsest version, drawn instead of the lower-detail one when the camera is farther than
  // `distance`, where a unit is a few dozen pixels across. Null: none.
  void setFarDetail(std::shared_ptr<Mesh> mesh, float distance) {
    farDetail_ = std::move(mesh);
    farDetailDistance_ = distance;
  }
  const std::shared_ptr<Mesh>& farDetail() const { return farDetail_; }
  float farDetailDistance() const { return farDetailDistance_; }

 private:
  friend class MeshBuilder;
  void touch() { ++version_; }

  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  std::uint64_t version_ = 1;
  std::shared_ptr<Mesh> lowDetail_;
  float lowDetailDistance_ = 0.0f;
  std::shared_ptr<Mesh> shadowDetail_;
  std::shared_ptr<Mesh> farDetail_;
  float farDetailDistance_ = 0.0f;
};

// Collects vertices and triangles, from other meshes placed by a matrix or one by one.
class MeshBuilder {
 public:
  // Returns the new vertex's index.
  std::uint32_t addVertex(const Vec3& position, const Vec3& normal = kVec3Up, const Vec2& uv = Vec2(0.0f),
                          const Color& color = kColorWhite);
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Appends `mesh` moved, turned and scaled by `placement`, tinted by `color`.
  void addMesh(const Mesh& mesh, const Mat4& placement = Mat4(1.0f), const Color& color = kColorWhite);
  // Triangles added from now on form the next sub-mesh (drawn with the next material).
  void beginSubMesh();
  std::size_t vertexCount() const { return vertices_.size(); }

  // Bounds are computed; vertex colours are kept only when some are not white.
  std::shared_ptr<Mesh> build(std::string name = "Mesh") const;

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint32_t> subMeshStarts_;
};

}  // namespace engine
