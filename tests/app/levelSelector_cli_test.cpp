// The real executable: from the menu's Play to the level selector, a run set up there and
// started; and a battle lost, revived for vandix, lost again and left keeping its save, which
// the level selector then offers to continue.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "support/cliRun.h"

namespace {

using nlohmann::json;
using testsupport::CliRun;
using testsupport::runBastion;

// Plays the level selector through the real executable, with timed scripts that click, tap and
// dump, and checks the JSON written on the way and at the end. Three paths are covered: setting up
// a run from the menu, losing and reviving a battle whose save is then continued, and stepping
// through the selector's walkthrough. The helpers turn absent text into an empty object and find
// scene objects by name. Dumps taken during a run can be read only after it has returned, and runs
// that share a folder share its saved data.
json parsed(const std::string& text) { return json::parse(text.empty() ? "{}" : text); }

// Returns the first object of that exact name, or null when there is none. The pointer leads into
// the dump, so the dump must outlive it.
const json* objectNamed(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    if (o["name"] == name) return &o;
  }
  return nullptr;
}

// An object that is absent counts as not shown, so a false result doesn't tell whether it is
// hidden or was never created.
bool shownIn(const json& dump, const std::string& name) {
  const json* o = objectNamed(dump, name);
  return o && (*o)["active"].get<bool>();
}

}  // namespace

// Checks the setup twice: in the selector's own state at 3 s, then in the prefs the battle scene
// was started with after the click at 3.5 s.
TEST(LevelSelectorCli, PlayLeadsToTheSelectorWhereTheSwitchesAndThePickedPointSetUpTheRun) {
  const std::string dir = testsupport::cliTempDir("level-selector");
  const std::string script =
      "0.5 click Play\n"
      "1.5 click Hardcore Switch\n"
      "1.7 click Double Sided Switch\n"
      "2.5 tap 640 360\n"  // the lunar globe's first point faces the camera at the view's centre
      "3 dump " + dir + "/selector.json\n"
      "3.5 click Start Button\n";
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  const CliRun run = runBastion(dir, "--pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --seconds 5 --script " + dir + "/script.txt");
  ASSERT_EQ(run.code, 0);

  const json selector = parsed(engine::Files::read(dir + "/selector.json").value_or(""));
  ASSERT_EQ(selector["scene"], "Level Selector");
  const auto& s = selector["managers"]["levelSelector"];
  EXPECT_EQ(s["curPlanet"], 1);
  EXPECT_EQ(s["modifiersCount"], 2);
  // The index runs on over both globes: the hydro points take 0 to 7, so the first lunar point is
  // 8, and the battle gets the same number as its selectedLevel.
  EXPECT_EQ(s["selected"], json::array({8})) << "the lunar globe's points follow the hydro globe's eight";
  EXPECT_EQ(s["totalLevelsHydro"], 8);
  EXPECT_TRUE(shownIn(selector, "Level Info Panel"));
  EXPECT_FALSE(shownIn(selector, "Continue Button")) << "no run is saved";
  EXPECT_TRUE(engine::Files::exists(dir + "/data/savedLevels.json"));

  const json battle = parsed(run.dump);
  EXPECT_EQ(battle["scene"], "SampleScene");
  const auto& prefs = battle["prefs"];
  EXPECT_EQ(prefs["selectedPlanet"], 1);
  EXPECT_EQ(prefs["selectedLevel"], 8);
  EXPECT_EQ(prefs["hardcore"], 1);
  // The switch that wasn't clicked must stay off while the two clicked ones read 1.
  EXPECT_EQ(prefs["inflation"], 0);
  EXPECT_EQ(prefs["doubleSided"], 1);
  EXPECT_EQ(prefs["rewards"], "60/0/30/450");
}

