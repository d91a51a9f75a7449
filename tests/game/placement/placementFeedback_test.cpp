// What the player sees while placing: blocks tinted where the tower in hand may not stand, the
// range fan cut by obstacles, the two range switches, and the towers a block hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/placement/RangeVisualizer.h"
#include "game/placement/TowerPlacement.h"
#include "game/placement/isBlockTaken.h"
#include "game/placement/placingAnimation.h"
#include "game/placement/planeVisualizer.h"
#include "game/placement/rangeEnablers.h"
#include "game/placement/smartSnapping.h"
#include "game/placement/towerPlacementTowerEffect.h"
#include "game/run/Base.h"
#include "game/towers/TowerBehaviour.h"
#include "support/blockHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::Vec3;

// The values index the layer table in block(), so a new terrain needs an entry there at the same
// position.
enum class Terrain { plains, nearPath, mountain, water, lowland, path };

const engine::Color kWhite{1.0f};
const engine::Color kWaterTint{0.1f, 0.4f, 0.6f, 1.0f};

// Stands in for the player by writing the placement controller's fields directly: holdTower and
// dropTower set them and run a frame, after which the blocks have reacted. The tests then read the
// tint from each block's own material.
class PlacementFeedbackTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    base = engine::GameObject::create("Base")->addComponent<game::Base>();
    placement = engine::GameObject::create("Placement")->addComponent<game::TowerPlacement>();
    hand = engine::GameObject::create("In Hand");
  }

  // A block with a look whose material is its own once it settles.
  game::planeVisualizer* block(Terrain t, float x) {
    // Plains and nearPath share the ground layer, so only the nearPath flag set below tells them
    // apart.
    const char* layers[] = {"ground", "ground", "hill", "water", "hole", "path"};
    game::planeVisualizer* b = testsupport::layBlock(layers[static_cast<int>(t)], x, 0.0f, t == Terrain::water);
    b->ground = t == Terrain::plains || t == Terrain::nearPath;
    b->nearPath = t == Terrain::nearPath;
    b->hill = t == Terrain::mountain;
    b->hole = t == Terrain::lowland;
    b->path = t == Terrain::path;
    engine::GameObject* look = engine::GameObject::create("Look", b->transform());
    look->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::box());
    auto* renderer = look->addComponent<engine::MeshRenderer>();
    auto material = engine::Material::create("Block", t == Terrain::water ? kWaterTint : kWhite);
    // Water carries its tint in a second colour property as well, the one read by the test that
    // runs at QualityIndex 2.
    if (t == Terrain::water) material->setColor("Color_F01C36BF", kWaterTint);
    renderer->setSharedMaterial(material);
    b->meshRenderer = renderer;
    return b;
  }
  // Called before any tint is read, since colour() looks at the block's own material.
  void settle() { runSeconds(2.1); }
  // The three fields are set together before the frame runs, so the blocks see a complete state: a
  // tower in hand and the kind of terrain it takes.
  void holdTower(int kind) {
    placement->isPlacing = true;
    placement->currentPlacingTower = hand;
    placement->placeableOn = kind;
    frames(1);
  }
  // placeableOn keeps its last value; the blocks are expected to lose their tint from the other
  // two fields alone.
  void dropTower() {
    placement->isPlacing = false;
    placement->currentPlacingTower.reset();
    frames(1);
  }
  static engine::Color colour(const game::planeVisualizer* b) { return b->mat->getColor("_BaseColor"); }

  game::Base* base = nullptr;
  game::TowerPlacement* placement = nullptr;
  engine::GameObject* hand = nullptr;
};

