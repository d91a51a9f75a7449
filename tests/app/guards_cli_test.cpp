// The real executable played by script on the lunar planet: the wave-5 draw's barricade bought
// and set on the path holds the enemies that walk into it until it breaks, and a barracks set
// beside the path sends its squad to the nearest path point at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/cliPlacement.h"
#include "support/cliRun.h"

namespace {

using nlohmann::json;
using testsupport::dumpObject;

// Seed 12 deals a barracks as the second and a barricade as the third card of the wave-5 draw.
// A run names its seed: which seed's wave-5 draw offers a tower follows the shop's size.
const std::string kBase = "--scene SampleScene --pref-int tutorial=1 --pref-string firstTimeOnPlanet=HE --pref-int selectedPlanet=1 --pref-int Speedup=20 ";

// One scripted run of the game in a folder of its own.
struct GuardRun {
  std::string dir;

  explicit GuardRun(const std::string& name) : dir(testsupport::cliTempDir("guard-" + name)) {}

  json play(const std::string& script, double seconds, const std::string& seed = "--seed 40 ") const {
    EXPECT_TRUE(engine::Files::write(dir + "/script.txt", script));
    const testsupport::CliRun r = testsupport::runBastion(
        dir, kBase + seed + engine::cat("--seconds ", seconds, " --script ", dir, "/script.txt"));
    EXPECT_EQ(r.code, 0);
    return json::parse(r.dump.empty() ? "{}" : r.dump);
  }
  json read(const std::string& name) const {
    return json::parse(engine::Files::read(dir + "/" + name).value_or("{}"));
  }
};

// Waves started by Return twice a second, sped up, until the wave-5 draw is up at 12 s.
std::string toTheWaveFiveDraw() { return testsupport::returnsToTheWaveFiveDraw(11.5); }

const json* objectStartingWith(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    if (o["name"].get<std::string>().starts_with(name)) return &o;
  }
  return nullptr;
}

const json* byId(const json& dump, int id) {
  for (const auto& o : dump["objects"]) {
    if (o["id"] == id) return &o;
  }
  return nullptr;
}

int xpOf(const json& dump, const std::string& kind) {
  for (const auto& pair : dump["managers"]["savingTowerXp"]["towersXp"]) {
    if (pair[0] == kind) return pair[1].get<int>();
  }
  return -1;
}

engine::Vec3 point(const json& p) { return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}; }

// Twenty times sped up, a dump every game second.
constexpr double kFirstDump = 14.0;
constexpr double kDumpStep = 0.05;

// Picks `card` of the wave draw, presses `button`, taps `spot` and confirms; then Return starts
// the waves again twice a second, with a dump every game second from 14 s on.
std::string buyAndPlace(const std::string& dir, const std::string& card, const std::string& button,
                        const engine::Vec3& spot, int dumps) {
  const engine::Vec2 tap = testsupport::battleScriptPixel(spot);
  std::string s = toTheWaveFiveDraw() + engine::cat("11.9 dump ", dir, "/up.json\n", "12.0 click ", card, "\n",
                                                      "12.4 click ", card, " Pick Button\n", "12.8 click ", button,
                                                      "\n", "13.2 tap ", tap.x, " ", tap.y, "\n", "13.8 key Return\n");
  for (int i = 0; i < dumps; ++i) s += engine::cat(kFirstDump + kDumpStep * i, " dump ", dir, "/after", i, ".json\n");
  for (double t = 14.25; t < kFirstDump + kDumpStep * dumps; t += 0.5) s += engine::cat(t, " key Return\n");
  return s;
}

// The card of the wave draw that shows `kind`; empty when none does. Which card that is follows
// the seed and the shop's size, so the runs look it up rather than name it.
std::string cardShowing(const json& dump, const std::string& kind) {
  for (const char* card : {"Card 1", "Card 2", "Card 3"}) {
    const json* c = dumpObject(dump, card);
    if (c && (*c)["fields"]["card"]["shown"] == kind) return card;
  }
  return "";
}

// The first of a few seeds whose wave-5 draw offers `kind`: the seed's flag, the dump at the
// draw and the card.
struct Offer {
  std::string seed;
  json up;
  std::string card;
};
Offer offering(const std::string& name, const std::string& kind) {
  Offer offer;
  for (const int seed : {40, 3, 12, 7, 21, 5, 8, 13, 17, 29, 1, 2, 4, 6, 9, 10, 11, 14, 15, 16, 18, 19, 20, 22, 23,
                         24, 25, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45}) {
    offer.seed = engine::cat("--seed ", seed, " ");
    offer.up = GuardRun(name).play(toTheWaveFiveDraw(), 12.0, offer.seed);
    offer.card = cardShowing(offer.up, kind);
    if (!offer.card.empty()) break;
  }
  return offer;
}

