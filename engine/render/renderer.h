// What the backend draws for an object: a renderer with its materials, and for meshes the mesh
// filter that holds the mesh.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/pool.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Base of everything drawn with materials (meshes, lines). A disabled renderer is not drawn;
// its bounds still answer.
class Renderer : public Component {
 public:
  // The materials as assigned, shared with whoever else uses them.
  const PooledVector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void setSharedMaterial(std::shared_ptr<Material> material);
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // This renderer's own copy of its first material, made the first time it is asked for; later
  // calls return the same copy. A renderer without materials gets a new default one.
  std::shared_ptr<Material> material();
  // Puts `material` first. Assigning back the renderer's own copy keeps it its own.
  void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
  // Own copies of every material, made once each.
  const PooledVector<std::shared_ptr<Material>>& materials();

  // The box around what is drawn, in the object's space and in the world.
  virtual Bounds localBounds() const = 0;
  virtual Bounds bounds() const;

 private:
  PooledVector<std::shared_ptr<Material>> materials_;
};

class MeshFilter final : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    own_ = false;
  }
  // This filter's own copy of its mesh, made the first time it is asked for (an empty mesh
  // when it has none), so that changing it leaves other objects' meshes alone.
  std::shared_ptr<Mesh> mesh();
  // Takes `mesh` as this filter's own (a mesh built for this object).
  void setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    own_ = true;
  }

 private:
  std::shared_ptr<Mesh> mesh_;
  bool own_ = false;
};

// Draws the mesh of the sibling MeshFilter, sub-mesh i with material i (the last material for
// sub-meshes beyond the list).
class MeshRenderer final : public Renderer {
 public:
  MeshFilter* meshFilter() const;
  // The mesh drawn: the sibling filter's, or null.
  const Mesh* drawnMesh() const;
  Bounds localBounds() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int renderSlot_ = -1;  // place in the render scene's list
  mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
