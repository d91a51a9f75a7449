// The run save and the profile files of the save system: which towers a save keeps and what it
// records of them, a new battle saved and continued in the same process, damaged run saves and
// damaged profile files.
#include "game/progression/savingSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/towers/towerTemplates.h"
#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/enemies/waveGenerator.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/weatherControl.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "game/shop/TurretBlueprint.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "support/worldFixture.h"

namespace {

using nlohmann::json;
using engine::GameObject;

// An entry counts when its reference is set and its object is not marked destroyed, so neither
// empty references nor objects on their way out inflate the number.
std::size_t standing(const std::vector<engine::Ref<GameObject>>& list) {
  std::size_t n = 0;
  for (const auto& go : list) n += go && !go->isDestroyed() ? 1 : 0;
  return n;
}

// Tests work at two depths here. `bareSave` and `listed` hand-build a list of towers for calls to
// single methods of the save, while `saveARun` plays a real battle and leaves its three run files
// on disk for a test to continue or damage.
class SavingSystemTest : public testsupport::WorldTest {
 protected:
  std::string file(const char* name) const { return dataDir() + name; }
  // A missing file reads as an empty object, so a lookup yields null and the expectation fails
  // with a message; damaged text still throws in the parse.
  json readJson(const char* name) const { return json::parse(engine::Files::read(file(name)).value_or("{}")); }

  game::savingSystem& bareSave() {
    auto* save = GameObject::create("Saving System")->addComponent<game::savingSystem>();
    // Switched off before a frame runs, so that the test alone fills the list and calls the
    // methods.
    save->setEnabled(false);
    return *save;
  }

  // A hand-built tower on the save's list; `build` adds its parts.
  GameObject* listed(game::savingSystem& save, const char* name, const std::function<void(GameObject&)>& build) {
    // Copies made from a template carry this suffix, and the record has to strip it again.
    GameObject* go = GameObject::create(std::string(name) + "(Clone)");
    build(*go);
    save.generatedTowers.emplace_back(go);
    return go;
  }

  // The component is disabled so that it does not act during the frames a test runs; the save
  // needs just its flags.
  static game::TowerBehaviour& behaviour(GameObject& go, bool placed) {
    auto* b = go.addComponent<game::TowerBehaviour>();
    b->setEnabled(false);
    b->isPlaced = placed;
    return *b;
  }

  static game::ShootingSystem& gun(GameObject& go, int dmg, int rng, int spd) {
    auto* g = go.addComponent<game::ShootingSystem>();
    g->setEnabled(false);
    g->curDmg = dmg;
    g->curRng = rng;
    g->curSpd = spd;
    return *g;
  }

  // A trench whose units stand in child order after `lead` children without an aim.
  static void trench(GameObject& go, const std::vector<bool>& unitsPlaced, int lead = 0) {
    // The trench's own flag stays false, so whether a save keeps it has to follow from its units.
    behaviour(go, false).isTrench = true;
    for (int i = 0; i < lead; ++i) GameObject::create("Sandbags", go.transform());
    // Units get distinct levels, 1, 2, 3 for the first and 4, 5, 6 for the second, so a record
    // shows which unit it was read from.
    int level = 1;
    for (const bool placed : unitsPlaced) {
      GameObject* unit = GameObject::create("Trench Unit", go.transform());
      gun(*unit, level, level + 1, level + 2);
      auto* aim = unit->addComponent<game::Targeting>();
      aim->setEnabled(false);
      aim->isPlaced = placed;
      level += 3;
    }
  }

