// Sections: set-up · meshes · collecting · shadows · drawing · sky · lines · particles.
#include "engine/backend/sdl/sceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/sceneShaders.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lineRenderer.h"
#include "engine/render/material.h"
#include "engine/render/particleSystem.h"
#include "engine/render/quality.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderTexture.h"
#include "engine/render/renderer.h"

namespace engine::sdl {
namespace {

// Item states: how the surface is culled and wound.
constexpr std::uint32_t kCullBack = 0;
constexpr std::uint32_t kCullFront = 1;
constexpr std::uint32_t kCullNone = 2;
// The low two bits hold one of three values and are not separate flags, so they must be compared
// after this mask. kMirrored and kUnlit are flags above them: a state of 5 is front-culled and
// mirrored.
constexpr std::uint32_t kCullMask = 3;
constexpr std::uint32_t kMirrored = 4;
// Drawn with the unlit program: a surface that ignores the sun costs none of its shading.
constexpr std::uint32_t kUnlit = 8;

constexpr int kInstanceAttributes = 6;  // four model columns, tint, emission
// Locations 0 to 2 carry the mesh's position, normal and colour. Instance data follows at 3 to 8:
// the model matrix in 3 to 6, the tint in 7 and the emission in 8, as drawBatches points them.
constexpr GLuint kFirstInstanceAttribute = 3;

void copyMatrix(float* out, const Mat4& m) { std::memcpy(out, &m[0][0], sizeof(float) * 16); }
void copyColor(float* out, const Vec4& c) {
  out[0] = c.x;
  out[1] = c.y;
  out[2] = c.z;
  out[3] = c.w;
}

// The colour a material shows: water surfaces keep theirs in their own property.
Color surfaceColor(const Material& m) {
  if (m.hasProperty("Color_F01C36BF")) return m.getColor("Color_F01C36BF");
  return m.color();
}

// The match is on the shader's name and respects case. It decides both which program draws the
// surface and that the surface casts no shadow.
bool unlitShader(const Material& m) { return m.shader().find("Unlit") != std::string::npos; }

std::uint32_t cullState(const Material* m) {
  // "_Cull" as the game's shaders keep it: 0 both sides, 1 cull the front, 2 cull the back.
  if (!m || !m->hasProperty("_Cull")) return kCullBack;
  // The property is a float, so the cuts lie halfway between the whole values: 0.4 draws both
  // sides, 1.0 culls the front, and 1.5 or more culls the back.
  const float c = m->getFloat("_Cull");
  return c < 0.5f ? kCullNone : c < 1.5f ? kCullFront : kCullBack;
}

// The six clip planes, taken from the rows of the view-projection matrix. A visible point has -w
// <= x <= w, so row 3 plus row 0 gives a value of at least 0 inside the left plane, and likewise
// for the others. The matrix is transposed because GLM stores columns.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // With unit normals the plane test gives a distance in world units, which `outside` needs to
    // compare with a radius.
    for (Vec4& p : planes) p /= std::max(1e-12f, glm::length(Vec3(p)));
  }
  // One plane with the whole sphere behind it is enough to reject. A sphere near a corner can pass
  // while lying out of view; that costs a draw but loses nothing visible.
  bool outside(const Vec3& c, float radius) const {
    for (const Vec4& p : planes) {
      if (glm::dot(Vec3(p), c) + p.w < -radius) return true;
    }
    return false;
  }
};

// glUniform writes to the program in use, so `program` must already be bound. Mode 0 turns fog
// off, and the other values follow the settings' fog mode.
void setFogUniforms(GLuint program, const RenderSettings& s) {
  float mode = 0.0f;
  if (s.fog) {
    switch (s.fogMode) {
      case RenderSettings::FogMode::linear: mode = 1.0f; break;
      case RenderSettings::FogMode::exponential: mode = 2.0f; break;
      case RenderSettings::FogMode::exponentialSquared: mode = 3.0f; break;
    }
  }
  glUniform4f(glGetUniformLocation(program, "uFog"), mode, std::max(0.0f, s.fogDensity), s.fogStart, s.fogEnd);
  glUniform3f(glGetUniformLocation(program, "uFogColor"), s.fogColor.x, s.fogColor.y, s.fogColor.z);
}

void applyCull(std::uint32_t state) {
  const std::uint32_t cull = state & kCullMask;
  if (cull == kCullNone) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(cull == kCullFront ? GL_FRONT : GL_BACK);
  }
  // The projection is left-handed: a front face runs clockwise on the screen, and a mirrored
  // object turns its faces around.
  glFrontFace((state & kMirrored) ? GL_CCW : GL_CW);
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

SceneRenderer::SceneRenderer()
    : lit_("lit", shaders::lit().vertex.c_str(), shaders::lit().fragment.c_str()),
      litMoving_("lit with moving shadows", shaders::litWithMovingShadows().vertex.c_str(),
                 shaders::litWithMovingShadows().fragment.c_str()),
      sky_("sky", shaders::sky().vertex.c_str(), shaders::sky().fragment.c_str()),
      unlit_("unlit", shaders::unlit().vertex.c_str(), shaders::unlit().fragment.c_str()),
      unlitMeshes_("unlit meshes", shaders::unlitMeshes().vertex.c_str(), shaders::unlitMeshes().fragment.c_str()),
      particle_("particle", shaders::particle().vertex.c_str(), shaders::particle().fragment.c_str()),
      depth_("shadow depth", shaders::depth().vertex.c_str(), shaders::depth().fragment.c_str()) {
  // drawSky reads no vertex buffer, yet a core-profile draw call still needs some vertex array
  // bound.
  glGenVertexArrays(1, &emptyVao_);

  glGenVertexArrays(1, &lineVao_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertices_.id());
  // The element buffer binding is stored in the vertex array, unlike the GL_ARRAY_BUFFER one.
  // drawLines therefore sets its attribute pointers after each upload but has no need to attach
  // the indices again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineIndices_.id());
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);

  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The quad's corners do not change, so this pointer is set once. Attributes 1 and 2 advance once
  // per particle, and drawParticles points them at the instance buffer after each upload.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);

  for (Pass* pass : {&view_, &casters_, &stillCasters_}) {
    pass->items.reserve(1024);
    pass->instances.reserve(1024);
    pass->sorted.reserve(1024);
  }
}

// The GL context must still be current here, and also while the members that follow (programs,
// stream buffers, shadow maps) free their own objects.
SceneRenderer::~SceneRenderer() {
  for (auto& [key, t] : targets_) releaseTarget(t);
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &lineVao_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &quadVbo_);
}

// One failed program is enough to give up the whole scene: draw then clears the screen to the sky
// colour and stops.
bool SceneRenderer::valid() const {
  return lit_.valid() && litMoving_.valid() && sky_.valid() && unlit_.valid() && unlitMeshes_.valid() && particle_.valid() && depth_.valid();
}

// --- meshes ------------------------------------------------------------------------------------