TEST_F(PlacementFeedbackTest, BlocksTurnRedWhereTheTowerInHandMayNotStand) {
  // The order fixes both the position of each block, 2 units apart from x = 0 to 10, and the
  // column it has in the table of expected reds.
  const std::vector<Terrain> terrains{Terrain::plains, Terrain::nearPath, Terrain::mountain,
                                      Terrain::water,  Terrain::lowland,  Terrain::path};
  std::vector<game::planeVisualizer*> blocks;
  for (std::size_t i = 0; i < terrains.size(); ++i) blocks.push_back(block(terrains[i], 2.0f * static_cast<float>(i)));
  game::planeVisualizer* taken = block(Terrain::plains, 20.0f);
  game::planeVisualizer* takenPath = block(Terrain::nearPath, 22.0f);
  settle();
  // Both occupied blocks are plains that kinds 0 and 4 would accept, and the second also suits
  // kind 6, so their red comes from the occupation and not from the terrain.
  taken->setOccupation(true);
  takenPath->setOccupation(true);

  // Red per kind, in the terrain order above, then the two occupied blocks.
  struct Case {
    int kind;
    std::vector<bool> red;
  };
  // Kind 4 takes plains, blocks by the path and mountains, while kind 6 takes only the block by
  // the path. Kind 9 matches no rule, and then nothing is tinted, not even the occupied blocks.
  const std::vector<Case> cases{
      {0, {false, false, true, true, true, true, true, true}},
      {1, {true, true, false, true, true, true, true, true}},
      {2, {true, true, true, false, true, true, true, true}},
      {3, {true, true, true, true, false, true, true, true}},
      {4, {false, false, false, true, true, true, true, true}},
      {5, {true, true, true, true, true, false, true, true}},
      {6, {true, false, true, true, true, true, true, true}},
      {9, {false, false, false, false, false, false, false, false}},
  };
  // With 0 an occupied block turns red like forbidden terrain; with 1, as in the next test, it
  // turns yellow.
  engine::Prefs::setInt("yellowRange", 0);
  // Added only now, so that they land at indices 6 and 7, the last two columns of the table.
  blocks.push_back(taken);
  blocks.push_back(takenPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    holdTower(c.kind);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      SCOPED_TRACE(i);
      const bool water = i == 3;
      // A water tower's red goes on the main colour even on water; water keeps its tint otherwise.
      const engine::Color untinted = water ? kWaterTint : kWhite;
      EXPECT_EQ(colour(blocks[i]), c.red[i] ? game::planeVisualizer::kRed : untinted);
      EXPECT_EQ(blocks[i]->changed, c.red[i]);
    }
    // Dropping the tower between kinds proves that the tint is undone, and gives the next kind
    // untinted blocks to start from.
    dropTower();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(colour(blocks[i]), i == 3 ? kWaterTint : kWhite) << "restored, block " << i;
      EXPECT_FALSE(blocks[i]->changed);
    }
  }
}

TEST_F(PlacementFeedbackTest, OccupiedBlocksTurnYellowAndTheSwitchesRestoreAtOnce) {
  game::planeVisualizer* free = block(Terrain::plains, 0.0f);
  game::planeVisualizer* taken = block(Terrain::plains, 2.0f);
  game::planeVisualizer* hill = block(Terrain::mountain, 4.0f);
  settle();
  taken->setOccupation(true);
  engine::Prefs::setInt("yellowRange", 1);
  // Kind 0 allows plains, so the free block stays white, the mountain is red for its terrain and
  // the occupied plains are yellow.
  holdTower(0);
  EXPECT_EQ(colour(taken), game::planeVisualizer::kYellow);
  EXPECT_EQ(colour(hill), game::planeVisualizer::kRed);
  EXPECT_EQ(colour(free), kWhite);

  // The tower range off: occupied blocks are left alone.
  auto* towerSwitch = engine::GameObject::create("Tower Range")->addComponent<game::rangeEnablers>();
  towerSwitch->towerRangeEnabler();
  frames(1);
  EXPECT_FALSE(base->towerRangeEnabled);
  EXPECT_EQ(colour(taken), kWhite);
  EXPECT_EQ(colour(hill), game::planeVisualizer::kRed);
  // The same call switches the range back on, so the level switch below is tested with the tower
  // range enabled.
  towerSwitch->towerRangeEnabler();

  // The level range off restores every block in the same frame; on again tints them again.
  auto* levelSwitch = engine::GameObject::create("Level Range")->addComponent<game::rangeEnablers>();
  levelSwitch->levelRangeEnabler();
  frames(1);
  EXPECT_FALSE(base->levelRangeEnabled);
  EXPECT_EQ(colour(taken), kWhite);
  EXPECT_EQ(colour(hill), kWhite);
  levelSwitch->levelRangeEnabler();
  frames(1);
  EXPECT_TRUE(base->levelRangeEnabled);
  EXPECT_EQ(colour(taken), game::planeVisualizer::kYellow);
  EXPECT_EQ(colour(hill), game::planeVisualizer::kRed);
}