  // A new lunar battle 7 s in (saved at 4 s, its map captured at 6 s) with a soldier and a
  // trench placed, a cannon in hand, and the run moved on to `wave`; then saved.
  void saveARun(int wave) {
    // The seed and the Prefs have to be set before the scene loads, because the battle is
    // generated from them as it starts.
    engine::Random::seed(5);
    engine::Prefs::setInt("selectedPlanet", 1);
    engine::Prefs::setInt("tutorial", 1);
    w().loadSceneNow("SampleScene");
    runSeconds(7.0);
    GameObject* soldier = engine::instantiate(content::towers::kSoldier, {2.0f, 0.0f, 4.0f}, engine::kQuatIdentity);
    // No player puts the tower down here, so the flag is set by hand; without it the save would
    // drop the soldier like the cannon below.
    soldier->getComponent<game::TowerBehaviour>()->isPlaced = true;
    auto* soldierGun = soldier->getComponent<game::ShootingSystem>();
    soldierGun->curDmg = 2;
    soldierGun->curRng = 1;
    soldierGun->curSpd = 3;
    GameObject* trenchTower = engine::instantiate(content::towers::kTrench, {6.0f, 0.0f, 4.0f}, engine::kQuatIdentity);
    // Units get the levels 1, 3, 5 and so on, so that a restore which copies the first unit's
    // levels to the others can be told from one that keeps them apart.
    int level = 1;
    for (GameObject* unit : trenchTower->getComponent<game::TowerBehaviour>()->trenchUnitsObjects) {
      unit->getComponent<game::TowerBehaviour>()->isPlaced = true;
      auto* g = unit->getComponent<game::ShootingSystem>();
      g->curDmg = level;
      g->curRng = level;
      g->curSpd = level;
      level += 2;
    }
    engine::instantiate(content::towers::kCannon, {8.0f, 0.0f, 4.0f}, engine::kQuatIdentity);
    // New towers join the save's list when they start, so frames must pass between the last
    // instantiate and the save.
    frames(2);
    // Wave, money and health are set right before the save, after the last frame, so that nothing
    // in the running battle changes them first.
    game::savingSystem::Instance->WaveGenerator->wave = wave;
    game::playerStats::money = 345;
    game::Base::Instance->currentHealth = 61.0f;
    game::savingSystem::Instance->Save();
  }
};

}  // namespace

TEST_F(SavingSystemTest, ASaveKeepsOnlyPlacedTowersAndPrunesEachOtherEntryOnce) {
  game::savingSystem& save = bareSave();
  listed(save, "Gun", [](GameObject& go) { behaviour(go, true); });
  listed(save, "In Hand", [](GameObject& go) { behaviour(go, false); });
  engine::destroy(listed(save, "Sold", [](GameObject& go) { behaviour(go, true); }));
  // The first unit decides for the whole trench: {false, true} is dropped, while {true, false} is
  // kept, even with two children without an aim standing before it.
  listed(save, "Unplaced Trench", [](GameObject& go) { trench(go, {false, true}); });
  listed(save, "Trench", [](GameObject& go) { trench(go, {true, false}, 2); });
  // A trench without units has none that is unplaced, so it stays although its own flag is false.
  listed(save, "Empty Trench", [](GameObject& go) { trench(go, {}); });
  // An entry to drop is followed directly by one to keep. Removing an entry moves the next one
  // into its place, and a loop that steps on regardless would pass over it. The idle bots below
  // repeat this for the other gadget.
  listed(save, "Quake", [](GameObject& go) { go.addComponent<game::earthquake>()->isBuyed = false; });
  listed(save, "After Quake", [](GameObject& go) { behaviour(go, true); });
  listed(save, "Bought Quake", [](GameObject& go) { go.addComponent<game::earthquake>()->isBuyed = true; });
  listed(save, "Idle Bots", [](GameObject& go) { go.addComponent<game::nanobot>()->running = false; });
  listed(save, "After Bots", [](GameObject& go) { behaviour(go, true); });
  listed(save, "Running Bots", [](GameObject& go) { go.addComponent<game::nanobot>()->running = true; });
  // The destruction of the sold tower takes effect with this frame.
  frames(1);

  // Building the record also prunes the save's own list: 7 of the 12 entries remain, in their old
  // order.
  const auto record = save.towersRecord();
  std::vector<std::string> names;
  for (const auto& t : record._towers) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Gun", "Trench", "Empty Trench", "After Quake", "Bought Quake",
                                             "After Bots", "Running Bots"}));
  EXPECT_EQ(save.generatedTowers.size(), names.size()) << "the pruned entries leave the list itself";
  EXPECT_EQ(save.towersRecord()._towers.size(), names.size()) << "a second save prunes nothing more";
}