SceneRenderer::GpuMesh* SceneRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
  // An unknown mesh gets an empty entry, whose zero `vao` forces the first upload. Callers keep
  // the returned pointer while further meshes are added, so the container must leave its elements
  // where they are.
  GpuMesh& gpu = meshes_[mesh.get()];
  // A freed mesh whose address came back for a new one shows as an expired source.
  if (!gpu.vao || gpu.source.expired() || gpu.source.lock() != mesh || gpu.version != mesh->version()) {
    gpu.source = mesh;
    gpu.version = mesh->version();
    upload(gpu, *mesh);
  }
  gpu.lastUsed = frame_;
  return &gpu;
}

// Rebuilds the GPU copy of a mesh: one interleaved vertex list, a bounding sphere and the list of
// parts. It serves both the first upload and later versions of the same mesh, and it leaves no
// vertex array bound.
void SceneRenderer::upload(GpuMesh& gpu, const Mesh& mesh) {
  struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
  };
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& c = mesh.colors();
  const auto& ix = mesh.indices();
  // A mesh without its own normals gets the area-weighted ones of its faces.
  std::vector<Vec3> normals;
  // Any mismatch in count discards the mesh's own normals as a whole; a partly filled list is not
  // completed.
  if (n.size() != v.size()) {
    normals.assign(v.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
      // The cross product is as long as twice the triangle's area. Adding it without normalising
      // is what weights each face by its size.
      const Vec3 face = glm::cross(v[ix[i + 1]] - v[ix[i]], v[ix[i + 2]] - v[ix[i]]);
      for (int k = 0; k < 3; ++k) normals[ix[i + k]] += face;
    }
    // A vertex that no face uses, or whose faces cancel out, has no direction to normalise and
    // takes the up vector.
    for (Vec3& f : normals) f = glm::length(f) > 1e-12f ? glm::normalize(f) : kVec3Up;
  }
  std::vector<Vertex> data(v.size());
  Vec3 lo(0.0f), hi(0.0f);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vec3& nn = normals.empty() ? n[i] : normals[i];
    // Clamping keeps the conversion to bytes in range: 0.5 becomes 128 and 1.0 becomes 255. A
    // colour list of the wrong length counts as none.
    const Color col = c.size() == v.size() ? glm::clamp(c[i], 0.0f, 1.0f) : kColorWhite;
    data[i] = {{v[i].x, v[i].y, v[i].z},
               {nn.x, nn.y, nn.z},
               {static_cast<std::uint8_t>(col.x * 255.0f + 0.5f), static_cast<std::uint8_t>(col.y * 255.0f + 0.5f),
                static_cast<std::uint8_t>(col.z * 255.0f + 0.5f), static_cast<std::uint8_t>(col.w * 255.0f + 0.5f)}};
    lo = i ? glm::min(lo, v[i]) : v[i];
    hi = i ? glm::max(hi, v[i]) : v[i];
  }
  // The sphere encloses the bounding box, so it is usually looser than the mesh. A box of 2 x 2 x
  // 1 has a diagonal of 3 and gets a radius of 1.5.
  gpu.boundsCenter = (lo + hi) * 0.5f;
  gpu.boundsRadius = glm::length(hi - lo) * 0.5f;
  gpu.parts.clear();
  for (int i = 0; i < mesh.subMeshCount(); ++i) {
    SubMesh part = mesh.subMesh(i);
    // The start is clamped before the count, or the unsigned subtraction below could wrap. With 12
    // indices, a part starting at 10 with 6 indices keeps 2, and one starting at 20 keeps none;
    // gather skips empty parts.
    part.indexStart = std::min<std::uint32_t>(part.indexStart, static_cast<std::uint32_t>(ix.size()));
    part.indexCount = std::min<std::uint32_t>(part.indexCount, static_cast<std::uint32_t>(ix.size()) - part.indexStart);
    gpu.parts.push_back(part);
  }

  // Layout is recorded once, on the first upload. Later ones refill the same buffer names, so the
  // recorded pointers stay right.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Instance attributes are enabled here without a pointer, because their buffer and offset
    // differ for each batch. drawBatches must set them before it draws.
    for (GLuint a = 0; a < kInstanceAttributes; ++a) {
      glEnableVertexAttribArray(kFirstInstanceAttribute + a);
      glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  } else {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ix.size() * sizeof(std::uint32_t)), ix.data(),
               GL_STATIC_DRAW);
  // Unbinding matters: a later element buffer binding would otherwise replace the one stored in
  // this mesh's vertex array.
  glBindVertexArray(0);
}

