// The real executable: an ember run (a sandstorm from its start) saved after a few waves and
// continued with money and the cards of the mine, the soldier, the charger and the nanobot tower:
// the mine on a mountain is thrown down by the sandstorm, the soldier on the plains stays and is
// charged by the charger beside it, and the nanobot tower beside the path infects the enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"
#include "support/cliRun.h"

namespace {

using nlohmann::json;
using testsupport::dumpObject;
using testsupport::runBastion;

// The trailing space lets each run append its own flags directly. The continued run leaves this
// string out: it opens the scene "Loaded level" on the same data folder.
const std::string kNewRun = "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE "
                            "--pref-int selectedPlanet=2 --pref-int Speedup=20 ";

// Empty text becomes an empty object, so that a dump which was not written fails a later check on
// its keys instead of throwing here. Malformed text that is not empty still throws.
json parsed(const std::string& text) { return json::parse(text.empty() ? "{}" : text); }

bool onScreen(const engine::Vec3& at) {
  const engine::Vec2 p = testsupport::battleScriptPixel(at);
  return p.x > 150.0f && p.x < 1000.0f && p.y > 150.0f && p.y < 520.0f;
}

// The free blocks of one kind that show clear of the shop column and the placement buttons; with
// `besidePath`, only those two units from a path point.
std::vector<engine::Vec3> blocksNamed(const json& dump, const std::string& name, bool besidePath = false) {
  std::vector<engine::Vec3> out;
  const auto& route = dump["managers"]["wayPointsFinder"]["wayPoints"];
  for (const auto& o : dump["objects"]) {
    if (o["name"] != name || o["fields"]["isBlockTaken"]["isTaken"].get<bool>()) continue;
    const engine::Vec3 at = testsupport::dumpPosition(o);
    if (!onScreen(at)) continue;
    bool beside = false;
    for (const auto& wp : route) {
      // The distance is taken on the ground plane from x and z, so a difference in height between
      // block and path does not count. A block at (4, 0) with a path point at (4, 2) gives d = 2
      // and is beside the path; a diagonal neighbour at about 2.83 is not.
      const float d = glm::length(glm::vec2(at.x - wp[0].get<float>(), at.z - wp[2].get<float>()));
      beside = beside || std::abs(d - 2.0f) < 0.01f;
    }
    if (!besidePath || beside) out.push_back(at);
  }
  return out;
}

int xpOf(const json& dump, const std::string& kind) {
  for (const auto& pair : dump["managers"]["savingTowerXp"]["towersXp"]) {
    if (pair[0] == kind) return pair[1].get<int>();
  }
  // A kind without an entry gives -1, so an entry that first appears later in the run still
  // compares as a rise.
  return -1;
}

const auto place = testsupport::placeScript;

}  // namespace

