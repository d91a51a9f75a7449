/*
 * Checks the battle map against what depends on it: the camera's framing, the interface panels,
 * the block templates and meshes, and the placing of towers. The framing tests project world
 * points to pixels of a 1280 by 720 view and compare them with the screen or with panel
 * rectangles. The placement tests go the other way, turning a block's position into a tap and
 * checking which block the tower ends up on. They share a fixture that loads a seeded battle and
 * lets it run until the map stands, and they rely on the occupation count kept by each block's
 * planeVisualizer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/generation/blockMeshes.h"
#include "content/generation/blockTemplates.h"
#include "content/generation/mapLayout.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/render/mesh.h"
#include "engine/ui/rectTransform.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/TowerPlacement.h"
#include "game/placement/planeVisualizer.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "support/worldFixture.h"

namespace {

class BattlefieldTest : public testsupport::WorldTest {};

// A lunar battle whose map stands, with money for every tower placed by hand.
class PlacementOnTheMapTest : public testsupport::WorldTest {
 protected:
  // The seed and the planet are set before the scene loads, because the map is built from them.
  // The placement and camera pointers belong to the loaded scene, so they are fetched only after
  // it has run.
  void SetUp() override {
    WorldTest::SetUp();
    engine::Random::seed(21);
    engine::Prefs::setInt("selectedPlanet", 1);
    w().loadSceneNow("SampleScene");
    runSeconds(4.5);
    placement = game::TowerPlacement::Instance;
    camera = engine::Camera::main();
    game::playerStats::money = 100000;
  }
  // Puts the shop record's tower in hand, as a shop button does.
  void pick(const char* field) {
    placement->SetTowerToPlace(game::Shop::Instance->blueprint(field), nullptr);
    placement->updateText();
    frames(1);
  }
  // Keeps the pixel position and drops the depth, which a tap does not have.
  engine::Vec2 screenOf(const engine::Vec3& world) const { return engine::Vec2(camera->worldToScreenPoint(world)); }
  // The blocks of a template on the map, with their occupation state.
  std::vector<game::planeVisualizer*> blocks(const char* templateName) const {
    std::vector<game::planeVisualizer*> out;
    for (const auto& go : engine::world().objects()) {
      // Instances carry the template's name with "(Clone)" added, so the name is matched in full.
      // Empty and destroyed entries can still be in the object list and are passed over.
      if (!go || go->isDestroyed() || go->name() != std::string(templateName) + "(Clone)") continue;
      if (auto* state = go->getComponent<game::planeVisualizer>()) out.push_back(state);
    }
    return out;
  }
  // Where a tower placed on the block stands (the block itself for one without a middle point).
  static engine::Vec3 middle(const game::planeVisualizer* b) {
    return b->middlePoint ? b->middlePoint->position() : b->transform()->position();
  }
  // The plains block whose middle point `spot` is, if any.
  game::planeVisualizer* plainsBlockAt(const engine::Vec3& spot) const {
    for (game::planeVisualizer* b : blocks(content::blockTemplates::kGround)) {
      // The distance counts height too, so a spot above or below a block's middle point does not
      // match it. The tolerance only absorbs float rounding.
      if (glm::distance(middle(b), spot) < 1e-3f) return b;
    }
    return nullptr;
  }

  // Neither pointer is owned here; both are valid while the scene loaded in SetUp stands.
  game::TowerPlacement* placement = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace

TEST_F(BattlefieldTest, TheFixedCameraShowsTheWholeFieldAndItsBorderAt1280By720) {
  w().loadSceneNow("SampleScene");
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Set before projecting, because worldToScreenPoint answers in pixels of this size and the
  // limits below are 1280 and 720.
  camera->setPixelSize({1280.0f, 720.0f});
  const float half = content::layout::kCellSize * 0.5f;
  const int r = content::layout::kBorderRings;
  // The outer corners of the grid and of the border ring, at ground and at mountain height.
  for (const int ring : {0, r}) {
    // cellPosition gives the middle of a cell, so half a cell more reaches its outer edge. Ring 0
    // spans the grid itself, while ring r starts r cells before the first cell and ends r cells
    // after the last.
    const engine::Vec3 low = content::layout::cellPosition(-ring, -ring) - engine::Vec3(half, 0.0f, half);
    const engine::Vec3 high = content::layout::cellPosition(content::layout::kCols - 1 + ring, content::layout::kRows - 1 + ring) +
                              engine::Vec3(half, 0.0f, half);
    for (const float x : {low.x, high.x}) {
      for (const float z : {low.z, high.z}) {
        const float y = ring == 0 ? content::blocks::kMountainTop : content::blocks::kBorderTop;
        const engine::Vec3 s = camera->worldToScreenPoint({x, y, z});
        // A positive depth means that the point lies in front of the camera. Without this check a
        // point behind it could still project to pixels inside the screen.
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
    // Trigger colliders are passed over, as the layer that counts is that of the solid one. With
    // no solid collider the string stays empty, which is what the border block expects.
    for (auto* collider : block->getComponentsInChildren<engine::Collider>(true)) {
      if (!collider->isTrigger()) layer = engine::Layers::layerToName(collider->gameObject()->layer());
    }
    EXPECT_EQ(layer, c.layer) << c.name;
  }
  EXPECT_EQ(engine::Layers::nameToLayer("hill"), 7) << "mountain towers are told by this number";
}

TEST_F(BattlefieldTest, EveryPlanetHasItsOwnColoursAndFiveLooksOfEveryBlock) {
  using content::blocks::Planet;
  // An array of pointers to functions that take a planet and return its mesh list, so that one
  // loop checks the five kinds of block alike.
  const content::blocks::MeshList& (*sets[])(Planet) = {content::blocks::groundMeshes, content::blocks::borderMeshes,
                                                        content::blocks::mountainMeshes, content::blocks::lowlandMeshes,
                                                        content::blocks::waterBankMeshes};
  // Indexed by the planet's enum value, which must therefore run from 0 to 2 in the order lunar,
  // ember, hydro read below.
  engine::Vec3 average[3];
  for (const Planet p : content::blocks::kPlanets) {
    for (auto set : sets) {
      const auto& list = set(p);
      ASSERT_EQ(list.size(), 6u) << "five drawn looks and the spare last";
      for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_GT(list[i]->triangleCount(), 0u);
        // Compares vertex data rather than pointers, so two separate meshes of the same shape
        // fail. With j below i, the six looks make 15 pairs, each compared once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(list[i]->vertices(), list[j]->vertices()) << "looks differ";
      }
    }
    // The plains' colour, as the vertices carry it.
    engine::Vec3 sum(0.0f);
    const auto& plain = *content::blocks::groundMeshes(p).front();
    for (const auto& c : plain.colors()) sum += engine::Vec3(c);
    // The mean vertex colour, with red, green and blue in x, y and z. The checks below compare
    // channels instead of exact values, which leaves room to tune a palette as long as its
    // character stays.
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
        // Compared without a tolerance, height included, so a place has to hold exactly the value
        // that cellPosition returns for some cell.
        onCell |= go->transform()->position() == content::layout::cellPosition(x, y);
      }
    }
    EXPECT_TRUE(onCell) << go->transform()->position().x << "," << go->transform()->position().z;
  }
  // Without this the test would pass on a scene that holds no such place.
  EXPECT_GT(places, 0);
}

TEST_F(BattlefieldTest, TheFixedCameraFramesTheFieldClearOfTheShopAndThePanels) {
  w().loadSceneNow("SampleScene");
  frames(1);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  camera->setPixelSize({1280.0f, 720.0f});
  // Every panel of the battle's interface, those shown only at times too (the tower limit, the
  // placement line and buttons while a tower is in hand).
  const char* panels[] = {"Money Panel",  "Vandix Panel",       "Pause Button",   "Speed Up Button",
                          "Wave Counter", "Next Wave Button",   "Shop Panel",     "Tower Counter",
                          "Placement Info", "Placement Controls"};
  std::vector<std::pair<std::string, engine::ui::Rect>> rects;
  for (const char* name : panels) {
    engine::GameObject* go = engine::findObjectByName(name, true);
    ASSERT_NE(go, nullptr) << name;
    rects.emplace_back(name, engine::ui::rectOf(go)->screenRect());
  }
  // Index 6 is "Shop Panel", counted from 0 in the list above, so a name inserted before it shifts
  // this index. The expected edge at 1260 leaves a margin of 20 pixels.
  EXPECT_NEAR(rects[6].second.max.x, 1260.0f, 1.0f) << "the shop column at the right edge of 1280";
  // The tops of the 9 x 15 blocks, plains and mountains, every half unit.
  const float half = content::layout::kCellSize * 0.5f;
  const engine::Vec3 low = content::layout::cellPosition(0, 0) - engine::Vec3(half, 0.0f, half);
  const engine::Vec3 high =
      content::layout::cellPosition(content::layout::kCols - 1, content::layout::kRows - 1) + engine::Vec3(half, 0.0f, half);
  int covered = 0;
  // The small addition keeps the far edge in the sweep when rounding puts the last step slightly
  // above high.x.
  for (float x = low.x; x <= high.x + 1e-3f; x += 0.5f) {
    for (float z = low.z; z <= high.z + 1e-3f; z += 0.5f) {
      for (const float y : {0.0f, content::blocks::kMountainTop}) {
        const engine::Vec3 s = camera->worldToScreenPoint({x, y, z});
        for (const auto& [name, r] : rects) {
          if (r.contains(engine::Vec2(s))) {
            // Each covered point is counted, but only the first five are reported, so one
            // misplaced panel does not flood the output.
            if (++covered <= 5) ADD_FAILURE() << name << " covers the field at " << x << "," << z;
          }
        }
      }
    }
  }
  EXPECT_EQ(covered, 0);
}

TEST_F(PlacementOnTheMapTest, ATapOnEveryMountainGivesAPlainsTowerASpotOnTopOfAFreeBlock) {
  pick("soldier");
  const std::vector<game::planeVisualizer*> mountains = blocks(content::blockTemplates::kMountain);
  ASSERT_FALSE(mountains.empty());
  int spots = 0;
  for (const game::planeVisualizer* m : mountains) {
    const engine::Vec3 top = middle(m);
    // The middle of its top and near each of its edges, where the ray passes on to the
    // neighbours' sides.
    for (const engine::Vec3 d : {engine::Vec3(0.0f), engine::Vec3(0.8f, 0.0f, 0.0f), engine::Vec3(-0.8f, 0.0f, 0.0f),
                                 engine::Vec3(0.0f, 0.0f, 0.8f), engine::Vec3(0.0f, 0.0f, -0.8f)}) {
      // No spot is an accepted answer to a tap. When there is one, it must be the middle of a
      // plains block, even though the ray was aimed at a mountain.
      const auto spot = placement->chooseSpot(camera->screenPointToRay(screenOf(top + d)));
      if (!spot) continue;
      ++spots;
      const game::planeVisualizer* block = plainsBlockAt(*spot);
      ASSERT_NE(block, nullptr) << "tap at " << top.x + d.x << "," << top.z + d.z << " gave " << spot->x << ","
                                << spot->y << "," << spot->z;
      EXPECT_EQ(block->ocupied, 0);
    }
  }
  // Makes sure that at least one tap was answered, since the loop skips those without a spot.
  EXPECT_GT(spots, 0);
}

TEST_F(PlacementOnTheMapTest, TapsOnAnOccupiedBlockPlaceEachTowerOnAFreeBlockOfItsOwn) {
  // A plains block with plains all around it, away from the path.
  game::planeVisualizer* target = nullptr;
  for (game::planeVisualizer* b : blocks(content::blockTemplates::kGround)) {
    int neighbours = 0;
    for (const game::planeVisualizer* n : blocks(content::blockTemplates::kGround)) {
      const engine::Vec3 d = middle(n) - middle(b);
      // True for a block one step away along x or z. The block itself sums to 0 and a diagonal one
      // to twice the cell size, so neither counts. Four neighbours mean that plains lie on all
      // four sides, which also rules out the edge of the map.
      if (std::abs(std::abs(d.x) + std::abs(d.z) - content::layout::kCellSize) < 1e-3f) ++neighbours;
    }
    if (neighbours == 4 && !b->nearPath) {
      target = b;
      break;
    }
  }
  ASSERT_NE(target, nullptr);
  std::vector<engine::GameObject*> towers;
  // All three taps aim at the same block. The first tower takes it, and the later ones must be
  // moved to free blocks.
  for (int i = 0; i < 3; ++i) {
    pick("soldier");
    // Read before confirming, while this tower is still the one in hand.
    engine::GameObject* tower = placement->currentPlacingTower.get();
    placement->handleTap(screenOf(middle(target)));
    // The active button shows that the tap found a spot; without one there would be nothing to
    // confirm.
    ASSERT_TRUE(placement->confirmPlacementBtn->activeSelf()) << "tower " << i;
    placement->confirmPlacement();
    frames(2);
    towers.push_back(tower);
  }
  // A trench stands on a plains block beside the path and occupies it as well.
  game::planeVisualizer* besidePath = nullptr;
  for (game::planeVisualizer* b : blocks(content::blockTemplates::kGround)) {
    // Requires a free block, because the soldiers placed above may have taken one beside the path.
    // The last match is kept.
    if (b->nearPath && b->ocupied == 0) besidePath = b;
  }
  ASSERT_NE(besidePath, nullptr);
  pick("trench");
  engine::GameObject* trench = placement->currentPlacingTower.get();
  placement->handleTap(screenOf(middle(besidePath)));
  placement->confirmPlacement();
  frames(2);
  towers.push_back(trench);

  for (std::size_t i = 0; i < towers.size(); ++i) {
    // A tower stands 0.5 above its block's middle point. That height is taken off because
    // plainsBlockAt compares in three dimensions.
    const engine::Vec3 spot = towers[i]->transform()->position() - engine::Vec3(0.0f, 0.5f, 0.0f);
    const game::planeVisualizer* block = plainsBlockAt(spot);
    ASSERT_NE(block, nullptr) << "tower " << i << " stands on its block's middle";
    EXPECT_EQ(block->ocupied, 1) << "tower " << i << " occupies the block under it";
    for (std::size_t j = 0; j < i; ++j) {
      // Towers on neighbouring blocks are one cell apart, and two on the same block would be at
      // distance 0.
      EXPECT_GE(glm::distance(towers[i]->transform()->position(), towers[j]->transform()->position()),
                content::layout::kCellSize - 1e-3f)
          << "towers " << j << " and " << i;
    }
  }
  // The first tower found the tapped block free, so it must not have been moved.
  EXPECT_EQ(plainsBlockAt(towers[0]->transform()->position() - engine::Vec3(0.0f, 0.5f, 0.0f)), target);
  // ocupied is a count, so a block taken twice would show 2 here.
  for (const game::planeVisualizer* b : blocks(content::blockTemplates::kGround)) EXPECT_LE(b->ocupied, 1);
}
