/*
 * Writes a running battle to three files, rebuilds a continued battle from them, and keeps the
 * hero lists and lifetime counters in files of their own. Saving gathers records from the live
 * managers, such as the wave generator, laboratory and shop, and writes them as text. Loading
 * reads the map first, then the run state, then the towers, and hands the values back to the same
 * managers. Start picks the path: menu, new battle or continued battle. A restore that fails at
 * any step sets restoreFailed_, and from then on Save writes nothing.
 */
#include "game/progression/savingSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/environment/shaking.h"
#include "game/environment/terrainBlocks.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/gadgets/tempChanger.h"
#include "game/gadgets/weatherControl.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/smartSnapping.h"
#include "game/progression/savingTowerXp.h"
#include "game/roguelike/rogueManager.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/sceneRouting.h"

namespace game {

savingSystem* savingSystem::Instance = nullptr;

namespace {

// A continued run is refused a map smaller than this.
constexpr std::size_t kSmallestMap = 30;

// Joins without a separator, so each file name has to begin with its own slash.
std::string stored(const char* file) { return engine::Files::persistentDataPath() + file; }

const char* const kLevelFile = "/savedLevel.json";
const char* const kTowersFile = "/savedTowers.json";
const char* const kDataFile = "/savedData.json";
const char* const kHeroFile = "/savedHero.json";
const char* const kHeroAmountFile = "/savedHeroAmount.json";
const char* const kStatsFile = "/savedStats.json";

// A non-null pointer is not enough: an object already flagged as destroyed counts as gone too.
bool exists(const engine::GameObject* go) { return go && !go->isDestroyed(); }

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Read from the preference on every call and not stored in the run save, so prices are written and
// restored only if the preference says so at that moment.
bool inflationRun() { return engine::Prefs::getInt("inflation") == 1; }

// Fits any component with these three members. The targets are all ints taken in the order damage,
// range, speed, so a swapped argument would compile unnoticed.
template <class Levels>
void copyLevels(const Levels& from, int& dmg, int& rng, int& spd) {
  dmg = from.curDmg;
  rng = from.curRng;
  spd = from.curSpd;
}

// The stat levels of the tower's acting component: its gun, else the first special component it
// has, else (a trench) the gun of its first unit; none gives 0, 0, 0.
void statLevels(const engine::GameObject& go, tower& t) {
  // Each hit returns at once, so the order of these checks decides which component speaks for a
  // tower that has several.
  if (const auto* gun = go.getComponent<ShootingSystem>()) return copyLevels(*gun, t.curDmg, t.curRng, t.curSpd);
  if (const auto* c = go.getComponent<earthquake>()) return copyLevels(*c, t.curDmg, t.curRng, t.curSpd);
  if (const auto* c = go.getComponent<nanobot>()) return copyLevels(*c, t.curDmg, t.curRng, t.curSpd);
  if (const auto* c = go.getComponent<blockade>()) return copyLevels(*c, t.curDmg, t.curRng, t.curSpd);
  if (const auto* c = go.getComponent<cataclysmCollector>()) return copyLevels(*c, t.curDmg, t.curRng, t.curSpd);
  if (const auto* c = go.getComponent<smokeGenerator>()) return copyLevels(*c, t.curDmg, t.curRng, t.curSpd);
  // Child objects are searched only for a trench; any other tower without an acting component of
  // its own keeps its zeros.
  const auto* behaviour = go.getComponent<TowerBehaviour>();
  if (behaviour && behaviour->isTrench) {
    if (const auto* gun = go.getComponentInChildren<ShootingSystem>()) copyLevels(*gun, t.curDmg, t.curRng, t.curSpd);
  }
}

// A trench stands once its first aiming unit does; without one it stays.
bool trenchPlaced(const engine::GameObject& trench) {
  // The first child with a Targeting decides for the whole trench. If that unit is still unplaced,
  // the trench counts as unplaced even when later units stand.
  for (const engine::Transform* child : trench.transform()->children()) {
    if (const auto* aim = child->gameObject()->getComponentInChildren<Targeting>(true)) return aim->isPlaced;
  }
  return true;
}

bool keptBySave(const engine::GameObject* go) {
  if (!exists(go)) return false;
  const auto* behaviour = go->getComponent<TowerBehaviour>();
  // A trench's own isPlaced is not consulted; its units decide. A tower without a TowerBehaviour
  // passes this step and is judged by the checks below alone.
  if (behaviour && behaviour->isTrench) {
    if (!trenchPlaced(*go)) return false;
  } else if (behaviour && !behaviour->isPlaced) {
    return false;
  }
  // These two checks come on top of placement: an earthquake that is placed but not bought is
  // still dropped.
  if (const auto* quake = go->getComponent<earthquake>(); quake && !quake->isBuyed) return false;
  if (const auto* bots = go->getComponent<nanobot>(); bots && !bots->running) return false;
  return true;
}

// Asks for the cross's own active flag, so the answer does not depend on whether the shop panel
// around it is open.
bool crossShown(const engine::GameObject* cross) { return cross && cross->activeSelf(); }

// Writes one of the save system's files; its log line, when it has one, names the full path just
// before the write.
template <class R>
void writeStored(const char* file, const char* logLine, const R& record) {
  const std::string path = stored(file);
  const std::string text = engine::recordToText(record);
  if (logLine) engine::log(logLine + path);
  engine::Files::write(path, text);
}

// Reads one file of the run save; what kept it from being read, empty when it was.
template <class R>
std::string readRunFile(const char* file, R& record) {
  const std::string path = stored(file);
  switch (engine::readRecordFile(path, record)) {
    case engine::StoredFile::State::ok: return {};
    case engine::StoredFile::State::missing: return "there is no " + path;
    // Leaves the switch for the message below, which also catches any state added later without a
    // case of its own.
    case engine::StoredFile::State::damaged: break;
  }
  return path + " is damaged";
}

}  // namespace

std::string templateName(const std::string& objectName) {
  static constexpr std::string_view kClone = "(Clone)";
  std::string name = objectName;
  // Removes every occurrence, since a copy of a copy carries the suffix twice.
  // "Cannon(Clone)(Clone)" has a hit at 6, seven characters go, the next search from 6 hits again,
  // and "Cannon" is left.
  for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) {
    name.erase(at, kClone.size());
  }
  return name;
}