TEST(SupportTowersCli, AContinuedEmberRunLosesItsMountainMineKeepsItsPlainsTowersChargesAndInfects) {
  const std::string dir = testsupport::cliTempDir("support-towers");
  ASSERT_TRUE(engine::Files::write(dir + "/first.txt", testsupport::returnsToTheWaveFiveDraw(9.0)));
  const json first = parsed(runBastion(dir, kNewRun + "--seconds 10 --script " + dir + "/first.txt", "first.json").dump);
  ASSERT_TRUE(engine::Files::exists(dir + "/data/savedData.json")) << "the run was saved at a cleared wave";
  EXPECT_TRUE(first["managers"]["weather"]["isSandstorm"].get<bool>()) << "ember blows sand from the start";

  // The save is edited between the two processes: after the first has exited and before the second
  // loads it.
  json data = parsed(engine::Files::read(dir + "/data/savedData.json").value_or(""));
  data["money"] = 5000;
  data["unlockedTowers"] = {"Mine", "Soldier", "Charger", "Nanobot"};
  ASSERT_TRUE(engine::Files::write(dir + "/data/savedData.json", data.dump()));

  // The spots come from the first run's dump but are tapped in the second, so the continued run
  // must lay out the same field.
  const std::vector<engine::Vec3> hills = blocksNamed(first, "Mountain Block(Clone)");
  const std::vector<engine::Vec3> plains = blocksNamed(first, "Ground Block(Clone)");
  const std::vector<engine::Vec3> beside = blocksNamed(first, "Ground Block(Clone)", true);
  ASSERT_GE(hills.size(), 1u);
  ASSERT_GE(beside.size(), 1u);
  // The charger stands next to the soldier, the nanobot tower elsewhere beside the path.
  std::optional<engine::Vec3> soldier, charger;
  for (const auto& a : plains) {
    for (const auto& b : plains) {
      const float d = glm::length(a - b);
      // The first fitting pair wins, since a set soldier blocks later ones. The lower bound keeps
      // a block from pairing with itself, and the upper one admits a neighbour 2 units away but
      // not a diagonal one at 2.83. Both blocks keep clear of beside[0], which is also in plains
      // and is reserved for the nanobot tower.
      if (!soldier && d > 0.5f && d < 2.5f && glm::length(a - beside[0]) > 1.0f && glm::length(b - beside[0]) > 1.0f) {
        soldier = a;
        charger = b;
      }
    }
  }
  ASSERT_TRUE(soldier && charger);

  // Script times count from k, which leaves the loading overlay time to go before the first tap.
  constexpr double k = 4.0;
  std::string script = engine::cat(k - 0.5, " dump ", dir, "/before.json\n");
  script += place(k + 1.0, "Mine Shop Button", hills[0]);
  // A placement begun at k + 1.0 is confirmed 0.8 s later, at k + 1.8. This dump follows the
  // confirmation by 0.1 s and must still find the mine; the next one comes 1.8 s after it and must
  // not.
  script += engine::cat(k + 1.9, " dump ", dir, "/mined.json\n");
  script += engine::cat(k + 1.8 + 1.8, " dump ", dir, "/thrown.json\n");
  script += place(k + 4.0, "Soldier Shop Button", *soldier);
  script += place(k + 5.5, "Charger Shop Button", *charger);
  // The charger is confirmed at k + 5.5 + 0.8 = k + 6.3, so the dump sees the soldier 0.25 s
  // later.
  script += engine::cat(k + 6.3 + 0.25, " dump ", dir, "/charged.json\n");
  script += place(k + 7.0, "Nanobot Shop Button", beside[0]);
  // Return is pressed every half second from 12.0 to 63.5, which keeps waves coming until the run
  // ends at 64.
  for (double t = k + 8.0; t < k + 60.0; t += 0.5) script += engine::cat(t, " key Return\n");
  ASSERT_TRUE(engine::Files::write(dir + "/second.txt", script));
  const json last = parsed(
      runBastion(dir, "--seed 22 --scene \"Loaded level\" --pref-int Speedup=20 --seconds 64 --script " + dir +
                          "/second.txt",
                 "last.json")
          .dump);
  const auto at = [&dir](const char* name) { return parsed(engine::Files::read(dir + "/" + name).value_or("")); };

  const json before = at("before.json");
  ASSERT_TRUE(before.contains("managers"));
  EXPECT_TRUE(before["managers"]["weather"]["isSandstorm"].get<bool>());
  const json mined = at("mined.json");
  const json thrown = at("thrown.json");
  // The mine has to be seen standing first; otherwise its absence from the later dump would prove
  // nothing about the sandstorm.
  const json* placedMine = dumpObject(mined, "Mine(Clone)");
  ASSERT_NE(placedMine, nullptr) << "the mine was placed";
  EXPECT_EQ(dumpObject(thrown, "Mine(Clone)"), nullptr) << "thrown down within 1.8 s of its confirmation";

  const json charged = at("charged.json");
  const json* gun = dumpObject(charged, "Soldier Tower(Clone)");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ((*gun)["fields"]["ShootingSystem"]["chanceToBeChargedShield"], 15) << "charged within 0.2 s";
  const json* chargerTower = dumpObject(charged, "Energetic Charger(Clone)");
  ASSERT_NE(chargerTower, nullptr);
  EXPECT_GE((*chargerTower)["fields"]["energeticCharger"]["affectedTowers"].get<int>(), 1);

  ASSERT_TRUE(last.contains("managers"));
  EXPECT_NE(dumpObject(last, "Soldier Tower(Clone)"), nullptr) << "a plains tower stays in the sandstorm";
  const json* bots = dumpObject(last, "Nanobot Tower(Clone)");
  ASSERT_NE(bots, nullptr);
  EXPECT_TRUE((*bots)["fields"]["nanobot"]["running"].get<bool>());
  EXPECT_GT(xpOf(last, "Nanobot"), xpOf(before, "Nanobot")) << "infections earn Nanobot XP";
}
