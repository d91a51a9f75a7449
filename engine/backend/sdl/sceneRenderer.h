// The 3D picture: lit and fogged meshes instanced per mesh and surface, the sky behind them,
// see-through surfaces after the solid ones, line strips and particles, all read from the
// RenderScene. Shadows of what stands still are drawn once and kept; those of what moves go into
// a map of their own each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/glUtil.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {
class Camera;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderScene;
struct RenderTexture;
}  // namespace engine

namespace engine::sdl {

struct SceneStats {
  int drawCalls = 0;  // the shadow map's included
  int shadowDrawCalls = 0;
  // Distinct (mesh, material) pairs among what was drawn, the sky, lines and particles included.
  int meshMaterialPairs = 0;
  int instances = 0;
  int culled = 0;
  int particles = 0;
  // Triangles sent to the driver: the view's (sky, lines and particles included) and the
  // shadow map's.
  long triangles = 0;
  long shadowTriangles = 0;
};

// Lives as long as the GL context it was made in.
class SceneRenderer {
 public:
  // The shadow map's texels, how far along the view shadows reach, and how far toward the sun
  // beyond that casters are looked for: the battlefield and its towers fit with room to spare.
  static constexpr int kShadowSize = 2048;
  static constexpr float kShadowDistance = 70.0f;
  static constexpr float kShadowReach = 60.0f;
  // Frames a caster must stand still before its shadow joins the kept map: a turret that pauses
  // between targets stays with the moving casters instead of having the kept map redrawn.
  static constexpr int kStillFrames = 30;

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool valid() const;
  // Draws `scene` as its main camera sees it into the window's width x height pixels.
  void draw(RenderScene& scene, int width, int height);
  const SceneStats& stats() const { return stats_; }
  // The colour texture a camera drew `target` into this frame or an earlier one; 0 when none
  // has been drawn.
  GLuint textureOf(const RenderTexture* target) const;

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    std::vector<SubMesh> parts;
    Vec3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;
    std::int64_t lastUsed = 0;
  };
  // One mesh part to draw with one material, as the lit shader's per-instance attributes.
  struct Instance {
    float model[16];
    float tint[4];
    float emission[4];  // w: smoothness
  };
  // A material as the lit shader reads it, read once a frame for every pass.
  struct Surface {
    float tint[4];
    float emission[4];  // w: smoothness
    int queue;
    std::uint32_t state;  // cull mode and unlit flag, see the .cpp
    bool casts;           // solid and lit: throws a shadow
    const Material* material;
  };
  // Looks of a mesh, nearest first, and the one its shadow is drawn from.
  enum Look { kFullLook, kLowLook, kFarLook, kShadowLook, kLooks };
  // A renderer as every pass of a frame sees it: its mesh, where it is and how big, its surfaces;
  // read once a frame, so the shadows' passes and the view's share the lookups.
  struct Prepared {
    const MeshRenderer* renderer;
    const std::shared_ptr<Mesh>* mesh;  // the filter's, alive while the frame is drawn
    GpuMesh* looks[kLooks];             // uploaded the first time a pass needs each
    Mat4 model;
    Vec3 center;
    float radius;
    bool mirrored;
    int layer;
    std::uint32_t firstSurface;
    std::uint32_t surfaces;
  };
  // What a gather collects: the view's surfaces, or the shadow casters: all of them, those that
  // stood still (the kept map's) or those that moved (drawn over a copy of it each frame).
  enum class Collect { view, allCasters, stillCasters, movingCasters };
  struct Item {
    const GpuMesh* mesh;
    int part;
    int queue;
    std::uint32_t state;  // cull mode and winding, see the .cpp
    float depth;          // distance along the view
    std::uint32_t instance;
  };
  struct Batch {
    std::size_t first;
    std::size_t count;
    int queue;
    float farthest;
    float nearest;
  };
  // What one pass draws: its items sorted into batches, their instances in batch order.
  struct Pass {
    std::vector<Item> items;
    std::vector<Instance> instances;
    std::vector<Instance> sorted;
    std::vector<Batch> opaque;
    std::vector<Batch> transparent;
    StreamBuffer buffer;
    // Of the still casters: what they are and where, summed over them, so any change shows.
    std::uint64_t signature = 0;
    std::size_t triangles = 0;
    // Of the casters: the rectangle of the sun's clip space their bounds cover.
    Vec2 low{0.0f};
    Vec2 high{0.0f};
  };
  // A rectangle of a shadow map's texels, from (x0, y0) up to (x1, y1) excluded.
  struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  struct ShadowMap {
    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    bool valid() const { return complete; }
    GLuint texture = 0;
    GLuint framebuffer = 0;
    bool complete = false;
    // The sun's view it was drawn with, its texel in world units, where shadows fade out.
    Mat4 matrix{1.0f};
    Vec3 direction{0.0f, -1.0f, 0.0f};
    float texel = 0.0f;
    float fade = 0.0f;
    std::int64_t drawnFrame = -1;
    // Whether it holds every caster or the moving ones, and where it may hold any: what must be
    // cleared before only the moving casters go in.
    bool allCasters = false;
    TexelRect used{0, 0, kShadowSize, kShadowSize};
  };
  // What the lit surfaces are shaded with: the map of every shadow or of the still ones, and the
  // map of the moving ones beside it, or null.
  struct Shadows {
    const ShadowMap* map = nullptr;
    const ShadowMap* moving = nullptr;
  };
  // What a camera with a target texture draws into: its colour and depth, the target's size.
  struct Target {
    std::weak_ptr<const RenderTexture> source;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool complete = false;
    std::int64_t lastUsed = 0;
  };
  struct ColorVertex {
    float position[3];
    float color[4];
  };
  struct ParticleInstance {
    float position[3];
    float size;
    float color[4];
  };

