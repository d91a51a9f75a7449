// The profile's tower XP: its dictionaries' pair lists between reads and writes, the kinds filled
// in a second into a battle, the test of a fully upgraded profile, and a damaged file.
#include "game/progression/savingTowerXp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "support/worldFixture.h"

namespace {

using nlohmann::json;

class SavingTowerXpTest : public testsupport::WorldTest {
 protected:
  std::string file() const { return dataDir() + "/towersXp.json"; }

  // A started component of a battle whose scene lists `xp` and `nodes`, after its file is read.
  game::savingTowerXp& start(std::initializer_list<std::pair<std::string, int>> xp = {},
                             std::initializer_list<std::pair<std::string, std::string>> nodes = {}) {
    // The scene's pairs go in before `load`, as they would stand in a scene, so a missing or
    // unreadable file has to leave them as they are.
    auto* t = engine::GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
    for (const auto& [k, v] : xp) t->towersXp[k] = v;
    for (const auto& [k, v] : nodes) t->towersUpgrades[k] = v;
    t->load();
    frames(1);
    return *t;
  }

  // Every kind owning its full node set.
  static json maxedNodes() {
    json pairs = json::array();
    int i = 0;
    for (const auto& [kind, full] : game::savingTowerXp::maxedOutValues) {
      // The leading "00" stands in front of the full set as in a stored profile; it is no node and
      // must not spoil the comparison.
      pairs.push_back({{"Key", kind}, {"Value", "00" + std::string(full)}, {"index", i++}, {"isKeyRepeated", false},
                       {"isKeyNull", false}});
    }
    return pairs;
  }

  void writeFile(const json& xpPairs, const json& nodePairs) {
    const json record = {{"towersXp", {{"serializedKvps", xpPairs}, {"dividerPos", 0.33}}},
                         {"towersUpgrades", {{"serializedKvps", nodePairs}, {"dividerPos", 0.33}}}};
    // This assertion ends just the helper, not the test that calls it, and it needs a function
    // returning void.
    ASSERT_TRUE(engine::Files::write(file(), record.dump()));
  }

  json readFile() const { return json::parse(engine::Files::read(file()).value_or("{}")); }
};

// The flags and the index are written as given, even when they contradict the rest of the list,
// since a load has to work them out again.
json pair(const char* key, int value, int index = 0, bool repeated = false) {
  return {{"Key", key}, {"Value", value}, {"index", index}, {"isKeyRepeated", repeated}, {"isKeyNull", false}};
}

}  // namespace