// Ages are counted in frames and looked at on multiples of 300. A mesh last drawn in frame 10 is
// 590 frames old at 600 and stays, then goes at 900. It must run after the frame's passes, since
// their items and `prepared_` hold pointers into `meshes_`.
void SceneRenderer::releaseUnusedMeshes() {
  // So do pictures no camera drew into for as long.
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.source.expired() || frame_ - it->second.lastUsed > 600) {
      releaseTarget(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  // Meshes nobody drew for a few seconds, or that are gone, give their buffers back.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    GpuMesh& m = it->second;
    if (m.source.expired() || frame_ - m.lastUsed > 600) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Addresses serve purely as identities here. Repeats are welcome, as draw sorts the list and
// counts the distinct pairs at the end.
void SceneRenderer::countPair(const void* mesh, const void* material) { pairs_.emplace_back(mesh, material); }

// --- collecting --------------------------------------------------------------------------------

void SceneRenderer::findStillRenderers(RenderScene& scene) {
  // `still_` runs parallel to the scene's renderer list, as `prepared_` does. The list must
  // therefore not change between prepare and the shadow passes of one frame.
  const auto& renderers = scene.meshRenderers();
  still_.resize(renderers.size());
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    const MeshRenderer* r = renderers[i];
    Stillness& s = stillness_[r];
    const std::uint64_t version = r->transform()->worldVersion();
    // The instance id is compared as well as the transform's version, because a new renderer can
    // take the address of a deleted one and would inherit its history.
    if (s.id != r->instanceId() || s.version != version) {
      s.id = r->instanceId();
      s.version = version;
      s.since = frame_;
    }
    s.seen = frame_;
    // A renderer that moves starts counting again from zero, so something that moves now and then
    // does not force the kept shadow map to be redrawn at every pause.
    still_[i] = frame_ - s.since >= kStillFrames;
  }
  if (frame_ % 300 == 0) {
    // Entries of vanished renderers are dropped by age and their pointers are not followed.
    std::erase_if(stillness_, [this](const auto& entry) { return frame_ - entry.second.seen > 300; });
  }
}

// Does the work that depends on no camera once per frame, so that target views, the screen and the
// shadow passes share it. Slots follow the scene's order. A slot whose `drawable_` is 0 may hold
// leftovers from an earlier frame and must not be read.
void SceneRenderer::prepare(RenderScene& scene) {
  const auto& renderers = scene.meshRenderers();
  prepared_.resize(renderers.size());
  drawable_.assign(renderers.size(), 0);
  surfaces_.clear();
  for (std::size_t index = 0; index < renderers.size(); ++index) {
    MeshRenderer* r = renderers[index];
    const MeshFilter* filter = r->meshFilter();
    if (!filter) continue;
    const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
    if (!mesh || mesh->indices().empty()) continue;
    Prepared& p = prepared_[index];
    p.renderer = r;
    // This keeps an address and no share of ownership, so the mesh filter must hold its mesh in
    // place until the frame's passes are done.
    p.mesh = &mesh;
    // Null means "not looked up yet" to lookFor. Clearing the slots each frame also drops pointers
    // to GPU meshes that have been released since.
    std::fill(std::begin(p.looks), std::end(p.looks), nullptr);
    GpuMesh* gpu = p.looks[kFullLook] = meshFor(mesh);
    p.model = r->transform()->localToWorldMatrix();
    p.center = Vec3(p.model * Vec4(gpu->boundsCenter, 1.0f));
    // The longest axis scales the sphere, so a stretched object stays inside it: a radius of 2
    // under a scale of (1, 3, 2) becomes 6.
    const float scale =
        std::max({glm::length(Vec3(p.model[0])), glm::length(Vec3(p.model[1])), glm::length(Vec3(p.model[2]))});
    p.radius = gpu->boundsRadius * scale;
    // The determinant turns negative when an odd number of axes is flipped. Two flipped axes
    // amount to a rotation and leave the winding alone.
    p.mirrored = glm::determinant(glm::mat3(p.model)) < 0.0f;
    p.layer = r->gameObject()->layer();
    p.firstSurface = static_cast<std::uint32_t>(surfaces_.size());
    const auto& materials = r->sharedMaterials();
    // A renderer without materials still gets one surface: white, opaque and lit. gather relies on
    // this when it subtracts 1 from the surface count.
    const std::size_t count = std::max<std::size_t>(1, materials.size());
    for (std::size_t i = 0; i < count; ++i) {
      const Material* m = materials.empty() ? nullptr : materials[i].get();
      Surface& f = surfaces_.emplace_back();
      copyColor(f.tint, m ? surfaceColor(*m) : kColorWhite);
      const Color e = m ? m->emission() : kColorBlack;
      const float smoothness = m && m->hasProperty("_Smoothness") ? std::clamp(m->getFloat("_Smoothness"), 0.0f, 1.0f) : 0.2f;
      // Smoothness travels in the fourth component of the emission, which saves an instance
      // attribute. Surfaces without the property use 0.2.
      copyColor(f.emission, {e.x, e.y, e.z, smoothness});
      f.queue = m ? m->renderQueue() : Material::kOpaqueQueue;
      const bool unlit = m && unlitShader(*m);
      f.state = cullState(m) | (unlit ? kUnlit : 0u);
      // See-through surfaces and unlit ones (glows, markers) cast no shadow.
      f.casts = f.queue < Material::kFirstTransparentQueue && !unlit;
      f.material = m;
    }
    p.surfaces = static_cast<std::uint32_t>(count);
    drawable_[index] = 1;
  }
}

// Looks up a detail version on first request and remembers the answer for the frame. A missing or
// empty version resolves to the full mesh, and that fallback is remembered too, so the result is
// not null for a drawable slot.
SceneRenderer::GpuMesh* SceneRenderer::lookFor(Prepared& p, Look look) {
  if (!p.looks[look]) {
    const Mesh& mesh = **p.mesh;
    const std::shared_ptr<Mesh>& source = look == kLowLook    ? mesh.lowDetail()
                                          : look == kFarLook  ? mesh.farDetail()
                                                              : mesh.shadowDetail();
    p.looks[look] = source && !source->indices().empty() ? meshFor(source) : p.looks[kFullLook];
  }
  return p.looks[look];
}

// Builds one pass from the prepared renderers: cull, choose a detail level, emit one item and
// instance per mesh part, sort, group equal neighbours into batches and upload. Besides its
// arguments it reads `viewMask_`, which must be set first, and `still_` when it splits the
// casters.
void SceneRenderer::gather(const Mat4& viewProj, const Vec3& eye, const Vec3& forward, Collect collect, Pass& pass) {
  pass.items.clear();
  pass.instances.clear();
  pass.signature = 0;
  pass.triangles = 0;
  // Low above high marks the rectangle as empty until the first caster sets it.
  pass.low = Vec2(1.0f);
  pass.high = Vec2(-1.0f);
  const bool castersOnly = collect != Collect::view;
  const Frustum frustum(viewProj);
  // Clip space per world unit across x and y, for the rectangle the casters cover.
  const Vec2 clipScale{glm::length(Vec3(viewProj[0][0], viewProj[1][0], viewProj[2][0])),
                       glm::length(Vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1]))};
  for (std::size_t index = 0; index < prepared_.size(); ++index) {
    if (!drawable_[index]) continue;
    // These two tests divide the casters between them without overlap. They need
    // findStillRenderers to have run this frame; the view and the all-casters pass do not look at
    // `still_`.
    if (collect == Collect::stillCasters && !still_[index]) continue;
    if (collect == Collect::movingCasters && still_[index]) continue;
    Prepared& p = prepared_[index];
    if (!layerInMask(p.layer, viewMask_)) continue;
    if (frustum.outside(p.center, p.radius)) {
      if (!castersOnly) ++stats_.culled;
      continue;
    }
    // Far away, and for every shadow, a mesh's lower-detail versions stand in for it; a shadow
    // takes the coarser one made for it where there is one, the lower-detail one else.
    const Mesh& mesh = **p.mesh;
    GpuMesh* gpu = p.looks[kFullLook];
    if (castersOnly) {
      gpu = mesh.shadowDetail() ? lookFor(p, kShadowLook) : lookFor(p, kLowLook);
    } else {
      const float distance = glm::distance(p.center, eye);
      // The far version is tried first, so it wins when both distances are passed. If it is empty
      // the test falls through to the low-detail one.
      if (mesh.farDetail() && !mesh.farDetail()->indices().empty() && distance > mesh.farDetailDistance()) {
        gpu = lookFor(p, kFarLook);
      } else if (mesh.lowDetail() && distance > mesh.lowDetailDistance()) {
        gpu = lookFor(p, kLowLook);
      }
    }
    // Depth is measured along the viewing direction, not as a distance. In shadow passes `eye` is
    // the origin and `forward` the sun's direction, so smaller means nearer the sun.
    const float depth = glm::dot(p.center - eye, forward);
    const std::size_t itemsBefore = pass.items.size();
    for (int part = 0; part < static_cast<int>(gpu->parts.size()); ++part) {
      if (gpu->parts[static_cast<std::size_t>(part)].indexCount == 0) continue;
      // Parts beyond the last material reuse it: four parts with two materials take surfaces 0, 1,
      // 1, 1.
      const Surface& f = surfaces_[p.firstSurface + std::min<std::uint32_t>(static_cast<std::uint32_t>(part), p.surfaces - 1)];
      if (castersOnly && !f.casts) continue;
      Instance inst;
      copyMatrix(inst.model, p.model);
      std::memcpy(inst.tint, f.tint, sizeof inst.tint);
      std::memcpy(inst.emission, f.emission, sizeof inst.emission);
      std::uint32_t state = f.state;
      // The sun's pass keeps the faces turned away from it: their depth lies behind every lit
      // face, so no lit face shadows itself and no depth offset is needed.
      if (castersOnly) {
        const std::uint32_t cull = state & kCullMask;
        state = cull == kCullNone ? cull : cull == kCullBack ? kCullFront : kCullBack;
      }
      if (p.mirrored) state |= kMirrored;
      // The item stores the index its instance gets when it is appended further down, so one must
      // not be pushed without the other. Casters are all given the opaque queue, which is why
      // drawCasters needs to draw just the opaque batches.
      pass.items.push_back({gpu, part, castersOnly ? Material::kOpaqueQueue : f.queue, state, depth,
                            static_cast<std::uint32_t>(pass.instances.size())});
      pass.triangles += gpu->parts[static_cast<std::size_t>(part)].indexCount / 3;
      if (collect == Collect::stillCasters) {
        // Order-free: the scene's list is no order to rely on.
        std::uint64_t h = static_cast<std::uint64_t>(p.renderer->instanceId()) * 0x9E3779B97F4A7C15ull;
        // The hash takes in what shapes the depth image: the renderer and its place, the mesh and
        // its version, the part and the culling. Tint and emission are left out, so recolouring an
        // object does not redraw the kept shadow map.
        h ^= p.renderer->transform()->worldVersion() + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h ^= reinterpret_cast<std::uintptr_t>(&mesh) + mesh.version() * 31u + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(part) * 131u + state + (h << 6) + (h >> 2);
        // Addition gives the same total in any order. Unlike xor, it does not let two equal hashes
        // cancel each other.
        pass.signature += h * 0xBF58476D1CE4E5B9ull + 1;
      }
      pass.instances.push_back(inst);
      // The pair uses the GPU mesh chosen, so two detail levels of one object count as two.
      if (!castersOnly) countPair(gpu, f.material);
    }
    // The sun's view is orthographic: no division by w.
    if (castersOnly && pass.items.size() > itemsBefore) {
      // The caster's sphere becomes a square in clip space. At 0.01 clip units per world unit, a
      // radius of 5 around x = 0.2 covers 0.15 to 0.25.
      const Vec2 at = Vec2(viewProj * Vec4(p.center, 1.0f));
      const Vec2 reach = clipScale * p.radius;
      // `itemsBefore == 0` holds for the first renderer that added something. It sets the
      // rectangle, and later ones widen it.
      pass.low = itemsBefore == 0 ? at - reach : glm::min(pass.low, at - reach);
      pass.high = itemsBefore == 0 ? at + reach : glm::max(pass.high, at + reach);
    }
  }

  // Solid surfaces by queue and batch, nearest first inside a batch so the depth test saves
  // shading; see-through ones farthest first.
  std::sort(pass.items.begin(), pass.items.end(), [](const Item& a, const Item& b) {
    const bool ta = a.queue >= Material::kFirstTransparentQueue;
    const bool tb = b.queue >= Material::kFirstTransparentQueue;
    // When exactly one of the two is see-through, the solid one goes first.
    if (ta != tb) return tb;
    if (a.queue != b.queue) return a.queue < b.queue;
    // Mesh, part and state come before depth so that equal items end up side by side, which the
    // batching below depends on. For see-through items this means depth orders them within a
    // batch, and the batches themselves are ordered afterwards.
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.part != b.part) return a.part < b.part;
    if (a.state != b.state) return a.state < b.state;
    return ta ? a.depth > b.depth : a.depth < b.depth;
  });
  pass.sorted.resize(pass.items.size());
  pass.opaque.clear();
  pass.transparent.clear();
  for (std::size_t i = 0; i < pass.items.size(); ++i) {
    const Item& it = pass.items[i];
    // Instances are copied into item order, so a batch is a contiguous run described by its first
    // index and a count.
    pass.sorted[i] = pass.instances[it.instance];
    const bool transparent = it.queue >= Material::kFirstTransparentQueue;
    std::vector<Batch>& list = transparent ? pass.transparent : pass.opaque;
    const Item* prev = i ? &pass.items[i - 1] : nullptr;
    if (!prev || prev->mesh != it.mesh || prev->part != it.part || prev->state != it.state ||
        prev->queue != it.queue || list.empty()) {
      // A batch opens when the queue, mesh, part or state differs from the item before. Items A,
      // A, B yield a batch at 0 with two instances and one at 2 with one. Both depth limits begin
      // at this item's depth.
      list.push_back({i, 0, it.queue, it.depth, it.depth});
    }
    Batch& b = list.back();
    ++b.count;
    b.farthest = std::max(b.farthest, it.depth);
    b.nearest = std::min(b.nearest, it.depth);
  }
  // Solid batches nearest first, so the depth test spares the shading of what they hide; the
  // queues keep their order.
  // Ties keep the batches' order (their first item is unique), as a stable sort would without the
  // buffer one allocates.
  std::sort(pass.opaque.begin(), pass.opaque.end(), [](const Batch& a, const Batch& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    return a.first < b.first;
  });
  // Batches of glass and range fans: lower queues first, then the farthest batch first.
  std::sort(pass.transparent.begin(), pass.transparent.end(), [](const Batch& a, const Batch& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.farthest != b.farthest) return a.farthest > b.farthest;
    return a.first < b.first;
  });
  // Sorting the batches moved no instances. Each `first` still points at its run, so the buffer is
  // uploaded in item order.
  pass.buffer.upload(pass.sorted.data(), pass.sorted.size() * sizeof(Instance));
}