TEST_F(SavingSystemTest, ATowersRecordCarriesItsActingComponentsLevelsAndPricesOnlyInInflationRuns) {
  // Declared outside the loop because the towers hold a pointer to it, which has to stay valid
  // through both rounds.
  game::TurretBlueprint blueprint{"Soldier Tower", 140, 3, 100, 20, 100};
  for (const int inflation : {0, 1}) {
    SCOPED_TRACE(inflation);
    engine::Prefs::setInt("inflation", inflation);
    // A new save for each round starts with an empty list, so the towers of the first round do not
    // count in the second.
    game::savingSystem& save = bareSave();
    listed(save, "Soldier Tower", [&](GameObject& go) {
      behaviour(go, true);
      gun(go, 2, 4, 1);
      auto* asigner = go.addComponent<game::blueprintAsigner>();
      asigner->tower = "soldier";
      asigner->blueprint = &blueprint;
    });
    listed(save, "Trench", [](GameObject& go) {
      trench(go, {true, true}, 1);
      // Here the trench's own flag is set too, and the child without an aim in front shows that
      // the levels come from the first unit and not from the first child.
      go.getComponent<game::TowerBehaviour>()->isPlaced = true;
    });
    listed(save, "Quake", [](GameObject& go) {
      // The earthquake has no shooting component; it carries the three levels itself, and the
      // record has to find them there.
      auto* q = go.addComponent<game::earthquake>();
      q->isBuyed = true;
      q->curDmg = 5;
      q->curRng = 0;
      q->curSpd = 2;
    });
    listed(save, "Bare", [](GameObject& go) { behaviour(go, true); });
    frames(1);
    const auto record = save.towersRecord();
    ASSERT_EQ(record._towers.size(), 4u);
    const auto levels = [&](std::size_t i) {
      const auto& t = record._towers[i];
      return std::vector<int>{t.curDmg, t.curRng, t.curSpd};
    };
    EXPECT_EQ(levels(0), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(levels(1), (std::vector<int>{1, 2, 3})) << "the trench's first unit";
    EXPECT_EQ(levels(2), (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(levels(3), (std::vector<int>{0, 0, 0})) << "no acting component";
    const auto& s = record._towers[0];
    EXPECT_EQ(s.name, "Soldier Tower") << "without the copy's suffix";
    const std::vector<int> prices{s.cost, s.placedAmmount, s.savedCost, s.updatePriceStep, s.initialCost};
    // Without inflation the five price fields stay 0 and the blueprint's name stays empty,
    // although the tower has a blueprint in both rounds.
    EXPECT_EQ(prices, inflation ? (std::vector<int>{140, 3, 100, 20, 100}) : std::vector<int>(5, 0));
    EXPECT_EQ(s.towerField, inflation ? "soldier" : "");
    const json text = json::parse(engine::recordToText(record));
    // The template reference is written as an object with an instance id of 0, not as null or left
    // out.
    EXPECT_EQ(text["_towers"][0]["prefab"], json({{"instanceID", 0}}));
  }
}

TEST_F(SavingSystemTest, DeletingTheWeatherTowersDestroysEachOneAndKeepsTheOthersInOrder) {
  game::savingSystem& save = bareSave();
  listed(save, "A", [](GameObject& go) { behaviour(go, true); });
  // Two weather towers stand side by side, so a loop that steps on after a removal would miss the
  // second. The references turn false once their objects are gone, which shows that the towers are
  // destroyed and not merely taken off the list.
  const engine::Ref<GameObject> w1(listed(save, "W1", [](GameObject& go) { go.addComponent<game::weatherControl>(); }));
  const engine::Ref<GameObject> w2(listed(save, "W2", [](GameObject& go) { go.addComponent<game::weatherControl>(); }));
  listed(save, "B", [](GameObject& go) { behaviour(go, true); });
  save.deleteWeatherTower();
  frames(1);
  EXPECT_FALSE(w1) << "both of the neighbours are gone";
  EXPECT_FALSE(w2);
  ASSERT_EQ(save.generatedTowers.size(), 2u);
  EXPECT_EQ(save.generatedTowers[0]->name(), "A(Clone)");
  EXPECT_EQ(save.generatedTowers[1]->name(), "B(Clone)");
}

TEST_F(SavingSystemTest, AContinuedRunComesBackAsItWasSavedWithoutAMoneyGainOrASecondWin) {
  // The profile's counters are loaded before the base counts the battle.
  game::stats before;
  // Starting from 5 makes the order visible: the battle counts itself as 6 and the continued run
  // as 7. Had the count come before the load, the file would overwrite it.
  before.gamesPlayed = 5;
  ASSERT_TRUE(engine::Files::write(file("/savedStats.json"), engine::recordToText(before)));
  // The wave is high enough for the win to lie behind it, so a restore that forgot the win would
  // declare it again.
  saveARun(101);
  game::savingSystem* save = game::savingSystem::Instance;
  EXPECT_EQ(save->gamesPlayed, 6);
  // Counted while the first battle still stands, to be compared with the file now and with the
  // rebuilt map after the scene change.
  const std::size_t blocks = standing(game::levelGenerator::Instance->generatedBlocks);
  ASSERT_GE(blocks, 30u);
  EXPECT_EQ(readJson("/savedLevel.json")["_blocks"].size(), blocks);
  const json towers = readJson("/savedTowers.json")["_towers"];
  ASSERT_EQ(towers.size(), 2u) << "the cannon in hand is not kept";
  EXPECT_EQ(readJson("/savedData.json")["wave"], 101);

  w().loadSceneNow("Loaded level");
  frames(2);
  // The scene change replaces the save object, so the old pointer must not be used past this
  // point.
  save = game::savingSystem::Instance;
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->load);
  EXPECT_FALSE(save->restoreFailed());
  EXPECT_EQ(save->gamesPlayed, 7);
  game::waveGenerator* waves = save->WaveGenerator;
  EXPECT_EQ(waves->wave, 101) << "the wave cycle's start does not overwrite it";
  EXPECT_TRUE(waves->won) << "the win is not declared again";
  ASSERT_NE(waves->waveText, nullptr);
  EXPECT_EQ(waves->waveText->text(), "101");
  EXPECT_EQ(game::playerStats::money, 345);
  // Had the restored money been treated as income, the remembered amount would differ from the 345
  // in hand.
  EXPECT_EQ(game::playerStats::savedMoney, 345) << "the restore is no gain";
  EXPECT_FLOAT_EQ(game::Base::Instance->currentHealth, 61.0f);
  EXPECT_EQ(standing(game::levelGenerator::Instance->generatedBlocks), blocks);
  EXPECT_TRUE(game::levelGenerator::Instance->isEnd);

  std::map<std::string, GameObject*> restored;
  // Keyed by the template's name without the copy's suffix, because the restored towers need not
  // stand in the order in which they were saved.
  for (const auto& go : save->generatedTowers) restored[game::templateName(go->name())] = go.get();
  ASSERT_EQ(restored.size(), 2u) << "the restored towers join the list at their start";
  const auto* soldierGun = restored.at(content::towers::kSoldier)->getComponent<game::ShootingSystem>();
  EXPECT_EQ(std::vector<int>({soldierGun->curDmg, soldierGun->curRng, soldierGun->curSpd}),
            (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(restored.at(content::towers::kSoldier)->getComponent<game::TowerBehaviour>()->isPlaced);
  const auto* trenchTower = restored.at(content::towers::kTrench)->getComponent<game::TowerBehaviour>();
  ASSERT_FALSE(trenchTower->trenchUnitsObjects.empty());
  for (GameObject* unit : trenchTower->trenchUnitsObjects) {
    const auto* g = unit->getComponent<game::ShootingSystem>();
    // The units were saved with 1, 3, 5 and so on, but a record holds one set of levels per tower,
    // so the later units come back with 1 as well.
    EXPECT_EQ(std::vector<int>({g->curDmg, g->curRng, g->curSpd}), (std::vector<int>{1, 1, 1}))
        << "every unit takes the first unit's levels";
    EXPECT_TRUE(unit->getComponent<game::TowerBehaviour>()->isPlaced);
  }
}

TEST_F(SavingSystemTest, ADamagedRunSaveShowsTheCorruptedSaveScreenWithoutACrash) {
  // One intact run serves all the cases. Its three files are held in memory, and the damaged texts
  // are made from these copies.
  saveARun(3);
  std::map<std::string, std::string> saved;
  for (const char* f : {"/savedLevel.json", "/savedTowers.json", "/savedData.json"}) {
    saved[f] = engine::Files::read(file(f)).value_or("");
  }
  // Parses the intact text anew at each call, so an edit made for one case does not reach the
  // next.
  const auto edited = [&](const char* f, const std::function<void(json&)>& edit) {
    json j = json::parse(saved[f]);
    edit(j);
    return j.dump();
  };
  struct Case {
    const char* what;
    const char* file;
    std::string text;  // empty: the file is missing
    const char* logged;
  };
  // The texts are computed as the table is built, so `saved` has to be filled before it. Some
  // cases are broken JSON, others parse well and fail on their content: the small map keeps its
  // first 20 blocks, which is too few.
  const Case cases[] = {
      {"no map", "/savedLevel.json", "", "there is no"},
      {"a cut map", "/savedLevel.json", saved["/savedLevel.json"].substr(0, 200), "is damaged"},
      {"an unknown block", "/savedLevel.json",
       edited("/savedLevel.json", [](json& j) { j["_blocks"][3]["name"] = "Gold Block"; }), "unknown block"},
      {"a small map", "/savedLevel.json",
       edited("/savedLevel.json", [](json& j) { j["_blocks"].erase(j["_blocks"].begin() + 20, j["_blocks"].end()); }),
       "holds 20 blocks"},
      {"a map of blocks before the capture", "/savedLevel.json",
       edited("/savedLevel.json", [](json& j) { j["_blocks"] = json::array(); }), "holds 0 blocks"},
      {"no run state", "/savedData.json", "", "there is no"},
      {"run state of the wrong type", "/savedData.json",
       edited("/savedData.json", [](json& j) { j["money"] = "lots"; }), "is damaged"},
      {"a wave composition of the wrong length", "/savedData.json",
       edited("/savedData.json", [](json& j) { j["waveSize"].push_back(1); }), "is damaged"},
      {"no towers", "/savedTowers.json", "", "there is no"},
      {"an unknown tower", "/savedTowers.json",
       edited("/savedTowers.json", [](json& j) { j["_towers"][0]["name"] = "Death Ray"; }), "unknown tower"},
      {"towers not in an object", "/savedTowers.json", "[]", "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three files are put back before one is damaged or removed, so a case fails for its own
    // reason and not for that of the case before.
    for (const auto& [f, text] : saved) ASSERT_TRUE(engine::Files::write(file(f.c_str()), text));
    if (c.text.empty()) {
      engine::Files::remove(file(c.file));
    } else {
      ASSERT_TRUE(engine::Files::write(file(c.file), c.text));
    }
    // Messages of earlier cases would otherwise satisfy the checks below.
    engine::Log::clear();
    w().loadSceneNow("Loaded level");
    frames(2);
    game::savingSystem* save = game::savingSystem::Instance;
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->restoreFailed());
    ASSERT_NE(save->corruptedSaveScreen, nullptr);
    EXPECT_TRUE(save->corruptedSaveScreen->activeInHierarchy());
    EXPECT_TRUE(engine::Log::contains("The saved run cannot be continued")) << c.logged;
    EXPECT_TRUE(engine::Log::contains(c.logged));
  }
  // Continued with a screen up, the run writes nothing over what is left of its save.
  const std::string data = engine::Files::read(file("/savedData.json")).value_or("");
  // The last case damaged the towers file alone, so the run state on disk is still intact and any
  // write by this save would show as a changed text.
  game::savingSystem::Instance->Save();
  EXPECT_EQ(engine::Files::read(file("/savedData.json")).value_or(""), data);
}

TEST_F(SavingSystemTest, DamagedProfileFilesAreSetAsideAndStartAfreshAsMissingOnes) {
  struct Case {
    const char* file;
    const char* text;
  };
  // The damage ranges from a list of three values where nine belong, through cut text and wrong
  // types, to bytes that are no JSON. Eight good amounts before a bad one are not kept either: the
  // file counts as a whole.
  const Case cases[] = {
      {"/savedHero.json", "{\"heroLevels\":[1,2,3]}"},
      {"/savedHero.json", "{\"heroLevels\":"},
      {"/savedHeroAmount.json", "{\"heroAmount\":[1,1,1,1,1,1,1,1,\"x\"]}"},
      {"/savedStats.json", "{\"wins\":true,\"loses\":[]}"},
      {"/savedStats.json", "\x01\x02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An emptied folder makes the count of set-aside files below belong to this case alone.
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) std::filesystem::remove_all(e.path());
    ASSERT_TRUE(engine::Files::write(file(c.file), c.text));
    // The menu starts first and the battle after it, on the same folder. The second start must
    // find nothing damaged any more, or it would set aside a second file.
    for (const bool menu : {true, false}) {
      auto* save = GameObject::create("Saving System")->addComponent<game::savingSystem>();
      save->mainMenu = menu;
      frames(1);
      EXPECT_EQ(save->heroLevels, game::heroList{});
      EXPECT_EQ(save->heroAmount, game::heroList{});
      EXPECT_EQ(save->wins, 0);
      // The old save has to be gone before the next one is created, and the destruction needs a
      // frame.
      engine::destroy(save->gameObject());
      frames(1);
    }
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) {
      kept += e.path().filename().string().find(".corrupt") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(kept, 1) << "the damaged file is kept aside, never overwritten";
  }
  // The hero files stand again, nine zeros each.
  EXPECT_EQ(readJson("/savedHero.json")["heroLevels"], json(std::vector<int>(9, 0)));
  // The last case emptied the folder and wrote a stats file alone, so both hero files were made
  // anew from missing ones.
  EXPECT_EQ(readJson("/savedHeroAmount.json")["heroAmount"], json(std::vector<int>(9, 0)));
}

TEST_F(SavingSystemTest, OnlyTheMenuKeepsTheHeroAmountsWhenTheGameEnds) {
  // The battle comes first: once the menu has written the file, its absence could no longer be
  // checked.
  for (const bool menu : {false, true}) {
    SCOPED_TRACE(menu);
    auto* save = GameObject::create("Saving System")->addComponent<game::savingSystem>();
    save->mainMenu = menu;
    frames(1);
    // Changed in memory after the start has read the profile, so a 3 in the file can come only
    // from the write on quitting.
    save->heroAmount[4] = 3;
    w().applicationQuit();
    if (menu) {
      EXPECT_EQ(readJson("/savedHeroAmount.json")["heroAmount"][4], 3);
    } else {
      EXPECT_FALSE(engine::Files::exists(file("/savedHeroAmount.json"))) << "a battle writes nothing on the way out";
    }
    engine::destroy(save->gameObject());
    frames(1);
  }
}
