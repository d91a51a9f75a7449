// The real executable's interface animations by script: a hover zoom while paused, the shop
// sliding away on a pick and back on a discard, the laboratory's readouts explaining themselves
// while held, the menu's hidden figure and the effect variants by platform and quality.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"
#include "support/cliRun.h"

namespace {

using nlohmann::json;

// The trailing space is needed because callers append their own flags directly, as in kBattle +
// "--seconds 5".
const std::string kBattle =
    "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 ";

// One temporary directory per test, shared by the script and the dumps of each play(). A later run
// writes dumps of the same name over the earlier ones, so read them before playing again.
struct AnimRun {
  std::string dir;
  explicit AnimRun(const std::string& name) : dir(testsupport::cliTempDir("ui-animation-" + name)) {}
  // Returns the state dumped at the end of the run, while dumps taken midway are fetched with
  // read(). An empty dump is parsed as {} because parsing an empty string would throw. The checks
  // are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  json play(const std::string& flags, const std::string& script = "") const {
    std::string f = flags;
    if (!script.empty()) {
      EXPECT_TRUE(engine::Files::write(dir + "/script.txt", script));
      f += " --script " + dir + "/script.txt";
    }
    const testsupport::CliRun r = testsupport::runBastion(dir, f);
    EXPECT_EQ(r.code, 0) << f;
    return json::parse(r.dump.empty() ? "{}" : r.dump);
  }
  json read(const std::string& name) const {
    return json::parse(engine::Files::read(dir + "/" + name).value_or("{}"));
  }
  // Yields one complete script line with its newline, so calls can be joined to other commands
  // with +.
  std::string dumpAt(double at, const std::string& name) const { return engine::cat(at, " dump ", dir, "/", name, "\n"); }
};

// Returns a reference into the dump, or to the static empty object when the object, its fields or
// the component is absent. The dump must outlive the use of the result.
const json& fields(const json& dump, const std::string& object, const std::string& component) {
  static const json kNone = json::object();
  const json* o = testsupport::dumpObject(dump, object);
  if (!o || !o->contains("fields") || !(*o)["fields"].contains(component)) return kNone;
  return (*o)["fields"][component];
}

TEST(UiAnimationCli, PausedHoverZoomsAndAPickSlidesTheShopAwayAndBack) {
  const AnimRun run("battle");
  // A first run without a script finds a spot for the card. The scripted run repeats the same seed
  // and flags, so the plan still fits its map.
  const auto plan = testsupport::findStartCardPlacement(run.play(kBattle + "--seconds 5"), "Soldier");
  ASSERT_TRUE(plan.has_value());
  std::string s = engine::cat("5 click ", plan->cardName, "\n5.3 click ", plan->cardName, " Pick Button\n6 click ",
                              plan->tower, " Shop Button\n");
  // The shop button is clicked at 6 s, so 6.15 falls within the slide and 6.35 after its end. The
  // discard at 6.5 is given the same 0.35 s.
  s += run.dumpAt(6.15, "sliding.json") + run.dumpAt(6.35, "picked.json");
  s += "6.5 click Discard Placement Button\n" + run.dumpAt(6.85, "back.json");
  // Paused: the game's time stands, the hover runs on.
  s += "7 key Escape\n7.8 hover Resume Button\n" + run.dumpAt(8.15, "hovered.json");
  s += "8.3 key Tab\n" + run.dumpAt(8.65, "tabbed.json");
  run.play(kBattle + "--seconds 8.8", s);

  // Copied by value, since the dump returned by read() is a temporary that ends with this
  // statement.
  const json sliding = fields(run.read("sliding.json"), "Shop Column", "moveElement");
  EXPECT_TRUE(sliding["moving"].get<bool>());
  EXPECT_TRUE(fields(run.read("picked.json"), "Shop Column", "moveElement")["atStart"].get<bool>())
      << "off the right edge 0.3 s after the pick";
  EXPECT_TRUE(fields(run.read("picked.json"), "Placement Info", "moveElement")["atEnd"].get<bool>());
  EXPECT_TRUE(fields(run.read("back.json"), "Shop Column", "moveElement")["atEnd"].get<bool>()) << "discard";
  EXPECT_TRUE(fields(run.read("back.json"), "Placement Controls", "moveElement")["atStart"].get<bool>());
  const json hovered = run.read("hovered.json");
  EXPECT_EQ(hovered["timeScale"].get<double>(), 0.0);
  // The full zoom is reached 0.35 s after the hover although the time scale is 0, so the animator
  // cannot depend on scaled time.
  EXPECT_NEAR(fields(hovered, "Resume Button", "buttonAnimator")["scale"].get<double>(), 1.4, 0.01);
  EXPECT_TRUE(fields(run.read("tabbed.json"), "Shop Column", "moveElement")["atStart"].get<bool>());
}

