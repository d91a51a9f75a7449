/*
 * Chooses the sun and main camera from the registered components and, after LateUpdate, steps the
 * particles and then turns the billboards. Both choices compare instance ids, since list order
 * changes when an entry leaves.
 */
#include "engine/render/renderScene.h"

#include "engine/core/gameObject.h"
#include "engine/core/time.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particleSystem.h"

namespace engine {

RenderScene& RenderScene::current() { return world().system<RenderScene>(); }

Light* RenderScene::sun() const {
  Light* best = nullptr;
  for (Light* l : lights_) {
    if (!best || l->instanceId() < best->instanceId()) best = l;
  }
  return best;
}

Camera* RenderScene::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    const GameObject* go = c->gameObject();
    // A camera drawing into a texture is passed over, even with the tag.
    if (!go->compareTag("MainCamera") || go->isDestroyed() || c->targetTexture) continue;
    if (!best || go->instanceId() < best->gameObject()->instanceId()) best = c;
  }
  return best;
}

void RenderScene::afterLateUpdate() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // By index: an effect's simulation never adds or removes systems, but stay safe if it does.
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* p = particles_[i];
    p->simulate(p->unscaledTime ? real : scaled);
  }
  turnBillboards();
}

void RenderScene::turnBillboards() {
  if (billboards_.empty()) return;
  GameObject* cam = billboardCamera_.get();
  // The camera found last time is reused until it is gone, inactive or renamed, which saves a
  // search by name each frame.
  if (!cam || cam->isDestroyed() || !cam->activeInHierarchy() || cam->name() != "Main Camera") {
    cam = world().findObjectByName("Main Camera");
    if (!cam) {
      Camera* main = mainCamera();
      cam = main ? main->gameObject() : nullptr;
    }
    billboardCamera_ = cam;
  }
  if (!cam) return;
  // Billboards copy the camera's rotation instead of aiming at its position, so they all stay
  // parallel to one another.
  const Quat facing = cam->transform()->rotation();
  for (Billboard* b : billboards_) b->transform()->setRotation(facing);
}

void RenderScene::sceneUnloaded() {
  settings_ = RenderSettings{};
  billboardCamera_.reset();
}

}  // namespace engine