// --- shadows -----------------------------------------------------------------------------------

bool SceneRenderer::prepareShadows(RenderScene& scene, const Camera& camera, ShadowMap& map) {
  const Light* sun = scene.sun();
  // False means the frame goes without shadows. A black sun counts as no sun, since its shadows
  // would darken nothing.
  if (!sun || !map.valid() || Vec3(sun->finalColor()) == Vec3(0.0f)) return false;
  Vec3 dir = sun->direction();
  if (glm::length(dir) < 1e-6f) return false;
  dir = glm::normalize(dir);

  // The part of the view that gets shadows: from the camera to kShadowDistance along it.
  const Transform* t = camera.transform();
  const Vec3 eye = t->position();
  const Vec3 f = t->forward(), r = t->right(), u = t->up();
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float aspect = camera.aspect();
  const float nearD = std::max(0.01f, camera.nearClipPlane);
  const float farD = std::min(camera.farClipPlane, kShadowDistance);
  // With the near plane at or beyond the shadow distance there is no slice to cover.
  if (farD <= nearD) return false;
  Vec3 corners[8];
  int n = 0;
  for (const float d : {nearD, farD}) {
    // Half the height and width of the view at distance `d`. With a field of view of 90 degrees
    // and an aspect of 2, a distance of 10 gives 10 and 20.
    const float h = d * tanHalf, w = h * aspect;
    for (const float sy : {-1.0f, 1.0f}) {
      for (const float sx : {-1.0f, 1.0f}) corners[n++] = eye + f * d + r * (sx * w) + u * (sy * h);
    }
  }
  // A sphere around that slice keeps the map's size as the camera turns, and snapping its centre
  // to whole texels keeps shadow edges from crawling as the camera moves.
  Vec3 centre(0.0f);
  for (const Vec3& c : corners) centre += c;
  centre /= 8.0f;
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
  // Rounding up hides tiny differences in the computed radius as the camera turns. Without it the
  // texel size would shift slightly and undo the snapping below.
  radius = std::ceil(radius);

  // When the sun stands almost straight above or below, a cross product with the up axis would be
  // close to zero, so another axis takes its place.
  const Vec3 up = std::abs(dir.y) > 0.99f ? kVec3Right : kVec3Up;
  const Vec3 lx = glm::normalize(glm::cross(up, dir));
  const Vec3 ly = glm::cross(dir, lx);
  Mat4 view(1.0f);
  // GLM fills columns, so each line here holds one component of the three axes. The result rotates
  // the world into the sun's frame without moving it; the position enters through the bounds of
  // the projection.
  view[0] = Vec4(lx.x, ly.x, dir.x, 0.0f);
  view[1] = Vec4(lx.y, ly.y, dir.y, 0.0f);
  view[2] = Vec4(lx.z, ly.z, dir.z, 0.0f);
  Vec3 c = Vec3(view * Vec4(centre, 1.0f));
  // World units per texel: a radius of 64 on a map of 2048 texels would give 0.0625. A centre at
  // 10.13 would then snap to 10.125.
  const float texel = 2.0f * radius / static_cast<float>(kShadowSize);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Casters up to kShadowReach toward the sun throw their shadows into the slice.
  const Mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                          c.z - radius - kShadowReach, c.z + radius);
  // updateShadows compares this matrix exactly to learn whether the view stood still, so the same
  // camera and sun must lead to the same bits.
  map.matrix = projection * view;
  map.direction = dir;
  map.texel = texel;
  map.fade = farD;
  return true;
}