// An absent object counts as inactive.
bool activeIn(const json& dump, const std::string& object) {
  const json* o = testsupport::dumpObject(dump, object);
  return o && (*o)["active"].get<bool>();
}

TEST(UiAnimationCli, AHeldReadoutExplainsItselfFromHalfASecondUntilTheRelease) {
  const AnimRun run("readouts");
  const char* kReadouts[] = {"Temperature", "Cataclysm", "Radioactivity", "Base Health"};
  // The mouse, and a finger on a phone.
  for (const char* platform : {"", "--platform android "}) {
    SCOPED_TRACE(platform);
    std::string s = "5 click Laboratory Button\n";
    double at = 5.5;
    // Each readout gets a slot of 1.5 s. The first is held at 5.5 and dumped at 5.9, 6.25 and 6.7,
    // and the next hold starts at 7.0. After four slots "at" is 11.5, which ends the run after the
    // last dump at 11.2.
    for (std::size_t i = 0; i < std::size(kReadouts); ++i) {
      s += engine::cat(at, " hold ", kReadouts[i], " Readout 1\n");
      s += run.dumpAt(at + 0.4, engine::cat(i, "-early.json"));
      s += run.dumpAt(at + 0.75, engine::cat(i, "-held.json"));
      s += run.dumpAt(at + 1.2, engine::cat(i, "-released.json"));
      at += 1.5;
    }
    run.play(kBattle + platform + engine::cat("--seconds ", at), s);
    for (std::size_t i = 0; i < std::size(kReadouts); ++i) {
      SCOPED_TRACE(kReadouts[i]);
      const std::string box = engine::cat(kReadouts[i], " Explanation");
      EXPECT_FALSE(activeIn(run.read(engine::cat(i, "-early.json")), box)) << "0.4 s is too short";
      const json held = run.read(engine::cat(i, "-held.json"));
      // Exactly one explanation may be open. The == compares pointers, which works because both
      // come from the same array.
      for (const char* other : kReadouts) {
        EXPECT_EQ(activeIn(held, engine::cat(other, " Explanation")), other == kReadouts[i]) << other;
      }
      EXPECT_FALSE(activeIn(run.read(engine::cat(i, "-released.json")), box)) << "the release hides it";
    }
  }
}

TEST(UiAnimationCli, TheHiddenFigureComesOnASeedThatShowsItsButton) {
  const AnimRun run("egg");
  int seed = 0;
  // Zero stands for "not found", so the seeds start at 1 and the search ends at the first hit.
  for (int s = 1; s <= 60 && seed == 0; ++s) {
    const json d = run.play(engine::cat("--seed ", s, " --scene \"Main Menu\" --seconds 0.2"));
    if (fields(d, "Velmor", "velmor")["button"] == true) seed = s;
  }
  ASSERT_NE(seed, 0) << "no seed of 60 showed the button";
  // The figure needs the same seed again. The tap at 2.3 s opens the screen, and the dump at 7.6
  // comes 5.3 s later, just past the 5 s it stays open.
  std::string s = "1 click Velmor Button\n" + run.dumpAt(2.2, "flown.json") + "2.3 tap 640 360\n";
  s += run.dumpAt(2.5, "opened.json") + run.dumpAt(7.6, "closed.json");
  run.play(engine::cat("--seed ", seed, " --scene \"Main Menu\" --seconds 7.8"), s);
  EXPECT_TRUE(fields(run.read("flown.json"), "Velmor", "velmor")["icon"].get<bool>());
  EXPECT_TRUE(fields(run.read("opened.json"), "Velmor", "velmor")["screen"].get<bool>()) << "the icon was tapped";
  EXPECT_FALSE(fields(run.read("closed.json"), "Velmor", "velmor")["screen"].get<bool>()) << "hidden 5 s later";
}

TEST(UiAnimationCli, TheMenuSandstormTakesItsVariantByPlatformAndQuality) {
  const AnimRun run("variants");
  struct Case {
    const char* flags;
    const char* variant;
  };
  // The last two cases name no platform, so between them the quality index alone decides the
  // variant.
  for (const Case c : {Case{"--platform android", "mobile"}, Case{"--pref-int QualityIndex=0", "mobile"},
                       Case{"--pref-int QualityIndex=2", "pc"}}) {
    SCOPED_TRACE(c.flags);
    const json d = run.play(engine::cat("--seed 3 --scene \"Main Menu\" --seconds 0.5 ", c.flags));
    EXPECT_EQ(fields(d, "Sandstorm", "effectSwitch")["variant"], c.variant);
  }
}

}  // namespace