// Uses two runs in one folder: the first loses, revives, loses again and exits with its save kept,
// and the second opens the selector on that save.
TEST(LevelSelectorCli, ALostBattleRevivedForVandixAndLostAgainIsLeftKeepingItsSaveAndContinuedFromTheSelector) {
  const std::string dir = testsupport::cliTempDir("defeat-revival");
  // A base of 20 health on a map without towers, waves sent by Return as soon as they may be:
  // it falls at about 142 s and, revived at 150 s, again at about 220 s.
  std::string script;
  // Presses fall on the odd seconds from 3 to 239. The dumps and clicks appended below carry
  // earlier times than the last presses, so the file isn't in time order and relies on each
  // command running at its own time.
  for (int t = 3; t < 240; t += 2) script += std::to_string(t) + " key Return\n";
  script += "140 dump " + dir + "/before.json\n";
  script += "149 dump " + dir + "/lost.json\n";
  script += "150 click Respawn Vandix Button\n";
  script += "151 dump " + dir + "/revived.json\n";
  script += "239 dump " + dir + "/lostAgain.json\n";
  script += "240 click Exit Keep Button\n";
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  const CliRun run = runBastion(dir,
                                "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 "
                                "--pref-int base=7 --pref-int vandix=150 --seconds 241 --script " +
                                    dir + "/script.txt");
  ASSERT_EQ(run.code, 0);
  const auto at = [&](const char* name) { return parsed(engine::Files::read(dir + "/" + name).value_or("")); };

  const json before = at("before.json");
  // The base must still stand at 140 s; if it has already fallen, the later dumps no longer catch
  // the moments they are meant for.
  EXPECT_FALSE(before["managers"]["Base"]["gameIsEnded"].get<bool>()) << "the timings of this script moved";
  const json lost = at("lost.json");
  EXPECT_TRUE(shownIn(lost, "Game Over Screen"));
  EXPECT_TRUE(shownIn(lost, "Respawn Vandix Button"));
  EXPECT_FALSE(shownIn(lost, "Respawn Ad Button"));
  EXPECT_EQ(lost["managers"]["savingSystem"]["loses"], 1);

  const json revived = at("revived.json");
  EXPECT_FALSE(shownIn(revived, "Game Over Screen"));
  EXPECT_FALSE(revived["managers"]["Base"]["gameIsEnded"].get<bool>());
  // One second after the revival the base has more than half of its 20 health.
  EXPECT_GT(revived["managers"]["Base"]["currentHealth"].get<double>(), 10.0);
  // 150 vandix less the 50 left makes the revival cost 100.
  EXPECT_EQ(revived["prefs"]["vandix"], 50);

  const json again = at("lostAgain.json");
  EXPECT_TRUE(shownIn(again, "Game Over Screen"));
  EXPECT_EQ(again["managers"]["savingSystem"]["loses"], 2);

  const json left = parsed(run.dump);
  EXPECT_EQ(left["scene"], "Main Menu");
  for (const char* f : {"/savedLevel.json", "/savedTowers.json", "/savedData.json"}) {
    EXPECT_TRUE(engine::Files::exists(dir + "/data" + f)) << f;
  }

  // The dump at 0.5 s has to come before the click at 1 s, because that click leaves the selector
  // for the loaded level.
  ASSERT_TRUE(engine::Files::write(dir + "/continue.txt", "0.5 dump " + dir + "/offered.json\n1 click Continue Button\n"));
  const CliRun selector =
      runBastion(dir, "--scene \"Level Selector\" --seconds 2 --script " + dir + "/continue.txt", "continued.json");
  ASSERT_EQ(selector.code, 0);
  EXPECT_TRUE(shownIn(at("offered.json"), "Continue Button"));
  EXPECT_EQ(parsed(selector.dump)["scene"], "Loaded level");
}

namespace {

// Hands out a reference into the dump, or to a static empty object when the walkthrough is absent,
// so neither case returns a reference to a dead local.
const json& walkthroughIn(const json& dump) {
  static const json kNone = json::object();
  const json* o = objectNamed(dump, "Level Selector Walkthrough");
  return o ? (*o)["fields"]["screenTutorial"] : kNone;
}

}  // namespace

// The tap moves the walkthrough from part 0 to part 1, and the two Next clicks then finish it. A
// second profile with the flag already set must show no step.
TEST(LevelSelectorCli, TheWalkthroughLetsTheFirstPickThroughItsDimAndIsDoneAfterItsNextButtonsForGood) {
  const std::string dir = testsupport::cliTempDir("selector-walkthrough");
  const std::string script =
      "0.5 dump " + dir + "/first.json\n"
      "1 tap 640 360\n"
      "1.3 dump " + dir + "/picked.json\n"
      "1.5 click Walkthrough Next Button\n"
      "2 click Walkthrough Next Button\n";
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  const CliRun run = runBastion(dir, "--scene \"Level Selector\" --seconds 2.5 --script " + dir + "/script.txt");
  ASSERT_EQ(run.code, 0);
  const auto at = [&](const char* name) { return parsed(engine::Files::read(dir + "/" + name).value_or("")); };

  const json first = at("first.json");
  EXPECT_EQ(walkthroughIn(first)["curPart"], 0);
  EXPECT_EQ(walkthroughIn(first)["stepsShown"], json::array({true, false, false}));
  // The pref named after the scene is the done flag: 0 on the first visit, 1 once the walkthrough
  // is completed.
  EXPECT_EQ(first["prefs"]["Level Selector"], 0) << "seeded";

  const json picked = at("picked.json");
  EXPECT_EQ(picked["managers"]["levelSelector"]["selected"], json::array({8})) << "the tap reached the globe";
  EXPECT_EQ(walkthroughIn(picked)["curPart"], 1);
  const json* modifiers = objectNamed(picked, "Modifiers Panel");
  const json* second = objectNamed(picked, "Level Selector Step 2");
  ASSERT_TRUE(modifiers && second);
  // While step 2 is up, the panel hangs under that step instead of under the canvas; the end of
  // the test checks that it is given back.
  EXPECT_EQ((*modifiers)["parent"], (*second)["id"]) << "lifted above the dim";

  const json done = parsed(run.dump);
  EXPECT_EQ(walkthroughIn(done)["isCompleted"], true);
  EXPECT_EQ(done["prefs"]["Level Selector"], 1);
  const json* back = objectNamed(done, "Modifiers Panel");
  const json* canvas = objectNamed(done, "Level Selector Canvas");
  ASSERT_TRUE(back && canvas);
  EXPECT_EQ((*back)["parent"], (*canvas)["id"]);

  // A fresh profile whose flag says done.
  const std::string doneDir = testsupport::cliTempDir("selector-walkthrough-done");
  const CliRun again = runBastion(doneDir, "--scene \"Level Selector\" --pref-int \"Level Selector=1\" --seconds 0.5");
  ASSERT_EQ(again.code, 0);
  // The parsed dump is a temporary that lives until the whole comparison is done, which the
  // reference returned by the helper needs.
  EXPECT_EQ(walkthroughIn(parsed(again.dump))["stepsShown"], json::array({false, false, false}));
}