// Adds depth to whatever the map already holds, so the caller must clear it first. It leaves the
// viewport at the map's size, and draw sets it back for the screen.
void SceneRenderer::drawCasters(Pass& pass, ShadowMap& map) {
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glUseProgram(depth_.id());
  glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, &map.matrix[0][0]);
  drawBatches(pass, pass.opaque);
  stats_.shadowDrawCalls += static_cast<int>(pass.opaque.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::clearShadow(ShadowMap& map, const TexelRect* area) {
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  // glClear ignores the viewport, so the scissor is what limits it to the rectangle. Without an
  // area the whole map is cleared.
  if (area) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area->x0, area->y0, area->x1 - area->x0, area->y1 - area->y0);
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

SceneRenderer::Shadows SceneRenderer::updateShadows(RenderScene& scene, const Camera& camera) {
  // Three maps in turn for what is drawn each frame. Drawing a map the driver is still reading, or
  // reading one it is still drawing, makes it finish that work first and the frame waits. So each
  // frame draws the next map and shades with the one drawn the frame before: shadows a frame
  // behind, which no one sees.
  const int next = (shadowIndex_ + 1) % 3;
  ShadowMap& map = shadows_[next];
  if (!prepareShadows(scene, camera, map) || !stillShadow_.valid()) return {};
  // The map to shade with: the one drawn the frame before if it holds what this frame's would,
  // else (the first frame, or one after a change of kind) the fresh one.
  const auto drawn = [this, next, &map](bool allCasters) -> const ShadowMap* {
    // Call this after the map has been drawn, and once per frame: it stamps the map and moves
    // `shadowIndex_` on to it.
    map.drawnFrame = frame_;
    map.allCasters = allCasters;
    const ShadowMap& previous = shadows_[shadowIndex_];
    shadowIndex_ = next;
    // A map with every caster is complete in itself and can be used with its own, slightly older
    // matrix. A map of moving casters is read beside the kept map through one shared matrix, so
    // the two must match exactly.
    const bool holds = allCasters ? previous.allCasters : previous.matrix == map.matrix;
    // The age test rejects maps left over from before a pause, for example after frames in which
    // nothing moved and no new map was drawn.
    return previous.drawnFrame == frame_ - 1 && holds ? &previous : &map;
  };
  findStillRenderers(scene);

  // While the sun's view moves with the camera nothing can be kept: every caster is drawn fresh,
  // and the kept map waits for the view to stay put.
  if (stillShadow_.matrix != map.matrix) {
    stillShadow_.matrix = map.matrix;
    // The kept map is now stale. If the next frame has the same matrix, it skips this branch and
    // draws the still casters afresh; from then on the map is reused while their signature holds.
    stillDrawn_ = false;
    gather(map.matrix, Vec3(0.0f), map.direction, Collect::allCasters, casters_);
    clearShadow(map);
    drawCasters(casters_, map);
    // Recording the full map makes the next partial clear of it wipe everything drawn here.
    map.used = {0, 0, kShadowSize, kShadowSize};
    return {drawn(true), nullptr};
  }

  // The still casters are gathered even when their map is kept, because the signature that decides
  // about a redraw comes from this pass.
  gather(map.matrix, Vec3(0.0f), map.direction, Collect::stillCasters, stillCasters_);
  gather(map.matrix, Vec3(0.0f), map.direction, Collect::movingCasters, casters_);

  // The still casters' map is drawn again only when one of them moved, changed or left, or
  // another joined them: the map of a battlefield at rest is drawn once.
  if (!stillDrawn_ || stillSignature_ != stillCasters_.signature) {
    // The matrix was stored when the view last changed and is still equal, so just the remaining
    // values are copied.
    stillShadow_.direction = map.direction;
    stillShadow_.texel = map.texel;
    stillShadow_.fade = map.fade;
    clearShadow(stillShadow_);
    drawCasters(stillCasters_, stillShadow_);
    stillShadow_.drawnFrame = frame_;
    stillSignature_ = stillCasters_.signature;
    stillDrawn_ = true;
  }

  // Nothing moves: the kept map is the whole shadow.
  if (casters_.items.empty()) return {&stillShadow_, nullptr};
  // The moving casters alone go into the next map, shaded beside the kept one. Only where they
  // are, and where that map's last casters were, is cleared: a wave fills a corner of the map,
  // and clearing all of it each frame would cost more than drawing them.
  const auto texel = [](float clip, bool high) {
    // Clip range -1 to 1 maps to 0 to the map's size, with one texel to spare on both sides. On a
    // map of 2048, clip 0 gives 1023 as a low edge and 1025 as a high one.
    const float t = (clip * 0.5f + 0.5f) * static_cast<float>(kShadowSize);
    return std::clamp(static_cast<int>(high ? std::ceil(t) + 1.0f : std::floor(t) - 1.0f), 0, kShadowSize);
  };
  const TexelRect reach{texel(casters_.low.x, false), texel(casters_.low.y, false), texel(casters_.high.x, true),
                        texel(casters_.high.y, true)};
  TexelRect clear = reach;
  if (!map.used.empty()) {
    // The union of both rectangles. If casters now span x 100 to 200 and the map's last ones
    // spanned 150 to 300, texels 100 to 300 are cleared.
    clear = {std::min(reach.x0, map.used.x0), std::min(reach.y0, map.used.y0), std::max(reach.x1, map.used.x1),
             std::max(reach.y1, map.used.y1)};
  }
  clearShadow(map, &clear);
  drawCasters(casters_, map);
  // Outside `reach` the map is empty again, so the next clear need not remember the larger
  // rectangle.
  map.used = reach;
  return {&stillShadow_, drawn(false)};
}

SceneRenderer::ShadowMap::ShadowMap() {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Compared in the sampler with bilinear filtering: four taps give soft edges for the price of one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // Lookups beyond the map read the farthest depth, which passes the comparison, so places the map
  // does not cover count as lit.
  const float lit[] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
  // A lookup now returns the outcome of "this depth <= stored depth" instead of the depth itself;
  // 1 means nothing nearer the sun is in the way.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // The framebuffer has depth and no colour, so drawing and reading of colour are switched off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) logWarning("The shadow map cannot be drawn on this driver; the scene is drawn without shadows");
}

SceneRenderer::ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

// --- drawing -----------------------------------------------------------------------------------

void SceneRenderer::draw(RenderScene& scene, int width, int height) {
  // Advancing first gives all stamps made during this call the same number. The shadow maps'
  // "frame before" test counts on one step per call.
  ++frame_;
  stats_ = SceneStats{};
  pairs_.clear();
  const RenderSettings& settings = scene.settings();
  // The clears below obey the scissor and the depth mask, so whatever was drawn earlier must not
  // leave them restricted.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glClearDepth(1.0);

  Camera* camera = scene.mainCamera();
  if (!camera) {
    // Without a main camera, the deepest enabled one that draws to the screen.
    for (Camera* c : scene.cameras()) {
      if (c->targetTexture) continue;
      // The strict comparison keeps the first camera in the list when depths are equal.
      if (!camera || c->depth > camera->depth) camera = c;
    }
  }
  bool prepared = false;
  for (Camera* c : scene.cameras()) {
    if (!c->targetTexture || c->targetTexture->empty() || !valid()) continue;
    // The first usable target camera triggers the preparation, and the others and the screen share
    // it.
    if (!prepared) prepare(scene);
    prepared = true;
  }
  if (prepared) drawTargets(scene);
  if (camera && valid() && !prepared) prepare(scene);
  // This must follow drawTargets, which leaves the mask of its last camera behind. The shadow
  // passes use the main camera's mask too, so a layer it hides casts no shadow.
  viewMask_ = camera ? camera->cullingMask : -1;
  const Shadows shadows = camera && valid() && Quality::shadows() ? updateShadows(scene, *camera) : Shadows{};
  // The target and shadow passes change the framebuffer and viewport, so both are set again before
  // the screen is cleared.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);

  const Color sky = settings.skybox ? settings.skybox->getColor("_GroundColor") : settings.skyColor;
  glClearColor(sky.x, sky.y, sky.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !valid()) return;
  drawView(scene, *camera, shadows, true);

  std::sort(pairs_.begin(), pairs_.end());
  // Sorting brings equal pairs together for `unique`: (A, 1), (B, 1), (A, 1) counts as 2.
  stats_.meshMaterialPairs = static_cast<int>(std::unique(pairs_.begin(), pairs_.end()) - pairs_.begin());
  stats_.drawCalls += stats_.shadowDrawCalls;
  if (frame_ % 300 == 0) releaseUnusedMeshes();
}

// Draws one camera's view into the framebuffer that is bound, which the caller has already
// cleared. Solid surfaces come first, then the sky, see-through surfaces, lines and particles.
// `screen` false leaves out the sky, lines and particles. On return depth writes are on and
// blending is off.
void SceneRenderer::drawView(RenderScene& scene, const Camera& cameraRef, const Shadows& shadows, bool screen) {
  const Camera* camera = &cameraRef;
  const RenderSettings& settings = scene.settings();
  const Mat4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  const Vec3 eye = camera->transform()->position();

  gather(viewProj, eye, camera->transform()->forward(), Collect::view, view_);
  stats_.instances += static_cast<int>(view_.items.size());

  // The second map costs its taps on every pixel: only a frame with moving shadows pays them.
  const GlProgram& lit = shadows.moving ? litMoving_ : lit_;
  const ShadowMap* shadow = shadows.map;
  // Uniforms belong to a program, and drawBatches switches between these two, so both need the
  // frame's values. The lit one goes last because drawBatches assumes it is bound on entry.
  glUseProgram(unlitMeshes_.id());
  setFrameUniforms(unlitMeshes_.id(), scene, viewProj, eye);
  glUseProgram(lit.id());
  setFrameUniforms(lit.id(), scene, viewProj, eye);
  glActiveTexture(GL_TEXTURE0);
  // A depth texture is bound even when shadows are off, so the shader's sampler has a fitting
  // texture; `uShadows` tells it not to use the result.
  glBindTexture(GL_TEXTURE_2D, shadow ? shadow->texture : shadows_[0].texture);
  glUniform1i(lit.uniform("uShadowMap"), 0);
  glUniform1i(lit.uniform("uShadows"), shadow ? 1 : 0);
  if (shadows.moving) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows.moving->texture);
    glUniform1i(lit.uniform("uMovingShadowMap"), 1);
    // Later texture binds in this renderer go to the active unit, so unit 0 is made current again.
    glActiveTexture(GL_TEXTURE0);
  }
  if (shadow) {
    // The matrix comes from the map being read, which may have been drawn a frame ago. This
    // frame's matrix would shift the shadows. The map of moving casters has the same matrix and
    // needs none of its own.
    glUniformMatrix4fv(lit.uniform("uShadowMatrix"), 1, GL_FALSE, &shadow->matrix[0][0]);
    glUniform3f(lit.uniform("uShadowParams"), shadow->texel, 1.0f / static_cast<float>(kShadowSize), shadow->fade);
  }
  drawBatches(view_, view_.opaque, lit.id());
  // The sky only where no solid surface stands: it sits at the far plane, behind everything.
  if (settings.skybox && screen) {
    drawSky(scene, viewProj, eye);
    // drawSky leaves its own program bound, and the see-through batches start from the assumption
    // that the lit one is.
    glUseProgram(lit.id());
  }

  glEnable(GL_BLEND);
  // Alpha uses its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5. It matters for targets whose background is transparent.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are tested against the depth but do not write it, or one would hide
  // another drawn after it.
  glDepthMask(GL_FALSE);
  drawBatches(view_, view_.transparent, lit.id());
  glBindVertexArray(0);

  glDisable(GL_CULL_FACE);
  if (screen) {
    drawLines(scene, viewProj, eye);
    drawParticles(scene, viewProj, eye, *camera);
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
}