// Defined here because from() and copyTo() need savingSystem as a complete type, which the records
// header only declares.
stats stats::of(const savingSystem& s) { return from(s); }

void stats::loadToSavingSystem(savingSystem& s) const { copyTo(s); }

// --- lifecycle -------------------------------------------------------------------------------------

void savingSystem::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void savingSystem::OnDestroy() {
  // Clears the pointer only if it is still ours, so an instance that has taken over in the
  // meantime keeps its place.
  if (Instance == this) Instance = nullptr;
}

void savingSystem::Start() {
  // Hero levels are needed in the menu and in battle alike, so they are loaded before the paths
  // part.
  loadHero();
  if (mainMenu) {
    loadHeroAmount();
    return;
  }
  if (savingTowerXp::Instance) savingTowerXp::Instance->load();
  // A new battle drops the previous run first, so that run can no longer be continued. With
  // corrupted at its default of false, this deletion does not change the scene.
  if (!levelForLoading) {
    deleteSave();
    // The blocks are captured six seconds in. A save before that is still complete, because
    // levelRecord prefers the map builder's own list.
    invoke("setup", 6.0, [this] { setup(); });
    loadStats();
    return;
  }
  // Load reads the statistics itself at its end, so this path needs no loadStats of its own.
  Load();
}

void savingSystem::OnApplicationQuit() {
  // The hero collection writes both hero files after every change; the menu keeps the amounts
  // once more on the way out. A battle writes nothing.
  if (mainMenu) saveHeroAmount();
}

