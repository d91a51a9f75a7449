// The real executable played by script on the lunar planet: the start card's soldier placed and
// tapped opens its panel, a damage level is bought, a second one is refused for want of money,
// the tower is sold after its confirmation; and with its first upgrade node owned, a soldier
// evolves once the waves have paid for it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"

namespace {

using nlohmann::json;
using testsupport::dumpObject;

// The fixed seed makes each play deal the same cards on the same field, so a spot found in one
// play holds in the next. The trailing space separates the flags that play() appends.
const std::string kBase = "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 ";

// Owns one temporary folder for the length of a test. The process id and the test's own name keep
// parallel runs and the tests of one process apart.
struct PanelRun {
  std::string dir;

  explicit PanelRun(const std::string& name)
      : dir((std::filesystem::temp_directory_path() / ("bastion-panel-" + std::to_string(::getpid()) + "-" + name))
                .string()) {
    // Clears what an earlier process with the same id may have left, so that no old dump or save
    // is read as a result of this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
  }
  ~PanelRun() { std::filesystem::remove_all(dir); }
  // A copy would share the folder, and whichever of the two was destroyed first would delete it
  // under the other.
  PanelRun(const PanelRun&) = delete;
  PanelRun& operator=(const PanelRun&) = delete;

  // Blocks until the game has exited, so the dumps its script asked for can be read afterwards.
  // Each play starts a new run on the same data folder and replaces end.json. The folder path goes
  // into the shell command unquoted, so the name given to PanelRun must have no spaces or shell
  // characters.
  json play(const std::string& flags) const {
    const std::string cmd = std::string(BASTION_BINARY) + " --headless --data-dir " + dir + "/data --dump " + dir +
                            "/end.json " + kBase + flags + " 2>" + dir + "/stderr.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return read("end.json");
  }
  // A file that cannot be read counts as an empty object, while one that is there but does not
  // parse throws.
  json read(const std::string& name) const {
    return json::parse(engine::Files::read(dir + "/" + name).value_or("{}"));
  }
};

// The one tower of the dump whose name starts with `name`; null without one.
const json* towerNamed(const json& dump, const std::string& name) {
  // The result points into the dump, so the dump must be a named value that outlives it. The match
  // is on the prefix: "Soldier Tower(Clone)" does not match "Soldier Tower A1(Clone)", which lets
  // the evolution test tell the two apart.
  for (const auto& o : dump["objects"]) {
    if (o["name"].get<std::string>().starts_with(name)) return &o;
  }
  return nullptr;
}

// Plays a first run of five seconds just to see which cards were dealt and where a soldier fits;
// the test then plays again from the start with the plan. ASSERT cannot be used in a function that
// returns a value, so a failure yields an empty plan and each caller stops on its empty cardName.
testsupport::StartCardPlacement soldierPlan(const PanelRun& run) {
  const json look = run.play("--seconds 5");
  const auto plan = testsupport::findStartCardPlacement(look, "Soldier");
  EXPECT_TRUE(plan.has_value()) << "seed 21 deals a soldier on the lunar planet";
  return plan.value_or(testsupport::StartCardPlacement{});
}

std::string tapOn(const testsupport::StartCardPlacement& plan, double at) {
  // The tap is aimed 0.6 above the spot, at the tower standing there and not at the block's own
  // position.
  const engine::Vec2 p = testsupport::battleScriptPixel(plan.spot + engine::Vec3(0.0f, 0.6f, 0.0f));
  return engine::cat(at, " tap ", p.x, " ", p.y, "\n");
}

TEST(TowerPanelCli, ATappedSoldierBuysALevelIsRefusedTheNextAndIsSoldAfterItsConfirmation) {
  const PanelRun run("sell");
  const auto plan = soldierPlan(run);
  ASSERT_FALSE(plan.cardName.empty());
  const std::string& d = run.dir;
  // Each dump comes 0.1 to 0.5 s after the action it checks and before the next one. The sale is
  // confirmed at 10.4: the dump at 10.5 falls inside the half second the tower remains, and the
  // end at 11.5 well after it.
  const std::string script = testsupport::startCardPlacementScript(plan, 5.0) + tapOn(plan, 8.0) +
                             engine::cat("8.5 dump ", d, "/open.json\n", "9.0 click Damage Upgrade Button\n",
                                         "9.3 dump ", d, "/bought.json\n", "9.6 click Damage Upgrade Button\n",
                                         "9.8 dump ", d, "/refused.json\n", "10.0 click Sell Button\n", "10.2 dump ",
                                         d, "/asked.json\n", "10.4 click Sell Confirm Button\n", "10.5 dump ", d,
                                         "/sold.json\n");
  ASSERT_TRUE(engine::Files::write(d + "/script.txt", script));
  const json end = run.play("--seconds 11.5 --script " + d + "/script.txt");

  const json open = run.read("open.json");
  const json* soldier = towerNamed(open, "Soldier Tower(Clone)");
  ASSERT_NE(soldier, nullptr);
  const auto& panel = open["managers"]["Upgrades"];
  EXPECT_EQ(panel["currentTower"], (*soldier)["id"]) << "the tap selected the soldier";
  EXPECT_TRUE(panel["open"].get<bool>());
  EXPECT_EQ(panel["prices"], json::array({"100", "100", "100"}));
  EXPECT_EQ(panel["evolutionCount"], 2);
  // The 100 left is exactly the price of one level, which is what makes the second purchase fail.
  EXPECT_EQ(open["managers"]["playerStats"]["money"], 100);
  EXPECT_FLOAT_EQ((*soldier)["fields"]["ShootingSystem"]["damage"].get<float>(), 4.0f);
  EXPECT_EQ((*soldier)["fields"]["evolutions"]["sellCost"], 50);
  EXPECT_EQ(open["managers"]["Base"]["towersPlaced"], 1);
  EXPECT_TRUE((*soldier)["fields"]["RangeVisualizer"]["isShown"].get<bool>()) << "the open panel shows its range";

  const json bought = run.read("bought.json");
  const json* raised = towerNamed(bought, "Soldier Tower(Clone)");
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(bought["managers"]["playerStats"]["money"], 0);
  EXPECT_FLOAT_EQ((*raised)["fields"]["ShootingSystem"]["damage"].get<float>(), 4.2f);
  EXPECT_EQ((*raised)["fields"]["ShootingSystem"]["curDmg"], 1);
  // The sale value grows by the whole 100 paid for the level, from 50 to 150. The next damage
  // level then costs 200 against a balance of 0.
  EXPECT_EQ((*raised)["fields"]["evolutions"]["sellCost"], 150);
  EXPECT_EQ(bought["managers"]["Upgrades"]["prices"][0], "200");

  const json refused = run.read("refused.json");
  const json* same = towerNamed(refused, "Soldier Tower(Clone)");
  ASSERT_NE(same, nullptr);
  // A refusal must show the message and leave money, level and sale value as they were after the
  // first purchase.
  EXPECT_EQ(refused["managers"]["notification"]["text"], "Not enough credits");
  EXPECT_TRUE(refused["managers"]["notification"]["isActive"].get<bool>());
  EXPECT_EQ(refused["managers"]["playerStats"]["money"], 0);
  EXPECT_EQ((*same)["fields"]["ShootingSystem"]["curDmg"], 1) << "nothing bought";
  EXPECT_EQ((*same)["fields"]["evolutions"]["sellCost"], 150);

  // The first click on Sell just opens the question; the tower is sold by the second button.
  const json asked = run.read("asked.json");
  const json* question = dumpObject(asked, "Sell Confirm Panel");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE((*question)["active"].get<bool>());

  const json sold = run.read("sold.json");
  // The balance was 0, so the 150 is the sale value alone, paid at the confirmation and not when
  // the tower disappears.
  EXPECT_EQ(sold["managers"]["playerStats"]["money"], 150);
  EXPECT_EQ(sold["managers"]["Base"]["towersPlaced"], 0);
  EXPECT_EQ(sold["managers"]["savingSystem"]["towersSold"], 1);
  EXPECT_FALSE(sold["managers"]["Upgrades"]["open"].get<bool>()) << "the panel shut";
  EXPECT_NE(towerNamed(sold, "Soldier Tower(Clone)"), nullptr) << "the tower stays for half a second";

  EXPECT_EQ(towerNamed(end, "Soldier Tower(Clone)"), nullptr) << "gone after 0.5 s";
  for (const auto& o : end["objects"]) {
    if (o["name"] != "Ground Block(Clone)") continue;
    // The ground blocks share one name, so the tower's block is recognised by its position. It
    // must be free again once the tower has gone.
    const engine::Vec3 at = testsupport::dumpPosition(o);
    if (glm::length(at - plan.spot) < 0.01f) {
      EXPECT_EQ(o["fields"]["planeVisualizer"]["ocupied"], 0);
    }
  }
  // Still 150 a second later: removing the tower does not pay a second time.
  EXPECT_EQ(end["managers"]["playerStats"]["money"], 150);
}

TEST(TowerPanelCli, WithItsFirstNodeOwnedASoldierEvolvesOnceTheWavesHavePaidForIt) {
  const PanelRun run("evolve");
  const auto plan = soldierPlan(run);
  ASSERT_FALSE(plan.cardName.empty());
  const std::string& d = run.dir;
  // Stored progress in which the soldier owns its node A1 and has no XP entries. The adjacent raw
  // strings join into one JSON text. It has to be on disk before the scripted play starts, as that
  // play uses the same data folder.
  const std::string owned =
      R"({"towersXp":{"serializedKvps":[],"dividerPos":0.33},"towersUpgrades":{"serializedKvps":[)"
      R"({"Key":"Soldier","Value":"00A1","index":0,"isKeyRepeated":false,"isKeyNull":false}],"dividerPos":0.33}})";
  ASSERT_TRUE(engine::Files::write(d + "/data/towersXp.json", owned));
  // Three waves sent at once pay 300 and the kills on top. The draw after the first, over the
  // field, is picked before the soldier is tapped.
  std::string script = testsupport::startCardPlacementScript(plan, 5.0);
  for (double t : {8.0, 20.0, 32.0}) script += engine::cat(t, " key Return\n");
  script += "25 click Card 1\n25.4 click Card 1 Pick Button\n";
  // The panel is dumped between the tap and the evolution, which gives the balance just before the
  // purchase. The run ends half a second after the click.
  script += tapOn(plan, 52.0) + engine::cat("52.5 dump ", d, "/open.json\n", "53.0 click Evolution 1 Button\n");
  ASSERT_TRUE(engine::Files::write(d + "/script.txt", script));
  const json end = run.play("--seconds 53.5 --script " + d + "/script.txt");

  const json open = run.read("open.json");
  ASSERT_TRUE(open["managers"]["Upgrades"]["open"].get<bool>());
  EXPECT_EQ(open["managers"]["Upgrades"]["evolutionPrices"], json::array({"300", "300"}));
  const json* lock1 = nullptr;
  const json* lock2 = nullptr;
  // The panel's locks share one name and are told apart by their order in the dump: the first
  // found belongs to A1, the second to A2. Both pointers lead into open, which stays alive to the
  // end of the test.
  for (const auto& o : open["objects"]) {
    if (o["name"] != "Lock") continue;
    (lock1 ? lock2 : lock1) = &o;
  }
  ASSERT_TRUE(lock1 && lock2);
  EXPECT_FALSE((*lock1)["active"].get<bool>()) << "A1 is owned";
  EXPECT_TRUE((*lock2)["active"].get<bool>()) << "A2 is not";
  // The kills make the exact sum hard to state, so the test needs at least the price and later
  // compares against this balance. With 420 here, 120 must remain at the end; nothing else may pay
  // or cost money between 52.5 and 53.5.
  const int money = open["managers"]["playerStats"]["money"].get<int>();
  ASSERT_GE(money, 300) << "the waves paid for the evolution";

  EXPECT_EQ(towerNamed(end, "Soldier Tower(Clone)"), nullptr) << "the soldier is gone";
  const json* evolved = towerNamed(end, "Soldier Tower A1(Clone)");
  ASSERT_NE(evolved, nullptr);
  EXPECT_TRUE((*evolved)["fields"]["TowerBehaviour"]["isPlaced"].get<bool>());
  EXPECT_EQ((*evolved)["layer"], 11);
  // The soldier brought 50 and the evolution adds half of its 300, so 50 + 150 = 200.
  EXPECT_EQ((*evolved)["fields"]["evolutions"]["sellCost"], 200) << "half of 100 and 300";
  EXPECT_EQ(end["managers"]["playerStats"]["money"].get<int>(), money - 300);
  EXPECT_EQ(end["managers"]["Base"]["towersPlaced"], 1) << "an evolution is no sale";
}

}  // namespace