TEST(GuardsCli, ABarricadeOnThePathHoldsTheEnemiesUntilItBreaksAndTheyWalkOn) {
  const Offer offer = offering("look", "Blockade");
  const json& up = offer.up;
  const std::string& card = offer.card;
  ASSERT_FALSE(card.empty()) << "no tried seed's wave-5 draw offers a barricade";
  const auto& route = up["managers"]["wayPointsFinder"]["wayPoints"];
  ASSERT_GT(route.size(), 10u);
  const engine::Vec3 spot = point(route[route.size() / 2]);

  const GuardRun run("barricade");
  constexpr int kDumps = 60;
  run.play(buyAndPlace(run.dir, card, "Blockade Shop Button", spot, kDumps), kFirstDump + kDumpStep * kDumps,
           offer.seed);

  float lastHealth = 1.0e9f;
  int lastXp = -1;
  bool held = false;
  bool stood = false;
  int goneAt = -1;
  // The held enemies of the last dump and where they stood.
  std::map<int, engine::Vec3> holding;
  for (int i = 0; i < kDumps && goneAt < 0; ++i) {
    SCOPED_TRACE(i);
    const json d = run.read(engine::cat("after", i, ".json"));
    ASSERT_TRUE(d.contains("objects"));
    const json* b = objectStartingWith(d, "Barricade");
    if (!b) {
      goneAt = i;
      break;
    }
    const json& f = (*b)["fields"]["blockade"];
    EXPECT_TRUE(f["isPlaced"].get<bool>());
    EXPECT_FLOAT_EQ(f["maxHealth"].get<float>(), 20.0f);
    EXPECT_LE(f["curHealth"].get<float>(), lastHealth) << "health only falls";
    lastHealth = f["curHealth"].get<float>();
    std::map<int, engine::Vec3> now;
    for (const auto& id : f["enemies"]) {
      if (const json* e = byId(d, id.get<int>())) now[id.get<int>()] = testsupport::dumpPosition(*e);
    }
    for (const auto& [id, at] : now) {
      if (!holding.contains(id)) continue;
      EXPECT_LT(glm::length(at - holding[id]), 0.01f) << "a held enemy stands";
      stood = true;
    }
    held = held || !now.empty();
    holding = std::move(now);
    lastXp = std::max(lastXp, xpOf(d, "Blockade"));
  }
  ASSERT_GT(goneAt, 0) << "it broke below zero";
  const json after = run.read(engine::cat("after", goneAt + 1, ".json"));
  bool walked = false;
  for (const auto& [id, at] : holding) {
    if (const json* e = byId(after, id)) walked = walked || glm::length(testsupport::dumpPosition(*e) - at) > 0.01f;
  }
  EXPECT_TRUE(walked) << "the held enemies walk on";
  EXPECT_GE(xpOf(after, "Blockade"), lastXp + 11) << "a last tick and 10 for breaking";
  EXPECT_TRUE(stood);
  EXPECT_TRUE(held) << "enemies walked into it";
  EXPECT_LT(lastHealth, 20.0f) << "their push wore it down";
  EXPECT_GT(lastXp, 0) << "holding earned XP";
}

// The first plains block two units beside a path point.
std::optional<engine::Vec3> besidePath(const json& up) {
  const auto& route = up["managers"]["wayPointsFinder"]["wayPoints"];
  for (const auto& o : up["objects"]) {
    if (o["name"] != "Ground Block(Clone)") continue;
    const engine::Vec3 at = testsupport::dumpPosition(o);
    for (const auto& wp : route) {
      if (std::abs(glm::length(glm::vec2(at.x - wp[0].get<float>(), at.z - wp[2].get<float>())) - 2.0f) < 0.01f) {
        return at;
      }
    }
  }
  return std::nullopt;
}

