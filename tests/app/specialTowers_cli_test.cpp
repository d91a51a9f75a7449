// The real executable: a lunar run saved after a few waves and continued with money and the cards
// of the mine, the temperature tower and the shields: the mine raises the stored lunarium over two
// waves, a cooler placed and sold moves the temperature down by 3 and back, and two reflectors and
// a heat shield take 25 off the wave payout.
#include <gtest/gtest.h>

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

const std::string kNewRun = "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE "
                            "--pref-int selectedPlanet=1 --pref-int Speedup=20 ";

json parsed(const std::string& text) { return json::parse(text.empty() ? "{}" : text); }

// The free blocks of one kind that show clear of the shop column and the placement buttons.
std::vector<engine::Vec3> blocksNamed(const json& dump, const std::string& name) {
  std::vector<engine::Vec3> out;
  for (const auto& o : dump["objects"]) {
    if (o["name"] != name || o["fields"]["isBlockTaken"]["isTaken"].get<bool>()) continue;
    const engine::Vec3 at = testsupport::dumpPosition(o);
    const engine::Vec2 p = testsupport::battleScriptPixel(at);
    if (p.x > 150.0f && p.x < 1000.0f && p.y > 150.0f && p.y < 520.0f) out.push_back(at);
  }
  return out;
}

int pref(const json& dump, const char* key) {
  const auto& prefs = dump["prefs"];
  return prefs.contains(key) ? prefs[key].get<int>() : 0;
}

const auto place = testsupport::placeScript;

}  // namespace

TEST(SpecialTowersCli, AContinuedLunarRunMinesLunariumCoolsAndWarmsBackAndPaysLessForItsShields) {
  const std::string dir = testsupport::cliTempDir("special-towers");
  ASSERT_TRUE(engine::Files::write(dir + "/first.txt", testsupport::returnsToTheWaveFiveDraw(9.0)));
  const json first = parsed(runBastion(dir, kNewRun + "--seconds 10 --script " + dir + "/first.txt", "first.json").dump);
  ASSERT_TRUE(engine::Files::exists(dir + "/data/savedData.json")) << "the run was saved at a cleared wave";

  // The saved run gets money and the cards it needs.
  json data = parsed(engine::Files::read(dir + "/data/savedData.json").value_or(""));
  data["money"] = 5000;
  data["unlockedTowers"] = {"Mine", "Temperature", "Reflector", "AC"};
  ASSERT_TRUE(engine::Files::write(dir + "/data/savedData.json", data.dump()));
  const int wave = data["wave"].get<int>();

  const std::vector<engine::Vec3> hills = blocksNamed(first, "Mountain Block(Clone)");
  const std::vector<engine::Vec3> plains = blocksNamed(first, "Ground Block(Clone)");
  ASSERT_GE(hills.size(), 1u);
  ASSERT_GE(plains.size(), 5u);
  // The loading overlay takes the first taps; the towers come after it has gone.
  constexpr double k = 4.0;
  std::string script = engine::cat(k - 0.5, " dump ", dir, "/before.json\n");
  script += place(k + 1.0, "Mine Shop Button", hills[0]);
  script += place(k + 2.5, "Temperature Shop Button", plains[0]);
  script += engine::cat(k + 3.8, " dump ", dir, "/cooled.json\n");
  // The cooler is still the panel's tower: its sale, then the shields.
  const engine::Vec2 cooler = testsupport::battleScriptPixel(plains[0] + engine::Vec3(0.0f, 0.4f, 0.0f));
  script += engine::cat(k + 4.0, " tap ", cooler.x, " ", cooler.y, "\n", k + 4.6, " click Sell Button\n", k + 5.0,
                        " click Sell Confirm Button\n");
  script += engine::cat(k + 6.0, " dump ", dir, "/sold.json\n");
  script += place(k + 6.5, "Reflector Shop Button", plains[1]);
  script += place(k + 8.0, "Reflector Shop Button", plains[2]);
  script += place(k + 9.5, "AC Shop Button", plains[3]);
  script += engine::cat(k + 12.0, " dump ", dir, "/shielded.json\n");
  for (double t = k + 12.5; t < k + 100.0; t += 0.5) script += engine::cat(t, " key Return\n");
  ASSERT_TRUE(engine::Files::write(dir + "/second.txt", script));
  const json last = parsed(
      runBastion(dir, "--seed 22 --scene \"Loaded level\" --pref-int Speedup=20 --seconds 105 --script " + dir +
                          "/second.txt",
                 "last.json")
          .dump);
  const auto at = [&dir](const char* name) { return parsed(engine::Files::read(dir + "/" + name).value_or("")); };

  const json before = at("before.json");
  ASSERT_TRUE(before.contains("managers"));
  EXPECT_EQ(before["managers"]["waveGenerator"]["wave"], wave);
  const int temperature = before["managers"]["enviroment"]["temperature"].get<int>();
  EXPECT_EQ(at("cooled.json")["managers"]["enviroment"]["temperature"].get<int>(), temperature - 3);
  EXPECT_EQ(at("sold.json")["managers"]["enviroment"]["temperature"].get<int>(), temperature) << "the sale warms back";

  const json shielded = at("shielded.json");
  ASSERT_TRUE(shielded.contains("managers"));
  EXPECT_EQ(shielded["managers"]["waveGenerator"]["reflectorCosts"], 20);
  EXPECT_EQ(shielded["managers"]["waveGenerator"]["tempCosts"], 5) << "a payout of 100 becomes 75";

  ASSERT_TRUE(last.contains("managers"));
  EXPECT_GE(last["managers"]["waveGenerator"]["wave"].get<int>(), wave + 2) << "two waves went by";
  EXPECT_GT(pref(last, "lunarium"), pref(before, "lunarium")) << "the mine raised the stored lunarium";
  const json* mine = dumpObject(last, "Mine(Clone)");
  ASSERT_NE(mine, nullptr);
  EXPECT_GE((*mine)["fields"]["farm"]["curWave"].get<int>(), wave + 2);
}