void savingSystem::dumpFields(engine::Json& out) const {
  out["mainMenu"] = mainMenu;
  out["levelForLoading"] = levelForLoading;
  out["load"] = load;
  out["corrupted"] = corrupted;
  out["generatedBlocks"] = generatedBlocks.size();
  out["generatedTowers"] = generatedTowers.size();
  out["heroLevels"] = heroLevels;
  out["heroAmount"] = heroAmount;
  engine::Json counters = engine::recordToJson(stats::of(*this));
  // Spreads the counters over the top level of the dump under the names they have in the
  // statistics file.
  for (auto& [name, value] : counters.items()) out[name] = value;
}

// --- run save ----------------------------------------------------------------------------------------

void savingSystem::Save() {
  // Checked before anything is written, so a tutorial leaves every file alone, including the tower
  // XP.
  if (tutorialRunning()) return;
  if (restoreFailed_) {
    // What is left of the run save stays as it was for a later look; this run wrote none of it.
    engine::logWarning("Nothing is saved: this continued run could not be restored");
    return;
  }
  engine::log("Saving...");
  if (savingTowerXp::Instance) savingTowerXp::Instance->save();
  saveLevel();
  // Also changes live state: entries that no save keeps are dropped from generatedTowers on the
  // way.
  saveTowers();
  saveData();
  saveHero();
  saveStats();
}

struct blocks savingSystem::levelRecord() const {
  struct blocks record;
  // The map as it stands: the first save comes before the capture, and the terrain adds blocks
  // after it.
  const auto& source = levelGenerator::Instance ? levelGenerator::Instance->generatedBlocks : generatedBlocks;
  for (const engine::Ref<engine::GameObject>& entry : source) {
    // Entries can outlive their objects; those yield null or a destroyed object and are skipped.
    const engine::GameObject* block = entry.get();
    if (!exists(block)) continue;
    // A block in mid-shake can be away from its resting place, so one with a shaking component is
    // saved at its start position. Saving the live position would bake the offset into the
    // continued map.
    const auto* shake = block->getComponent<shaking>();
    record._blocks.push_back({templateName(block->name()),
                              shake ? shake->startPosition : block->transform()->position(), {}});
  }
  record.firstTowerPlaced = Shop::Instance && Shop::Instance->firstTowerPlaced;
  return record;
}

void savingSystem::saveLevel() { writeStored(kLevelFile, "Level saved to: ", levelRecord()); }