TEST(GuardsCli, ABarracksBesideThePathSendsItsSquadToTheNearestPathPointAtOnce) {
  const Offer offer = offering("look2", "Barracks");
  const json& up = offer.up;
  const std::string& card = offer.card;
  ASSERT_FALSE(card.empty()) << "no tried seed's wave-5 draw offers a barracks";
  const auto& route = up["managers"]["wayPointsFinder"]["wayPoints"];
  const std::optional<engine::Vec3> spot = besidePath(up);
  ASSERT_TRUE(spot.has_value());

  const GuardRun run("barracks");
  run.play(buyAndPlace(run.dir, card, "Barracks Shop Button", *spot, 1), kFirstDump + 0.2, offer.seed);
  const json d = run.read("after0.json");
  const json* barracks = objectStartingWith(d, "Barracks(Clone)");
  ASSERT_NE(barracks, nullptr) << "placed";
  const json& f = (*barracks)["fields"]["barracks"];
  EXPECT_TRUE(f["isPlaced"].get<bool>());
  EXPECT_TRUE(f["staticCachesInitialized"].get<bool>());
  const json* squad = objectStartingWith(d, "Barracks Squad");
  ASSERT_NE(squad, nullptr) << "its unit came at once";
  EXPECT_EQ(f["spawnedUnit"], (*squad)["id"]);
  const engine::Vec3 at = testsupport::dumpPosition(*barracks);
  float nearest = 1.0e9f;
  engine::Vec3 best{0.0f};
  for (const auto& wp : route) {
    const float dd = glm::length(point(wp) - at);
    if (dd < nearest) {
      nearest = dd;
      best = point(wp);
    }
  }
  EXPECT_LT(glm::length(testsupport::dumpPosition(*squad) - best), 0.01f) << "on the nearest path point";
  EXPECT_TRUE((*squad)["fields"]["blockade"]["isPlaced"].get<bool>());
  EXPECT_EQ(d["managers"]["Base"]["towersPlaced"], 1);
}

}  // namespace

TEST(GuardsCli, AnEarthquakeTowerBesideThePathShakesTheBlocksAroundItInItsPhaseOnlyAndHitsTheEnemies) {
  const Offer offer = offering("quake-look", "Earthquake");
  const std::string& seed = offer.seed;
  const json& up = offer.up;
  const std::string& card = offer.card;
  ASSERT_FALSE(card.empty()) << "no tried seed's wave-5 draw offers an earthquake tower";
  const std::optional<engine::Vec3> spot = besidePath(up);
  ASSERT_TRUE(spot.has_value());

  const GuardRun run("quake");
  constexpr int kDumps = 16;
  run.play(buyAndPlace(run.dir, card, "Earthquake Shop Button", *spot, kDumps), kFirstDump + kDumpStep * kDumps,
           seed);
  int shakingDumps = 0;
  int restingDumps = 0;
  bool hit = false;
  for (int i = 0; i < kDumps; ++i) {
    SCOPED_TRACE(i);
    const json d = run.read(engine::cat("after", i, ".json"));
    const json* tower = objectStartingWith(d, "Earthquake Tower");
    ASSERT_NE(tower, nullptr);
    const json& f = (*tower)["fields"]["earthquake"];
    EXPECT_TRUE(f["isBuyed"].get<bool>());
    hit = hit || !f["enemiesInRadius"].empty();
    const engine::Vec3 at = testsupport::dumpPosition(*tower);
    int near = 0;
    int shakingNear = 0;
    for (const auto& o : d["objects"]) {
      const std::string tag = o["tag"];
      const bool quakeGround = tag == "path" || tag == "ground" || tag == "border" || tag == "nearPath";
      if (!quakeGround || !o.contains("fields") || !o["fields"].contains("shaking")) continue;
      const float dd = glm::length(testsupport::dumpPosition(o) - at);
      const bool shakes = o["fields"]["shaking"]["isShaking"].get<bool>();
      if (dd > 5.0f) {
        EXPECT_FALSE(shakes) << "a block beyond the reach";
      }
      if (dd <= 4.9f) {
        ++near;
        shakingNear += shakes;
        const engine::Vec3 rest = point(o["fields"]["shaking"]["startPosition"]);
        if (!shakes) {
          EXPECT_LT(glm::length(testsupport::dumpPosition(o) - rest), 1e-3f) << "at rest where it started";
        }
      }
    }
    ASSERT_GT(near, 0);
    if (f["affectedBlocks"].get<int>() > 0) {
      ++shakingDumps;
      EXPECT_EQ(shakingNear, near) << "in its phase every block within reach shakes";
    } else {
      ++restingDumps;
      EXPECT_EQ(shakingNear, 0) << "out of it every block is at rest";
    }
  }
  EXPECT_GT(shakingDumps, 3);
  EXPECT_GT(restingDumps, 3);
  EXPECT_TRUE(hit) << "the enemies walking past are hit; " << seed;
}
