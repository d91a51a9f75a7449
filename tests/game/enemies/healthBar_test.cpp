/*
 * Builds a health bar of two quads that share one material and checks that fading it leaves that
 * material alone. Each part gets its own copy when the bar wakes, and setAlpha then writes to that
 * copy, making a new one when a part has been given another material.
 */
#include "game/enemies/healthBar.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "support/worldFixture.h"

namespace {

class HealthBarTest : public testsupport::WorldTest {};

engine::MeshRenderer* quad(engine::GameObject* bar, const std::shared_ptr<engine::Material>& shared) {
  engine::GameObject* go = engine::GameObject::create("Part", bar->transform());
  go->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::plane(1.0f, 1.0f));
  auto* r = go->addComponent<engine::MeshRenderer>();
  r->setSharedMaterial(shared);
  return r;
}

}  // namespace

TEST_F(HealthBarTest, ItsPartsWearTheirOwnMaterialsFromTheStartAndFadeOnlyThose) {
  const auto shared = engine::Material::create("Bar", {0.8f, 0.1f, 0.1f, 1.0f});
  // The bar copies materials as it wakes, so the batch delays that until the parts list is filled.
  w().beginBatch();
  engine::GameObject* go = engine::GameObject::create("Health Bar");
  auto* bar = go->addComponent<game::healthBar>();
  bar->parts = {quad(go, shared), quad(go, shared)};
  w().endBatch();
  // Copied when the bar woke, not at its first hit.
  for (engine::Renderer* part : bar->parts) {
    ASSERT_NE(part->sharedMaterial(), shared);
    EXPECT_EQ(part->sharedMaterial()->ownerId(), part->instanceId());
  }
  // Kept to compare after the fade: a second copy would show up as a different pointer.
  const auto own = bar->parts[0]->sharedMaterial();
  bar->setAlpha(0.4f);
  EXPECT_FLOAT_EQ(own->color().w, 0.4f);
  EXPECT_EQ(bar->parts[0]->sharedMaterial(), own) << "the same copy, every time";
  EXPECT_FLOAT_EQ(shared->color().w, 1.0f);
  // A part given another material gets its own copy of that one.
  const auto other = engine::Material::create("Other", {0.1f, 0.8f, 0.1f, 1.0f});
  bar->parts[1]->setSharedMaterial(other);
  bar->setAlpha(0.7f);
  EXPECT_FLOAT_EQ(bar->parts[1]->sharedMaterial()->color().w, 0.7f);
  EXPECT_FLOAT_EQ(bar->parts[1]->sharedMaterial()->color().y, 0.8f);
  EXPECT_FLOAT_EQ(other->color().w, 1.0f);
  // At zero alpha the part's renderer is switched off altogether.
  bar->setAlpha(0.0f);
  EXPECT_FALSE(bar->parts[0]->enabled());
}