TEST_F(PlacementFeedbackTest, WaterAtHighQualityTintsItsWaterColour) {
  // This setting decides which property takes the red on water. At 2 it is Color_F01C36BF, while
  // the table test above, which leaves the setting alone, finds it in _BaseColor.
  engine::Prefs::setInt("QualityIndex", 2);
  game::planeVisualizer* water = block(Terrain::water, 0.0f);
  settle();
  // Kind 0 forbids water, so the block must turn red.
  holdTower(0);
  EXPECT_EQ(water->mat->getColor("Color_F01C36BF"), game::planeVisualizer::kRed);
  dropTower();
  EXPECT_EQ(water->mat->getColor("Color_F01C36BF"), kWaterTint);
}

TEST_F(PlacementFeedbackTest, ABlockKeepsItsOwnTerrainAndLayerWhateverOccupiesItWhen) {
  struct Case {
    const char* name;
    bool occupiedBeforeSettling;
  };
  for (const Case c : {Case{"after settling", false}, Case{"before settling", true}}) {
    SCOPED_TRACE(c.name);
    game::planeVisualizer* b = block(Terrain::mountain, 0.0f);
    const int own = b->placingObj->layer();
    // A single frame starts the block but falls well short of the 2.1 seconds that settle() runs.
    if (c.occupiedBeforeSettling) frames(1);
    if (!c.occupiedBeforeSettling) settle();
    // Occupation is counted. Two calls with true need two with false: after the first the block
    // still has one tower and keeps the occupied layer, after the second its own layer returns.
    b->setOccupation(true);
    b->setOccupation(true);
    EXPECT_EQ(b->placingObj->layer(), game::kOcupiedLayer);
    // The terrain flag is cleared while the block is occupied, so it has to be remembered
    // somewhere for the way back.
    EXPECT_FALSE(b->hill);
    // In the second case this is the first time the block settles, and it does so while occupied.
    // It must not take the occupied layer for its own then, or the checks against `own` below
    // would fail.
    settle();
    b->setOccupation(false);
    EXPECT_EQ(b->placingObj->layer(), game::kOcupiedLayer) << "a second tower still stands";
    b->setOccupation(false);
    EXPECT_EQ(b->placingObj->layer(), own);
    EXPECT_TRUE(b->hill);
    // A mountain has to come back as a mountain and not as plains.
    EXPECT_FALSE(b->ground);
    // The next case lays its block at the same place, so this one must be gone first.
    engine::destroy(b->gameObject());
    frames(1);
  }
}

// Builds towers that carry a RangeVisualizer and the boxes their rays meet. The tests read the
// fan's vertices directly, and the vertex along +z serves as the probe for obstacles.
class RangeFanTest : public testsupport::WorldTest {
 protected:
  game::RangeVisualizer* fanTower(const Vec3& at, float range, bool mountainCheck = false) {
    // Inside the batch the range, the mountain check and the TowerBehaviour are all in place
    // before the components start, so the first fan is built from the final values.
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Fan Tower");
    go->transform()->setPosition(at);
    auto* fan = go->addComponent<game::RangeVisualizer>();
    fan->range = range;
    fan->dynamicMountainCheck = mountainCheck;
    go->addComponent<game::TowerBehaviour>();
    w().endBatch();
    frames(1);
    return fan;
  }
  engine::GameObject* box(const Vec3& at, const Vec3& size, int layer) {
    engine::GameObject* go = engine::GameObject::create("Box");
    go->setLayer(layer);
    go->transform()->setPosition(at);
    go->addComponent<engine::BoxCollider>()->setSize(size);
    return go;
  }
  // The fan point along +z, the first ray.
  static float alongZ(const game::RangeVisualizer* fan) { return fan->vertices[1].z; }
};

