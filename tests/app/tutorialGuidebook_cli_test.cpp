// The real executable in the first battle's tutorial: a step's guidebook link stops the game under
// the pause screen and opens the guidebook at the step's topic, the guide pages on, and closing it
// leaves the pause screen, from which the game resumes with the step still waiting.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"
#include "support/cliRun.h"

namespace {

using nlohmann::json;
using testsupport::dumpObject;

const char* const kGuides[] = {"Basics Guide", "Towers Guide", "Enemies Guide", "Environment Guide"};

bool shown(const json& dump, const std::string& name) {
  const json* o = dumpObject(dump, name);
  return o && o->value("active", false);
}

json read(const std::string& path) { return json::parse(engine::Files::read(path).value_or("{}")); }

TEST(TutorialGuidebookCli, AStepsLinkPausesAndOpensItsTopicAndClosingLeavesThePauseScreen) {
  struct Case {
    const char* name;
    // The step's own button is pressed that often before the link.
    int nextClicks;
    const char* step;
    int tab;
    // The tab's first page in Slovak.
    const char* header;
  };
  const Case cases[] = {
      {"base", 0, "Tutorial Base Step", 0, "Bráňte základňu"},
      {"path", 1, "Tutorial Path Step", 2, "Roztoč"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = testsupport::cliTempDir(std::string("tutorialGuide-") + c.name);
    // The game stops half a second after the tap.
    std::string script;
    for (int i = 0; i < c.nextClicks; ++i) script += engine::cat(0.6 + 0.2 * i, " click Tutorial Next Button\n");
    script += "1.0 click Guidebook Link Button\n"
              "1.7 dump " + dir + "/open.json\n"
              "1.8 click Guidebook Next Button\n"
              "1.9 dump " + dir + "/paged.json\n"
              "2.0 click Guidebook Screen Close Button\n"
              "2.1 dump " + dir + "/closed.json\n"
              "2.2 click Resume Button\n";
    ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
    const auto run = testsupport::runBastion(dir, "--seed 5 --seconds 2.4 --scene SampleScene --pref-int tutorial=0 "
                                                  "--pref-int language=1 --script " + dir + "/script.txt");
    ASSERT_EQ(run.code, 0) << engine::Files::read(dir + "/stderr.txt").value_or("");

    const json open = read(dir + "/open.json");
    EXPECT_EQ(open["timeScale"], 0.0);
    EXPECT_TRUE(shown(open, "Guidebook Screen"));
    EXPECT_TRUE(shown(open, "Pause Screen"));
    EXPECT_FALSE(shown(open, "Guidebook Start"));
    const json* list = dumpObject(open, "Guidebook Screen");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)["fields"]["listView"]["openScreen"], c.tab);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(open, kGuides[i]), i == c.tab) << kGuides[i];
    const json* book = dumpObject(open, kGuides[c.tab]);
    ASSERT_NE(book, nullptr);
    const json& first = (*book)["fields"]["guidebook"];
    EXPECT_EQ(first["page"], 0);
    EXPECT_EQ(first["header"], c.header);
    EXPECT_FALSE(first["prevShown"]);
    EXPECT_TRUE(first["nextShown"]);

    const json paged = read(dir + "/paged.json");
    const json& second = (*dumpObject(paged, kGuides[c.tab]))["fields"]["guidebook"];
    EXPECT_EQ(second["page"], 1);
    EXPECT_TRUE(second["prevShown"]);
    EXPECT_NE(second["header"], first["header"]);

    const json closed = read(dir + "/closed.json");
    EXPECT_FALSE(shown(closed, "Guidebook Screen"));
    EXPECT_TRUE(shown(closed, "Pause Screen"));
    EXPECT_EQ(closed["timeScale"], 0.0);

    // Resumed: the step the link sat on still waits for its own button.
    const json end = json::parse(run.dump);
    EXPECT_EQ(end["timeScale"], 1.0);
    EXPECT_FALSE(shown(end, "Pause Screen"));
    EXPECT_TRUE(shown(end, c.step));
    const json* tutorial = dumpObject(end, "Tutorial Canvas");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ((*tutorial)["fields"]["tutorial"]["curSteps"][0], c.nextClicks);
  }
}

}  // namespace
