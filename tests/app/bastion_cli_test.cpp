// Runs the real executable headless, as the acceptance checks do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "support/cliRun.h"

using testsupport::CliRun;
using testsupport::runBastion;

namespace {

// Every test passes its own name, so one test's script, dumps and saved data stay apart from
// another's.
std::string tempDir(const std::string& name) { return testsupport::cliTempDir(name); }

}  // namespace

TEST(BastionCli, OneSecondDumpOfTheMainMenu) {
  const std::string dir = tempDir("menu");
  const CliRun r = runBastion(dir, "--seconds 1");
  ASSERT_EQ(r.code, 0);
  const auto d = nlohmann::json::parse(r.dump);
  EXPECT_EQ(d["scene"], "Main Menu");
  // Simulated time advances in steps of 1/60 s, so one second must end on frame 60 exactly,
  // however long the process really took.
  EXPECT_EQ(d["frame"], 60);
  // Only presence is checked here, so an empty log or an empty preference list still passes; the
  // streamed key names the one that is gone.
  for (const char* key : {"scene", "frame", "time", "unscaledTime", "timeScale", "objects", "managers", "prefs", "log"}) {
    EXPECT_TRUE(d.contains(key)) << key;
  }
  // This has to be an ASSERT, because the loop below indexes the first object and an empty array
  // has none.
  ASSERT_FALSE(d["objects"].empty());
  for (const char* key : {"id", "name", "tag", "layer", "active", "parent", "position", "euler", "components"}) {
    EXPECT_TRUE(d["objects"][0].contains(key)) << key;
  }
  // A run that stored no preferences may leave no file, so the file is demanded only when the dump
  // lists some.
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/prefs.json") || d["prefs"].empty());
}

// Runs the same flags and script twice and compares the dumps as raw text. Anything that varies
// between processes, such as a wall-clock time or an address, would break this test if it were
// added to the dump.
TEST(BastionCli, SameSeedAndScriptGiveTheSameDump) {
  const std::string dir = tempDir("determinism");
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", "0.5 key Return\n1 tap 640 360\n1.5 scene SampleScene\n"));
  const std::string flags = "--seed 7 --seconds 3 --pref-int selectedPlanet=1 --script " + dir + "/script.txt";
  const CliRun a = runBastion(dir, flags, "a.json");
  // Preferences saved by the first run would otherwise become the starting state of the second,
  // and the two runs would no longer begin alike.
  std::filesystem::remove_all(dir + "/data");
  const CliRun b = runBastion(dir, flags, "b.json");
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(b.code, 0);
  // Two empty dumps would also be equal, so the comparison proves something only once the first is
  // known to hold text.
  EXPECT_FALSE(a.dump.empty());
  EXPECT_EQ(a.dump, b.dump);
  EXPECT_EQ(nlohmann::json::parse(a.dump)["scene"], "SampleScene");
}

TEST(BastionCli, PreferencesFromFlagsReachTheDump) {
  const std::string dir = tempDir("prefs");
  const CliRun r = runBastion(dir, "--seconds 0.1 --pref-int selectedPlanet=2 --pref-string rewards=1/2/3/4");
  ASSERT_EQ(r.code, 0);
  const auto d = nlohmann::json::parse(r.dump);
  // The comparison is typed: the flag must arrive as the JSON number 2, since the string "2" would
  // not be equal. The other preference must keep its slashes as one string.
  EXPECT_EQ(d["prefs"]["selectedPlanet"], 2);
  EXPECT_EQ(d["prefs"]["rewards"], "1/2/3/4");
}

