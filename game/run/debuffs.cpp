#include "game/run/debuffs.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/planeVisualizer.h"
#include "game/progression/achievementsReady.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"
#include "game/ui/sceneRouting.h"

namespace game {

debuffs* debuffs::Instance = nullptr;

namespace {

constexpr const char* kSavedKey = "saved_debuff";
// Beating more than this many different debuffs earns the achievement.
constexpr std::size_t kAchievementAbove = 18;
constexpr const char* kAchievementLetter = "f";
const engine::Vec4 kCounterRefused{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Vec4 kCounterNormal{1.0f, 1.0f, 1.0f, 1.0f};
// Blocked-spot places are judged by a ray from this high above them straight down.
constexpr float kProbeHeight = 20.0f;

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The debuff number an entry of "saved_debuff" names, or -1 for anything else.
int debuffNumber(std::string_view entry) {
  if (entry.empty() || entry.size() > 2) return -1;
  int n = 0;
  for (char c : entry) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  if (entry.size() == 2 && entry[0] == '0') return -1;
  return n < debuffs::kDebuffCount ? n : -1;
}

// The block a place stands over when it is one a marker may take: a free block off the path.
planeVisualizer* freeBlockUnder(const engine::GameObject& place) {
  const engine::Vec3 above = place.transform()->position() + engine::Vec3(0.0f, kProbeHeight, 0.0f);
  const engine::LayerMask terrain = engine::Layers::getMask({"ground", "hill", "water", "hole", "path", "ocupied"});
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(above, engine::Vec3(0.0f, -1.0f, 0.0f), hit, 2.0f * kProbeHeight, terrain,
                                engine::QueryTriggers::ignore)) {
    return nullptr;
  }
  engine::Transform* parent = hit.gameObject()->transform()->parent();
  auto* block = parent ? parent->gameObject()->getComponent<planeVisualizer>() : nullptr;
  // Path pieces carry no occupation state: they are never a block a marker takes.
  if (!block || block->placingObj != hit.gameObject() || block->ocupied > 0) return nullptr;
  return block;
}

}  // namespace

bool debuffs::isDrawn(int number) {
  return Instance && Instance->applyDebuff && Instance->selectedDebuff == number;
}

void debuffs::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  applyDebuff = engine::Prefs::getInt(handOver::kHardcore) == 1;
}

void debuffs::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void debuffs::Start() {
  if (!applyDebuff) return;
  // Twenty debuffs, 0 to 19, each as likely.
  if (!DEBUGDisableRandom) selectedDebuff = engine::Random::range(0, kDebuffCount);
  if (debuffScreen) debuffScreen->setActive(true);
  showDescription();
  if (selectedDebuff == 15) {
    // The draw excludes its upper bound: 3 to 13 markers.
    const int count = engine::Random::range(3, 14);
    startRoutine(placeBlockedSpots(count));
  }
  if (selectedDebuff == 8) {
    if (towerCounterObj) towerCounterObj->setActive(true);
    // The draw excludes its upper bound: 3 to 6 towers.
    towerLeft = engine::Random::range(3, 7);
    showTowerLeft();
  }
}

void debuffs::showDescription() {
  if (!debuffDescriptionText) return;
  const int lang = languageIndex();
  const std::vector<std::string>* texts = languageList(lang, en, sk, cz, ru);
  if (!texts) return;
  if (selectedDebuff < 0 || static_cast<std::size_t>(selectedDebuff) >= texts->size()) {
    logContentErrorOnce(engine::cat("debuffs has no description of debuff ", selectedDebuff, " in language ", lang));
    return;
  }
  debuffDescriptionText->setText((*texts)[static_cast<std::size_t>(selectedDebuff)]);
}

engine::Routine debuffs::placeBlockedSpots(int count) {
  // The places are judged by the blocks under them, which stand once the map is ready.
  co_await engine::waitUntil([] { return !levelGenerator::Instance || levelGenerator::Instance->isGenerated; });
  struct place {
    engine::GameObject* object;
    planeVisualizer* block;
  };
  std::vector<place> free;
  for (const auto& p : positions) {
    if (!p) continue;
    if (planeVisualizer* block = freeBlockUnder(*p)) free.push_back({p.get(), block});
  }
  if (free.empty()) {
    logContentErrorOnce("debuffs has no places over free blocks for blocked-spot markers; none placed");
    co_return;
  }
  for (int i = 0; i < count; ++i) {
    // The same place may be drawn twice.
    const place& at = free[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(free.size())))];
    engine::GameObject* marker = engine::instantiate(disabledEffect, at.object->transform());
    if (!marker) continue;
    const engine::Transform* top = at.block->middlePoint;
    marker->transform()->setPosition(top ? top->position() : at.object->transform()->position());
    // Occupied, the block refuses towers by tap, drag and snapping alike.
    at.block->setOccupation(true);
  }
}

void debuffs::showTowerLeft() {
  if (towerCounter) towerCounter->setText(std::to_string(towerLeft));
}

void debuffs::cantPlace() {
  if (flash_) stopRoutine(flash_);
  flash_ = startRoutine(cantPlaceFlash());
}

engine::Routine debuffs::cantPlaceFlash() {
  if (audioPlayer::Instance) audioPlayer::Instance->playWarning();
  if (towerCounter) towerCounter->setColor(kCounterRefused);
  co_await engine::wait(0.3);
  if (towerCounter) towerCounter->setColor(kCounterNormal);
  flash_ = {};
}

void debuffs::saveDebuff() {
  if (!engine::Prefs::hasKey(kSavedKey)) engine::Prefs::setString(kSavedKey, "");
  std::string saved = engine::Prefs::getString(kSavedKey);
  const std::string number = std::to_string(selectedDebuff);
  const std::vector<std::string_view> entries = splitAt(saved, ' ');
  if (std::find(entries.begin(), entries.end(), number) == entries.end()) {
    saved += number;
    saved += ' ';
    engine::Prefs::setString(kSavedKey, saved);
  }
  checkDebuffs();
}

void debuffs::checkDebuffs() {
  const std::string saved = engine::Prefs::getString(kSavedKey);
  // Only the different debuff numbers count: a list edited by hand cannot earn it with repeats
  // or stray words.
  std::set<int> beaten;
  bool stray = false;
  for (std::string_view entry : splitAt(trimmed(saved), ' ')) {
    const int n = debuffNumber(entry);
    if (n >= 0) {
      beaten.insert(n);
    } else if (!entry.empty()) {
      stray = true;
    }
  }
  if (stray) engine::logWarning(engine::cat("\"", kSavedKey, "\" holds entries that are no debuff number: '", saved, "'; they do not count"));
  if (beaten.size() <= kAchievementAbove) return;
  markAchievementReady(kAchievementLetter);
}

void debuffs::dumpFields(engine::Json& out) const {
  out["applyDebuff"] = applyDebuff;
  out["debuff"] = selectedDebuff;
  out["towerLeft"] = towerLeft;
}

}  // namespace game
