// What the backend draws each frame: the registries of every active renderer, line, particle
// system, light and camera, and the scene's fog and sky.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {

class Billboard;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

// Fog and sky of the scene. Reset when a scene unloads, so each scene sets its own.
struct RenderSettings {
  enum class FogMode { linear, exponential, exponentialSquared };
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::exponentialSquared;
  float fogDensity = 0.01f;              // the exponential modes
  float fogStart = 0.0f, fogEnd = 300.0f;  // linear
  // The sky: a material (drawn by its "_BaseColor" toward the zenith and "_GroundColor" toward
  // the horizon) or, without one, a plain colour.
  std::shared_ptr<Material> skybox;
  Color skyColor{0.19f, 0.3f, 0.47f, 1.0f};
  Color ambientColor{0.35f, 0.35f, 0.4f, 1.0f};
};

// Lives as long as its world. Components join a list when they become active and enabled and
// leave it when they stop, so every list holds exactly what is to be drawn this frame. Leaving
// moves the last entry into the gap: the order within a list is no order to rely on.
class RenderScene final : public System {
 public:
  static RenderScene& current();

  // After the interface (order 0): particles move and billboards turn once the frame's game
  // code has run.
  int order() const override { return 100; }
  void afterLateUpdate() override;
  void sceneUnloaded() override;

  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // The first enabled light in creation order, or null.
  Light* sun() const;
  // The enabled camera on the oldest active object tagged "MainCamera", or null.
  Camera* mainCamera() const;
  RenderSettings& settings() { return settings_; }

  // Each registered component keeps its place in its list (renderSlot_), so joining and leaving
  // cost the same however many there are.
  template <class T>
  void add(T* item) {
    join(listFor(item), item);
  }
  template <class T>
  void remove(T* item) {
    leave(listFor(item), item);
  }

 private:
  std::vector<MeshRenderer*>& listFor(MeshRenderer*) { return meshRenderers_; }
  std::vector<LineRenderer*>& listFor(LineRenderer*) { return lines_; }
  std::vector<ParticleSystem*>& listFor(ParticleSystem*) { return particles_; }
  std::vector<Light*>& listFor(Light*) { return lights_; }
  std::vector<Camera*>& listFor(Camera*) { return cameras_; }
  std::vector<Billboard*>& listFor(Billboard*) { return billboards_; }
  template <class T>
  static void join(std::vector<T*>& list, T* item) {
    if (item->renderSlot_ >= 0) return;
    item->renderSlot_ = static_cast<int>(list.size());
    list.push_back(item);
  }
  template <class T>
  static void leave(std::vector<T*>& list, T* item) {
    const int slot = item->renderSlot_;
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(slot)] != item) return;
    T* last = list.back();
    list[static_cast<std::size_t>(slot)] = last;
    last->renderSlot_ = slot;
    list.pop_back();
    item->renderSlot_ = -1;
  }
  void turnBillboards();

  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<Billboard*> billboards_;
  RenderSettings settings_;
  Ref<GameObject> billboardCamera_;
};

}  // namespace engine