// --- target textures -----------------------------------------------------------------------------

void SceneRenderer::drawTargets(RenderScene& scene) {
  for (Camera* c : scene.cameras()) {
    if (!c->targetTexture || c->targetTexture->empty()) continue;
    Target* target = targetFor(c->targetTexture);
    // A target that cannot be drawn is skipped, and the remaining cameras still get theirs.
    if (!target) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    const Color bg = c->backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, bg.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    viewMask_ = c->cullingMask;
    // Shadows are fitted to the screen's view; the small views go without.
    drawView(scene, *c, Shadows{}, false);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneRenderer::Target* SceneRenderer::targetFor(const std::shared_ptr<RenderTexture>& texture) {
  Target& t = targets_[texture.get()];
  // A freed picture's address may come back for a new one.
  if (t.source.lock() != texture) {
    releaseTarget(t);
    t.source = texture;
  }
  t.lastUsed = frame_;
  // A change of size replaces the whole set of GL objects. A new entry arrives here with
  // framebuffer 0 and takes the same path.
  if (t.width != texture->width || t.height != texture->height || t.framebuffer == 0) {
    releaseTarget(t);
    t.source = texture;
    t.width = texture->width;
    t.height = texture->height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The incomplete target keeps its size and framebuffer id, so the test above does not rebuild
    // it, and the warning is not repeated in each frame.
    if (!t.complete) logWarning(cat("A camera's picture of ", t.width, " x ", t.height, " cannot be drawn on this driver"));
  }
  return t.complete ? &t : nullptr;
}

void SceneRenderer::releaseTarget(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  if (t.color) glDeleteTextures(1, &t.color);
  // Zeroed ids make a second release do nothing and make targetFor build the target again.
  t.framebuffer = t.depth = t.color = 0;
  t.width = t.height = 0;
  t.complete = false;
}

GLuint SceneRenderer::textureOf(const RenderTexture* target) const {
  const auto it = targets_.find(target);
  // 0 stands for "no picture": the texture has not been drawn into, has been released or cannot be
  // drawn.
  return it != targets_.end() && it->second.complete ? it->second.color : 0;
}

// Sets the values the lit and unlit mesh programs share. `program` must be the one in use. Without
// a sun the light is black, and the default direction has no weight.
void SceneRenderer::setFrameUniforms(GLuint program, RenderScene& scene, const Mat4& viewProj, const Vec3& eye) {
  const RenderSettings& s = scene.settings();
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(glGetUniformLocation(program, "uEye"), eye.x, eye.y, eye.z);
  setFogUniforms(program, s);
  Vec3 dir{0.3f, -1.0f, 0.4f};
  Vec3 color{0.0f};
  if (const Light* sun = scene.sun()) {
    dir = sun->direction();
    color = Vec3(sun->finalColor());
  }
  // Normalising a zero vector would give NaN, so a sun without a direction shines straight down.
  dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vec3(0.0f, -1.0f, 0.0f);
  glUniform3f(glGetUniformLocation(program, "uLightDir"), dir.x, dir.y, dir.z);
  glUniform3f(glGetUniformLocation(program, "uLightColor"), color.x, color.y, color.z);
  glUniform3f(glGetUniformLocation(program, "uAmbient"), s.ambientColor.x, s.ambientColor.y, s.ambientColor.z);
}

// Draws each batch with one instanced call from the buffer gather uploaded. With `lit` at 0 the
// program already in use stays, as the shadow passes need; otherwise that program must be bound on
// entry, and the unlit one is swapped in where a batch asks for it.
void SceneRenderer::drawBatches(Pass& pass, const std::vector<Batch>& batches, GLuint lit) {
  constexpr GLsizei stride = sizeof(Instance);
  const GLuint buffer = pass.buffer.id();
  GLuint bound = lit;
  for (const Batch& b : batches) {
    // One item can speak for the batch, as its members share mesh, part and state.
    const Item& first = pass.items[b.first];
    if (lit != 0) {
      const GLuint program = (first.state & kUnlit) ? unlitMeshes_.id() : lit;
      if (program != bound) glUseProgram(program);
      bound = program;
    }
    const GpuMesh& mesh = *first.mesh;
    const SubMesh& part = mesh.parts[static_cast<std::size_t>(first.part)];
    applyCull(first.state);
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind must
    // come before the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The byte offset selects the batch's run within the shared buffer: a batch whose first item
    // is 40 skips 40 instances.
    const std::size_t base = b.first * sizeof(Instance);
    // A matrix takes up four attributes, one per column of four floats, so column 2 begins 32
    // bytes into the model.
    for (GLuint a = 0; a < 4; ++a) {
      glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + a * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kFirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    glVertexAttribPointer(kFirstInstanceAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, emission)));
    // The index start is passed in bytes: a part that starts at index 30 begins at byte 120.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(part.indexStart) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.count));
    const long triangles = static_cast<long>(part.indexCount / 3) * static_cast<long>(b.count);
    // The pass's address tells the view from the shadows. Shadow draw calls are counted in
    // drawCasters, so just their triangles are added here.
    if (&pass == &view_) {
      ++stats_.drawCalls;
      stats_.triangles += triangles;
    } else {
      stats_.shadowTriangles += triangles;
    }
  }
}

// --- sky ---------------------------------------------------------------------------------------

void SceneRenderer::drawSky(RenderScene& scene, const Mat4& viewProj, const Vec3& eye) {
  // The skybox must be set; drawView checks it before calling.
  const Material& m = *scene.settings().skybox;
  const Color zenith = m.color();
  const Color horizon = m.getColor("_GroundColor");
  glUseProgram(sky_.id());
  const Mat4 inverse = glm::inverse(viewProj);
  glUniformMatrix4fv(sky_.uniform("uInverseViewProj"), 1, GL_FALSE, &inverse[0][0]);
  glUniform3f(sky_.uniform("uEye"), eye.x, eye.y, eye.z);
  glUniform3f(sky_.uniform("uZenith"), zenith.x, zenith.y, zenith.z);
  glUniform3f(sky_.uniform("uHorizon"), horizon.x, horizon.y, horizon.z);
  Vec3 dir{0.0f, -1.0f, 0.0f};
  Vec3 color{0.0f};
  if (const Light* sun = scene.sun()) {
    dir = sun->direction();
    color = Vec3(sun->finalColor());
  }
  glUniform3f(sky_.uniform("uLightDir"), dir.x, dir.y, dir.z);
  glUniform3f(sky_.uniform("uLightColor"), color.x, color.y, color.z);
  // The depth buffer was cleared to 1 and the sky lies at that same depth, so a strict "less"
  // would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
  // The program's address stands in for a mesh, which the sky does not have.
  countPair(&sky_, &m);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

// --- lines -------------------------------------------------------------------------------------

void SceneRenderer::drawLines(RenderScene& scene, const Mat4& viewProj, const Vec3& eye) {
  std::vector<const LineRenderer*>& lines = lineOrder_;
  lines.assign(scene.lineRenderers().begin(), scene.lineRenderers().end());
  if (lines.empty()) return;
  // One strip list per material: lines that share a material share a draw call.
  const auto materialOf = [](const LineRenderer* l) { return l->sharedMaterial().get(); };
  // The order of the materials has no meaning here; sorting just brings lines with the same one
  // together.
  std::sort(lines.begin(), lines.end(), [&](const LineRenderer* a, const LineRenderer* b) {
    return materialOf(a) < materialOf(b);
  });
  glUseProgram(unlit_.id());
  glUniformMatrix4fv(unlit_.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(unlit_.uniform("uEye"), eye.x, eye.y, eye.z);
  setFogUniforms(unlit_.id(), scene.settings());
  glBindVertexArray(lineVao_);

  std::size_t i = 0;
  while (i < lines.size()) {
    const Material* material = materialOf(lines[i]);
    // Emission is added with zero alpha, so a glow brightens the line without making it more
    // opaque. The sum is then multiplied by the line's own colour.
    const Color tint = material ? surfaceColor(*material) + Color(Vec3(material->emission()), 0.0f) : kColorWhite;
    lineVerts_.clear();
    lineIdx_.clear();
    for (; i < lines.size() && materialOf(lines[i]) == material; ++i) {
      const LineRenderer& line = *lines[i];
      const int count = line.positionCount();
      if (count < 2) continue;
      // A loop visits its first point again at the end: 4 positions give 5 points, and index 4
      // wraps to 0.
      const int points = count + (line.loop ? 1 : 0);
      // Widths and colours run from start to end over the line's length.
      float total = 0.0f;
      for (int p = 1; p < points; ++p) total += glm::distance(line.worldPosition(p % count), line.worldPosition((p - 1) % count));
      float along = 0.0f;
      const auto base = static_cast<std::uint32_t>(lineVerts_.size());
      for (int p = 0; p < points; ++p) {
        const Vec3 here = line.worldPosition(p % count);
        if (p > 0) along += glm::distance(here, line.worldPosition((p - 1) % count));
        // An open line's end points use themselves as the missing neighbour. On a loop the
        // neighbours wrap around, so the first and the repeated last point get the same tangent
        // and the seam closes.
        const Vec3 prev = line.worldPosition(p > 0 ? (p - 1) % count : (line.loop ? count - 1 : 0));
        const Vec3 next = line.worldPosition(p + 1 < points ? (p + 1) % count : (line.loop ? 1 % count : count - 1));
        Vec3 tangent = next - prev;
        if (glm::length(tangent) < 1e-6f) tangent = kVec3Right;
        // The ribbon widens at right angles to both the line and the direction from the eye, which
        // turns its flat side to the camera. Seen end-on that product vanishes, and the up vector
        // steps in.
        Vec3 side = glm::cross(glm::normalize(tangent), here - eye);
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : kVec3Up;
        const float t = total > 0.0f ? along / total : 0.0f;
        // The width is split evenly about the line: from 0.2 to 0.4, the midpoint is 0.3 wide and
        // reaches 0.15 to each side.
        const float half = 0.5f * glm::mix(line.startWidth, line.endWidth, t);
        const Color c = glm::mix(line.startColor, line.endColor, t) * tint;
        for (const float s : {-half, half}) {
          const Vec3 v = here + side * s;
          lineVerts_.push_back({{v.x, v.y, v.z}, {c.x, c.y, c.z, c.w}});
        }
        if (p > 0) {
          // Each point adds two vertices, so `a` is the previous point's pair and a + 2 this
          // one's. With base 0 and p = 2 the triangles are 2, 3, 4 and 3, 5, 4.
          const std::uint32_t a = base + static_cast<std::uint32_t>(p - 1) * 2;
          lineIdx_.insert(lineIdx_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
      }
    }
    // Lines with fewer than two points yield nothing. The inner loop has already moved `i` past
    // the group, so skipping the draw cannot stall the outer one.
    if (lineIdx_.empty()) continue;
    lineVertices_.upload(lineVerts_.data(), lineVerts_.size() * sizeof(ColorVertex));
    // The upload left the vertex buffer bound, which these pointers need, and the line vertex
    // array is still bound to store them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    lineIndices_.upload(lineIdx_.data(), lineIdx_.size() * sizeof(std::uint32_t));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(lineIdx_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long>(lineIdx_.size() / 3);
    countPair(&lineVao_, material);
  }
}

// --- particles ---------------------------------------------------------------------------------

void SceneRenderer::drawParticles(RenderScene& scene, const Mat4& viewProj, const Vec3& eye, const Camera& camera) {
  const auto& systems = scene.particleSystems();
  if (systems.empty()) return;
  particleData_.clear();
  particleOrder_.clear();
  // Grouped by material; inside a group, farthest first.
  std::vector<const ParticleSystem*>& order = systemOrder_;
  order.assign(systems.begin(), systems.end());
  std::sort(order.begin(), order.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
    return a->material.get() < b->material.get();
  });
  const Vec3 forward = camera.transform()->forward();
  glUseProgram(particle_.id());
  glUniformMatrix4fv(particle_.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(particle_.uniform("uEye"), eye.x, eye.y, eye.z);
  // The quads are spread along the camera's own right and up axes, so they face the screen
  // whichever way the system is turned.
  const Vec3 right = camera.transform()->right();
  const Vec3 up = camera.transform()->up();
  glUniform3f(particle_.uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(particle_.uniform("uUp"), up.x, up.y, up.z);
  setFogUniforms(particle_.id(), scene.settings());
  glBindVertexArray(particleVao_);

  std::size_t i = 0;
  while (i < order.size()) {
    const Material* material = order[i]->material.get();
    const Color tint = material ? surfaceColor(*material) : kColorWhite;
    const Vec3 glow = material ? Vec3(material->emission()) : Vec3(0.0f);
    particleData_.clear();
    particleOrder_.clear();
    for (; i < order.size() && order[i]->material.get() == material; ++i) {
      const ParticleSystem& ps = *order[i];
      const Mat4& toWorld = ps.transform()->localToWorldMatrix();
      for (const Particle& p : ps.particles()) {
        // Particles in local space follow their system's transform. Just the position is
        // transformed; the size is passed on as it is.
        const Vec3 w = ps.worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1.0f));
        // The glow is added after the tint, so a dark particle still shines, and its alpha is left
        // alone.
        const Color c = ps.colorOf(p) * tint + Color(glow, 0.0f);
        // The order list pairs each depth with an index into `particleData_`, so the index must be
        // taken before the push. Particles of all systems sharing the material are mixed in one
        // order.
        particleOrder_.emplace_back(glm::dot(w - eye, forward), static_cast<std::uint32_t>(particleData_.size()));
        particleData_.push_back({{w.x, w.y, w.z}, p.size, {c.x, c.y, c.z, c.w}});
      }
    }
    if (particleData_.empty()) continue;
    std::sort(particleOrder_.begin(), particleOrder_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ParticleInstance>& sortedData = particleScratch_;
    sortedData.resize(particleData_.size());
    // Sorting small pairs and then copying once avoids moving whole instances about during the
    // sort.
    for (std::size_t k = 0; k < particleOrder_.size(); ++k) sortedData[k] = particleData_[particleOrder_[k].second];
    particleBuffer_.upload(sortedData.data(), sortedData.size() * sizeof(ParticleInstance));
    // Four floats are read from `position` on, so the shader receives the size as the fourth
    // component. The two members must stay next to each other.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, position)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    // Six corners make the quad's two triangles, repeated once for each particle.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sortedData.size()));
    ++stats_.drawCalls;
    stats_.particles += static_cast<int>(sortedData.size());
    stats_.triangles += 2 * static_cast<long>(sortedData.size());
    countPair(&particleVao_, material);
  }
}

}  // namespace engine::sdl
