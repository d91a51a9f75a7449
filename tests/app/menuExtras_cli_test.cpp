// The real binary on the main menu: the daily wheel asking a local time service (and a closed
// port), the sandbox store paying a bundle, and the twentieth achievement.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/core/files.h"
#include "support/cliRun.h"
#include "support/localListener.h"

namespace {

// Drives the main menu of the real executable by short click scripts and judges the result mostly
// by the prefs in the final dump. The wheel tests point the game's time service at a local
// listener or at a port nobody serves, so no outside server is needed. The store and achievement
// tests run as the android platform. Each run gets a folder of its own, so no purchase or spin
// carries over into another.
nlohmann::json prefsOf(const testsupport::CliRun& run) { return nlohmann::json::parse(run.dump)["prefs"]; }

// The temporary stream closes at the end of its statement, so the script is completely on disk
// before the path is handed to a run.
std::string writeScript(const std::string& dir, const std::string& text) {
  const std::string path = dir + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

// Only the date part of the service's answer is kept. Opening the wheel grants one roll, and
// spinning takes it at once, well before the prize.
TEST(MenuExtrasCli, TheWheelTakesTheServiceDateSpinsAtOnceAndPaysEightSecondsLater) {
  const std::string dir = testsupport::cliTempDir("wheelService");
  testsupport::Listener service(testsupport::httpResponse("200 OK", R"({"dateTime":"2031-05-06T07:08:09.1234567"})"));
  const std::string script = writeScript(dir,
                                         "0.5 click Daily Wheel Button\n"
                                         "1.0 dump " + dir + "/opened.json\n"
                                         "1.0 click Wheel Spin Button\n"
                                         "1.1 dump " + dir + "/spun.json\n"
                                         "8.9 dump " + dir + "/turning.json\n");
  const std::string url = "http://127.0.0.1:" + std::to_string(service.port());
  const auto run = testsupport::runBastion(dir, "--seed 5 --seconds 10 --pref-string timeServiceUrl=" + url + " --script " + script);
  ASSERT_EQ(run.code, 0);
  const auto opened = nlohmann::json::parse(engine::Files::read(dir + "/opened.json").value_or("{}"));
  EXPECT_EQ(opened["prefs"]["LastSpun"], "2031-05-06");
  EXPECT_EQ(opened["prefs"]["dailyRoll"], 1);
  const auto spun = nlohmann::json::parse(engine::Files::read(dir + "/spun.json").value_or("{}"));
  EXPECT_EQ(spun["prefs"]["dailyRoll"], 0);
  const auto turning = nlohmann::json::parse(engine::Files::read(dir + "/turning.json").value_or("{}"));
  const auto end = prefsOf(run);
  // The spin at 1.0 s pays at about 9.0 s, so the dump at 8.9 s is the last look before the prize.
  // Whole prefs are compared because the prize may change any of them.
  EXPECT_NE(turning["prefs"], end) << "the prize comes 8 s after the spin";
  EXPECT_EQ(end["dailyRoll"], 0);
}

// Nothing listens on the port, so the request fails: the run must still end normally, log the
// warning and grant the roll.
TEST(MenuExtrasCli, AClosedPortWarnsAndTodaysComputerDateDecides) {
  const std::string dir = testsupport::cliTempDir("wheelOffline");
  const int port = testsupport::freePort();
  const std::string script = writeScript(dir, "0.5 click Daily Wheel Button\n");
  const auto run = testsupport::runBastion(
      dir, "--seconds 2 --pref-string timeServiceUrl=http://127.0.0.1:" + std::to_string(port) + " --script " + script);
  ASSERT_EQ(run.code, 0);
  const std::string log = engine::Files::read(dir + "/stderr.txt").value_or("");
  EXPECT_NE(log.find("Failed to get server time: "), std::string::npos) << log;
  const auto prefs = prefsOf(run);
  EXPECT_EQ(prefs["dailyRoll"], 1);
  // Today's date isn't fixed, so only the length of a year-month-day text, 4 + 1 + 2 + 1 + 2 = 10,
  // is checked.
  EXPECT_EQ(prefs["LastSpun"].get<std::string>().size(), 10u);
  EXPECT_NE(prefs["LastSpun"], "2000-10-10");
}

TEST(MenuExtrasCli, OnlyTheSandboxStoreSellsTheNewcomerBundle) {
  for (bool sandbox : {true, false}) {
    const std::string dir = testsupport::cliTempDir(sandbox ? "sandboxStore" : "noStore");
    const std::string script = writeScript(dir, "0.5 click Shop Button\n1.0 click Buy Newcomer Bundle\n");
    // Only phones offer the store's purchases.
    const auto run = testsupport::runBastion(
        dir, std::string("--seconds 2 --platform android --script ") + script + (sandbox ? " --store sandbox" : ""));
    if (!sandbox) {
      // Without the store the scripted click fails the whole run, so exit code 1 is the expected
      // result and there are no prefs to compare.
      EXPECT_EQ(run.code, 1) << "a button that takes no taps cannot be clicked";
      continue;
    }
    ASSERT_EQ(run.code, 0);
    const auto prefs = prefsOf(run);
    EXPECT_EQ(prefs["vandix"], 5000);
    EXPECT_EQ(prefs["offers"], "3");
    EXPECT_NE(run.dump.find("\"kind\":\"sandbox\""), std::string::npos);
  }
}

// The seeded text holds the letters a to t without q, which makes nineteen. The game adds u as the
// twentieth, and claiming it puts u alone into the claimed list.
TEST(MenuExtrasCli, NineteenLettersEarnTheTwentiethAndItsClaim) {
  const std::string dir = testsupport::cliTempDir("allAchievements");
  const std::string script = writeScript(dir, "0.5 click Achievements Button\n1.0 click Claim u\n");
  const auto run = testsupport::runBastion(
      dir, "--seconds 2 --platform android --pref-string achievements_ready=abcdefghijklmnoprst --script " + script);
  ASSERT_EQ(run.code, 0);
  const auto prefs = prefsOf(run);
  EXPECT_EQ(prefs["achievements_ready"], "abcdefghijklmnoprstu");
  EXPECT_EQ(prefs["achievements"], "u");
  // The phone's stand-in service heard each letter once and opened its screen once.
  EXPECT_NE(run.dump.find("bastion_achievement_u"), std::string::npos);
  EXPECT_NE(run.dump.find("\"screens\":1"), std::string::npos);
}

}  // namespace