  GpuMesh* meshFor(const std::shared_ptr<Mesh>& mesh);
  // The renderers with something to draw, into prepared_ (null entries for the rest).
  void prepare(RenderScene& scene);
  // `look` of a prepared renderer's mesh, or its full look when it has none.
  GpuMesh* lookFor(Prepared& p, Look look);
  void upload(GpuMesh& gpu, const Mesh& mesh);
  void releaseUnusedMeshes();
  // Everything prepared in `viewProj`'s frustum into `pass`, uploaded; for the casters, what
  // throws a shadow.
  void gather(const Mat4& viewProj, const Vec3& eye, const Vec3& forward, Collect collect, Pass& pass);
  // Which renderers have stood still for kStillFrames, in the order of the scene's list.
  void findStillRenderers(RenderScene& scene);
  // Draws this frame's shadow maps; returns the maps to shade with, none without a sun.
  Shadows updateShadows(RenderScene& scene, const Camera& camera);
  // Fits the sun's view around the nearer part of the camera's; false without a sun.
  bool prepareShadows(RenderScene& scene, const Camera& camera, ShadowMap& map);
  // The casters of `pass` into `map`, over what it holds.
  void drawCasters(Pass& pass, ShadowMap& map);
  // Clears `area` of `map`, or all of it.
  void clearShadow(ShadowMap& map, const TexelRect* area = nullptr);
  // The view of `camera`: solid, sky, see-through and, for the screen's camera, lines and
  // particles (a target camera draws the meshes of its layers only).
  void drawView(RenderScene& scene, const Camera& camera, const Shadows& shadows, bool screen);
  // Every enabled camera with a target texture into its target; false when there was none.
  void drawTargets(RenderScene& scene);
  Target* targetFor(const std::shared_ptr<RenderTexture>& texture);
  void releaseTarget(Target& target);
  void drawSky(RenderScene& scene, const Mat4& viewProj, const Vec3& eye);
  void setFrameUniforms(GLuint program, RenderScene& scene, const Mat4& viewProj, const Vec3& eye);
  // `lit`: the view's lit program, bound, which unlit batches trade for theirs; 0 for the sun's
  // passes, whose program serves every batch.
  void drawBatches(Pass& pass, const std::vector<Batch>& batches, GLuint lit = 0);
  void drawLines(RenderScene& scene, const Mat4& viewProj, const Vec3& eye);
  void drawParticles(RenderScene& scene, const Mat4& viewProj, const Vec3& eye, const Camera& camera);
  void countPair(const void* mesh, const void* material);

  GlProgram lit_;
  GlProgram litMoving_;
  GlProgram sky_;
  GlProgram unlit_;
  GlProgram unlitMeshes_;
  GlProgram particle_;
  GlProgram depth_;
  GLuint emptyVao_ = 0;
  GLuint lineVao_ = 0;
  GLuint particleVao_ = 0;
  GLuint quadVbo_ = 0;
  StreamBuffer lineVertices_;
  StreamBuffer lineIndices_{GL_ELEMENT_ARRAY_BUFFER};
  StreamBuffer particleBuffer_;

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const RenderTexture*, Target> targets_;
  // The layers the pass being gathered draws.
  std::int32_t viewMask_ = -1;
  // Per renderer of the scene's list, this frame; drawable_ 0 for those that draw nothing.
  std::vector<Prepared> prepared_;
  std::vector<std::uint8_t> drawable_;
  std::vector<Surface> surfaces_;
  std::int64_t frame_ = 0;
  // Reused from frame to frame: a steady frame allocates nothing.
  Pass view_;
  Pass casters_;
  Pass stillCasters_;
  // Three maps in turn for what is drawn each frame: every caster, or the moving ones.
  ShadowMap shadows_[3];
  int shadowIndex_ = 0;  // the map drawn last
  // The kept map of the still casters, and what it was drawn from.
  ShadowMap stillShadow_;
  std::uint64_t stillSignature_ = 0;
  bool stillDrawn_ = false;
  struct Stillness {
    int id = 0;  // the renderer's instance id: a freed renderer's address may come back
    std::uint64_t version = 0;  // its transform's world version when last seen
    std::int64_t since = 0;     // the frame it last moved in
    std::int64_t seen = 0;
  };
  std::unordered_map<const void*, Stillness> stillness_;
  std::vector<std::uint8_t> still_;  // per renderer of the scene's list, this frame
  std::vector<ColorVertex> lineVerts_;
  std::vector<std::uint32_t> lineIdx_;
  std::vector<const LineRenderer*> lineOrder_;
  std::vector<const ParticleSystem*> systemOrder_;
  std::vector<ParticleInstance> particleData_;
  std::vector<ParticleInstance> particleScratch_;
  std::vector<std::pair<float, std::uint32_t>> particleOrder_;
  std::vector<std::pair<const void*, const void*>> pairs_;
  SceneStats stats_;
};

}  // namespace engine::sdl