TEST_F(SavingTowerXpTest, APairListKeepsItsOrderAndItsRepeatedKeysAndANewKeyComesLast) {
  // The second Cannon is marked as not repeated and the pair without a key as repeated, both
  // wrongly. After the load the flags follow from the keys themselves: pair 2 is repeated, pair 3
  // has a null key.
  json xp = json::array({pair("Cannon", 7, 0), pair("Soldier", 3, 1), pair("Cannon", 99, 2),
                         {{"Key", nullptr}, {"Value", 5}, {"index", 3}, {"isKeyRepeated", true}, {"isKeyNull", false}}});
  writeFile(xp, json::array());
  game::savingTowerXp& t = start();
  EXPECT_EQ(t.towersXp.at("Cannon"), 7) << "the first pair of a key wins";
  EXPECT_EQ(t.towersXp.at("Soldier"), 3);
  EXPECT_EQ(t.towersXp.size(), 2u) << "a pair without a key holds no entry";
  EXPECT_TRUE(t.towersXp.serializedKvps[2].isKeyRepeated);
  EXPECT_TRUE(t.towersXp.serializedKvps[3].isKeyNull);
  EXPECT_FALSE(t.towersXp.serializedKvps[3].isKeyRepeated);

  // An assignment to a present key changes its first pair, while a new key is appended. Of the
  // four pairs read, the one without a key goes and Laser takes its index 3.
  t.towersXp["Cannon"] = 8;
  t.towersXp["Laser"] = 1;
  t.save();
  const json written = readFile()["towersXp"];
  EXPECT_FLOAT_EQ(written["dividerPos"].get<float>(), 0.33f);
  std::vector<std::string> keys;
  for (const auto& p : written["serializedKvps"]) {
    keys.push_back(p["Key"]);
    EXPECT_EQ(p["index"].get<std::size_t>(), keys.size() - 1) << "its place in the list";
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Cannon", "Soldier", "Cannon", "Laser"}))
      << "the file's order; the repeated pair stays, the pair without a key goes, Laser was added since";
  EXPECT_EQ(written["serializedKvps"][0]["Value"], 8) << "the first pair takes the value";
  EXPECT_EQ(written["serializedKvps"][2]["Value"], 99) << "the repeated pair is carried along";
  EXPECT_TRUE(written["serializedKvps"][2]["isKeyRepeated"].get<bool>());
}

TEST_F(SavingTowerXpTest, ASecondIntoTheBattleEveryKindIsThereAndWeatherOwnsNoNode) {
  // The two dictionaries start with different kinds, one against three, so each has to be filled
  // by its own gaps. Charger has the same nodes as Weather to show that the change is tied to the
  // kind and not to the value.
  game::savingTowerXp& t = start({{"Laser", 12}}, {{"Laser", "00A1"}, {"Weather", "A2"}, {"Charger", "A2"}});
  EXPECT_EQ(t.towersXp.size(), 1u) << "before the second";
  // The fill runs one second after the start, and 1.1 s leave room for the frame in which it
  // happens.
  runSeconds(1.1);
  ASSERT_EQ(t.towersXp.size(), static_cast<std::size_t>(game::savingTowerXp::kKinds));
  ASSERT_EQ(t.towersUpgrades.size(), static_cast<std::size_t>(game::savingTowerXp::kKinds));
  EXPECT_EQ(t.towersXp.at("Laser"), 12) << "a kind present keeps its values";
  EXPECT_EQ(t.towersUpgrades.at("Laser"), "00A1");
  EXPECT_EQ(t.towersXp.at("Barracks"), 0);
  EXPECT_EQ(t.towersUpgrades.at("Barracks"), "00");
  EXPECT_EQ(t.towersUpgrades.at("Weather"), "A200");
  EXPECT_EQ(t.towersUpgrades.at("Charger"), "A2") << "only Weather gets 00 appended";
  // The scene's kinds first, then the missing ones in the fill's order.
  EXPECT_EQ(t.towersXp.begin()->first, "Laser");
  EXPECT_EQ(std::next(t.towersXp.begin())->first, "Soldier");
}

TEST_F(SavingTowerXpTest, AFullyUpgradedProfileIsToldByItsNodeSetsAndMarksItsAchievementOnce) {
  // The text is cut into a letter with its digits: "00" is dropped, the second A2 vanishes in the
  // set, and a letter without a digit is a part of its own.
  EXPECT_EQ(game::savingTowerXp::SplitParts("00A2A1A2B"), (std::set<std::string>{"A1", "A2", "B"}));
  EXPECT_TRUE(game::savingTowerXp::SplitParts("00").empty());

  struct Case {
    const char* charger;
    bool maxed;
  };
  // The other kinds own their full sets, so Charger alone decides. Its full set is A1 and A2 in
  // any order, with or without "00"; a further B1 fails just as a missing A1 does, so the sets
  // have to be equal.
  const Case cases[] = {{"00A2A1", true}, {"A1A2", true}, {"00A2A1B1", false}, {"00A2", false}};
  for (const Case& c : cases) {
    json nodes = maxedNodes();
    for (auto& p : nodes) {
      if (p["Key"] == "Charger") p["Value"] = c.charger;
    }
    writeFile(json::array(), nodes);
    game::savingTowerXp& t = start();
    EXPECT_EQ(t.AreAllTowersMaxed(), c.maxed) << c.charger;
  }
  // A mark already present shows that the new one is appended. Three battles with a full profile
  // add a single "s", not three.
  engine::Prefs::setString("achievements_ready", "k");
  for (int battle = 0; battle < 3; ++battle) {
    writeFile(json::array(), maxedNodes());
    start();
    runSeconds(1.1);
  }
  EXPECT_EQ(engine::Prefs::getString("achievements_ready"), "ks");
}

TEST_F(SavingTowerXpTest, ADamagedFileIsSetAsideAndTheBattleGoesOnWithTheScenesKinds) {
  // The three texts are cut off, hold a word where a number belongs, and are a list where an
  // object belongs.
  const char* damaged[] = {
      "{\"towersXp\":",
      "{\"towersXp\":{\"serializedKvps\":[{\"Key\":\"Laser\",\"Value\":\"many\"}],\"dividerPos\":0.33}}",
      "[1,2]",
  };
  for (const char* text : damaged) {
    // Files set aside for the previous text are cleared away, so the count below covers this one.
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) {
      if (e.path().string().find(".corrupt") != std::string::npos) std::filesystem::remove(e.path());
    }
    ASSERT_TRUE(engine::Files::write(file(), text));
    game::savingTowerXp& t = start({{"Laser", 4}});
    // The second text names Laser too, with a value that cannot be read; the scene's 4 must
    // survive it, so nothing of a damaged file is taken over.
    EXPECT_EQ(t.towersXp.size(), 1u) << text;
    EXPECT_EQ(t.towersXp.at("Laser"), 4) << text;
    EXPECT_FALSE(engine::Files::exists(file())) << "moved aside: " << text;
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) {
      if (e.path().filename().string().starts_with("towersXp.json.corrupt")) ++kept;
    }
    EXPECT_EQ(kept, 1) << text;
    // Its name is free again after the move, so the save creates a new file there and does not
    // touch the one set aside.
    t.save();
    EXPECT_EQ(readFile()["towersXp"]["serializedKvps"][0]["Key"], "Laser") << "a fresh file beside the old";
  }
}
