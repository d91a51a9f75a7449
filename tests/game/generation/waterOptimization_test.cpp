/*
 * Checks that water takes the high or low quality material of the selected planet, follows the
 * quality preference when it changes during play, and keeps its own material when the planet
 * number is unknown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/generation/levelGenerator.h"
#include "game/generation/waterOptimization.h"
#include "support/worldFixture.h"

namespace {

class WaterOptimizationTest : public testsupport::WorldTest {
 protected:
  void planet(int selected) {
    engine::Prefs::setInt("selectedPlanet", selected);
    engine::GameObject::create("Level")->addComponent<game::levelGenerator>()->isLoadedLevel = true;
  }
  engine::MeshRenderer* water() {
    auto* go = engine::GameObject::create("Water");
    go->addComponent<engine::MeshFilter>();
    auto* r = go->addComponent<engine::MeshRenderer>();
    r->setSharedMaterial(engine::Material::create("template"));
    auto* w = go->addComponent<game::waterOptimization>();
    const char* planets[] = {"lunar", "ember", "hydro"};
    // Both arrays run lunar, ember, hydro, so planet 0 takes the last entry and planet 1 the
    // first.
    for (std::size_t i = 0; i < 3; ++i) {
      w->highQualityWater[i] = engine::Material::create(std::string("high ") + planets[i]);
      w->lowQualityWater[i] = engine::Material::create(std::string("low ") + planets[i]);
    }
    return r;
  }
};

}  // namespace

TEST_F(WaterOptimizationTest, EveryWaterBlockFollowsTheQualitySettingWithinTwoSeconds) {
  struct Case {
    int selected;
    const char* planet;
  };
  for (const Case c : {Case{1, "lunar"}, Case{2, "ember"}, Case{0, "hydro"}}) {
    planet(c.selected);
    engine::Prefs::setInt("QualityIndex", 2);
    // Three blocks, because a change noticed by just one of them would not be enough.
    std::vector<engine::MeshRenderer*> blocks{water(), water(), water()};
    frames(1);
    for (auto* r : blocks) EXPECT_EQ(r->sharedMaterial()->name(), std::string("high ") + c.planet);
    // The preference changes well after the first frame, so a block that read it once at its start
    // would fail. Index 2 stands for high and index 1 for low.
    runSeconds(0.5);
    engine::Prefs::setInt("QualityIndex", 1);
    runSeconds(2.0);
    for (auto* r : blocks) EXPECT_EQ(r->sharedMaterial()->name(), std::string("low ") + c.planet);
    engine::Prefs::setInt("QualityIndex", 2);
    runSeconds(2.0);
    for (auto* r : blocks) EXPECT_EQ(r->sharedMaterial()->name(), std::string("high ") + c.planet);
    restartWorld();
  }
}

TEST_F(WaterOptimizationTest, WithoutAPlanetTheWaterKeepsItsOwnMaterial) {
  planet(5);
  engine::Prefs::setInt("QualityIndex", 0);
  engine::MeshRenderer* r = water();
  // Longer than the two seconds allowed for a change, so the material has to survive the later
  // checks as well as the start.
  runSeconds(3.0);
  EXPECT_EQ(r->sharedMaterial()->name(), "template");
}