TEST(TowerPanelCli, PointingAtTheRangeButtonPreviewsItsLevelWithASlovakTooltipAndTheArrowSetsTheMode) {
  const PanelRun run("hover");
  const auto plan = soldierPlan(run);
  ASSERT_FALSE(plan.cardName.empty());
  const std::string& d = run.dir;
  // The pointer rests on the button from 8.5 and is moved away at 9.0, so the dumps at 8.8 and 9.2
  // show the same panel with and without the preview. The mode is changed after that, when no
  // tooltip is showing.
  const std::string script = testsupport::startCardPlacementScript(plan, 5.0) + tapOn(plan, 8.0) +
                             engine::cat("8.5 hover Range Upgrade Button\n", "8.8 dump ", d, "/hover.json\n",
                                         "9.0 move 640 40\n", "9.2 dump ", d, "/left.json\n",
                                         "9.4 click Target Mode Next Button\n", "9.6 dump ", d, "/mode.json\n");
  ASSERT_TRUE(engine::Files::write(d + "/script.txt", script));
  run.play("--seconds 9.8 --pref-int language=1 --script " + d + "/script.txt");

  const json hover = run.read("hover.json");
  const auto& panel = hover["managers"]["Upgrades"];
  EXPECT_TRUE(panel["statsPredicted"].get<bool>());
  // Row 2 is the range row. It alone is compared with row 0 to show that the preview colours the
  // pointed stat and leaves the damage row white.
  EXPECT_EQ(panel["rows"][2]["color"], "green");
  EXPECT_EQ(panel["rows"][0]["color"], "white");
  const auto& tips = hover["managers"]["tooltipManager"];
  EXPECT_TRUE(tips["shown"].get<bool>());
  EXPECT_EQ(tips["kind"], "basic");
  EXPECT_EQ(tips["texts"]["message"], "Dostrel ďalej");

  // Moving away must undo the whole preview: the flag, the colour, the tooltip and the number
  // itself.
  const json left = run.read("left.json");
  EXPECT_FALSE(left["managers"]["Upgrades"]["statsPredicted"].get<bool>());
  EXPECT_EQ(left["managers"]["Upgrades"]["rows"][2]["color"], "white");
  EXPECT_FALSE(left["managers"]["tooltipManager"]["shown"].get<bool>());
  // The row is the tower's own number again, 0.2 below the preview.
  EXPECT_NEAR(std::stof(panel["rows"][2]["text"].get<std::string>()) -
                  std::stof(left["managers"]["Upgrades"]["rows"][2]["text"].get<std::string>()),
              0.2f, 1e-4f);

  const json mode = run.read("mode.json");
  const json* strip = dumpObject(mode, "Target Mode Select");
  ASSERT_NE(strip, nullptr);
  // One click moves the strip from its first mode to index 1. The same choice is checked three
  // ways: the strip's index, its Slovak label and the mode the tower itself now targets by.
  EXPECT_EQ((*strip)["fields"]["targetModeSelect"]["currentMode"], 1);
  EXPECT_EQ((*strip)["fields"]["targetModeSelect"]["labels"][0], "Posledný");
  const json* soldier = towerNamed(mode, "Soldier Tower(Clone)");
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ((*soldier)["fields"]["Targeting"]["targetMode"], "last");
}