void savingSystem::pruneTowers() {
  // Walks backwards so that an erase shifts only entries already checked. The test compares before
  // it decrements: with three entries the body sees 2, 1, 0, and an empty list ends at once
  // without the unsigned index wrapping round.
  for (std::size_t i = generatedTowers.size(); i-- > 0;) {
    if (!keptBySave(generatedTowers[i].get())) generatedTowers.erase(generatedTowers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

struct towers savingSystem::towersRecord() {
  // Has to come first: it removes null and destroyed entries, which is what allows the loop below
  // to dereference each entry unchecked.
  pruneTowers();
  const bool inflation = inflationRun();
  struct towers record;
  for (const engine::Ref<engine::GameObject>& entry : generatedTowers) {
    const engine::GameObject& go = *entry.get();
    tower t;
    t.name = templateName(go.name());
    t.position = go.transform()->position();
    statLevels(go, t);
    const auto* asigner = go.getComponent<blueprintAsigner>();
    // Outside inflation runs the price members keep their zeros and towerField stays empty.
    if (inflation && asigner) {
      t.towerField = asigner->tower;
      // The blueprint can be null, for one after a restore without a shop. The tower is then saved
      // with its towerField but with zero prices.
      if (const TurretBlueprint* b = asigner->blueprint) {
        t.cost = b->cost;
        t.placedAmmount = b->placedAmmount;
        t.savedCost = b->savedCost;
        t.updatePriceStep = b->updatePriceStep;
        t.initialCost = b->initialCost;
      }
    }
    record._towers.push_back(std::move(t));
  }
  return record;
}

void savingSystem::saveTowers() { writeStored(kTowersFile, "Towers saved to: ", towersRecord()); }

Data savingSystem::dataRecord() const {
  Data d;
  // Each manager is optional; where one is absent, its members keep the record's defaults. Load
  // also calls this method, to get the values a file with gaps falls back on.
  if (const waveGenerator* w = WaveGenerator) {
    d.wave = w->wave;
    d.curBoss = w->curBoss;
    d.curMiniBoss = w->curMiniBoss;
    d.maxWaveLevel = w->maxWaveLevel;
    d.bossSequence = w->bossSequence;
    d.miniBossSequence = w->miniBossSequence;
    d.waveSize = w->waveSize;
    d.savedWaveSize = w->savedWaveSize;
    d.backupWaveSize = w->backupWaveSize;
  }
  d.money = playerStats::money;
  if (const enviroment* env = enviroment::Instance) {
    d.temperature = env->temperature;
    d.cataclysm = env->cataclysm;
    d.radioactivity = env->radioactivity;
  }
  if (const laboratory* lab = _lab) {
    d.radSupLvl = lab->radSupLvl;
    // The names differ on the two sides; restoreData makes the same crossing in reverse, and the
    // two lines must change together.
    d.radDecLvl = lab->radDecAmount;
    d.catSupLvl = lab->catSupLvl;
    d.RP = lab->RP;
    d.hot = lab->tempHotUpgrade;
    d.cold = lab->tempColdUpgrade;
  }
  if (__base) d.hp = __base->currentHealth;
  if (const engine::GameObject* base = Base.get()) d.basePos = base->transform()->position();
  if (rogueManager::Instance) d.unlockedTowers = rogueManager::Instance->unlockedTowers;
  d.isDoubleSided = levelGenerator::Instance && levelGenerator::Instance->doubleSided;
  if (const Shop* shop = Shop::Instance) {
    d.wcPlaced = crossShown(shop->weatherCross);
    d.cataPlaced = crossShown(shop->cataCross);
  }
  return d;
}

void savingSystem::saveData() { writeStored(kDataFile, "Data saved to: ", dataRecord()); }

void savingSystem::deleteSave() {
  engine::log("Deleting save...");
  // Only the run's own files go. Tower XP, heroes and statistics belong to the profile and outlive
  // the run.
  for (const char* file : {kTowersFile, kLevelFile, kDataFile}) engine::Files::remove(stored(file));
  if (corrupted) engine::world().loadScene(scenes::kMainMenuIndex);
}

void savingSystem::corruptedRestart() {
  // Set before the deletion, because deleteSave reads it to decide whether to return to the menu.
  corrupted = true;
  deleteSave();
}

void savingSystem::deleteWeatherTower() {
  // The predicate destroys as well as selects. That works because erase_if applies it exactly once
  // to each entry. Empty entries are left for pruneTowers.
  std::erase_if(generatedTowers, [](const engine::Ref<engine::GameObject>& entry) {
    engine::GameObject* go = entry.get();
    if (!go || !go->getComponent<weatherControl>()) return false;
    engine::destroy(go);
    return true;
  });
}

// Appends without clearing, so a second call would list every block twice. Start reaches it by one
// path only: the delayed call of a new battle, or Load.
void savingSystem::setup() {
  if (!levelGenerator::Instance) return;
  for (const engine::Ref<engine::GameObject>& block : levelGenerator::Instance->generatedBlocks) {
    if (block) generatedBlocks.push_back(block);
  }
}

// --- restore -------------------------------------------------------------------------------------------

void savingSystem::failRestore(const std::string& why) {
  engine::logError("The saved run cannot be continued: " + why);
  restoreFailed_ = true;
  if (corruptedSaveScreen) corruptedSaveScreen->setActive(true);
}

void savingSystem::Load() {
  // Set before the first block is made, because blocks look at it when they start up.
  load = true;

  struct blocks map;
  if (const std::string why = readRunFile(kLevelFile, map); why.empty()) {
    restoreMap(map);
  } else {
    failRestore(why);
  }
  // Counts what the map builder really holds, not what the file lists, so refused blocks do not
  // count. 29 blocks fail and 30 pass; without a map builder the count is 0 and the restore fails.
  const std::size_t blockCount = levelGenerator::Instance ? levelGenerator::Instance->generatedBlocks.size() : 0;
  if (blockCount < kSmallestMap) failRestore(engine::cat("the map holds ", blockCount, " blocks"));

  // A member the file lacks keeps the battle's own value.
  Data data = dataRecord();
  if (const std::string why = readRunFile(kDataFile, data); why.empty()) {
    restoreData(data);
  } else {
    failRestore(why);
  }

  if (savingTowerXp::Instance) savingTowerXp::Instance->load();
  // Comes after restoreMap so that the capture takes in the rebuilt blocks. The tower XP and hero
  // levels are likewise in place before the first tower is made.
  setup();
  loadHero();

  struct towers placed;
  if (const std::string why = readRunFile(kTowersFile, placed); why.empty()) {
    restoreTowers(placed);
  } else {
    failRestore(why);
  }

  // Runs even after a failed restore, so the counters still show the profile's values.
  loadStats();
}

void savingSystem::restoreMap(const struct blocks& saved) {
  for (const level& block : saved._blocks) {
    // Only names on the scene's list are built. An unknown one fails the restore but is merely
    // skipped, and the blocks after it are still made.
    if (!listed(blockTemplates, block.name)) {
      failRestore("the map names the unknown block '" + block.name + "'");
      continue;
    }
    addTerrainBlock(block.name, block.position);
  }
  // With no blocks in the record, the shop and the map builder are left untouched. The test looks
  // at the record's list, so a map whose blocks were all refused still passes it.
  if (saved._blocks.empty()) return;
  if (Shop* shop = Shop::Instance) {
    // Ends the first-tower prices once, as the first placement of the run did.
    if (saved.firstTowerPlaced) shop->updatePrice(true);
    shop->firstTowerPlaced = saved.firstTowerPlaced;
  }
  if (levelGenerator::Instance) levelGenerator::Instance->isEnd = true;
}

// The mirror of dataRecord, manager by manager; a manager absent from the scene is skipped. A
// member added to one side needs its line on the other.
void savingSystem::restoreData(const Data& d) {
  if (waveGenerator* w = WaveGenerator) {
    w->wave = d.wave;
    if (w->waveText) w->waveText->setText(std::to_string(d.wave));
    // The win of this run was declared before it was saved.
    if (d.wave > waveGenerator::kWinningWave) w->won = true;
    w->curBoss = d.curBoss;
    w->curMiniBoss = d.curMiniBoss;
    w->maxWaveLevel = d.maxWaveLevel;
    w->bossSequence = d.bossSequence;
    w->miniBossSequence = d.miniBossSequence;
    w->waveSize = d.waveSize;
    w->savedWaveSize = d.savedWaveSize;
    w->backupWaveSize = d.backupWaveSize;
    // Its copy of the map's sides was taken at its start, from the preference.
    w->doubleSided = d.isDoubleSided;
  }
  playerStats::restoreMoney(d.money);
  if (enviroment* env = enviroment::Instance) {
    env->temperature = d.temperature;
    env->cataclysm = d.cataclysm;
    env->radioactivity = d.radioactivity;
  }
  // Must match the laboratory block in dataRecord, radDecLvl against radDecAmount included.
  if (laboratory* lab = _lab) {
    lab->radSupLvl = d.radSupLvl;
    lab->radDecAmount = d.radDecLvl;
    lab->catSupLvl = d.catSupLvl;
    lab->RP = d.RP;
    lab->tempHotUpgrade = d.hot;
    lab->tempColdUpgrade = d.cold;
  }
  if (__base) __base->currentHealth = d.hp;
  if (engine::GameObject* base = Base.get()) base->transform()->setPosition(d.basePos);
  if (rogueManager::Instance) rogueManager::Instance->unlockedTowers = d.unlockedTowers;
  if (levelGenerator::Instance) levelGenerator::Instance->doubleSided = d.isDoubleSided;
  if (Shop* shop = Shop::Instance) {
    // Only a true flag acts; a false one leaves the shop's image as the scene set it up.
    if (d.wcPlaced) shop->weatherImage(false);
    if (d.cataPlaced) shop->cataCollectorImage(false);
  }
}

void savingSystem::restoreTowers(const struct towers& saved) {
  const bool inflation = inflationRun();
  Shop* shop = Shop::Instance;
  for (const tower& t : saved._towers) {
    // The name is checked before anything is made, so a name outside allTowers never reaches
    // instantiate. A null from instantiate counts as the same failure. Only the position is
    // stored, hence the identity rotation.
    engine::GameObject* go =
        listed(allTowers, t.name) ? engine::instantiate(t.name, t.position, engine::kQuatIdentity) : nullptr;
    if (!go) {
      failRestore("the towers name the unknown tower '" + t.name + "'");
      continue;
    }
    if (auto* asigner = go->getComponent<blueprintAsigner>(); asigner && inflation) {
      // Null without a shop, which is why the next line checks before it writes.
      asigner->blueprint = shop ? shop->blueprint(t.towerField) : nullptr;
      if (asigner->blueprint) asigner->blueprint->placedAmmount = t.placedAmmount;
    }
    auto* behaviour = go->getComponent<TowerBehaviour>();
    // A new instance has to be marked as placed, or pruneTowers would drop it from the list at the
    // next save.
    if (behaviour) behaviour->isPlaced = true;
    if (behaviour && behaviour->isTrench) {
      // Trench units carry a TowerBehaviour of their own, so marking the trench does not mark
      // them. Null units and units without the component are skipped.
      for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
        if (auto* own = unit ? unit->getComponent<TowerBehaviour>() : nullptr) own->isPlaced = true;
      }
    }
    // The paid levels come back with their effects and sell steps once the tower has started.
    go->addComponent<paidLevels>()->levels = {t.curDmg, t.curSpd, t.curRng};
    // Both flags are needed: keptBySave drops an earthquake that is not bought, even when it is
    // placed.
    if (auto* quake = go->getComponent<earthquake>()) {
      quake->isPlaced = true;
      quake->isBuyed = true;
    }
    // The restored temperature already holds its change.
    if (auto* changer = go->getComponent<tempChanger>()) changer->restored();
    // On the tower layer as a confirmed tower: taps select it, hazards reach it.
    go->setLayer(kTowerLayer);
    // Runs once for each tower, after its placedAmmount is back on the blueprint.
    if (shop) shop->updatePriceTexts();
  }
}

// --- profile files ---------------------------------------------------------------------------------

void savingSystem::loadHero() {
  // Starts from the current levels, so a file that lacks the member leaves them as they are.
  Hero record{heroLevels};
  // Without a usable file a new one is written from the levels as they stand.
  if (engine::readRecordFile(stored(kHeroFile), record) == engine::StoredFile::State::ok) {
    heroLevels = record.heroLevels;
  } else {
    saveHero();
  }
}

void savingSystem::saveHero() { writeStored(kHeroFile, "Heroes saved to: ", Hero{heroLevels}); }

void savingSystem::loadHeroAmount() {
  // Follows loadHero: the current amounts are the fallback, and a missing or damaged file is
  // replaced by one written from them.
  HeroAmount record{heroAmount};
  if (engine::readRecordFile(stored(kHeroAmountFile), record) == engine::StoredFile::State::ok) {
    heroAmount = record.heroAmount;
  } else {
    saveHeroAmount();
  }
}

// The null log line makes this write silent, unlike the other saves here.
void savingSystem::saveHeroAmount() { writeStored(kHeroAmountFile, nullptr, HeroAmount{heroAmount}); }

void savingSystem::loadStats() {
  // Starts from the live counters, as the hero lists do, but an unusable file is not replaced
  // here; the counters simply stay until the next save writes them.
  stats record = stats::of(*this);
  if (engine::readRecordFile(stored(kStatsFile), record) == engine::StoredFile::State::ok) {
    record.loadToSavingSystem(*this);
  }
}

void savingSystem::saveStats() { writeStored(kStatsFile, "Stats saved to: ", stats::of(*this)); }

}  // namespace game
