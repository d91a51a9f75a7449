/*
 * Builds meshes and keeps their vertex streams and index ranges consistent. The primitives add
 * corners to a MeshBuilder, let facing() settle each triangle's winding from an outward direction,
 * and end in build(), which copies the arrays into a Mesh and computes its bounds. On an existing
 * mesh the setters replace whole streams, and their order matters: vertices first, then triangles,
 * which are checked against the vertices, then submeshes, which setTriangles() clears.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Adds the triangle so that its front faces `outward`, whatever order the corners come in.
void facing(MeshBuilder& b, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, const Vec3& p0, const Vec3& p1,
            const Vec3& p2, const Vec3& outward) {
  // Only the positions are tested, so they must belong to the indices in the same order. Corners
  // (0,0,0), (1,0,0), (0,0,1) have the cross product (0,-1,0); with `outward` up the dot is -1,
  // and the last two indices are swapped.
  if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) < 0.0f) std::swap(i1, i2);
  b.addTriangle(i0, i1, i2);
}

void quad(MeshBuilder& b, const Vec3& center, const Vec3& u, const Vec3& v, const Vec3& n) {
  // `u` and `v` are half edges, so the full side is twice their length. `n` is stored as the
  // normal as it stands and must have unit length.
  const Vec3 p[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::uint32_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = b.addVertex(p[k], n, uv[k]);
  facing(b, i[0], i[1], i[2], p[0], p[1], p[2], n);
  facing(b, i[0], i[2], i[3], p[0], p[2], p[3], n);
}

// Angle 0 points along +z and a quarter turn along +x. Sides and caps both use it, so their rims
// meet.
Vec3 ring(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }

// A flat disc at height y facing `up` (+1) or down (-1).
void disc(MeshBuilder& b, float radius, float y, int segments, float up) {
  const Vec3 n{0.0f, up, 0.0f};
  const std::uint32_t c = b.addVertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  std::vector<std::uint32_t> rim;
  // The last rim vertex repeats the first one's place, so the fan below can take s + 1 without
  // wrapping: 8 segments give 9 rim vertices and 8 triangles.
  for (int s = 0; s <= segments; ++s) {
    const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
    rim.push_back(b.addVertex(ring(radius, a, y), n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}));
  }
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
    facing(b, c, rim[static_cast<std::size_t>(s)], rim[static_cast<std::size_t>(s + 1)], {0.0f, y, 0.0f},
           ring(radius, a0, y), ring(radius, a1, y), n);
  }
}

}  // namespace

// --- primitives --------------------------------------------------------------------------------

std::shared_ptr<Mesh> Mesh::box(const Vec3& size) {
  const Vec3 h = size * 0.5f;
  MeshBuilder b;
  // Each face is centred half the size out along its normal. The order of the two half edges
  // decides how the texture lies, not which side is the front, as facing() settles that.
  quad(b, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}, {1, 0, 0});
  quad(b, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {-1, 0, 0});
  quad(b, {0, h.y, 0}, {0, 0, h.z}, {h.x, 0, 0}, {0, 1, 0});
  quad(b, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});
  quad(b, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
  quad(b, {0, 0, -h.z}, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -1});
  return b.build("Box");
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  MeshBuilder b;
  std::vector<std::uint32_t> bottom, top;
  // Runs one step past the last side: the closing column stands where the first does but has u = 1
  // instead of 0. Sharing the first column would squeeze the texture backwards across the last
  // side.
  for (int s = 0; s <= segments; ++s) {
    const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const Vec3 n = ring(1.0f, a, 0.0f);
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    bottom.push_back(b.addVertex(ring(radius, a, -h), n, {u, 0.0f}));
    top.push_back(b.addVertex(ring(radius, a, h), n, {u, 1.0f}));
  }
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
    // The direction halfway between the side's two edges tells facing() which way is out for both
    // of its triangles.
    const Vec3 out = ring(1.0f, (a0 + a1) * 0.5f, 0.0f);
    const auto i = static_cast<std::size_t>(s);
    facing(b, bottom[i], bottom[i + 1], top[i + 1], ring(radius, a0, -h), ring(radius, a1, -h), ring(radius, a1, h),
           out);
    facing(b, bottom[i], top[i + 1], top[i], ring(radius, a0, -h), ring(radius, a1, h), ring(radius, a0, h), out);
  }
  // The caps bring their own vertices, because their normals point straight up and down while the
  // side's point outwards. With 8 segments that makes 18 side and 2 * 10 cap vertices.
  disc(b, radius, h, segments, 1.0f);
  disc(b, radius, -h, segments, -1.0f);
  return b.build("Cylinder");
}

// With radius 3 and height 4 the side's normal is 0.8 outwards and 0.6 up, at a right angle to the
// edge, which runs 3 inwards and 4 up.
std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  // The side's normal leans up by the slope: along (radial * height + up * radius).
  auto slope = [&](float a) { return glm::normalize(ring(height, a, 0.0f) + Vec3(0.0f, radius, 0.0f)); };
  MeshBuilder b;
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
    const Vec3 p0 = ring(radius, a0, -h);
    const Vec3 p1 = ring(radius, a1, -h);
    const Vec3 apex{0.0f, h, 0.0f};
    const std::uint32_t i0 = b.addVertex(p0, slope(a0), {static_cast<float>(s) / segments, 0.0f});
    const std::uint32_t i1 = b.addVertex(p1, slope(a1), {static_cast<float>(s + 1) / segments, 0.0f});
    // Each side has its own tip vertex, since a shared one could hold only one normal. It takes
    // the direction and u of the side's middle: with 4 segments, side 1 gets u = 0.375.
    const std::uint32_t ia = b.addVertex(apex, slope((a0 + a1) * 0.5f), {(s + 0.5f) / segments, 1.0f});
    facing(b, i0, i1, ia, p0, p1, apex, slope((a0 + a1) * 0.5f));
  }
  disc(b, radius, -h, segments, -1.0f);
  return b.build("Cone");
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int rings, int segments) {
  // With a single ring both pole tests below would skip their triangle, and the sphere would have
  // no faces.
  rings = std::max(2, rings);
  segments = std::max(3, segments);
  MeshBuilder b;
  std::vector<std::uint32_t> idx;
  std::vector<Vec3> pos;
  // Row 0 is the top pole and row `rings` the bottom one, each with a full set of vertices so that
  // u can differ along it. 8 rings of 12 segments give 9 * 13 = 117 vertices.
  for (int r = 0; r <= rings; ++r) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
      pos.push_back(n * radius);
      idx.push_back(b.addVertex(n * radius, n,
                                {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings}));
    }
  }
  // Rows hold segments + 1 vertices: with 12 segments, row 2 and column 3 is 2 * 13 + 3 = 29.
  const auto at = [&](int r, int s) { return static_cast<std::size_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::size_t a = at(r, s), c = at(r, s + 1), d = at(r + 1, s), e = at(r + 1, s + 1);
      // The sphere is centred on the origin, so the mean of the four corners itself points
      // outwards.
      const Vec3 out = (pos[a] + pos[c] + pos[d] + pos[e]) * 0.25f;
      // The pole rows collapse one triangle of each quad to nothing; skip those.
      if (r != 0) facing(b, idx[a], idx[c], idx[e], pos[a], pos[c], pos[e], out);
      if (r != rings - 1) facing(b, idx[a], idx[e], idx[d], pos[a], pos[e], pos[d], out);
    }
  }
  return b.build("Sphere");
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth) {
  MeshBuilder b;
  quad(b, Vec3(0.0f), {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, {0, 1, 0});
  return b.build("Plane");
}

// --- data --------------------------------------------------------------------------------------

SubMesh Mesh::subMesh(int index) const {
  // A mesh without submeshes counts as one range over the whole index list, whatever index is
  // asked for.
  if (subMeshes_.empty()) return {0, static_cast<std::uint32_t>(indices_.size())};
  if (index < 0 || index >= static_cast<int>(subMeshes_.size())) return {};
  return subMeshes_[static_cast<std::size_t>(index)];
}

void Mesh::setVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  // A stream of another length would pair its values with the wrong vertices, so it is dropped.
  // One of equal length stays, which lets moved vertices keep their uvs and colours; normals then
  // stay as they were until they are set or recalculated.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uvs_.size() != vertices_.size()) uvs_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  touch();
}

void Mesh::setNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  touch();
}

void Mesh::setUvs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  touch();
}

void Mesh::setColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  touch();
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices) {
  // Leftover indices that make no whole triangle are cut off: 8 become 6.
  const std::size_t whole = indices.size() / 3 * 3;
  const std::size_t n = vertices_.size();
  std::size_t w = 0;
  bool dropped = whole != indices.size();
  // Compacts the list in place: `w` never passes `r`, so no unread index is overwritten. With 4
  // vertices, the triangles 0 1 2, 1 2 9, 0 2 3 become 0 1 2, 0 2 3.
  for (std::size_t r = 0; r < whole; r += 3) {
    if (indices[r] >= n || indices[r + 1] >= n || indices[r + 2] >= n) {
      dropped = true;
      continue;
    }
    indices[w] = indices[r];
    indices[w + 1] = indices[r + 1];
    indices[w + 2] = indices[r + 2];
    w += 3;
  }
  indices.resize(w);
  if (dropped) logWarning(cat("Mesh '", name_, "': triangles past its ", n, " vertices were dropped"));
  indices_ = std::move(indices);
  // The old ranges were cut from the replaced list, so setSubMeshes() has to be called again after
  // this.
  subMeshes_.clear();
  touch();
}

void Mesh::setSubMeshes(std::vector<SubMesh> subMeshes) {
  for (SubMesh& s : subMeshes) {
    // The start is limited first, because the next line subtracts it and an unsigned difference
    // would wrap. With 12 indices, start 9 and count 6 become 9 and 3, and start 20 becomes 12
    // with count 0.
    s.indexStart = std::min<std::uint32_t>(s.indexStart, static_cast<std::uint32_t>(indices_.size()));
    s.indexCount = std::min<std::uint32_t>(s.indexCount, static_cast<std::uint32_t>(indices_.size()) - s.indexStart);
  }
  subMeshes_ = std::move(subMeshes);
  touch();
}

void Mesh::clear() {
  vertices_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  subMeshes_.clear();
  bounds_ = Bounds();
  touch();
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> n(vertices_.size(), Vec3(0.0f));
  // Sums per index, not per position: vertices that share a place but not an index keep separate
  // normals, so the edge between them stays hard. Every index must lie within `vertices_`.
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // Unnormalised: a larger face weighs more.
    const Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (Vec3& v : n) {
    const float len = glm::length(v);
    // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise; it
    // gets up instead of a division by zero.
    v = len > 1e-12f ? v / len : kVec3Up;
  }
  normals_ = std::move(n);
  touch();
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex rather than zero, which would stretch the box of an off-centre mesh
  // to the origin.
  Vec3 mn = vertices_[0], mx = vertices_[0];
  for (const Vec3& v : vertices_) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds_ = Bounds::fromMinMax(mn, mx);
}

// --- builder -----------------------------------------------------------------------------------

std::uint32_t MeshBuilder::addVertex(const Vec3& position, const Vec3& normal, const Vec2& uv, const Color& color) {
  // The four arrays grow together, so the returned index means the same vertex in each of them.
  vertices_.push_back(position);
  normals_.push_back(normal);
  uvs_.push_back(uv);
  colors_.push_back(color);
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void MeshBuilder::addMesh(const Mesh& mesh, const Mat4& placement, const Color& color) {
  // The added mesh counts its vertices from 0, so its indices are shifted: with 24 vertices
  // already here, its vertex 5 becomes 29. Its submeshes are not carried over; the triangles join
  // the range being built.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // The inverse transpose keeps normals at right angles to their surface under uneven scale.
  // Scaling x by 2 turns the normal (1,1,0) into (0.5,1,0) before it is normalised, whereas the
  // plain matrix would tilt it to (2,1,0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  // A mirroring placement turns every triangle inside out; swap two corners to keep the front.
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  const auto& v = mesh.vertices();
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A stream the mesh lacks reads as a default: up, uv zero, or white. build() leaves out
    // all-white colours, so these come back unchanged here and `color` alone tints them.
    const Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : kVec3Up;
    const float len = glm::length(normalMatrix * n);
    addVertex(Vec3(placement * Vec4(v[i], 1.0f)), len > 1e-12f ? normalMatrix * n / len : kVec3Up,
              i < mesh.uvs().size() ? mesh.uvs()[i] : Vec2(0.0f),
              (i < mesh.colors().size() ? mesh.colors()[i] : kColorWhite) * color);
  }
  const auto& ix = mesh.indices();
  for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
    if (mirrored) {
      addTriangle(base + ix[i], base + ix[i + 2], base + ix[i + 1]);
    } else {
      addTriangle(base + ix[i], base + ix[i + 1], base + ix[i + 2]);
    }
  }
}

void MeshBuilder::beginSubMesh() {
  const auto at = static_cast<std::uint32_t>(indices_.size());
  if (subMeshStarts_.empty() && at == 0) {
    subMeshStarts_.push_back(0);
    return;
  }
  // Triangles added before the first call get a range of their own from 0: a first call after 36
  // indices leaves the starts 0 and 36.
  if (subMeshStarts_.empty()) subMeshStarts_.push_back(0);
  // A second call with no triangles in between is ignored, as it would make an empty range.
  if (subMeshStarts_.back() != at) subMeshStarts_.push_back(at);
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
  // The arrays are copied, not moved, so the builder can be added to and built again.
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->vertices_ = vertices_;
  mesh->normals_ = normals_;
  mesh->uvs_ = uvs_;
  // White changes nothing when multiplied, so an all-white array is left out; one other colour
  // keeps the whole array, as it must match the vertices.
  const bool tinted = std::any_of(colors_.begin(), colors_.end(), [](const Color& c) { return c != kColorWhite; });
  if (tinted) mesh->colors_ = colors_;
  mesh->indices_ = indices_;
  // A single start covers the whole list, which subMesh() reports anyway. Starts 0 and 36 with 60
  // indices give the ranges {0, 36} and {36, 24}.
  if (subMeshStarts_.size() > 1) {
    for (std::size_t i = 0; i < subMeshStarts_.size(); ++i) {
      const std::uint32_t end =
          i + 1 < subMeshStarts_.size() ? subMeshStarts_[i + 1] : static_cast<std::uint32_t>(indices_.size());
      mesh->subMeshes_.push_back({subMeshStarts_[i], end - subMeshStarts_[i]});
    }
  }
  mesh->recalculateBounds();
  return mesh;
}

}  // namespace engine
