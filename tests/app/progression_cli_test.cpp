// The real executable: the menu's XP widget opens the profile screen, where run XP has become
// levels and the rewards of the first columns are claimed once each; and a battle's upgrade tree
// spends a soldier's XP on its first node, writes it at once and opens the node's children.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "support/cliPlacement.h"
#include "support/cliRun.h"

namespace {

using nlohmann::json;
using testsupport::dumpObject;
using testsupport::runBastion;

json readJson(const std::string& path) { return json::parse(engine::Files::read(path).value_or("{}")); }

// A button's state in a dump: whether it is shown, and whether it takes clicks.
struct ButtonState {
  bool found = false;
  bool active = false;
  bool interactable = false;
};

ButtonState buttonIn(const json& dump, const std::string& name) {
  const json* o = dumpObject(dump, name);
  if (!o) return {};
  return {true, (*o)["active"].get<bool>(), o->value("interactable", false)};
}

// The slot of that code in either branch of the tree's dump; null without one.
const json* treeSlot(const json& tree, const std::string& code) {
  for (const char* branch : {"top", "bottom"}) {
    for (const auto& slot : tree[branch]) {
      if (slot["code"] == code) return &slot;
    }
  }
  return nullptr;
}

// The pair list of a serialized dictionary in a stored file, as key -> value.
json pairsByKey(const json& dictionary) {
  json out = json::object();
  for (const auto& kvp : dictionary["serializedKvps"]) out[kvp["Key"].get<std::string>()] = kvp["Value"];
  return out;
}

}  // namespace

TEST(ProgressionCli, RunXpBecomesLevelsOnTheProfileScreenAndEachColumnGivesOneRewardOnce) {
  const std::string dir = testsupport::cliTempDir("profile");
  // The widget shows the screen itself for its first half second; the click comes after that.
  const std::string script = "1 click Profile Button\n"
                             "1.5 dump " + dir + "/opened.json\n"
                             "2 click Reward 1\n"
                             "2.3 dump " + dir + "/keys.json\n"
                             "2.6 click Reward 3\n"
                             "2.9 dump " + dir + "/vandix.json\n"
                             "3.2 click Reward 6\n";  // "C" needs the third level
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  const auto run = runBastion(dir, "--pref-int xp=260 --seconds 3.5 --script " + dir + "/script.txt");
  ASSERT_EQ(run.code, 0);

  const json opened = readJson(dir + "/opened.json");
  ASSERT_EQ(opened["scene"], "Main Menu");
  EXPECT_TRUE(buttonIn(opened, "Profile Screen").active);
  const auto& level = opened["managers"]["levels"];
  EXPECT_EQ(level["xpLevel"], 2) << "260 XP pays the thresholds 100 and 150";
  EXPECT_EQ(level["xp"], 10);
  EXPECT_EQ(opened["prefs"]["xpLevel"], 2);
  EXPECT_EQ(opened["prefs"]["xp"], 10);
  EXPECT_EQ(opened["prefs"]["clearedLevels"], "11" + std::string(18, '0'));
  EXPECT_EQ(level["claimedRewards"], "");
  for (const char* reward : {"Reward 1", "Reward 2", "Reward 3", "Reward 4"}) {
    const ButtonState b = buttonIn(opened, reward);
    EXPECT_TRUE(b.active && b.interactable) << reward << " is not claimed yet";
  }

  const json keys = readJson(dir + "/keys.json");
  EXPECT_EQ(keys["prefs"]["heroKeys"], 3);
  EXPECT_EQ(keys["prefs"]["levelRewards"], "a");
  for (const char* reward : {"Reward 1", "Reward 2"}) {
    const ButtonState b = buttonIn(keys, reward);
    ASSERT_TRUE(b.found) << reward;
    EXPECT_FALSE(b.interactable) << reward << ": the first column is claimed";
  }
  EXPECT_TRUE(buttonIn(keys, "Reward 3").interactable) << "the second column is still open";

  const json vandix = readJson(dir + "/vandix.json");
  EXPECT_EQ(vandix["prefs"]["vandix"], 300);
  EXPECT_EQ(vandix["prefs"]["heroKeys"], 3);
  EXPECT_EQ(vandix["prefs"]["levelRewards"], "ab");
  EXPECT_EQ(vandix["managers"]["levels"]["vandixEarned"], 300);
  for (const char* reward : {"Reward 3", "Reward 4"}) {
    EXPECT_FALSE(buttonIn(vandix, reward).interactable) << reward;
  }
  EXPECT_EQ(readJson(dir + "/data/savedStats.json")["vandixEarned"], 300);

  const json refused = json::parse(run.dump.empty() ? "{}" : run.dump);
  EXPECT_EQ(refused["prefs"]["levelRewards"], "ab") << "a reward above the level is refused";
  EXPECT_FALSE(refused["prefs"].contains("stars"));
  EXPECT_TRUE(buttonIn(refused, "Reward 6").interactable);
}

