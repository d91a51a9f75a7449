/*
 * Loads the battle scenes in a test world and checks what they start with: the order of their
 * managers, the authored numbers of the environment and the weather, the warning panels with their
 * buttons, and the terrain components on the block prototypes. Scene checks load by name and step
 * one frame before they read the singletons through Instance. Block checks need no scene of their
 * own and read prototypes by name. Tables of cases drive the panel and block tests, so a new panel
 * or block kind is covered by adding a row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/generation/blockTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/evaporatedHole.h"
#include "game/environment/evaporation.h"
#include "game/environment/holeToWater.h"
#include "game/environment/laboratory.h"
#include "game/environment/lightning.h"
#include "game/environment/shaking.h"
#include "game/environment/waterToHole.h"
#include "game/environment/weather.h"
#include "game/generation/levelGenerator.h"
#include "game/run/debuffs.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;
namespace blocks = content::blockTemplates;

class EnvironmentContentTest : public testsupport::WorldTest {
 protected:
  // Gives the position of the first manager with that type name, or -1 when there is none.
  // Positions are compared to prove order, so a caller has to rule out -1 first.
  int managerIndex(const std::string& type) {
    const auto& list = w().managers();
    const auto it = std::find_if(list.begin(), list.end(), [&](const engine::Component* m) { return m->typeName() == type; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
  // The root's own triggers, the ones its block hears contacts through.
  std::vector<const engine::BoxCollider*> rootTriggers(const GameObject& root) {
    std::vector<const engine::BoxCollider*> out;
    // Keeps the order in which the components sit on the root. The block test relies on that when
    // it takes the last trigger as the block's own.
    for (auto* box : root.getComponents<engine::BoxCollider>()) {
      if (box->isTrigger()) out.push_back(box);
    }
    return out;
  }
};

}  // namespace

TEST_F(EnvironmentContentTest, BothBattlesStartTheDebuffTheWeatherTheEnvironmentTheMapAndTheWavesInThatOrder) {
  for (const char* scene : {"SampleScene", "Loaded level"}) {
    w().loadSceneNow(scene);
    frames(1);
    const int debuff = managerIndex("debuffs");
    const int sky = managerIndex("weather");
    const int env = managerIndex("enviroment");
    const int map = managerIndex("levelGenerator");
    const int waves = managerIndex("waveGenerator");
    // Only the first index needs this check. Once it is 0 or more, the strict chain below forces
    // each later index above it, so a missing manager, with its -1, breaks the chain.
    ASSERT_GE(debuff, 0) << scene;
    EXPECT_LT(debuff, sky) << scene;
    EXPECT_LT(sky, env) << scene;
    EXPECT_LT(env, map) << scene;
    EXPECT_LT(map, waves) << scene;
    ASSERT_NE(game::laboratory::Instance, nullptr);
    EXPECT_EQ(game::waveGenerator::Instance->lab, game::laboratory::Instance);
    // Hidden is asked of activeSelf, the object's own switch, so a hidden parent could not make
    // this pass.
    EXPECT_FALSE(game::laboratory::Instance->gameObject()->activeSelf()) << "the wave cycle keeps it hidden";
  }
}

TEST_F(EnvironmentContentTest, TheBattlesEnvironmentAndWeatherCarryTheirAuthoredValuesAndLooks) {
  // The planet is stored before the scene loads, so the battle starts with it. The moon's values
  // below, such as lunar and the absent rain, depend on it.
  engine::Prefs::setInt("selectedPlanet", 1);
  w().loadSceneNow("SampleScene");
  frames(1);
  const game::enviroment& env = *game::enviroment::Instance;
  EXPECT_EQ(env.temperatureFluct, 4);
  EXPECT_FLOAT_EQ(env.cataclysmFluct, 0.2f);
  EXPECT_FLOAT_EQ(env.radioFluct, 1.0f);
  EXPECT_EQ(env.radioMin, 0);
  EXPECT_EQ(env.radioMax, 10);
  EXPECT_TRUE(env.lunar);
  const game::weather& sky = *game::weather::Instance;
  EXPECT_EQ(sky.lightningImpactPoints.size(), 136u) << "every cell of the field and a spare last point";
  // Each object must exist yet be switched off. A missing one fails the assertion rather than
  // passing as hidden.
  for (GameObject* particles : {sky.rain, sky.wind, sky.sandstorm}) {
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->activeSelf()) << particles->name() << ": no such weather on the moon";
  }
  EXPECT_EQ(sky.rain->name(), "Rain");
  EXPECT_EQ(sky.wind->name(), "Wind");
  EXPECT_EQ(sky.sandstorm->name(), "Sandstorm");
  // The field holds a prototype's key, not an object, so the bolt is looked up in the world before
  // its parts can be read.
  GameObject* bolt = w().prototype(sky.lightning);
  ASSERT_NE(bolt, nullptr);
  EXPECT_NE(bolt->getComponent<game::lightning>(), nullptr);
  const auto reach = rootTriggers(*bolt);
  // The count is asserted, not just expected, because the next lines index the first element.
  ASSERT_EQ(reach.size(), 1u);
  EXPECT_FLOAT_EQ(reach[0]->size().x, 2.0f) << "one cell wide";
  EXPECT_FLOAT_EQ(reach[0]->size().z, 2.0f);
}

TEST_F(EnvironmentContentTest, TheNineWarningPanelsStartHiddenAndOnlyTheOnesThatComeAgainOfferNotToShowThem) {
  w().loadSceneNow("SampleScene");
  frames(1);
  game::enviroment& env = *game::enviroment::Instance;
  struct Case {
    GameObject* panel;
    // Points into the environment itself, so the loop can read the flag after the click. Four
    // temperature panels share one flag.
    bool* doNotShow;  // null: the panel has no such button
  };
  const Case cases[] = {{env.radiactivityDisclaimerFirst, nullptr},  {env.radiactivityDisclaimerSecond, nullptr},
                        {env.radiactivityDisclaimerThird, nullptr},  {env.cataclysmDisclaimer, &env.dsCata},
                        {env.highTempDisclaimerFirst, &env.dsTemp},  {env.highTempDisclaimerSecond, &env.dsTemp},
                        {env.lowTempDisclaimerFirst, &env.dsTemp},   {env.lowTempDisclaimerSecond, &env.dsTemp},
                        {env.coreLowRadDisclaimer, &env.dsCore}};
  for (const Case& c : cases) {
    ASSERT_NE(c.panel, nullptr);
    SCOPED_TRACE(c.panel->name());
    EXPECT_FALSE(c.panel->activeSelf());
    // The test shows the panel by hand, since it starts hidden and a later check that it closed
    // would otherwise prove nothing.
    c.panel->setActive(true);
    engine::Transform* ok = c.panel->transform()->find("OK Button");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->gameObject()->getComponent<engine::ui::Button>()->scriptClick());
    EXPECT_FALSE(c.panel->activeSelf());
    engine::Transform* never = c.panel->transform()->find("Do Not Show Again Button");
    // Works both ways: a button where the table has none fails just like a missing one. After it,
    // a found button means doNotShow is not null, which the dereference below needs.
    ASSERT_EQ(never != nullptr, c.doNotShow != nullptr);
    if (!never) continue;
    // Clears what earlier rows set. Without this the second temperature panel would find dsTemp
    // already true and pass with a dead button.
    env.dsCata = env.dsTemp = env.dsCore = false;
    c.panel->setActive(true);
    EXPECT_TRUE(never->gameObject()->getComponent<engine::ui::Button>()->scriptClick());
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_TRUE(*c.doNotShow);
    // The bools add up as integers. With the panel's own flag known to be true, a sum of 1 means
    // the other two stayed false.
    EXPECT_EQ(env.dsCata + env.dsTemp + env.dsCore, 1) << "its own flag only";
  }
}

TEST_F(EnvironmentContentTest, EveryBlockShakesAndTheHolesAndTheWaterCarryTheirTerrainParts) {
  struct Case {
    const char* name;
    float reach;  // the widest trigger
    // -1 means the component is absent, while 0 means it is there but switched off, so values of 0
    // and up also call for the second trigger.
    int hole;  // -1 none, 0 disabled, 1 enabled
    bool water, evaporated;
  };
  const Case cases[] = {
      {blocks::kGround, 2.0f, -1, false, false},        {blocks::kMountain, 2.0f, -1, false, false},
      {blocks::kBorder, 2.0f, -1, false, false},        {blocks::kPath, 2.0f, -1, false, false},
      {blocks::kLowland, 2.2f, 0, false, false},        {blocks::kWater, 2.0f, -1, true, false},
      {blocks::kEvaporatedHole, 2.2f, 0, false, true},  {blocks::kDrainedHole, 2.2f, 1, false, false},
      {blocks::kFloodWater, 2.0f, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* b = w().prototype(c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->getComponent<game::shaking>(), nullptr);
    const auto triggers = rootTriggers(*b);
    ASSERT_EQ(triggers.size(), c.hole >= 0 ? 2u : 1u) << "a hole has its reach beside its own";
    float widest = 0.0f;
    for (const auto* t : triggers) widest = std::max(widest, t->size().x);
    EXPECT_NEAR(widest, c.reach, 1e-6f);
    // The block's own trigger rises to the towers on it, and no further than its own cell.
    const engine::BoxCollider* own = triggers.back();
    // For a hole the widest trigger is 2.2 but the last one must be 2.0, so the wider reach has to
    // come before the block's own trigger in component order.
    EXPECT_FLOAT_EQ(own->size().x, 2.0f);
    // The surface is the top of the Placeable child's box where there is one. Otherwise it is the
    // trigger's own centre, and the check below then asks for a half height above 0.1.
    const auto* placeable = b->transform()->find("Placeable");
    const float surface = placeable ? placeable->gameObject()->getComponent<engine::BoxCollider>()->bounds().max().y
                                    : own->center().y;
    EXPECT_GT(own->center().y + own->size().y * 0.5f, surface + 0.1f);
    const auto* hole = b->getComponent<game::holeToWater>();
    ASSERT_EQ(hole != nullptr, c.hole >= 0);
    if (hole) {
      EXPECT_EQ(hole->enabled(), c.hole == 1);
      EXPECT_EQ(hole->water, blocks::kFloodWater);
    }
    const auto* boil = b->getComponent<game::evaporation>();
    ASSERT_EQ(boil != nullptr, c.water);
    if (boil) {
      EXPECT_EQ(boil->holeTile, blocks::kEvaporatedHole);
      EXPECT_EQ(boil->parentObj, b);
      ASSERT_NE(boil->steamParticles, nullptr);
      EXPECT_FALSE(boil->steamParticles->activeSelf());
      const auto* drain = b->getComponentInChildren<game::waterToHole>(true);
      ASSERT_NE(drain, nullptr);
      EXPECT_TRUE(drain->gameObject()->compareTag("water"));
      EXPECT_EQ(drain->hole, blocks::kDrainedHole);
    }
    const auto* dry = b->getComponent<game::evaporatedHole>();
    ASSERT_EQ(dry != nullptr, c.evaporated);
    if (dry) {
      // The one evaporated row has 0 in its hole column, so the assertion above has already proved
      // hole non-null and this cannot pass by comparing two nulls.
      EXPECT_EQ(dry->_holeToWater, hole);
    }
  }
}
