/*
 * Pins the layer table to the numbers and names that game code depends on, then checks that no
 * name stands twice. Both tests ask engine::Layers directly and load no scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/layers.h"
#include "support/worldFixture.h"

namespace {

class LayerTableTest : public testsupport::WorldTest {};

TEST_F(LayerTableTest, TheNumbersTheGameCodeTests) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {
      {"Ignore Raycast", 2}, {"hill", 7},      {"enemy", 10},     {"tower", 11},
      {"obstacle", 13},      {"terrain", 14},  {"towerArea", 15}, {"ocupied", 16},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Layers::nameToLayer(c.name), c.layer) << c.name;
  // A mask is 1 shifted by the layer number: enemy is 10, so 1024, and obstacle is 13, so 8192.
  EXPECT_EQ(engine::Layers::getMask({"enemy"}), 1024);
  EXPECT_EQ(engine::Layers::getMask({"obstacle"}), 8192);
}

TEST_F(LayerTableTest, EveryNameTheGameUsesExistsOnce) {
  // The forbidden layers of the seven terrain kinds, and the names the rays leave out.
  const char* used[] = {"ground", "hill", "water", "hole", "path", "Ignore Raycast", "enemy", "obstacle",
                        "terrain", "towerArea", "tower", "ocupied", "Icon"};
  for (const char* n : used) EXPECT_GE(engine::Layers::nameToLayer(n), 0) << n;
  EXPECT_EQ(engine::Layers::getMask({"hole", "water", "null", "path"}),
            (1 << 8) | (1 << 4) | (1 << 9)) << "kind 4's \"null\" stands for no layer";
  // Asking for "null" must also leave no complaint in the log, so this has to follow the getMask
  // call.
  EXPECT_FALSE(engine::Log::contains("does not exist"));
  std::set<std::string> seen;
  for (const std::string& n : engine::Layers::table()) {
    // Unnamed slots are skipped, as a second empty name would count as a duplicate.
    if (n.empty()) continue;
    EXPECT_TRUE(seen.insert(n).second) << n << " twice";
  }
}

}  // namespace