TEST(BastionCli, BadFlagsExitWithUsage) {
  const std::string dir = tempDir("bad");
  const std::string cmd = std::string(BASTION_BINARY) + " --bogus 2>/dev/null";
  // std::system returns a wait status, not the plain exit code, so the check is for non-zero and
  // not for a particular number.
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

TEST(BastionCli, BattleOpensUnderItsLoadingOverlayWithMusicAfterOneSecond) {
  const std::string dir = tempDir("overlay");
  // One run gives two views: the script's dump at 2 s, while the overlay is still up, and the
  // final dump at 4 s, after it has gone.
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", "2 dump " + dir + "/early.json\n"));
  const CliRun r = runBastion(dir, "--seed 5 --seconds 4 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int language=2 --script " +
                                       dir + "/script.txt");
  ASSERT_EQ(r.code, 0);
  const auto early = nlohmann::json::parse(engine::Files::read(dir + "/early.json").value_or("{}"));
  const auto late = nlohmann::json::parse(r.dump);
  // Returns the flag of the first object with the overlay's name, and false when there is none. A
  // destroyed overlay and a deactivated one therefore both count as gone.
  const auto overlayActive = [](const nlohmann::json& d) {
    for (const auto& o : d["objects"]) {
      if (o["name"] == "Loading Screen(Clone)") return o["active"].get<bool>();
    }
    return false;
  };
  EXPECT_TRUE(overlayActive(early));
  // 200 / 3 is about 66.7, two thirds of 100, and the tolerance accepts roughly 65.7 to 67.7 so
  // that a frame more or less does not matter.
  EXPECT_NEAR(early["managers"]["loadingScreen"]["bar"].get<double>(), 200.0 / 3.0, 1.0);
  EXPECT_FALSE(overlayActive(late));
  EXPECT_TRUE(late["managers"]["audioPlayer"]["started"].get<bool>());
  EXPECT_NE(late["managers"]["audioPlayer"]["music"], "");
  // The Czech title and a Czech tip.
  bool czechTitle = false;
  // Objects without a text yield the empty default instead of an exception, and one match anywhere
  // is enough.
  for (const auto& o : early["objects"]) czechTitle |= o.value("text", "") == "Načítání";
  EXPECT_TRUE(czechTitle);
  // find_first_of compares bytes, not letters: a tip passes once it holds a byte from the UTF-8
  // form of these letters, while a tip in pure ASCII fails.
  EXPECT_NE(early["managers"]["loadingScreen"]["tip"].get<std::string>().find_first_of("ěščřžýáíéůú"), std::string::npos);
}

TEST(BastionCli, PlayFromTheMenuOpensTheLunarTutorialRunOrTheLevelSelector) {
  struct Case {
    const char* name;
    const char* flags;
    const char* scene;
    int selectedPlanet;
  };
  // With no saved preferences Play goes straight into the battle and planet 1 ends up stored; with
  // the tutorial done and the first visit recorded it opens the selector and leaves the preset
  // planet 2 alone.
  const Case cases[] = {
      {"new", "", "SampleScene", 1},
      {"veteran", "--pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=2", "Level Selector", 2},
  };
  for (const Case& c : cases) {
    const std::string dir = tempDir(std::string("play-") + c.name);
    // The menu is dumped at 0.5 s because the click at 1 s replaces its scene; the final dump at 2
    // s then shows where Play led.
    ASSERT_TRUE(engine::Files::write(dir + "/script.txt", "0.5 dump " + dir + "/menu.json\n1 click Play\n"));
    const CliRun r =
        runBastion(dir, std::string("--seed 3 --seconds 2 ") + c.flags + " --script " + dir + "/script.txt");
    ASSERT_EQ(r.code, 0) << c.name;
    const auto menu = nlohmann::json::parse(engine::Files::read(dir + "/menu.json").value_or("{}"));
    EXPECT_EQ(menu["scene"], "Main Menu") << c.name;
    EXPECT_EQ(menu["managers"]["mainMenu"]["shipSpeed"], 0.5) << c.name;
    EXPECT_EQ(menu["managers"]["mainMenu"]["sandstorm"], true) << c.name;
    const auto d = nlohmann::json::parse(r.dump);
    EXPECT_EQ(d["scene"], c.scene) << c.name;
    EXPECT_EQ(d["prefs"]["selectedPlanet"], c.selectedPlanet) << c.name;
    // The menu's manager must disappear from the dump together with its scene.
    EXPECT_FALSE(d["managers"].contains("mainMenu")) << c.name;
  }
}

TEST(BastionCli, HardcoreBattleDumpsItsMoneySpeedAndDebuffAndSpaceSpeedsUpOnceTheBaseIsReady) {
  const std::string dir = tempDir("run");
  // The base is ready 2 s in: the first Space changes nothing.
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt",
                                   "0.5 key Space\n1.0 dump " + dir + "/early.json\n2.5 key Space\n"));
  const CliRun r = runBastion(dir, "--seed 11 --seconds 3 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int hardcore=1 "
                                   "--pref-int Speedup=3 --script " + dir + "/script.txt");
  ASSERT_EQ(r.code, 0);
  const auto early = nlohmann::json::parse(engine::Files::read(dir + "/early.json").value_or("{}"));
  EXPECT_EQ(early["timeScale"], 1.0);
  EXPECT_EQ(early["managers"]["gameSpeedup"]["isSpeedup"], false);
  const auto d = nlohmann::json::parse(r.dump);
  const auto& m = d["managers"];
  EXPECT_EQ(m["playerStats"]["money"], 200);
  EXPECT_EQ(m["gameSpeedup"]["isSpeedup"], true);
  // The saved speed is the scale that was in force before the second Space, 1.0, while the running
  // scale below is the 3 given by the Speedup preference.
  EXPECT_EQ(m["gameSpeedup"]["savedSpeed"], 1.0);
  EXPECT_EQ(d["timeScale"], 3.0);
  EXPECT_EQ(m["debuffs"]["applyDebuff"], true);
  // The seed fixes which debuff is drawn, but the test accepts any index from 0 to 19, so a change
  // in the order of random draws does not break it.
  const int debuff = m["debuffs"]["debuff"].get<int>();
  EXPECT_GE(debuff, 0);
  EXPECT_LT(debuff, 20);
  // Compares two truths, so it checks both directions: a positive towerLeft goes with debuff 8 and
  // with no other. Debuff 3 with towerLeft 0 passes as false == false.
  EXPECT_EQ(m["debuffs"]["towerLeft"].get<int>() > 0, debuff == 8);
}