TEST(ProgressionCli, ASoldiersXpBuysItsFirstNodeWhichIsStoredAtOnceAndOpensItsChildren) {
  const std::string dir = testsupport::cliTempDir("upgrade-tree");
  std::filesystem::create_directories(dir + "/data");
  const std::string stored =
      R"({"towersXp":{"serializedKvps":[)"
      R"({"Key":"Soldier","Value":600,"index":0,"isKeyRepeated":false,"isKeyNull":false}],"dividerPos":0.33},)"
      R"("towersUpgrades":{"serializedKvps":[],"dividerPos":0.33}})";
  ASSERT_TRUE(engine::Files::write(dir + "/data/towersXp.json", stored));
  // The buttons refresh every 2 s from the start, so the children open within 2 s of the purchase.
  const std::string script = "2 click Upgrade Tree Button\n"
                             "2.5 dump " + dir + "/opened.json\n"
                             "3 click Upgrade A1\n"
                             "3.1 dump " + dir + "/bought.json\n"
                             "4.95 dump " + dir + "/refreshed.json\n";
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  const auto run = runBastion(dir, "--seed 21 --scene SampleScene --pref-int selectedPlanet=1 --seconds 5.2 --script " +
                                       dir + "/script.txt");
  ASSERT_EQ(run.code, 0);

  const json opened = readJson(dir + "/opened.json");
  const auto& tree = opened["managers"]["UpgradesTree"];
  EXPECT_TRUE(tree["open"].get<bool>());
  EXPECT_EQ(tree["curTower"], "Soldier") << "the button shows the soldier first";
  EXPECT_EQ(tree["xpText"], "600");
  const json* a1 = treeSlot(tree, "A1");
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ((*a1)["price"], "100 XP");
  EXPECT_TRUE(buttonIn(opened, "Upgrade A1").interactable);
  EXPECT_FALSE(buttonIn(opened, "Upgrade B1").interactable) << "its parent is not owned";

  const json bought = readJson(dir + "/bought.json");
  EXPECT_EQ(bought["managers"]["UpgradesTree"]["xpText"], "500") << "the shown price is the one charged";
  bool storedAtOnce = false;
  for (const auto& line : bought["log"]) {
    storedAtOnce = storedAtOnce || line["text"].get<std::string>().starts_with("Towers XP saved to:");
  }
  EXPECT_TRUE(storedAtOnce) << "the purchase writes the file before the battle is left";

  const json refreshed = readJson(dir + "/refreshed.json");
  const ButtonState child = buttonIn(refreshed, "Upgrade B1");
  EXPECT_TRUE(child.active && child.interactable);
  EXPECT_FALSE(buttonIn(refreshed, "Upgrade A1").active) << "an owned node offers no purchase";

  const json file = readJson(dir + "/data/towersXp.json");
  EXPECT_EQ(pairsByKey(file["towersXp"])["Soldier"], 500);
  EXPECT_EQ(pairsByKey(file["towersUpgrades"])["Soldier"], "00A1");
}
