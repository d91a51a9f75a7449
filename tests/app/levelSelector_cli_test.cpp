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

json parsed(const std::string& text) { return json::parse(text.empty() ? "{}" : text); }

const json* objectNamed(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    if (o["name"] == name) return &o;
  }
  return nullptr;
}

bool shownIn(const json& dump, const std::string& name) {
  const json* o = objectNamed(dump, name);
  return o && (*o)["active"].get<bool>();
}

}  // namespace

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
  EXPECT_EQ(prefs["inflation"], 0);
  EXPECT_EQ(prefs["doubleSided"], 1);
  EXPECT_EQ(prefs["rewards"], "60/0/30/450");
}

TEST(LevelSelectorCli, ALostBattleRevivedForVandixAndLostAgainIsLeftKeepingItsSaveAndContinuedFromTheSelector) {
  const std::string dir = testsupport::cliTempDir("defeat-revival");
  // A base of 20 health on a map without towers, waves sent by Return as soon as they may be:
  // it falls at about 142 s and, revived at 150 s, again at about 220 s.
  std::string script;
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
  EXPECT_FALSE(before["managers"]["Base"]["gameIsEnded"].get<bool>()) << "the timings of this script moved";
  const json lost = at("lost.json");
  EXPECT_TRUE(shownIn(lost, "Game Over Screen"));
  EXPECT_TRUE(shownIn(lost, "Respawn Vandix Button"));
  EXPECT_FALSE(shownIn(lost, "Respawn Ad Button"));
  EXPECT_EQ(lost["managers"]["savingSystem"]["loses"], 1);

  const json revived = at("revived.json");
  EXPECT_FALSE(shownIn(revived, "Game Over Screen"));
  EXPECT_FALSE(revived["managers"]["Base"]["gameIsEnded"].get<bool>());
  EXPECT_GT(revived["managers"]["Base"]["currentHealth"].get<double>(), 10.0);
  EXPECT_EQ(revived["prefs"]["vandix"], 50);

  const json again = at("lostAgain.json");
  EXPECT_TRUE(shownIn(again, "Game Over Screen"));
  EXPECT_EQ(again["managers"]["savingSystem"]["loses"], 2);

  const json left = parsed(run.dump);
  EXPECT_EQ(left["scene"], "Main Menu");
  for (const char* f : {"/savedLevel.json", "/savedTowers.json", "/savedData.json"}) {
    EXPECT_TRUE(engine::Files::exists(dir + "/data" + f)) << f;
  }

  ASSERT_TRUE(engine::Files::write(dir + "/continue.txt", "0.5 dump " + dir + "/offered.json\n1 click Continue Button\n"));
  const CliRun selector =
      runBastion(dir, "--scene \"Level Selector\" --seconds 2 --script " + dir + "/continue.txt", "continued.json");
  ASSERT_EQ(selector.code, 0);
  EXPECT_TRUE(shownIn(at("offered.json"), "Continue Button"));
  EXPECT_EQ(parsed(selector.dump)["scene"], "Loaded level");
}
