/*
 * Lets objects share materials and meshes until one asks for its own. The setters store what they
 * are given, while material(), materials() and mesh() swap a shared item for a private copy before
 * returning it, so edits stay with one object. A MeshRenderer takes its mesh from the MeshFilter
 * on the same object.
 */
#include "engine/render/renderer.h"

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/render/renderScene.h"

namespace engine {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_[0] = std::move(material);
  }
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_.assign(std::make_move_iterator(materials.begin()), std::make_move_iterator(materials.end()));
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty() || !materials_[0]) {
    auto m = std::make_shared<Material>("Default-Material (Instance)");
    m->ownerId_ = instanceId();
    setSharedMaterial(m);
    return m;
  }
  // The owner id marks a private copy. The first call copies a material owned elsewhere, and later
  // calls return that same copy.
  if (materials_[0]->ownerId_ != instanceId()) {
    auto copy = materials_[0]->instance();
    copy->ownerId_ = instanceId();
    materials_[0] = copy;
  }
  return materials_[0];
}

const PooledVector<std::shared_ptr<Material>>& Renderer::materials() {
  for (auto& m : materials_) {
    if (!m) {
      m = std::make_shared<Material>("Default-Material (Instance)");
      m->ownerId_ = instanceId();
    } else if (m->ownerId_ != instanceId()) {
      m = m->instance();
      m->ownerId_ = instanceId();
    }
  }
  return materials_;
}

Bounds Renderer::bounds() const { return localBounds().transformed(transform()->localToWorldMatrix()); }

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
  } else if (!own_) {
    // The copy has its own vertices and indices but still points to the same lower-detail meshes.
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->setName(mesh_->name() + " Instance");
    mesh_ = std::move(copy);
  }
  own_ = true;
  return mesh_;
}

MeshFilter* MeshRenderer::meshFilter() const {
  MeshFilter* f = filter_.get();
  // The remembered filter is checked on every call and searched for again once it is destroyed or
  // belongs to another object.
  if (f && f->gameObject() == gameObject() && !f->isDestroyed()) return f;
  f = gameObject()->getComponent<MeshFilter>();
  filter_ = f;
  return f;
}

const Mesh* MeshRenderer::drawnMesh() const {
  const MeshFilter* f = meshFilter();
  return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  const Mesh* m = drawnMesh();
  // Without a filter or mesh the bounds are a default box.
  return m ? m->bounds() : Bounds();
}

void MeshRenderer::OnEnable() { world().system<RenderScene>().add(this); }
void MeshRenderer::OnDisable() { world().system<RenderScene>().remove(this); }

}  // namespace engine