// The shop's description box stands left of the column and level with whichever button is pointed
// at, the top one as much as one far down the column.
TEST(TowerPanelCli, TheShopsDescriptionBoxStandsLeftOfThePointedButtonAndLevelWithIt) {
  const PanelRun run("description");
  const std::string& d = run.dir;
  // A start card is picked first, whichever it is, as this test places no tower and needs no plan.
  // Each hover gets half a second before its dump.
  const std::string script = engine::cat("6 click Start Card 1\n", "7 click Start Card 1 Pick Button\n",
                                         "10 hover Soldier Shop Button\n", "10.5 dump ", d, "/top.json\n",
                                         "11 hover Flamethrower Shop Button\n", "11.5 dump ", d, "/low.json\n");
  ASSERT_TRUE(engine::Files::write(d + "/script.txt", script));
  run.play("--seconds 12 --script " + d + "/script.txt");

  constexpr float kButtonHalfWidth = 100.0f;
  constexpr float kButtonHeight = 58.0f;
  // Two buttons far apart in the column are checked with the same limits, so a box fixed at one
  // height could not pass for both.
  for (const auto& [file, button] : {std::pair{"top.json", "Soldier Shop Button"},
                                     std::pair{"low.json", "Flamethrower Shop Button"}}) {
    SCOPED_TRACE(button);
    const json dump = run.read(file);
    const json* box = dumpObject(dump, "Tower Description Panel");
    const json* pointed = dumpObject(dump, button);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(pointed, nullptr);
    const json& fields = (*box)["fields"]["towerDescriptionPanel"];
    EXPECT_TRUE(fields["shown"].get<bool>());
    const float right = fields["rect"][2].get<float>();
    // Averaging the two vertical edges gives the middle whichever of them is the lower one.
    const float middle = (fields["rect"][1].get<float>() + fields["rect"][3].get<float>()) * 0.5f;
    // The button's mark is the middle of its top edge.
    const engine::Vec3 top = testsupport::dumpPosition(*pointed);
    // With the mark at x = 1200 the button's left edge is at 1100, so the box must end above 1060
    // and at most at 1100: close to the button without covering it.
    EXPECT_LE(right, top.x - kButtonHalfWidth);
    EXPECT_GT(right, top.x - kButtonHalfWidth - 40.0f);
    // Here y grows upwards. With the mark at y = 600 the middle of the box must lie between 542
    // and 600, within the height of the button.
    EXPECT_LT(middle, top.y);
    EXPECT_GT(middle, top.y - kButtonHeight);
  }
}