TEST(BastionCli, SampleSceneBuildsTheMapOfTheSelectedPlanet) {
  const std::string dir = tempDir("planets");
  // The order matters: a name's index is the selectedPlanet value that must set it. For planet 1
  // only "lunar" may be true.
  const char* flags[] = {"hydro", "lunar", "ember"};
  for (int planet = 0; planet < 3; ++planet) {
    const CliRun r = runBastion(dir, "--seed 4 --seconds 7 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=" + std::to_string(planet));
    ASSERT_EQ(r.code, 0);
    const auto d = nlohmann::json::parse(r.dump);
    const auto& map = d["managers"]["levelGenerator"];
    for (int f = 0; f < 3; ++f) EXPECT_EQ(map[flags[f]].get<bool>(), f == planet) << flags[f];
    EXPECT_TRUE(map["isGenerated"].get<bool>());
    EXPECT_EQ(map["generatedPath"], 30);
    int pathCells = 0;
    // Path cells hold 1 and the others 0, so the plain sum over the grid is the path's length.
    for (const auto& row : d["managers"]["levelPlanner"]["field"]) {
      for (const auto& cell : row) pathCells += cell.get<int>();
    }
    EXPECT_EQ(pathCells, 30);
    const auto& route = d["managers"]["wayPointsFinder"];
    // Stops here on a wrong size, because index 29 is read below, both for the reversed route and
    // for the base.
    ASSERT_EQ(route["wayPoints"].size(), 30u);
    EXPECT_EQ(route["reversedWayPoints"][0], route["wayPoints"][29]);
    // Path pieces, ground blocks on every other grid cell, and the border around them.
    int pieces = 0, blocks = 0;
    for (const auto& o : d["objects"]) {
      const std::string name = o["name"];
      pieces += name == "Path Block(Clone)" ? 1 : 0;
      // The name "Path Block(Clone)" contains "Block(Clone)" too, so the 30 path pieces are
      // counted in both totals and generatedBlocks has to include them.
      blocks += name.find("Block(Clone)") != std::string::npos ? 1 : 0;
      if (name == "Base") {
        EXPECT_EQ(o["position"], route["wayPoints"][29]) << "the base stands at the path's end";
      }
    }
    EXPECT_EQ(pieces, 30);
    EXPECT_EQ(blocks, map["generatedBlocks"].get<int>());
    EXPECT_GT(blocks, 135);
  }
}

