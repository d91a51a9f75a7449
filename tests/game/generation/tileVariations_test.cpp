/*
 * Builds blocks whose meshes and materials carry telling names, runs one frame so that each block
 * picks its look, and reads back the mesh name, material name and local height. A name such as
 * "E3" shows both the list and the index a block drew from, so random picks can still be checked
 * exactly. The planet is a stored preference and has to be set before that frame. Ground blocks,
 * mountains, path blocks, simplified blocks and a block with an empty mesh list each have their
 * own case. Where a test loops over planets it restarts the world after each one, so that a single
 * level and its blocks exist at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/generation/levelGenerator.h"
#include "game/generation/tileVariations.h"
#include "support/worldFixture.h"

namespace {

// Not zero, so that lowering a mesh from its start height can be told apart from setting its
// height outright.
constexpr float kTemplateHeight = 0.5f;

class TileVariationsTest : public testsupport::WorldTest {
 protected:
  // "selectedPlanet": 0 hydro, 1 lunar, 2 ember.
  void planet(int selected) {
    engine::Prefs::setInt("selectedPlanet", selected);
    auto* map = engine::GameObject::create("Level")->addComponent<game::levelGenerator>();
    map->isLoadedLevel = true;  // no planning here
  }

  // A block with six meshes per planet ("L0".."L5", "E0".., "S0"..) and one material each.
  game::tileVariations* block() {
    auto* root = engine::GameObject::create("Block");
    auto* look = root->addComponent<game::tileVariations>();
    look->meshObject = engine::GameObject::create("Mesh", root->transform());
    look->meshObject->transform()->setLocalPosition({0.0f, kTemplateHeight, 0.0f});
    look->curMesh = look->meshObject->addComponent<engine::MeshFilter>();
    look->curMesh->setSharedMesh(std::make_shared<engine::Mesh>("template"));
    look->meshRenderer = look->meshObject->addComponent<engine::MeshRenderer>();
    look->meshRenderer->setSharedMaterial(engine::Material::create("template"));
    for (int i = 0; i < 6; ++i) {
      look->variations.push_back(std::make_shared<engine::Mesh>(engine::cat("L", i)));
      look->variationsDesert.push_back(std::make_shared<engine::Mesh>(engine::cat("E", i)));
      look->variationsSnow.push_back(std::make_shared<engine::Mesh>(engine::cat("S", i)));
    }
    // This order differs from the numbering of the preference: planet 1 takes entry 0, planet 2
    // entry 1, and planet 0 the last entry.
    look->materials = {engine::Material::create("lunar"), engine::Material::create("ember"),
                       engine::Material::create("hydro")};
    return look;
  }

  static std::string meshName(const game::tileVariations* b) { return b->curMesh->sharedMesh()->name(); }
  static std::string materialName(const game::tileVariations* b) { return b->meshRenderer->sharedMaterial()->name(); }
  static float meshY(const game::tileVariations* b) { return b->meshObject->transform()->localPosition().y; }
};

}  // namespace

TEST_F(TileVariationsTest, GroundMeshesSinkByPlanetAndVariationAndTakeThePlanetsLook) {
  struct Case {
    int selected;
    bool border;
    // Distance below the start height, indexed by the variation drawn. On hydro with variation 3
    // the mesh ends at 0.5 - 3.6 = -3.1.
    float sink[5];
    const char* meshes;
    const char* material;
  };
  const Case cases[] = {
      {1, false, {0.0f, 0.6f, 1.2f, 0.0f, 0.0f}, "L", "lunar"},
      {1, true, {0.0f, 0.6f, 1.2f, 0.0f, 0.0f}, "L", "lunar"},
      {2, false, {0.6f, 1.2f, 1.2f, 1.8f, 1.8f}, "E", "ember"},
      {0, false, {2.4f, 3.0f, 3.0f, 3.6f, 3.6f}, "S", "hydro"},
      // A hydro border block sinks 0.5 further: 2.9 for variation 0, 4.1 for variation 3.
      {0, true, {2.9f, 3.5f, 3.5f, 4.1f, 4.1f}, "S", "hydro"},
      // No planet: no sinking, and the hydro look.
      {9, false, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, "S", "hydro"},
  };
  for (const Case& c : cases) {
    planet(c.selected);
    std::vector<game::tileVariations*> blocks;
    // The draw is random, so it takes many blocks to see every variation. By the odds noted below,
    // a block is plain with 0.2 + 0.8 * 70 / 99 = 0.77, which makes about 230 of 300 and leaves
    // about 70 for the other four.
    for (int i = 0; i < 300; ++i) {
      game::tileVariations* b = block();
      b->isGround = true;
      b->borderGround = c.border;
      blocks.push_back(b);
    }
    frames(1);
    std::set<int> seen;
    int plain = 0;
    for (const game::tileVariations* b : blocks) {
      const int a = b->variation();
      // These two must stop the test on failure, because the value indexes the five entries of
      // sink just below.
      ASSERT_GE(a, 0);
      ASSERT_LE(a, 4) << "the last of six meshes is never drawn";
      seen.insert(a);
      plain += a == 0 ? 1 : 0;
      EXPECT_NEAR(kTemplateHeight - meshY(b), c.sink[a], 1e-5f) << c.selected << " variation " << a;
      EXPECT_EQ(meshName(b), engine::cat(c.meshes, a));
      EXPECT_EQ(materialName(b), c.material);
    }
    EXPECT_EQ(seen.size(), 5u) << c.selected;
    // A first draw of 0 (1 in 5) plus 70 of 99 of the rest: about three quarters stay plain.
    EXPECT_GT(plain, 190);
    // With 230 expected and a standard deviation of about 7, both limits lie at least four
    // deviations away, so chance alone hardly ever breaks them.
    EXPECT_LT(plain, 260);
    restartWorld();
  }
}

TEST_F(TileVariationsTest, MountainsStandByPlanetWithThePlanetsExtra) {
  struct Case {
    int selected;
    // The final local height itself, not an offset: the start height of 0.5 does not enter into
    // it.
    float height;
    bool emberExtra, hydroExtra;
  };
  const Case cases[] = {{2, 1.0f, true, false}, {0, -0.8f, false, true}, {1, -0.65f, false, false}, {9, -0.65f, false, false}};
  for (const Case& c : cases) {
    planet(c.selected);
    game::tileVariations* b = block();
    b->isMountain = true;
    for (int i = 0; i < 2; ++i) {
      b->mountainBlock[static_cast<std::size_t>(i)] = engine::GameObject::create("Extra", b->transform());
      // Switched off beforehand, so an extra found active was switched on by the block.
      b->mountainBlock[static_cast<std::size_t>(i)]->setActive(false);
    }
    game::tileVariations* bare = block();  // a mountain without extras
    bare->isMountain = true;
    frames(1);
    EXPECT_EQ(b->meshObject->transform()->localPosition(), engine::Vec3(0.0f, c.height, 0.0f)) << c.selected;
    EXPECT_EQ(bare->meshObject->transform()->localPosition(), engine::Vec3(0.0f, c.height, 0.0f));
    EXPECT_EQ(b->mountainBlock[0]->activeSelf(), c.emberExtra) << c.selected;
    EXPECT_EQ(b->mountainBlock[1]->activeSelf(), c.hydroExtra) << c.selected;
    restartWorld();
  }
}

TEST_F(TileVariationsTest, PathBlocksTakeOnlyAMeshAndSimplifiedBlocksOnlyAMaterial) {
  for (const int selected : {1, 2, 0, 9}) {
    planet(selected);
    game::tileVariations* path = block();
    path->isPath = true;
    path->isGround = true;  // a path block is never sunk, even marked as ground
    // Its renderer is reachable through both fields and its two material lists use different
    // names, so the name found later tells which list was applied.
    game::tileVariations* simple = block();
    simple->simplified = true;
    simple->Renderer = simple->meshRenderer;
    simple->Materials = {engine::Material::create("simple lunar"), engine::Material::create("simple ember"),
                         engine::Material::create("simple hydro")};
    frames(1);
    // The index is random here, so just the letter of the list is compared.
    EXPECT_EQ(meshName(path).substr(0, 1), "L") << "the path has one look on every planet";
    EXPECT_EQ(materialName(path), "template");
    EXPECT_FLOAT_EQ(meshY(path), kTemplateHeight);
    const char* expected = selected == 1 ? "simple lunar" : selected == 2 ? "simple ember" : selected == 0 ? "simple hydro" : "template";
    EXPECT_EQ(materialName(simple), expected) << selected;
    EXPECT_EQ(meshName(simple), "template");
    // Stays at -1 because a simplified block draws no variation.
    EXPECT_EQ(simple->variation(), -1);
    restartWorld();
  }
}

TEST_F(TileVariationsTest, ABlockMissingAVariationKeepsItsOwnMesh) {
  planet(2);
  game::tileVariations* b = block();
  // An empty list must neither be indexed nor blank the mesh. The material is still exchanged, and
  // the log reports the gap.
  b->variationsDesert.clear();  // content that lists no ember meshes
  frames(1);
  EXPECT_EQ(meshName(b), "template");
  EXPECT_EQ(materialName(b), "ember");
  EXPECT_TRUE(engine::Log::contains("has no mesh variation"));
}
