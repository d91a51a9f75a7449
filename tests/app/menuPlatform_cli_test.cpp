// The real binary on the main menu: which bar buttons each build offers at each profile level, the
// guidebook paged through its tower tab, and the menus' tooltips under the mouse and the first touch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cliRun.h"

namespace {

using nlohmann::json;

const json* object(const json& dump, const std::string& name) {
  for (const json& o : dump["objects"]) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

bool active(const json& dump, const std::string& name) {
  const json* o = object(dump, name);
  return o && o->value("active", false);
}

std::string writeScript(const std::string& dir, const std::string& text) {
  const std::string path = dir + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

TEST(MenuPlatformCli, TheBarOffersTheShopGuidebookAndStorePurchasesByBuildAndLevel) {
  struct Case {
    const char* platform;
    int xpLevel;
    bool shopOpens, lockShown, guidebookShown, storeShown;
  };
  const Case cases[] = {
      {"pc", 3, false, true, true, false},
      {"pc", 4, true, false, true, false},
      {"android", 3, true, false, false, true},
      {"android", 4, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " at level " + std::to_string(c.xpLevel));
    const std::string dir = testsupport::cliTempDir(std::string("menuBar_") + c.platform + std::to_string(c.xpLevel));
    // The store's purchases are looked at inside the opened shop, which a locked button cannot open.
    const std::string script = writeScript(dir, "0.3 click Shop Button\n");
    const auto run = testsupport::runBastion(dir, std::string("--seconds 0.5 --platform ") + c.platform +
                                                      " --pref-int xpLevel=" + std::to_string(c.xpLevel) +
                                                      (c.shopOpens ? " --script " + script : std::string()));
    ASSERT_EQ(run.code, 0);
    const json dump = json::parse(run.dump);
    const json* shop = object(dump, "Shop Button");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->value("interactable", !c.shopOpens), c.shopOpens);
    EXPECT_EQ(active(dump, "Shop Lock Icon"), c.lockShown);
    EXPECT_EQ(active(dump, "Shop Icon"), !c.lockShown);
    EXPECT_EQ(active(dump, "Guidebook Button"), c.guidebookShown);
    if (c.shopOpens) {
      EXPECT_EQ(active(dump, "Store Offers"), c.storeShown);
    }
    for (const char* always : {"Daily Wheel Button", "Achievements Button"}) EXPECT_TRUE(active(dump, always)) << always;
  }
}

TEST(MenuPlatformCli, TheGuidebookPagesThroughTheTowersWithBarsRatedAgainstTheStrongest) {
  const std::string dir = testsupport::cliTempDir("guidebookPaged");
  const std::string script = writeScript(dir,
                                         "0.3 click Guidebook Button\n"
                                         "0.6 dump " + dir + "/start.json\n"
                                         "0.7 click Towers Tab\n"
                                         "0.9 dump " + dir + "/first.json\n"
                                         "1.0 click Guidebook Next Button\n"
                                         "1.2 click Guidebook Previous Button\n"
                                         "1.3 click Guidebook Next Button\n");
  const auto run = testsupport::runBastion(dir, "--seconds 1.6 --pref-int language=2 --script " + script);
  ASSERT_EQ(run.code, 0);
  auto book = [](const json& dump) -> json {
    const json* o = object(dump, "Towers Guide");
    return o ? (*o)["fields"]["guidebook"] : json();
  };
  const json start = json::parse(std::ifstream(dir + "/start.json"));
  EXPECT_TRUE(object(start, "Guidebook Screen")->value("active", false));
  EXPECT_TRUE(active(start, "Guidebook Start"));
  EXPECT_FALSE(active(start, "Towers Guide"));

  const json first = book(json::parse(std::ifstream(dir + "/first.json")));
  EXPECT_EQ(first["page"], 0);
  EXPECT_EQ(first["header"], "Voják") << "Czech, the language index 2";
  EXPECT_FALSE(first["prevShown"]);
  EXPECT_TRUE(first["nextShown"]);

  const json dump = json::parse(run.dump);
  const json last = book(dump);
  EXPECT_EQ(last["page"], 1);
  EXPECT_EQ(last["header"], "Kanón");
  EXPECT_TRUE(last["prevShown"]);
  // The stills standing in for the clips: only the page's own one shows.
  const int guide = object(dump, "Towers Guide")->value("id", -1);
  int stillsShown = 0;
  for (const json& o : dump["objects"]) {
    if (o.value("parent", 0) != guide || o.value("name", "").rfind("Still ", 0) != 0 || !o.value("active", false)) continue;
    ++stillsShown;
    EXPECT_EQ(o["name"], "Still 2");
  }
  EXPECT_EQ(stillsShown, 1);
  // Each bar is a rating out of 100; a soldier fires more often than a cannon.
  for (int k = 0; k < 3; ++k) {
    const float v = last["barValues"][k];
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 100.0f);
  }
  EXPECT_LT(last["barValues"][1].get<float>(), first["barValues"][1].get<float>());
  EXPECT_EQ(last["barValues"][3], -1.0f) << "the tower tab has three bars";
}

// A tooltip the manager shows at one dump of a run: none when `message` is null.
struct TipAt {
  const char* dump;
  const char* message;
  bool closesWithItsScreen = false;
};

TEST(MenuPlatformCli, MenuControlsExplainThemselvesUnderTheMouseAndTheFirstTouchOneAtATime) {
  struct Run {
    const char* name;
    const char* flags;
    const char* script;  // "@" stands for the run's folder
    std::vector<TipAt> tips;
  };
  // The menu's settings screen is up for its first moments, so the pointing starts later.
  const Run runs[] = {
      {"desktop", "--platform pc --pref-int language=1",
       "0.8 hover Heroes Button\n0.9 dump @/tip-a.json\n1.0 move 640 360\n1.1 dump @/tip-b.json\n"
       "1.2 hover Heroes Button\n1.3 dump @/tip-c.json\n1.4 move 640 360\n1.5 hover HideText\n1.6 dump @/tip-d.json\n"
       "1.7 click HideText\n1.75 dump @/tip-e.json\n",
       {{"a", "Vyberte a vylepšujte svojich hrdinov"},
        {"b", nullptr},
        {"c", "Vyberte a vylepšujte svojich hrdinov"},
        {"d", "Skryť text ponuky a vidieť výhľad", true},
        // The switch hid itself under the pointer, its tooltip with it, and its twin took the place.
        {"e", "Znova zobraziť text ponuky", true}}},
      // The phone shows its tooltip while the finger rests on Play; a cancelled touch clicks nothing.
      {"phone", "--platform android --pref-int language=3",
       "0.8 touch 0 began 216 480\n0.9 dump @/tip-a.json\n1.0 touch 0 cancelled 216 480\n1.1 dump @/tip-b.json\n",
       {{"a", "Начать игру"}, {"b", nullptr}}},
      {"selector", "--scene \"Level Selector\" --pref-int language=2",
       "0.5 hover Inflation Switch\n0.6 dump @/tip-a.json\n0.7 move 640 360\n0.8 hover Start Button\n0.9 dump @/tip-b.json\n",
       {{"a", "Ceny rostou se stavbou, více odměn"}, {"b", "Začít výpravu na vybrané úrovni"}}},
      // Inside the screens: a closing screen takes its tooltip at the next frame though the pointer
      // stays, and a tile's hint reaches every tile of its kind.
      {"heroes", "--pref-int language=2 --pref-int Heroes=1",
       "0.8 click Heroes Button\n1.0 click Loot Box Button\n1.2 hover Loot Box Close Button\n1.3 dump @/tip-a.json\n"
       "1.4 click Loot Box Close Button\n1.45 dump @/tip-b.json\n1.5 hover Hero 2 Unlock\n1.6 dump @/tip-c.json\n"
       "1.7 click Heroes Screen Close Button\n1.75 dump @/tip-d.json\n",
       {{"a", "Zavřít truhlu", true}, {"b", nullptr}, {"c", "Odemknout hrdinu za jednu kopii", true}, {"d", nullptr}}},
      {"shop", "--platform pc --pref-int language=3 --pref-int xpLevel=4",
       "0.8 click Shop Button\n1.0 click Shop Tab 2\n1.2 hover Exchange Hydrolith 3\n1.3 dump @/tip-a.json\n"
       "1.4 hover Shop Tab 0\n1.5 dump @/tip-b.json\n1.6 click Shop Screen Close Button\n1.65 dump @/tip-c.json\n",
       {{"a", "Купить столько материала за вандиксы", true}, {"b", "Наборы на одну покупку", true}, {"c", nullptr}}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    const std::string dir = testsupport::cliTempDir(std::string("menuTooltips_") + r.name);
    std::string script = r.script;
    for (std::size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at)) script.replace(at, 1, dir);
    const auto run = testsupport::runBastion(dir, std::string("--seconds 2 ") + r.flags + " --script " + writeScript(dir, script));
    ASSERT_EQ(run.code, 0);
    std::stringstream errors;
    errors << std::ifstream(dir + "/stderr.txt").rdbuf();
    EXPECT_EQ(errors.str().find("Tooltip for"), std::string::npos) << "every hinted control exists";
    for (const TipAt& t : r.tips) {
      SCOPED_TRACE(t.dump);
      const json tips = json::parse(std::ifstream(dir + "/tip-" + t.dump + ".json"))["managers"]["tooltipManager"];
      EXPECT_EQ(tips["shown"].get<bool>(), t.message != nullptr);
      if (!t.message) continue;
      EXPECT_EQ(tips["kind"], "basic");
      EXPECT_EQ(tips["texts"]["message"], t.message);
      EXPECT_EQ(tips["hasCallerParent"].get<bool>(), t.closesWithItsScreen);
    }
  }
}

}  // namespace