TEST(BastionCli, FiveReturnPressesOnARealMapPlayFiveWavesThatWearTheBaseDown) {
  const std::string dir = tempDir("waves");
  // A wave of the first five takes under 30 s from the press to its last enemy at the base.
  std::string script;
  for (const int at : {3, 33, 63, 93, 125}) script += std::to_string(at) + " key Return\n";
  // At 32 s the first wave is over and the second press, at 33 s, is still to come. This line is
  // appended after the one for 125 s, so the test relies on the times, not the order of lines,
  // deciding when an action runs.
  script += "32 dump " + dir + "/first.json\n";
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  const CliRun r = runBastion(dir, "--seed 3 --seconds 160 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 --script " +
                                       dir + "/script.txt");
  ASSERT_EQ(r.code, 0);
  const auto first = nlohmann::json::parse(engine::Files::read(dir + "/first.json").value_or("{}"));
  const auto d = nlohmann::json::parse(r.dump);
  const auto& waves = d["managers"]["waveGenerator"];
  const auto& base = d["managers"]["Base"];
  EXPECT_EQ(first["managers"]["waveGenerator"]["wave"], 2) << "one press, one wave";
  // The counter starts at 1 and moves on once per wave: 2 after the first press, 6 after the
  // fifth.
  EXPECT_EQ(waves["wave"], 6);
  EXPECT_EQ(waves["waveRunning"], false);
  EXPECT_EQ(waves["spawnedEnemies"], 0);
  EXPECT_EQ(waves["maxWaveLevel"], 1) << "level 1 joined at wave 5";
  // No towers, so no kills: only the payouts, less what wave 5's Skitters drained in fives.
  const int drained = 200 + 5 * 100 - d["managers"]["playerStats"]["money"].get<int>();
  EXPECT_GE(drained, 10);
  EXPECT_EQ(drained % 5, 0);
  EXPECT_EQ(base["maxHealth"], 50.0);
  // Together with the next check this orders the health as final < after wave 1 < 50, so damage
  // was done both in the first wave and later, yet the base still stands at the end.
  EXPECT_LT(base["currentHealth"].get<double>(), first["managers"]["Base"]["currentHealth"].get<double>());
  EXPECT_LT(first["managers"]["Base"]["currentHealth"].get<double>(), 50.0);
  EXPECT_EQ(base["gameIsEnded"], false);
}

TEST(BastionCli, AnUnknownSceneIsAnErrorThatListsTheScenesAndTouchesNothing) {
  const std::string dir = tempDir("unknown-scene");
  const CliRun r = runBastion(dir, "--seconds 1 --scene NoSuchScene");
  // Status 2 marks a refused command line; a script action that fails during a run gives 1
  // instead.
  EXPECT_EQ(r.code, 2);
  const std::string err = engine::Files::read(dir + "/stderr.txt").value_or("");
  EXPECT_NE(err.find("unknown scene 'NoSuchScene'"), std::string::npos) << err;
  for (const char* scene : {"\"Main Menu\"", "\"Level Selector\"", "\"SampleScene\"", "\"Loaded level\""}) {
    EXPECT_NE(err.find(scene), std::string::npos) << scene;
  }
  EXPECT_TRUE(r.dump.empty());
  // No data folder may appear, so the scene name has to be rejected before anything is stored.
  EXPECT_FALSE(std::filesystem::exists(dir + "/data"));
}

TEST(BastionCli, AScriptActionThatCannotBeCarriedOutEndsTheRunWithStatusOneAfterTheDump) {
  struct Case {
    const char* name;
    const char* line;
    const char* logged;
  };
  const Case cases[] = {
      {"missing object", "1 click No Such Button", "no active clickable object named 'No Such Button'"},
      {"unknown scene", "1 scene No Such Scene", "there is no scene 'No Such Scene'"},
      {"unwritable dump", "1 dump /nonexistent-folder/early.json", "the dump '/nonexistent-folder/early.json'"},
  };
  for (const Case& c : cases) {
    const std::string dir = tempDir("failing-action");
    // The key press at 2 s follows the failing line so that the script still has work left when
    // the run is cut short.
    ASSERT_TRUE(engine::Files::write(dir + "/script.txt", std::string(c.line) + "\n2 key Return\n"));
    const CliRun r = runBastion(dir, "--seed 1 --seconds 3 --script " + dir + "/script.txt");
    EXPECT_EQ(r.code, 1) << c.name;
    ASSERT_FALSE(r.dump.empty()) << c.name;
    const auto d = nlohmann::json::parse(r.dump);
    // The failing action is due at 1 s, which is frame 60; the full 3 s asked for would end at
    // frame 180.
    EXPECT_EQ(d["frame"], 60) << c.name << ": the run ends when the action fails";
    bool logged = false;
    for (const auto& line : d["log"]) {
      const std::string text = line["text"];
      // Level, script line number and message must all be found in the same log entry; matches
      // spread over several entries do not count.
      logged |= line["level"] == "error" && text.find("script line 1") != std::string::npos &&
                text.find(c.logged) != std::string::npos;
    }
    EXPECT_TRUE(logged) << c.name;
  }
}
