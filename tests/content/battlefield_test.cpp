#include <gtest/gtest.h>

#include <string>

#include "content/generation/blockMeshes.h"
#include "content/generation/blockTemplates.h"
#include "content/generation/mapLayout.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/generation/levelGenerator.h"
#include "support/worldFixture.h"

namespace {

class BattlefieldTest : public testsupport::WorldTest {};

}  // namespace

TEST_F(BattlefieldTest, TheFixedCameraShowsTheWholeFieldAndItsBorderAt1280By720) {
  w().loadSceneNow("SampleScene");
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  camera->setPixelSize({1280.0f, 720.0f});
  const float half = content::layout::kCellSize * 0.5f;
  const int r = content::layout::kBorderRings;
  // The outer corners of the grid and of the border ring, at ground and at mountain height.
  for (const int ring : {0, r}) {
    const engine::Vec3 low = content::layout::cellPosition(-ring, -ring) - engine::Vec3(half, 0.0f, half);
    const engine::Vec3 high = content::layout::cellPosition(content::layout::kCols - 1 + ring, content::layout::kRows - 1 + ring) +
                              engine::Vec3(half, 0.0f, half);
    for (const float x : {low.x, high.x}) {
      for (const float z : {low.z, high.z}) {
        const float y = ring == 0 ? content::blocks::kMountainTop : content::blocks::kBorderTop;
        const engine::Vec3 s = camera->worldToScreenPoint({x, y, z});
        EXPECT_GT(s.z, 0.0f);
        EXPECT_GE(s.x, 0.0f) << x << "," << z;
        EXPECT_LE(s.x, 1280.0f) << x << "," << z;
        EXPECT_GE(s.y, 0.0f) << x << "," << z;
        EXPECT_LE(s.y, 720.0f) << x << "," << z;
      }
    }
  }
}

TEST_F(BattlefieldTest, BlockTemplatesCarryTheirTerrainOnTheirPlaceableObject) {
  namespace t = content::blockTemplates;
  struct Case {
    const char* name;
    const char* tag;
    const char* layer;  // of the placeable object; "" for none
  };
  const Case cases[] = {{t::kGround, "ground", "ground"}, {t::kMountain, "ground", "hill"},
                        {t::kWater, "ground", "water"},   {t::kLowland, "ground", "hole"},
                        {t::kPath, "path", "path"},       {t::kBorder, "Untagged", ""}};
  for (const Case& c : cases) {
    engine::GameObject* block = w().prototype(c.name);
    ASSERT_NE(block, nullptr) << c.name;
    EXPECT_EQ(block->tag(), c.tag) << c.name;
    std::string layer;
    for (auto* collider : block->getComponentsInChildren<engine::Collider>(true)) {
      if (!collider->isTrigger()) layer = engine::Layers::layerToName(collider->gameObject()->layer());
    }
    EXPECT_EQ(layer, c.layer) << c.name;
  }
  EXPECT_EQ(engine::Layers::nameToLayer("hill"), 7) << "mountain towers are told by this number";
}

TEST_F(BattlefieldTest, EveryPlanetHasItsOwnColoursAndFiveLooksOfEveryBlock) {
  using content::blocks::Planet;
  const content::blocks::MeshList& (*sets[])(Planet) = {content::blocks::groundMeshes, content::blocks::borderMeshes,
                                                        content::blocks::mountainMeshes, content::blocks::lowlandMeshes,
                                                        content::blocks::waterBankMeshes};
  engine::Vec3 average[3];
  for (const Planet p : content::blocks::kPlanets) {
    for (auto set : sets) {
      const auto& list = set(p);
      ASSERT_EQ(list.size(), 6u) << "five drawn looks and the spare last";
      for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_GT(list[i]->triangleCount(), 0u);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(list[i]->vertices(), list[j]->vertices()) << "looks differ";
      }
    }
    // The plains' colour, as the vertices carry it.
    engine::Vec3 sum(0.0f);
    const auto& plain = *content::blocks::groundMeshes(p).front();
    for (const auto& c : plain.colors()) sum += engine::Vec3(c);
    average[static_cast<int>(p)] = sum / static_cast<float>(plain.colors().size());
  }
  const engine::Vec3 lunar = average[0], ember = average[1], hydro = average[2];
  EXPECT_LT(std::abs(lunar.x - lunar.z), 0.05f) << "grey regolith";
  EXPECT_GT(ember.x, ember.y + 0.15f) << "red and orange sand";
  EXPECT_GT(hydro.z, hydro.x) << "blue ice under white snow";
  EXPECT_GT(hydro.x + hydro.y + hydro.z, lunar.x + lunar.y + lunar.z);
}

TEST_F(BattlefieldTest, BlockedSpotPlacesStandOnGridCells) {
  w().loadSceneNow("SampleScene");
  int places = 0;
  for (const auto& go : w().objects()) {
    if (!go || go->name() != "Blocked Spot Place") continue;
    ++places;
    bool onCell = false;
    for (int y = 0; y < content::layout::kRows; ++y) {
      for (int x = 0; x < content::layout::kCols; ++x) {
        onCell |= go->transform()->position() == content::layout::cellPosition(x, y);
      }
    }
    EXPECT_TRUE(onCell) << go->transform()->position().x << "," << go->transform()->position().z;
  }
  EXPECT_GT(places, 0);
}
