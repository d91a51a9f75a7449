/*
 * Checks the tower prototypes twice over: as templates that are only read, and as towers standing
 * in a played battle. The template tests walk from a root object to its guns, then along each
 * gun's links to its targeting, turret, fire point and effects. The battle tests store preferences
 * first, load the scene, give the map 2.5 seconds to generate, and then place towers at positions
 * worked out from the enemies' way points. From there they advance frame by frame and latch what
 * they see, because targets, tracers and flashes come and go.
 */
#include "content/towers/towerTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/enemies/enemyTemplates.h"
#include "content/generation/mapLayout.h"
#include "engine/core/dump.h"
#include "engine/core/gameObject.h"
#include "engine/core/input.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/waveGenerator.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "game/towers/Bullet.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/fire.h"
#include "game/towers/towerDisabler.h"
#include "support/enemyHelpers.h"
#include "support/towerHelpers.h"
#include "support/worldFixture.h"

namespace {

namespace towers = content::towers;

class TowerTemplatesTest : public testsupport::WorldTest {
 protected:
  // Every gun of a template: its own, or its trench units'.
  static std::vector<game::ShootingSystem*> guns(engine::GameObject* root) {
    // The search covers the root as well as its descendants, so a single-gun tower yields its own
    // component and a trench yields those of its units.
    return root->getComponentsInChildren<game::ShootingSystem>(true);
  }
};

TEST_F(TowerTemplatesTest, DebuffTenSwitchesOffARunsOnlyTrenchThroughItsUnitsAndNeverTheTowerInHand) {
  // The trench as the confirmation leaves it: its units placed, its own component not.
  engine::GameObject* trench = engine::instantiate(towers::kTrench, engine::Vec3(0.0f), engine::kQuatIdentity);
  for (engine::GameObject* unit : trench->getComponent<game::TowerBehaviour>()->trenchUnitsObjects) {
    unit->getComponent<game::TowerBehaviour>()->isPlaced = true;
  }
  // This one keeps isPlaced false, so it must never be picked, while the trench has to be found
  // through its units because its own flag is false too.
  engine::GameObject* inHand = engine::instantiate(towers::kSoldier, {6.0f, 0.0f, 0.0f}, engine::kQuatIdentity);
  frames(1);
  // The result is an OR over the guns and the targeting components, so false means that every one
  // of them is off, while true needs only one left on.
  const auto running = [](engine::GameObject* root) {
    bool any = false;
    for (auto* gun : root->getComponentsInChildren<game::ShootingSystem>(true)) any = any || gun->enabled();
    for (auto* aim : root->getComponentsInChildren<game::Targeting>(true)) any = any || aim->enabled();
    return any;
  };
  // The pick is random, so one round would prove little. If the soldier were wrongly eligible with
  // an even chance, eight rounds would all miss it about once in 256 runs.
  for (int wave = 0; wave < 8; ++wave) {
    game::towerDisabler::disableOneAtRandom();
    EXPECT_FALSE(running(trench)) << "after wave " << wave;
    EXPECT_TRUE(running(inHand)) << "after wave " << wave;
  }
  // Placed at last, the soldier takes its turns too and the trench runs again between them.
  inHand->getComponent<game::TowerBehaviour>()->isPlaced = true;
  int soldierTurns = 0;
  for (int wave = 0; wave < 20; ++wave) {
    game::towerDisabler::disableOneAtRandom();
    // Unequal results mean exactly one of the two is off. Each call must therefore also switch the
    // previous pick back on; if it stayed off, both would soon be off and compare equal.
    EXPECT_NE(running(trench), running(inHand)) << "one of the two, after wave " << wave;
    soldierTurns += running(inHand) ? 0 : 1;
  }
  // Both bounds are strict, so each tower must have had at least one turn. With an even pick, 20
  // turns in a row for the same tower come up about twice in a million runs.
  EXPECT_GT(soldierTurns, 0);
  EXPECT_LT(soldierTurns, 20);
}

TEST_F(TowerTemplatesTest, EveryGunTowerHasATurningTurretAGunAndALookOfItsOwn) {
  const std::set<std::string> kinds{"Soldier", "Cannon", "Laser", "Trench", "Flamethrower", "WaterBase"};
  // Meshes are told apart by address. Two towers sharing one mesh collapse into a single entry,
  // and the size comparison after the loop then falls short.
  std::set<const void*> looks;
  for (const char* name : towers::kGunTowers) {
    SCOPED_TRACE(name);
    engine::GameObject* root = w().prototype(name);
    ASSERT_NE(root, nullptr);
    auto* tower = root->getComponent<game::TowerBehaviour>();
    ASSERT_NE(tower, nullptr);
    EXPECT_FALSE(tower->isPlaced);
    EXPECT_NE(root->getComponent<engine::BoxCollider>(), nullptr) << "the click collider";
    auto* body = root->getComponentInChildren<engine::MeshFilter>(true);
    ASSERT_NE(body, nullptr);
    looks.insert(body->sharedMesh().get());
    const std::vector<game::ShootingSystem*> list = guns(root);
    ASSERT_FALSE(list.empty());
    // A tower counts as a trench exactly when its first gun sits on another object than the root.
    // The flag and the object tree have to agree in both directions.
    EXPECT_EQ(tower->isTrench, list.front()->gameObject() != root);
    if (tower->isTrench) {
      EXPECT_EQ(tower->trenchUnitsObjects.size(), list.size());
    }
    for (game::ShootingSystem* g : list) {
      EXPECT_TRUE(kinds.count(g->source)) << g->source;
      ASSERT_NE(g->targetingScript, nullptr);
      // Gun and targeting refer to each other, and both directions are checked, since a unit wired
      // to its neighbour's gun would still have no null link.
      EXPECT_EQ(g->targetingScript->ShootingSystemScript, g);
      ASSERT_NE(g->targetingScript->rotateObj, nullptr);
      EXPECT_NE(g->targetingScript->rotateObj, g->gameObject()) << "only the turret turns";
      EXPECT_NE(g->firePoint, nullptr);
      EXPECT_GT(g->targetingScript->range, 2.0f);
      // A laser or flame gun may leave damage at zero. Only a gun with neither has to carry a
      // positive damage of its own.
      const bool fires = g->useLaser || g->useFlames || g->damage > 0.0f;
      EXPECT_TRUE(fires);
      // These checks read as "if it has a laser, it has a line renderer": a gun without the
      // feature passes whatever its other fields hold.
      EXPECT_TRUE(!g->useLaser || g->lineRenderer);
      EXPECT_TRUE(!g->useFlames || (g->flameObj && g->flameObj->getComponent<game::fire>()));
      // An empty name means the gun has no tracer, which is allowed. A name that is set must lead
      // to a prototype, and its bullet must be marked as animation only.
      if (!g->bulletEffect.empty()) {
        engine::GameObject* tracer = w().prototype(g->bulletEffect);
        ASSERT_NE(tracer, nullptr);
        EXPECT_TRUE(tracer->getComponent<game::Bullet>()->isAnimation);
      }
      EXPECT_TRUE(!g->secondFirePoint || w().prototype(g->secondBullet));
    }
  }
  EXPECT_EQ(looks.size(), towers::kGunTowers.size());
}

TEST_F(TowerTemplatesTest, TowersStandOnTheirOwnTerrain) {
  // The table is separate from kGunTowers, so a tower added to that list is not covered here until
  // it gets a row of its own.
  struct Case {
    const char* name;
    int placeableOn;
  };
  const Case cases[]{{towers::kSoldier, 0}, {towers::kCannon, 0},      {towers::kLaser, 0},
                     {towers::kTrench, 6},  {towers::kFlamethrower, 0}, {towers::kWaterBase, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(w().prototype(c.name)->getComponent<game::TowerBehaviour>()->placeableOn, c.placeableOn) << c.name;
  }
  EXPECT_TRUE(w().prototype(towers::kWaterBase)->getComponent<game::TowerBehaviour>()->isWB);
}

TEST_F(TowerTemplatesTest, ANewInstallShowsTheSpawnEffectTheTracersAndTheMuzzleFlashes) {
  // No settings stored: every reader takes the settings' own defaults.
  ASSERT_FALSE(engine::Prefs::hasKey("EffectsEnabled"));
  ASSERT_FALSE(engine::Prefs::hasKey("QualityIndex"));
  engine::Prefs::setInt("selectedPlanet", 1);
  engine::Prefs::setInt("tutorial", 1);
  w().loadSceneNow("SampleScene");
  // The route is built while the scene runs, so the way points may only be read after this wait.
  runSeconds(2.5);
  const auto& route = game::wayPointsFinder::Instance->wayPoints;
  ASSERT_GE(route.size(), 5u);
  // Right beside the path's second way point, where the first enemy passes within reach.
  const engine::Vec3 at = route[1]->position();
  // One cell along z from way point 1, at ground height: close enough to reach the path without
  // standing on that way point.
  engine::GameObject* soldier =
      testsupport::placeTower(towers::kSoldier, {at.x, 0.0f, at.z + content::layout::kCellSize});
  ASSERT_NE(soldier, nullptr);
  game::waveGenerator& waves = *game::waveGenerator::Instance;
  ASSERT_TRUE(waves.StartSpawning());
  frames(1);
  EXPECT_TRUE(waves.spawnAnimation->activeSelf()) << "the spawn effect";
  // Looked up once, with the flag that also admits inactive objects, because the flash is expected
  // to be hidden until a shot shows it.
  engine::GameObject* flash = engine::findObjectByName("Muzzle Flash", true);
  ASSERT_NE(flash, nullptr);
  bool tracer = false;
  bool flashed = false;
  // Tracer and flash are short-lived and need not share a frame, so each is latched on its own.
  // The loop ends once both were seen, or after 1800 frames.
  for (int frame = 0; frame < 30 * 60 && !(tracer && flashed); ++frame) {
    frames(1);
    // An instance carries the "(Clone)" suffix and the prototype does not, so only a tracer that
    // was really fired matches.
    tracer = tracer || engine::findObjectByName(std::string(towers::kTracer) + "(Clone)") != nullptr;
    flashed = flashed || flash->activeSelf();
  }
  EXPECT_TRUE(tracer) << "the soldier's shots show their tracers";
  EXPECT_TRUE(flashed) << "and their muzzle flash";
}

TEST_F(TowerTemplatesTest, TowersBesideThePathHoldTheFirstRealWaves) {
  engine::Prefs::setInt("selectedPlanet", 1);
  engine::Prefs::setInt("EffectsEnabled", 1);
  engine::Prefs::setInt("QualityIndex", 2);
  engine::Prefs::setInt("tutorial", 1);
  w().loadSceneNow("SampleScene");
  runSeconds(2.5);
  ASSERT_TRUE(game::Base::Instance->isGenerated);
  const auto& route = game::wayPointsFinder::Instance->wayPoints;
  ASSERT_GE(route.size(), 10u);

  // A free cell beside the path a few way points in, where the first enemies pass.
  auto onPath = [&route](const engine::Vec3& p) {
    return std::any_of(route.begin(), route.end(), [&p](engine::Transform* t) {
      return std::hypot(t->position().x - p.x, t->position().z - p.z) < 0.5f * content::layout::kCellSize;
    });
  };
  std::vector<engine::Vec3> spots;
  // The four sides of way points 4 and 7 are tried in turn and the first free one is taken. If a
  // way point has none, spots stays short and the size check below stops the test before spots[1]
  // is read.
  for (const std::size_t i : {4u, 7u}) {
    const engine::Vec3 at = route[i]->position();
    for (const engine::Vec3 d : {engine::Vec3(1, 0, 0), engine::Vec3(-1, 0, 0), engine::Vec3(0, 0, 1), engine::Vec3(0, 0, -1)}) {
      const engine::Vec3 p{at.x + d.x * content::layout::kCellSize, 0.0f, at.z + d.z * content::layout::kCellSize};
      if (!onPath(p)) {
        spots.push_back(p);
        break;
      }
    }
  }
  ASSERT_EQ(spots.size(), 2u);
  engine::GameObject* soldier = testsupport::placeTower(towers::kSoldier, spots[0]);
  engine::GameObject* cannon = testsupport::placeTower(towers::kCannon, spots[1]);
  ASSERT_NE(soldier, nullptr);
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(soldier->layer(), 11);

  // Three real waves, each started with the Return key once the last is cleared.
  game::waveGenerator& waves = *game::waveGenerator::Instance;
  // Both baselines are read after the towers are placed, so whatever placing them changed stays
  // out of the comparisons at the end.
  const float baseHealth = game::Base::Instance->currentHealth;
  const int moneyBefore = game::playerStats::money;
  bool aimed = false;
  for (int wave = 1; wave <= 3; ++wave) {
    ASSERT_EQ(waves.wave, wave);
    // Press and release each get a frame of their own, so the key is up again before the next pass
    // presses it.
    w().input().queueKey(engine::Key::ret, true);
    frames(1);
    w().input().queueKey(engine::Key::ret, false);
    frames(1);
    ASSERT_TRUE(waves.waveRunning) << "wave " << wave;
    // The counter moves on when the wave is cleared, which ends the loop. The limit of 3600 frames
    // turns a wave that never clears into a failed assertion instead of a hang.
    for (int frame = 0; frame < 60 * 60 && waves.wave == wave; ++frame) {
      frames(1);
      // Latched during the fight, because the target is empty again once the wave is cleared.
      aimed = aimed || soldier->getComponent<game::Targeting>()->target;
    }
    ASSERT_EQ(waves.wave, wave + 1) << "wave " << wave << " was cleared";
  }
  EXPECT_TRUE(aimed);
  EXPECT_FLOAT_EQ(game::Base::Instance->currentHealth, baseHealth) << "no enemy got past the towers";
  EXPECT_GT(game::playerStats::money, moneyBefore) << "kills and cleared waves pay";

  const nlohmann::ordered_json dump = engine::dumpWorld(w());
  int dumped = 0;
  for (const auto& o : dump["objects"]) {
    // Objects without a TowerBehaviour are passed over. The count checked after the loop keeps the
    // test from succeeding when nothing matched.
    if (!o.contains("fields") || !o["fields"].contains("TowerBehaviour")) continue;
    ++dumped;
    const auto& f = o["fields"];
    EXPECT_TRUE(f["TowerBehaviour"]["isPlaced"].get<bool>());
    // The dump is taken with all three waves cleared, so no tower may still hold a target, and
    // none is written as 0.
    EXPECT_EQ(f["Targeting"]["target"].get<int>(), 0);
    EXPECT_EQ(f["Targeting"]["targetMode"].get<std::string>(), "first");
    EXPECT_TRUE(f["Targeting"].contains("range"));
    EXPECT_TRUE(f["ShootingSystem"].contains("damage"));
    EXPECT_TRUE(f["ShootingSystem"].contains("fireRate"));
  }
  EXPECT_EQ(dumped, 2);
}

TEST_F(TowerTemplatesTest, LeavingTheBattleWhileBeamsAndFlamesBurnIsSafe) {
  engine::Prefs::setInt("selectedPlanet", 1);
  engine::Prefs::setInt("tutorial", 1);
  w().loadSceneNow("SampleScene");
  runSeconds(2.5);
  // Laser and flamethrower stand 1.5 units to either side of way point 3, and the enemy is set on
  // the point between them, so both can reach it.
  const engine::Vec3 at = game::wayPointsFinder::Instance->wayPoints[3]->position();
  engine::GameObject* laser = testsupport::placeTower(towers::kLaser, at + engine::Vec3(0.0f, 0.0f, 1.5f));
  engine::GameObject* flames = testsupport::placeTower(towers::kFlamethrower, at + engine::Vec3(0.0f, 0.0f, -1.5f));
  engine::GameObject* enemy = testsupport::spawnEnemy(content::enemies::levelTemplates()[9]);
  ASSERT_NE(enemy, nullptr);
  // Enough health to outlast both weapons: a dead target would end the firing before the scene
  // changes.
  enemy->getComponent<game::EnemyHealth>()->maxHealth = 1e9f;
  enemy->transform()->setPosition({at.x, enemy->transform()->position().y, at.z});
  bool burning = false;
  for (int i = 0; i < 120 && !burning; ++i) {
    frames(1);
    // Assigned afresh each frame rather than latched, because both towers must hold a target in
    // the same frame.
    burning = laser->getComponent<game::Targeting>()->target && flames->getComponent<game::Targeting>()->target;
  }
  ASSERT_TRUE(burning);
  frames(2);
  // Every object goes at once, the sound hub among them, while the guns are firing.
  w().loadSceneNow("Main Menu");
  // Nothing is asserted after the load. The test passes by getting through these frames, in which
  // a reference left to a destroyed object would be used.
  frames(2);
}

}  // namespace