TEST_F(RangeFanTest, RaysStopAtObstaclesExceptOnAMountain) {
  // The wall is 1 deep and centred at z = 2.5, so its near face is at z = 2, which is where the
  // ray must stop.
  box({0.0f, 0.5f, 2.5f}, {1.0f, 2.0f, 1.0f}, game::RangeVisualizer::kObstacleLayer);
  struct Case {
    const char* name;
    int groundLayer;
    float alongZ;
    engine::LayerMask mask;
  };
  // The mask is checked along with the length: on plains it holds only bit 13, on a mountain it is
  // empty, so nothing can cut the ray before its full range of 5.
  const std::vector<Case> cases{
      {"plains: the wall cuts the ray", 8, 2.0f, engine::LayerMask{1} << 13},
      {"mountain: the ray passes over", game::RangeVisualizer::kMountainLayer, 5.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ground's top is at y = -0.5, just under the tower at the origin. Its layer is the only
    // thing that differs between the two cases.
    engine::GameObject* ground = box({0.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, c.groundLayer);
    game::RangeVisualizer* fan = fanTower(Vec3(0.0f), 5.0f, true);
    frames(1);
    // The fan has its centre and 60 rays, which gives 61 vertices, and 60 triangles of three
    // corners, which gives 180 indices.
    ASSERT_EQ(fan->vertices.size(), 61u);
    EXPECT_EQ(fan->triangles.size(), 180u);
    EXPECT_NEAR(alongZ(fan), c.alongZ, 1e-3f);
    EXPECT_EQ(fan->obstacleLayers, c.mask);
    EXPECT_NEAR(fan->longestPoint(), 5.0f, 1e-3f) << "every other ray reaches its range";
    EXPECT_EQ(fan->mesh->name(), "Range Mesh");
    EXPECT_EQ(fan->mesh->vertices().size(), 61u);
    engine::destroy(fan->gameObject());
    engine::destroy(ground);
    frames(1);
  }
}

TEST_F(RangeFanTest, TheFanFollowsShowsAndGoesWithItsTower) {
  game::RangeVisualizer* fan = fanTower({3.0f, 1.0f, 4.0f}, 2.0f);
  // The Ref turns false once its object is destroyed, which lets the last check ask about the fan
  // after the tower is gone.
  engine::Ref<engine::GameObject> obj = fan->obj;
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->name(), "RangeIndicator_Fan Tower");
  // Without a parent the fan doesn't move or die along with the tower by itself, so the checks
  // below cover both. Its height is fixed at kFanHeight, whatever the tower's own y.
  EXPECT_EQ(obj->transform()->parent(), nullptr);
  EXPECT_EQ(obj->transform()->position(), Vec3(3.0f, game::RangeVisualizer::kFanHeight, 4.0f));
  fan->transform()->setPosition({6.0f, 1.0f, 4.0f});
  frames(1);
  EXPECT_EQ(obj->transform()->position(), Vec3(6.0f, game::RangeVisualizer::kFanHeight, 4.0f));

  // The tower's own call: a placed tower hides its fan every frame.
  auto* tower = fan->gameObject()->getComponent<game::TowerBehaviour>();
  tower->isPlaced = true;
  fan->dynamicMountainCheck = true;
  frames(1);
  EXPECT_FALSE(fan->isShown);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_FALSE(fan->dynamicMountainCheck);
  // Checked without running a frame, because the placed tower would hide the fan again in the next
  // one.
  fan->Show(true);
  EXPECT_TRUE(obj->activeSelf());
  fan->range = 4.0f;
  // The rebuild is called by hand and takes effect at once, so the new range of 4 shows without a
  // frame.
  fan->UpdateRangeMesh();
  EXPECT_NEAR(fan->longestPoint(), 4.0f, 1e-3f);

  engine::destroy(fan->gameObject());
  frames(1);
  EXPECT_FALSE(obj) << "the fan dies with its tower";
}

TEST_F(RangeFanTest, ATowerWithoutAFanIgnoresTheCalls) {
  auto* tower = engine::GameObject::create("Bare")->addComponent<game::TowerBehaviour>();
  frames(1);
  // There is no RangeVisualizer on this tower, so both calls must get by with a null pointer.
  tower->rangeShow(true);
  tower->rangeShow(false);
  EXPECT_EQ(tower->rangeVisualizer, nullptr);

  w().beginBatch();
  engine::GameObject* off = engine::GameObject::create("Off");
  // Set inside the batch because it has to be known when the component starts; that is when the
  // fan object would be made.
  off->addComponent<game::RangeVisualizer>()->disableVisualizer = true;
  w().endBatch();
  frames(1);
  auto* fan = off->getComponent<game::RangeVisualizer>();
  EXPECT_FALSE(fan->obj);
  fan->Show(false);
  fan->UpdateRangeMesh();
  // Still true after Show(false): a disabled visualizer leaves its state untouched as well as
  // drawing nothing.
  EXPECT_TRUE(fan->isShown);
}

TEST_F(PlacementFeedbackTest, ABlockHearsTheTowersOnItUntilTheyGo) {
  engine::GameObject* root = engine::GameObject::create("Block");
  auto* trigger = root->addComponent<engine::BoxCollider>();
  trigger->setTrigger(true);
  trigger->setSize({2.0f, 1.0f, 2.0f});
  auto* taken = root->addComponent<game::isBlockTaken>();
  engine::GameObject* t = engine::GameObject::create("Tower");
  t->setTag("tower");
  // The tower's box spans y 0.15 to 0.65 and the trigger reaches up to 0.5, so they overlap. The
  // untagged box at the origin overlaps too, and the list still holds one entry, so the tag
  // decides.
  t->transform()->setPosition({0.0f, 0.4f, 0.0f});
  t->addComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
  engine::GameObject* other = engine::GameObject::create("Not A Tower");
  other->addComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
  runSeconds(0.2);
  EXPECT_TRUE(taken->isTaken);
  ASSERT_EQ(taken->towersInBlock.size(), 1u);
  // Destroying the tower does not free the block at once. After 0.2 + 5 seconds it still counts as
  // taken, and at 10.2 seconds the look at the 10 second mark has cleared the list.
  engine::destroy(t);
  runSeconds(5.0);
  EXPECT_TRUE(taken->isTaken) << "the first look is 10 s in";
  runSeconds(5.0);
  EXPECT_FALSE(taken->isTaken);
  EXPECT_TRUE(taken->towersInBlock.empty());
}

TEST_F(PlacementFeedbackTest, UnderDragAndDropTheTowerInHandIsRedWhereItMayNotStand) {
  // The batch lets the effect start with the model and the TowerBehaviour already there, so it can
  // collect the one material.
  w().beginBatch();
  engine::GameObject* tower = engine::GameObject::create("Dragged");
  auto* behaviour = tower->addComponent<game::TowerBehaviour>();
  engine::GameObject* model = engine::GameObject::create("Model", tower->transform());
  model->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::box());
  model->addComponent<engine::MeshRenderer>()->setSharedMaterial(engine::Material::create("Tower"));
  auto* effect = tower->addComponent<game::towerPlacementTowerEffect>();
  w().endBatch();
  frames(1);
  // After the controller's start, which reads the scheme from the settings.
  placement->PointClick = false;
  ASSERT_EQ(effect->materials.size(), 1u);
  EXPECT_TRUE(effect->materials[0]->transparent());
  const engine::Color red{1.0f, 0.0f, 0.0f, 200.0f / 255.0f};
  struct Step {
    bool valid;
    bool placed;
    engine::Color colour;
  };
  // Red needs a position that is invalid and a tower not yet placed. The last step keeps the
  // invalid position and only places the tower, which alone must bring white back.
  for (const Step& s : {Step{false, false, red}, Step{true, false, kWhite}, Step{false, false, red},
                        Step{false, true, kWhite}}) {
    placement->isCurrentPositionValid = s.valid;
    behaviour->isPlaced = s.placed;
    frames(2);
    EXPECT_EQ(effect->materials[0]->color(), s.colour);
  }
}

TEST_F(PlacementFeedbackTest, TheBounceStretchesAndComesBackOnUnscaledTime) {
  auto* bounce = engine::GameObject::create("Bouncer")->addComponent<game::placingAnimation>();
  bounce->bounceAmmount = 0.5f;
  frames(1);
  // With the scale at zero an animation on scaled time would stand still, so any movement below
  // proves that unscaled time drives it.
  engine::Time::setTimeScale(0.0f);
  bounce->startStretchAnimationLight();
  EXPECT_TRUE(bounce->animating);
  runSeconds(0.2);
  // With a bounce amount of 0.5 the height has gained half of it after 0.2 seconds, 1 + 0.25. The
  // tolerance allows for the frame step.
  EXPECT_NEAR(bounce->transform()->localScale().y, 1.25f, 0.03f);
  // Started while the object is still stretched. It must end at the resting scale of 1, not at the
  // 1.25 it had when this second bounce began.
  bounce->startStretchAnimation();
  runSeconds(0.3);
  EXPECT_FALSE(bounce->animating);
  EXPECT_FLOAT_EQ(bounce->transform()->localScale().y, 1.0f);
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::setTimeScale(1.0f);
}

}  // namespace
