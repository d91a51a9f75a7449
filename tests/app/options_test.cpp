/*
 * Feeds argument lists and script text straight to the two parsers, with no game started. Neither
 * is expected to throw on bad input: the options carry an error string that is empty on success,
 * and a script returns its good actions beside a list of errors, so one bad line does not cost the
 * rest. Both kinds of text hold numbers in plain decimal form, and the cases here pin down which
 * spellings count.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/scenarioScript.h"

TEST(Options, ParsesEveryFlag) {
  const auto r = app::parseOptions({"--headless", "--scene", "SampleScene", "--seed", "42", "--seconds", "7",
                                    "--data-dir", "/tmp/x", "--pref-int", "selectedPlanet=2", "--pref-float",
                                    "MusicVolume=0.5", "--pref-string", "rewards=1/2/3/4", "--script", "s.txt",
                                    "--dump", "d.json", "--time-scale", "2"});
  ASSERT_EQ(r.error, "");
  const app::Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "SampleScene");
  EXPECT_EQ(o.seed.value(), 42u);
  EXPECT_EQ(o.seconds.value(), 7.0);
  EXPECT_EQ(o.timeScale.value(), 2.0);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.prefInts.at(0), (std::pair<std::string, int>("selectedPlanet", 2)));
  // One half is exact in binary, so the float can be compared without a tolerance.
  EXPECT_EQ(o.prefFloats.at(0).second, 0.5f);
  EXPECT_EQ(o.prefStrings.at(0).second, "1/2/3/4");
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.dumpFile, "d.json");
}

TEST(Options, RejectsBadFlags) {
  // The first list names its type because the loop cannot deduce one from bare braces. Forty nines
  // are well-formed digits but exceed the largest float, about 3.4e38, so range is checked as well
  // as spelling.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--seed", "x"}, {"--seconds"}, {"--seconds", "-1"}, {"--pref-int", "noequals"},
        {"--pref-int", "a=1.5"}, {"--bogus"}, {"--platform", "ios"}, {"--seconds", "1e3"}, {"--seconds", "0x10"},
        {"--seconds", "inf"}, {"--time-scale", "nan"}, {"--time-scale", "+2"}, {"--time-scale", "1,5"},
        {"--pref-float", "a=1e-3"}, {"--pref-float", "a=" + std::string(40, '9')}}) {
    EXPECT_NE(app::parseOptions(args).error, "") << args[0];
  }
}

TEST(ScenarioScript, ParsesSortsAndReportsBadLines) {
  const auto p = app::parseScript(
      "# a comment\n"
      "2.5 key Return\n"
      "1 click PlayButton   # trailing comment\n"
      "\n"
      "3 tap 640 360\n"
      "4 drag 1 2 3 4\n"
      "x click A\n"
      "5 fly away\n"
      "6 tap 1\n"
      "7 wheel up\n"
      "8 click Confirm  Placement Button\n"
      "9 hold Base Health Readout 0.6\n"
      "10 hold Base 1 x\n");
  // Actions are ordered by time, not by line: 1, 2.5, 3, 4, 8, 9. Index 4 is thus the click at 8,
  // whose doubled blank has shrunk to one.
  ASSERT_EQ(p.actions.size(), 6u);
  EXPECT_EQ(p.actions[4].args, std::vector<std::string>{"Confirm Placement Button"}) << "a name with blanks";
  EXPECT_EQ(p.actions[5].args, (std::vector<std::string>{"Base Health Readout", "0.6"})) << "a held object";
  EXPECT_EQ(p.actions[0].action, "click");
  EXPECT_EQ(p.actions[0].args, std::vector<std::string>{"PlayButton"});
  EXPECT_EQ(p.actions[1].action, "key");
  EXPECT_EQ(p.actions[3].args.size(), 4u);
  EXPECT_EQ(p.errors.size(), 5u) << "a hold ends in its seconds";
}

TEST(Options, DecimalNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  for (const Case& c : {Case{"12", 12.0}, Case{"-0.5", -0.5}, Case{".25", 0.25}, Case{"2.", 2.0}, Case{"007", 7.0}}) {
    double d = 0;
    EXPECT_TRUE(app::parseDecimal(c.text, d)) << c.text;
    EXPECT_EQ(d, c.value) << c.text;
  }
  // The C library's strtod would take several of these, such as the exponent, the hex form and the
  // leading blank, so it cannot stand in for this parser unguarded.
  for (const char* bad : {"", "-", ".", "1.2.3", "1e2", "0x1p3", "infinity", " 1", "1 ", "--1"}) {
    double d = 0;
    EXPECT_FALSE(app::parseDecimal(bad, d)) << bad;
  }
}

TEST(ScenarioScript, KeyNamesAndNumbersAreCheckedWhenTheScriptIsRead) {
  const auto p = app::parseScript(
      "1 key Return\n"
      "2 key Capslock\n"
      "1e1 key Space\n"
      "0x3 tap 1 2\n"
      "4 tap 1e2 5\n"
      "5 wheel -1.5\n");
  // Only the first and last lines survive.
  ASSERT_EQ(p.actions.size(), 2u);
  EXPECT_EQ(p.actions[1].action, "wheel");
  ASSERT_EQ(p.errors.size(), 4u);
  EXPECT_EQ(p.errors[0], "line 2: unknown key 'Capslock'");
}
