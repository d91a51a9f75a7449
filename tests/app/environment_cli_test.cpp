// The environment in the real executable, headless: a hydro battle in its storm, and lunar waves
// that move the environment and pay Research Points.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "support/cliRun.h"

using testsupport::CliRun;
using testsupport::runBastion;

// Runs the real executable with a fixed seed and reads the state it dumps as JSON when it ends,
// once for a stormy battle on planet 0 and once for two waves on planet 1. The exit code is
// asserted first, because the dump is parsed without a fallback. The first test plays no wave, so
// its sky, blocks and zero Research Points come from the battle scene alone. The second drives the
// run by a timed script and compares a dump taken between the waves with the final one.
TEST(EnvironmentCli, AHydroBattleRainsAndStrikesForTwoAndAHalfMinutesUnderItsStormLight) {
  const std::string dir = testsupport::cliTempDir("hydro-storm");
  const CliRun r = runBastion(dir, "--seed 5 --seconds 150 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=0");
  ASSERT_EQ(r.code, 0);
  const auto d = nlohmann::json::parse(r.dump);
  const auto& sky = d["managers"]["weather"];
  EXPECT_TRUE(sky["isStorm"].get<bool>());
  EXPECT_TRUE(sky["isRain"].get<bool>());
  EXPECT_FALSE(sky["isSandstorm"].get<bool>());
  EXPECT_EQ(sky["colorTemp"], 6800.0);
  EXPECT_DOUBLE_EQ(sky["intensity"].get<double>(), 0.6);
  EXPECT_EQ(sky["lightKelvin"], 7900.0);
  EXPECT_DOUBLE_EQ(sky["lightIntensity"].get<double>(), 0.3);
  EXPECT_EQ(sky["loops"], 1);
  EXPECT_EQ(sky["impactPoints"], 136);
  // A bolt, then 2 to 13 s: some nineteen in 150 s.
  EXPECT_GE(sky["strikes"].get<int>(), 12);
  // Twelve bolts would mean one every 12.5 s and thirty one every 5 s, so the window leaves room
  // for the random gaps.
  EXPECT_LE(sky["strikes"].get<int>(), 30);
  EXPECT_GE(sky["lastImpactIndex"].get<int>(), 0);
  // The 136 points have indexes 0 to 135, and this bound also rules out the last one.
  EXPECT_LT(sky["lastImpactIndex"].get<int>(), 135);

  const auto& env = d["managers"]["enviroment"];
  EXPECT_GE(env["temperature"].get<int>(), -19);
  EXPECT_LE(env["temperature"].get<int>(), -5);
  EXPECT_EQ(d["managers"]["laboratory"]["RP"], 0) << "no wave was played";

  int bolts = 0, blocks = 0, holes = 0;
  bool raining = false;
  for (const auto& o : d["objects"]) {
    const std::string name = o["name"];
    bolts += name == "Lightning(Clone)";
    raining = raining || (name == "Rain" && o["active"].get<bool>());
    // Matches by substring, so blocks of every kind are counted here and the lowland ones again
    // below.
    if (name.find("Block(Clone)") == std::string::npos) continue;
    ++blocks;
    // Stops the test before the reads below, since indexing a const json by a missing key is
    // undefined.
    ASSERT_TRUE(o.contains("fields") && o["fields"].contains("shaking")) << name;
    EXPECT_FALSE(o["fields"]["shaking"]["isShaking"].get<bool>());
    EXPECT_EQ(o["fields"]["shaking"]["startPosition"], o["position"]) << name << " rests where it stands";
    if (name == "Lowland Block(Clone)") {
      ++holes;
      EXPECT_FALSE(o["fields"]["holeToWater"]["enabled"].get<bool>()) << "the rain floods no map hole";
    }
  }
  EXPECT_LE(bolts, 1) << "each bolt goes after half a second";
  EXPECT_TRUE(raining);
  EXPECT_GT(blocks, 135);
  EXPECT_GT(holes, 0);
}

TEST(EnvironmentCli, LunarWavesStartedWithReturnMoveTheEnvironmentInItsBoundsAndPayTwoResearchPointsEach) {
  const std::string dir = testsupport::cliTempDir("lunar-drift");
  // A wave of the first ones takes under 30 s from the press to its last enemy at the base.
  const std::string script = "3 key Return\n32 dump " + dir + "/first.json\n33 key Return\n";
  // The dump at 32 s comes before the second press at 33 s, so it shows one wave's pay; the run's
  // end at 63 s leaves the second wave its 30 s.
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  const CliRun r = runBastion(dir, "--seed 3 --seconds 63 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 --script " +
                                       dir + "/script.txt");
  ASSERT_EQ(r.code, 0);
  const auto first = nlohmann::json::parse(engine::Files::read(dir + "/first.json").value_or("{}"));
  const auto d = nlohmann::json::parse(r.dump);
  // Two finished waves leave the counter at 3. The pay and the limits below count on exactly two,
  // hence the assert.
  ASSERT_EQ(d["managers"]["waveGenerator"]["wave"], 3);
  EXPECT_EQ(first["managers"]["laboratory"]["RP"], 2);
  EXPECT_EQ(d["managers"]["laboratory"]["RP"], 4);
  for (const auto* dump : {&first, &d}) {
    const auto& env = (*dump)["managers"]["enviroment"];
    EXPECT_GE(env["temperature"].get<int>(), -10);
    EXPECT_LE(env["temperature"].get<int>(), 10);
    EXPECT_GE(env["cataclysm"].get<double>(), 0.0);
    EXPECT_LE(env["cataclysm"].get<double>(), 0.4) << "at most 0.2 a wave";
    EXPECT_GE(env["radioactivity"].get<double>(), 0.0);
    // The highest start roll of 9 plus two waves of at most 1 each gives 11.
    EXPECT_LE(env["radioactivity"].get<double>(), 9.0 + 2.0) << "at most 1 a wave over the start roll";
  }
  // The bounds above would also accept 0, so this is what proves that the waves moved the value.
  EXPECT_GT(d["managers"]["enviroment"]["cataclysm"].get<double>(), 0.0);
  EXPECT_EQ(d["managers"]["weather"]["isStorm"], false);
  EXPECT_EQ(d["managers"]["weather"]["strikes"], 0);
}
