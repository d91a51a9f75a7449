// The real executable: a lunar run played for three waves with a tower beside the path and
// continued in a second start of the game on the same data directory; and a damaged run save,
// whose screen leads back to the menu and leaves no run save behind.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"
#include "support/cliRun.h"

namespace {

using nlohmann::json;
using testsupport::CliRun;
using testsupport::runBastion;

// Paths below the run's data directory, with their leading slash. One test expects all three after
// a played run, the other expects none once the damaged save is dismissed.
const char* const kRunFiles[] = {"/savedLevel.json", "/savedTowers.json", "/savedData.json"};

// Matches on the name's ending, so blocks of different kinds count together and the total measures
// the size of the map.
int blocksIn(const json& dump) {
  int n = 0;
  for (const auto& o : dump["objects"]) {
    const std::string name = o["name"];
    n += name.ends_with("Block(Clone)") ? 1 : 0;
  }
  return n;
}

// Gives the first match in dump order, or null. The pointer leads into the dump passed in, so that
// dump must be a named object that outlives it; a temporary would leave it dangling.
const json* tower(const json& dump) {
  for (const auto& o : dump["objects"]) {
    if (o["name"].get<std::string>().ends_with("Tower(Clone)")) return &o;
  }
  return nullptr;
}

// A lunar run with the start card's tower beside the path and three waves sent by Return, 30 s
// apart; its last save follows the third cleared wave.
json playThreeWaves(const std::string& dir) {
  const std::string base = "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 ";
  // This run only looks at the cards and the map. The second run repeats its seed and flags, so
  // the card and spot chosen from this dump should still be there when the script plays them.
  const CliRun look = runBastion(dir, base + "--seconds 5", "look.json");
  EXPECT_EQ(look.code, 0);
  const auto plan = testsupport::findStartCardPlacement(json::parse(look.dump.empty() ? "{}" : look.dump));
  // A gtest ASSERT cannot be used in a function that returns a value, so the failure is recorded
  // by hand. The null json returned counts as empty, which stops the calling test at its own
  // check.
  if (!plan) {
    ADD_FAILURE() << "no plains card or spot";
    return {};
  }
  const std::string script = testsupport::startCardPlacementScript(*plan, 5.0) +
                             "8 key Return\n38 key Return\n68 key Return\n";
  EXPECT_TRUE(engine::Files::write(dir + "/script.txt", script));
  // The last Return comes at 68 s, so ending at 98 s gives the third wave the same 30 s as the
  // others.
  const CliRun played = runBastion(dir, base + "--seconds 98 --script " + dir + "/script.txt", "played.json");
  EXPECT_EQ(played.code, 0);
  // Parsing an empty string would throw, so a missing dump becomes an empty object and the
  // caller's emptiness check reports it.
  return json::parse(played.dump.empty() ? "{}" : played.dump);
}

}  // namespace

TEST(SavedRunCli, ALunarRunOfThreeWavesIsContinuedWithItsWaveMoneyHealthMapAndTower) {
  const std::string dir = testsupport::cliTempDir("saved-run");
  const json played = playThreeWaves(dir);
  ASSERT_FALSE(played.empty());
  const auto& m = played["managers"];
  // The counter names the wave to come, starting from 1, so three cleared waves leave it at 4.
  ASSERT_EQ(m["waveGenerator"]["wave"], 4) << "three waves cleared";
  const json* placed = tower(played);
  ASSERT_NE(placed, nullptr);
  for (const char* f : kRunFiles) EXPECT_TRUE(engine::Files::exists(dir + "/data" + f)) << f;

  // The shared directory is what carries the run over. The seed changes from 21 to 22, so a map
  // that matches cannot be put down to repeating the same random draws.
  const CliRun continued = runBastion(dir, "--seed 22 --scene \"Loaded level\" --seconds 5", "continued.json");
  ASSERT_EQ(continued.code, 0);
  const json d = json::parse(continued.dump);
  const auto& c = d["managers"];
  EXPECT_EQ(c["savingSystem"]["levelForLoading"], true);
  EXPECT_EQ(c["savingSystem"]["load"], true);
  EXPECT_EQ(c["waveGenerator"]["wave"], 4);
  EXPECT_EQ(c["playerStats"]["money"], m["playerStats"]["money"]);
  EXPECT_EQ(c["Base"]["currentHealth"], m["Base"]["currentHealth"]);
  EXPECT_LT(m["Base"]["currentHealth"].get<double>(), 100.0) << "enemies reached the base, so the health is the run's";
  EXPECT_EQ(blocksIn(d), blocksIn(played));
  EXPECT_EQ(c["savingSystem"]["generatedBlocks"], m["savingSystem"]["generatedBlocks"]);
  EXPECT_EQ(c["savingSystem"]["generatedTowers"], 1);
  // Continuing a run counts as another game played, so this is the one figure expected to differ
  // from the first run's.
  EXPECT_EQ(c["savingSystem"]["gamesPlayed"], m["savingSystem"]["gamesPlayed"].get<int>() + 1);
  const json* restored = tower(d);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ((*restored)["name"], (*placed)["name"]);
  // Compared without a tolerance: the position has to come through writing and reading unchanged.
  EXPECT_EQ((*restored)["position"], (*placed)["position"]);
  EXPECT_TRUE((*restored)["fields"]["TowerBehaviour"]["isPlaced"].get<bool>());
  EXPECT_EQ((*restored)["layer"], 11) << "on the tower layer, as a confirmed tower";
  EXPECT_EQ(c["savingSystem"]["corrupted"], false);
}

TEST(SavedRunCli, ADamagedMapShowsTheCorruptedSaveScreenWhoseButtonDeletesTheRunSaveAndOpensTheMenu) {
  const std::string dir = testsupport::cliTempDir("damaged-run");
  ASSERT_EQ(runBastion(dir, "--seed 4 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 --seconds 5").code, 0);
  // The text breaks off inside the first block, with its brackets still open, so it is invalid
  // JSON and not merely a map with few blocks.
  ASSERT_TRUE(engine::Files::write(dir + "/data/savedLevel.json", "{\"_blocks\":[{\"name\":\"Path Block\""));
  // The dump must come before the click, because the click leaves for the menu. The screen is
  // judged from this dump, and the result of the click from the one written at the end.
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", "5 dump " + dir + "/screen.json\n5.5 click Corrupted Restart Button\n"));
  const CliRun r = runBastion(dir, "--scene \"Loaded level\" --seconds 7 --script " + dir + "/script.txt");
  ASSERT_EQ(r.code, 0);
  const json screen = json::parse(engine::Files::read(dir + "/screen.json").value_or("{}"));
  const json* shown = testsupport::dumpObject(screen, "Corrupted Save Screen");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE((*shown)["active"].get<bool>());
  const json d = json::parse(r.dump);
  EXPECT_EQ(d["scene"], "Main Menu");
  // All three files must go, although only the map was damaged.
  for (const char* f : kRunFiles) EXPECT_FALSE(engine::Files::exists(dir + "/data" + f)) << f;
  bool keptAside = false;
  // The copy's name ends in .corrupt, so keeping it does not conflict with the deletions checked
  // above. The log is read from the earlier dump, which shows the copy was made before the button
  // was clicked.
  for (const auto& line : screen["log"]) {
    keptAside = keptAside || line["text"].get<std::string>().find("savedLevel.json.corrupt") != std::string::npos;
  }
  EXPECT_TRUE(keptAside) << "the damaged map is kept aside for a look";
}
