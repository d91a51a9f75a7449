// The real executable played by script: the start card unlocks a tower, the shop puts it in hand,
// a tap beside the path chooses its spot, the confirm button places it, and the Return key sends
// the first wave to die in front of it; and a wave draw that comes over the start draw.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/shop/shopCategories.h"
#include "content/shop/shopTable.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"

namespace {

using nlohmann::json;

std::string tempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("bastion-place-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

json run(const std::string& dir, const std::string& flags, const std::string& dumpName) {
  const std::string dump = dir + "/" + dumpName;
  std::filesystem::remove_all(dir + "/data");
  const std::string cmd = std::string(BASTION_BINARY) + " --headless --data-dir " + dir + "/data --dump " + dump +
                          " " + flags + " 2>" + dir + "/stderr.txt";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return json::parse(engine::Files::read(dump).value_or("{}"));
}

using testsupport::dumpObject;
using testsupport::dumpPosition;

TEST(PlacementCli, TheStartCardsTowerIsBoughtPlacedBesideThePathAndHoldsTheFirstWave) {
  const std::string dir = tempDir("flow");
  const std::string base = "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 ";
  const json look = run(dir, base + "--seconds 5", "look.json");

  // A start card with a plains tower, and a plains block beside the path. Only two of the six
  // towers do not stand on plains, so one of three cards always does.
  const auto plan = testsupport::findStartCardPlacement(look);
  ASSERT_TRUE(plan.has_value());
  const std::string tower = plan->tower;
  const engine::Vec3 spot = plan->spot;

  const std::string script = testsupport::startCardPlacementScript(*plan, 5.0) +
                             engine::cat("7.0 dump ", dir, "/inHand.json\n", "8.0 key Return\n", "9.0 dump ", dir,
                                         "/wave.json\n");
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  // The same play with the mouse on the desktop and with a finger on a phone.
  for (const char* platform : {"pc", "android"}) {
    SCOPED_TRACE(platform);
    for (const char* f : {"/inHand.json", "/wave.json"}) std::filesystem::remove(dir + f);
    const json after = run(dir, base + "--seconds 36 --platform " + platform + " --script " + dir + "/script.txt",
                           "after.json");
    const json inHand = json::parse(engine::Files::read(dir + "/inHand.json").value_or("{}"));
    const json wave = json::parse(engine::Files::read(dir + "/wave.json").value_or("{}"));
    const auto& hand = inHand["managers"]["TowerPlacement"];
    EXPECT_TRUE(hand["isPlacing"].get<bool>());
    EXPECT_NE(hand["currentPlacingTower"].get<std::string>().find("(Clone)"), std::string::npos);
    EXPECT_TRUE(wave["managers"]["waveGenerator"]["waveRunning"].get<bool>()) << "Return started the wave";
    EXPECT_LT(wave["managers"]["playerStats"]["money"].get<int>(), 200) << "the tower was paid for";

    const auto& m = after["managers"];
    EXPECT_EQ(m["rogueManager"]["unlockedTowers"], json::array({tower}));
    EXPECT_FALSE(m["TowerPlacement"]["isPlacing"].get<bool>());
    EXPECT_EQ(m["waveGenerator"]["wave"], 2) << "the first wave is cleared";
    // The cleared wave pays 100; only kills pay more than that.
    const int afterPurchase = wave["managers"]["playerStats"]["money"].get<int>();
    EXPECT_GT(m["playerStats"]["money"].get<int>(), afterPurchase + 100) << "enemies died to the tower";
    const json* placed = nullptr;
    for (const auto& o : after["objects"]) {
      // The tower itself, not its range fan, which carries its name too.
      if (o["name"].get<std::string>().find("Tower(Clone)") != std::string::npos && o["fields"].contains("TowerBehaviour")) {
        placed = &o;
      }
    }
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ((*placed)["layer"], 11) << "a placed tower stands on the tower layer";
    const engine::Vec3 p = dumpPosition(*placed);
    EXPECT_LT(std::hypot(p.x - spot.x, p.z - spot.z), 1.0f) << "where the tap was";
    EXPECT_TRUE((*placed)["fields"]["TowerBehaviour"]["isPlaced"].get<bool>());
  }
}

TEST(PlacementCli, ThePickOnTheWaveFiveDrawOverTheStartDrawLeavesTheShopToThePlayer) {
  const std::string dir = tempDir("draws");
  const std::string base = "--seed 21 --scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 --pref-int Speedup=20 ";
  // Where the shop's buttons are: a tap on each one's colour swatch lands on the button.
  const json layout = run(dir, base + "--seconds 0.1", "layout.json");
  std::vector<engine::Vec3> buttons;
  for (const auto& o : layout["objects"]) {
    if (!o["name"].get<std::string>().ends_with(" Shop Button")) continue;
    for (const auto& child : layout["objects"]) {
      if (child["parent"] == o["id"] && child["name"] == "Swatch") buttons.push_back(dumpPosition(child));
    }
  }
  ASSERT_EQ(buttons.size(), 22u);
  // The list scrolls: a button below the shop's window is out of reach until then.
  std::erase_if(buttons, [](const engine::Vec3& b) { return b.y < 40.0f; });

  // Return twice a second from the start, under the start draw that is never picked and the
  // wave-2 draw that takes its place, never picked either; sped up, the first four waves pass
  // quickly and the wave-5 draw comes over them, about 11 s in. At 12 s the first card of the wave
  // draw is picked, then every shop button is tapped, top to bottom.
  constexpr double kDrawUp = 12.0;
  std::string script = testsupport::returnsToTheWaveFiveDraw(kDrawUp);
  script += engine::cat(kDrawUp - 0.1, " dump ", dir, "/up.json\n", kDrawUp, " click Card 1\n", kDrawUp + 0.4,
                        " click Card 1 Pick Button\n", kDrawUp + 0.8, " dump ", dir, "/picked.json\n");
  // Each category tab in turn packs its towers from the top, so the top rows reach them all.
  std::vector<engine::Vec3> tabs;
  for (const content::shop::Category& c : content::shop::categories()) {
    if (const json* tab = dumpObject(layout, c.tabName)) tabs.push_back(dumpPosition(*tab));
  }
  ASSERT_EQ(tabs.size(), static_cast<std::size_t>(content::shop::kCategoryCount));
  double at = kDrawUp + 1.0;
  for (const engine::Vec3& t : tabs) {
    script += engine::cat(at, " tap ", t.x, " ", 720.0f - t.y, "\n");
    at += 0.2;
    for (const engine::Vec3& b : buttons) {
      script += engine::cat(at, " tap ", b.x + 4.0f, " ", 720.0f - b.y, "\n");
      at += 0.2;
    }
  }
  ASSERT_TRUE(engine::Files::write(dir + "/script.txt", script));
  json after = run(dir, base + engine::cat("--seconds ", at + 0.3, " --script ", dir, "/script.txt"), "after.json");

  json up = json::parse(engine::Files::read(dir + "/up.json").value_or("{}"));
  ASSERT_TRUE(up.contains("managers"));
  EXPECT_GE(up["managers"]["waveGenerator"]["wave"].get<int>(), 5) << "the wave-5 draw came";
  EXPECT_TRUE(up["managers"]["rogueManager"]["unlockedTowers"].empty()) << "the start draw was never picked";
  json picked = json::parse(engine::Files::read(dir + "/picked.json").value_or("{}"));
  ASSERT_TRUE(picked.contains("managers")) << "the wave draw was not up to be picked at " << kDrawUp << " s";
  const json& cards = picked["managers"]["rogueManager"];
  ASSERT_EQ(cards["unlockedTowers"].size(), 1u) << "one pick, on the wave draw";
  EXPECT_FALSE(cards["open"].get<bool>());
  for (const char* screen : {"Start Cards Screen", "Cards Screen"}) {
    const json* o = dumpObject(picked, screen);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE((*o)["active"].get<bool>()) << screen << " is left up";
  }
  const std::string tower = cards["unlockedTowers"][0];
  std::string towerTemplate;
  for (const content::shop::Record& r : content::shop::records()) {
    if (tower == r.cardName) towerTemplate = r.towerTemplate;
  }
  ASSERT_TRUE(after.contains("managers"));
  const json& hand = after["managers"]["TowerPlacement"];
  EXPECT_TRUE(hand["isPlacing"].get<bool>()) << "a tap reached the shop button of " << tower;
  EXPECT_EQ(hand["currentPlacingTower"], towerTemplate + "(Clone)");
}

}  // namespace
