/*
 * Keeps the XP and the owned upgrade nodes of each tower kind, and stores both dictionaries
 * together in one JSON file. Loading fills a copy and swaps it in only on success. One second
 * after its start the component adds the kinds still lacking and then marks an achievement if each
 * kind owns its full set of nodes. Node strings are runs of two-character codes and are compared
 * as sets, so order and repeats do not count.
 */
#include "game/progression/savingTowerXp.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/record.h"
#include "engine/core/world.h"
#include "game/progression/achievementsReady.h"

namespace game {

savingTowerXp* savingTowerXp::Instance = nullptr;

// These names are the dictionary keys, so they must match the keys in maxedOutValues exactly,
// letter case included.
const std::array<std::string_view, savingTowerXp::kKinds> savingTowerXp::kTowerKinds{
    "Soldier",   "Cannon",   "Laser",       "Trench",  "Flamethrower", "Earthquake", "Fighter",   "Nanobot",
    "WaterBase", "Submarine", "Blockade",   "Smoke",   "Charger",      "Cataclysm",  "Temperature", "Weather",
    "Mine",      "Collector", "Reflector",  "Core",    "ac",           "Barracks"};

// The full node set of each kind, two characters to a code: "A1B1A2B3" reads as A1, B1, A2, B3.
// The order within a string has no effect.
const std::array<std::pair<std::string_view, std::string_view>, savingTowerXp::kKinds> savingTowerXp::maxedOutValues{{
    {"Soldier", "A1B1A2B3B2C3C1C5D5B4C7D7"},
    {"Cannon", "A1B2A2B1C1C3D1C4B3C5B4C7"},
    {"Laser", "A2B4A1B1B3B2"},
    {"Trench", "A1B1A2B4B3B2"},
    {"Flamethrower", "A1A2B3B1B2"},
    {"Earthquake", "A1B2B1A2B3B4"},
    {"Fighter", "A1B1B2A2B3"},
    {"Nanobot", "A1B1B2A2B3B4"},
    {"WaterBase", "A1B1A2B4B2C3B3C5C7C1C2D1D2"},
    {"Submarine", "A1A2B2B1B3B4"},
    {"Blockade", "A1B1A2B3"},
    {"Smoke", "A1B1A2B3B4"},
    {"Charger", "A2A1"},
    {"Cataclysm", "A2A1"},
    {"Temperature", "A1A2"},
    {"Weather", "A2B3A1B1"},
    {"Mine", "A2B3A1B1B2"},
    {"Collector", "A2B3B4A1B2B1"},
    {"Reflector", "A2A1"},
    {"Core", "A2B3A1B4"},
    {"ac", "A1B1B2A2B3B4"},
    {"Barracks", "A2B4A1C7C8B3B1B2"},
}};

namespace {

// The node string of a kind that owns no node yet.
constexpr const char* kNoNode = "00";

// Gives a list of [key, value] pairs in the dictionary's own order.
template <class V>
engine::Json pairList(const serializableDictionary<V>& d) {
  engine::Json list = engine::Json::array();
  for (const auto& [key, value] : d) list.push_back(engine::Json::array({key, value}));
  return list;
}

}  // namespace

void savingTowerXp::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void savingTowerXp::Start() { startRoutine(fillKinds()); }

void savingTowerXp::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void savingTowerXp::dumpFields(engine::Json& out) const {
  out["towersXp"] = pairList(towersXp);
  out["towersUpgrades"] = pairList(towersUpgrades);
}

std::string savingTowerXp::path() { return engine::Files::persistentDataPath() + "/towersXp.json"; }

void savingTowerXp::load() {
  const std::string file = path();
  // A member the file lacks keeps the dictionary as it stands.
  towersXp.syncPairs();
  towersUpgrades.syncPairs();
  // Reads into a copy, so a failed read leaves the live dictionaries untouched.
  Tower read{towersXp, towersUpgrades};
  if (engine::readRecordFile(file, read) != engine::StoredFile::State::ok) {
    // A damaged file has been moved aside by now: the profile goes on as without one.
    engine::logWarning("Save file not found at: " + file);
    return;
  }
  // The file fills the stored pairs, so the dictionaries have to be rebuilt from them before they
  // replace the live ones.
  read.towersXp.readPairs();
  read.towersUpgrades.readPairs();
  towersXp = std::move(read.towersXp);
  towersUpgrades = std::move(read.towersUpgrades);
  engine::log("Towers XP loaded from: " + file);
}

void savingTowerXp::save() {
  // The record is made from the stored pairs, so they are brought up to date before the copy is
  // taken.
  towersXp.syncPairs();
  towersUpgrades.syncPairs();
  const Tower record{towersXp, towersUpgrades};
  const std::string file = path();
  engine::log("Towers XP saved to: " + file);
  engine::Files::write(file, engine::recordToText(record));
}

engine::Routine savingTowerXp::fillKinds() {
  // Leaves time for the load at the start of a battle, so that defaults go only to kinds the file
  // did not hold.
  co_await engine::wait(1.0);
  for (const std::string_view kind : kTowerKinds) {
    if (!towersXp.contains(kind)) towersXp[kind] = 0;
  }
  for (const std::string_view kind : kTowerKinds) {
    if (!towersUpgrades.contains(kind)) towersUpgrades[kind] = kNoNode;
  }
  std::string& weather = towersUpgrades["Weather"];
  // Weather carries the empty marker even beside real nodes: "A2B3" becomes "A2B300". SplitParts
  // drops the marker, so the comparison still sees A2 and B3.
  if (weather.find(kNoNode) == std::string::npos) weather += kNoNode;
  // Comes after the filling, and runs once for each start of this component.
  if (AreAllTowersMaxed()) markAchievementReady("s");
}

std::set<std::string> savingTowerXp::SplitParts(std::string_view nodes) {
  std::set<std::string> codes;
  for (std::size_t at = 0; at < nodes.size(); at += 2) {
    // substr stops at the end of the string, so an odd last character becomes a code of its own:
    // "A1B" gives A1 and B. An empty string gives an empty set.
    const std::string_view code = nodes.substr(at, 2);
    if (code != kNoNode) codes.emplace(code);
  }
  return codes;
}

bool savingTowerXp::AreAllTowersMaxed() const {
  for (const auto& [kind, full] : maxedOutValues) {
    const auto owned = towersUpgrades.find(kind);
    // The sets must be equal. For Charger, "A1A2" matches "A2A1", while "A1" alone or a node
    // beyond the full set does not. A kind with no entry also counts as not maxed.
    if (owned == towersUpgrades.end() || SplitParts(owned->second) != SplitParts(full)) return false;
  }
  return true;
}

}  // namespace game
