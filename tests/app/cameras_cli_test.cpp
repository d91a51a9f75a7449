// The real executable's cameras by script: the desktop camera's wheel, keys and shortcuts after
// the start card, the phone's drag, pinch and twist, and defeats revived by the stand-in
// advertisement network or left lost when it closes early.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"

namespace {

using nlohmann::json;

// Shared by every run here. The fixed seed matters most: a placement found in one run is clicked
// in a second, which works only if both deal the same cards and build the same map.
const std::string kBase =
    "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 "
    "--pref-int CameraPanAllowed=1 ";

// Owns one scratch folder for a test: play() runs the game in it, script lines from dumpAt() leave
// dumps there, and read() loads them. The process id in the name keeps parallel test processes
// apart. The constructor clears leftovers and the destructor deletes the folder, so dumps must be
// read while the object lives; a copy would delete the folder under the other one, hence no
// copying.
struct CameraRun {
  std::string dir;

  explicit CameraRun(const std::string& name)
      : dir((std::filesystem::temp_directory_path() / ("bastion-camera-" + std::to_string(::getpid()) + "-" + name))
                .string()) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
  }
  ~CameraRun() { std::filesystem::remove_all(dir); }
  CameraRun(const CameraRun&) = delete;
  CameraRun& operator=(const CameraRun&) = delete;

  // Runs the game to its end and returns the final dump. Status 0 is expected, so a script action
  // that could not be carried out fails the test here. Each call overwrites end.json and, when it
  // has a script, script.txt.
  json play(const std::string& flags, const std::string& script = "") const {
    std::string cmd = std::string(BASTION_BINARY) + " --headless --data-dir " + dir + "/data --dump " + dir +
                      "/end.json " + kBase + flags;
    if (!script.empty()) {
      EXPECT_TRUE(engine::Files::write(dir + "/script.txt", script));
      cmd += " --script " + dir + "/script.txt";
    }
    cmd += " 2>" + dir + "/stderr.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return read("end.json");
  }
  // An absent file reads as an empty JSON object, because parsing empty text would throw.
  json read(const std::string& name) const {
    return json::parse(engine::Files::read(dir + "/" + name).value_or("{}"));
  }
  // The line ends with a newline, so callers can append the next action directly.
  std::string dumpAt(double at, const std::string& name) const { return engine::cat(at, " dump ", dir, "/", name, "\n"); }
};

// An object that is not in the dump counts as not shown, just like an inactive one.
bool shown(const json& dump, const std::string& name) {
  const json* o = testsupport::dumpObject(dump, name);
  return o && (*o)["active"].get<bool>();
}

// Returns a reference into the dump, so the dump must outlive its use.
const json& desk(const json& dump) { return dump["managers"]["CameraControl"]; }
// Axis 0 is x, 1 is the height and 2 is z.
double cameraAt(const json& dump, int axis) { return desk(dump)["cameraPosition"][axis].get<double>(); }

TEST(CamerasCli, TheDesktopCameraZoomsPansTurnsAndCarriesEscapeAndTab) {
  const CameraRun run("desk");
  // A first run without a script only finds out which card and tower can be played; the scripted
  // run below repeats its seed and clicks them by name.
  const auto plan = testsupport::findStartCardPlacement(run.play("--seconds 5"), "Soldier");
  ASSERT_TRUE(plan.has_value());
  std::string s = engine::cat("5 click ", plan->cardName, "\n5.3 click ", plan->cardName, " Pick Button\n6 click ",
                              plan->tower, " Shop Button\n");
  // Escape depends on what is in hand. The tower is still held at 6.5 s, so that press discards
  // it; the one at 7 s finds nothing held and pauses, and the one at 8 s resumes.
  s += run.dumpAt(6.3, "inHand.json") + "6.5 key Escape\n" + run.dumpAt(6.7, "discarded.json");
  // The standstill comes half a second after the pause.
  s += "7 key Escape\n" + run.dumpAt(7.7, "paused.json") + "8 key Escape\n" + run.dumpAt(8.2, "resumed.json");
  // Thirty notches from 8.5 s to 9.95 s, enough to run into the zoom limit before the dump at 10.2
  // s.
  for (int i = 0; i < 30; ++i) s += engine::cat(8.5 + i * 0.05, " wheel 1\n");
  s += run.dumpAt(10.2, "zoomed.json") + "10.4 hold D 1\n" + run.dumpAt(11.6, "right.json");
  s += "11.8 hold W 1\n" + run.dumpAt(13, "forward.json") + "13.2 hold Q 1\n" + run.dumpAt(14.4, "turned.json");
  s += "14.6 key Tab\n" + run.dumpAt(15.0, "shut.json");
  run.play("--seconds 15.2", s);

  EXPECT_TRUE(run.read("inHand.json")["managers"]["TowerPlacement"]["isPlacing"].get<bool>());
  const json discarded = run.read("discarded.json");
  // The default of true makes an absent field fail the check instead of passing as "not placing".
  EXPECT_FALSE(discarded["managers"]["TowerPlacement"].value("isPlacing", true)) << "Escape threw the tower away";
  EXPECT_EQ(run.read("paused.json")["timeScale"].get<double>(), 0.0) << "Escape without a tower pauses";
  EXPECT_TRUE(shown(run.read("paused.json"), "Pause Screen"));
  EXPECT_NE(run.read("resumed.json")["timeScale"].get<double>(), 0.0) << "and again resumes";
  const json zoomed = run.read("zoomed.json");
  const double startY = desk(zoomed)["cameraStartPosition"][1].get<double>();
  EXPECT_GE(cameraAt(zoomed, 1), startY - 15.0 - 1e-3) << "the wheel stops at the lower limit";
  // With the check above, the height must end between 12 and 15 below the start: from 20 it would
  // have to lie from 5 up to just under 8.
  EXPECT_LT(cameraAt(zoomed, 1), startY - 12.0);
  const json right = run.read("right.json");
  // One second at that speed gives about 5 units; asking for more than 4 leaves room for easing
  // and frame timing.
  EXPECT_GT(cameraAt(right, 0), cameraAt(zoomed, 0) + 4.0) << "D for a second at 5 units a second";
  const json forward = run.read("forward.json");
  EXPECT_GT(cameraAt(forward, 2), cameraAt(right, 2) + 1.0);
  EXPECT_DOUBLE_EQ(cameraAt(forward, 1), cameraAt(right, 1)) << "panning keeps the height";
  const json turned = run.read("turned.json");
  EXPECT_NE(desk(turned)["cameraYaw"].get<double>(), desk(forward)["cameraYaw"].get<double>());
  const json shut = run.read("shut.json");
  const json* column = testsupport::dumpObject(shut, "Shop Column");
  ASSERT_NE(column, nullptr);
  EXPECT_TRUE((*column)["fields"]["moveElement"]["atStart"].get<bool>()) << "Tab slid the shop away";
  EXPECT_TRUE(shown(shut, "Open Shop Button"));
}

TEST(CamerasCli, APhoneDragsPinchesAndTwistsTheCamera) {
  const CameraRun run("phone");
  // The start draw covers the field until a card is picked.
  std::string s = "5 click Start Card 1\n5.3 click Start Card 1 Pick Button\n";
  s += "6 touch 0 began 500 400\n6.1 touch 0 moved 560 420\n6.2 touch 0 ended 560 420\n";
  s += run.dumpAt(6.4, "dragged.json");
  // The fingers go from 200 apart to 400 apart around the same midpoint, 640 400, so this is a
  // pure spread.
  s += "7 touch 0 began 540 400\n7 touch 1 began 740 400\n7.1 touch 0 moved 440 400\n7.1 touch 1 moved 840 400\n";
  s += run.dumpAt(7.2, "pinched.json");
  // The midpoint stays at 640 400 and the gap stays close to 400 (380 across and 120 up give about
  // 398), while the line between the fingers tilts by about 17.5 degrees. What changes is
  // therefore almost only the twist.
  s += "7.3 touch 0 moved 450 340\n7.3 touch 1 moved 830 460\n" + run.dumpAt(7.4, "twisted.json");
  s += "7.5 touch 0 ended 450 340\n7.5 touch 1 ended 830 460\n";
  const json end = run.play("--platform android --seconds 7.7", s);
  const json& flags = end["managers"]["PlatformManager"];
  EXPECT_TRUE(flags["android"].get<bool>());
  EXPECT_TRUE(flags["isLevel"].get<bool>());
  EXPECT_FALSE(end["managers"]["CameraControl"]["enabled"].get<bool>());
  // The desktop camera control is disabled on the phone, but its recorded start position still
  // serves as the reference for the drag.
  const json& start = end["managers"]["CameraControl"]["cameraStartPosition"];
  const json dragged = run.read("dragged.json")["managers"]["ScrollAndPinch"];
  EXPECT_NE(dragged["cameraPosition"][0].get<double>(), start[0].get<double>());
  const json pinched = run.read("pinched.json")["managers"]["ScrollAndPinch"];
  EXPECT_TRUE(pinched["isPinching"].get<bool>());
  EXPECT_LT(pinched["cameraPosition"][1].get<double>(), dragged["cameraPosition"][1].get<double>() - 1.0)
      << "the spread brought the camera down toward the pinch";
  const json twisted = run.read("twisted.json")["managers"]["ScrollAndPinch"];
  EXPECT_NE(twisted["cameraYaw"].get<double>(), pinched["cameraYaw"].get<double>());
}

}  // namespace

namespace {

// A base of 20 health on a map without towers falls at about 142 s; the advertisement is asked
// for at 150 s and, watched, closes at 152 s, or, closed early, at 151 s.
TEST(CamerasCli, APhoneRevivesALostRunByAWatchedAdvertisementOnly) {
  // The std::string type is needed: with plain character pointers the folder name could not be
  // joined with + and the comparisons with "early" would compare addresses.
  for (const std::string mode : {"earned", "early"}) {
    SCOPED_TRACE(mode);
    const CameraRun run("ads-" + mode);
    std::string s;
    // Presses Return every two seconds from 3 s to 149 s, 74 times, so that waves keep coming
    // until the base falls.
    for (int t = 3; t < 150; t += 2) s += std::to_string(t) + " key Return\n";
    // The dump at 153 s comes after both possible closing times, 151 s and 152 s, so one script
    // serves both modes.
    s += run.dumpAt(149, "lost.json") + "150 click Respawn Ad Button\n" + run.dumpAt(153, "after.json");
    run.play("--pref-int base=7 --platform android --fake-ads " + mode + " --seconds 153.2", s);
    const json lost = run.read("lost.json");
    // Without a defeat before the click there is nothing to revive and the later checks would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(lost["managers"]["Base"]["gameIsEnded"].get<bool>()) << "the timings of this script moved";
    EXPECT_TRUE(shown(lost, "Respawn Ad Button"));
    EXPECT_TRUE(shown(lost, "Respawn By Ad"));
    EXPECT_TRUE(lost["managers"]["AdsManager"]["rewardedAd"].get<bool>());
    const json after = run.read("after.json");
    // Expected values follow the mode: closed early, the run stays lost and its screen stays up;
    // watched to the end, both are gone.
    EXPECT_EQ(after["managers"]["Base"]["gameIsEnded"].get<bool>(), mode == "early");
    EXPECT_EQ(shown(after, "Game Over Screen"), mode == "early");
  }
}

}  // namespace
