/*
 * Lays out and sells the upgrade nodes of one tower kind at a time. Opening the screen stores the
 * kind in `curTower`, then walks the evolution data of its template recursively, filling the slots
 * of two branches with tiles and prices. XP and owned nodes live in savingTowerXp, keyed by
 * `curTower`; a kind's nodes are one string of joined codes such as "A1B1". A purchase checks
 * ownership, parent and XP, then changes both entries and saves. Each buy button polls the same
 * node string through the static `Instance`, so the kind has to be set before prices, XP or
 * buttons are read.
 */
#include "game/progression/UpgradesTree.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"
#include "game/ui/notification.h"
#include "game/ui/tooltipManager.h"
#include "game/ui/uiAnimation.h"

namespace game {

UpgradesTree* UpgradesTree::Instance = nullptr;

// --- node rules ----------------------------------------------------------------------------------

namespace {

struct ParentRow {
  std::string_view code;
  std::string_view parent;
};

// Each B node has two C children, but each C node has just one D child, which is why the fourth
// tier has four slots per branch and not eight. A1 and A2 have no row, so they come out as having
// no parent.
constexpr std::array<ParentRow, 20> kParents{{
    {"B1", "A1"}, {"B2", "A1"}, {"B3", "A2"}, {"B4", "A2"}, {"C1", "B1"}, {"C2", "B1"}, {"C3", "B2"},
    {"C4", "B2"}, {"C5", "B3"}, {"C6", "B3"}, {"C7", "B4"}, {"C8", "B4"}, {"D1", "C1"}, {"D2", "C2"},
    {"D3", "C3"}, {"D4", "C4"}, {"D5", "C5"}, {"D6", "C6"}, {"D7", "C7"}, {"D8", "C8"},
}};

// Rows follow the terrain kind 0 to 4, with "Path" last as the fallback; columns follow the
// language index: English, Slovak, Czech, Russian. Both orders are relied on by index in
// placeableName.
const std::array<std::array<std::string, kLanguageCount>, 6> kPlaceable{{
    {"Plains", "Roviny", "Planiny", "Равнины"},
    {"Mountains", "Hory", "Hory", "Горы"},
    {"Water", "Vodu", "Vodu", "Воду"},
    {"Lowlands", "Nižiny", "Nížiny", "Низины"},
    {"Plains, Mountains", "Roviny, Hory", "Planiny, Hory", "Равнины, Горы"},
    {"Path", "Cestu", "Cestu", "Вражеский Путь"},
}};

// The position in each list is the slot index, so the order has to agree with firstChildSlot: B1
// in slot 1 leads to C1 and C2 in slots 3 and 4, and C2 in slot 4 leads to D2 in slot 8.
const std::array<std::string_view, 11> kTop{"A1", "B1", "B2", "C1", "C2", "C3", "C4", "D1", "D2", "D3", "D4"};
const std::array<std::string_view, 11> kBottom{"A2", "B3", "B4", "C5", "C6", "C7", "C8", "D5", "D6", "D7", "D8"};

// A plain substring search is enough because every tree code is one letter and one digit: in
// "A1B1" no code can match across the border of two others. A null string or an empty code counts
// as not owned.
bool owns(const std::string* nodes, std::string_view code) {
  return nodes && !code.empty() && nodes->find(code) != std::string::npos;
}

void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}

// The slot of a tile's first child: 2i + 1, except that the fourth tier fills the last four slots.
std::size_t firstChildSlot(std::size_t slot) {
  // Slots 0 to 3 follow the plain rule, giving 1, 3, 5 and 7. Slots 4, 5 and 6 would give 9, 11
  // and 13, leaving gaps for second children the C tier does not have, so they are packed into 8,
  // 9 and 10.
  const std::size_t next = 2 * slot + 1;
  switch (next) {
    case 9: return 8;
    case 11: return 9;
    case 13: return 10;
    default: return next;
  }
}

// The evolution data of a template, read from its never-awake prototype.
const evolutions* templateData(const std::string& name) {
  // An empty name marks a tile with no evolution. The null returned here is what ends the
  // recursion in branchStep.
  if (name.empty() || !engine::Templates::exists(name)) return nullptr;
  engine::GameObject* proto = engine::world().prototype(name);
  return proto ? proto->getComponent<evolutions>() : nullptr;
}

}  // namespace

std::string_view upgradeParent(std::string_view code) {
  for (const ParentRow& row : kParents) {
    if (row.code == code) return row.parent;
  }
  return {};
}

int upgradeTierBase(std::string_view code) {
  if (code.find('A') != std::string_view::npos) return 100;
  if (code.find('B') != std::string_view::npos) return 500;
  if (code.find('C') != std::string_view::npos) return 1000;
  if (code.find('D') != std::string_view::npos) return 5000;
  return 0;
}

float upgradeKindFactor(std::string_view kind) {
  if (kind == "Earthquake" || kind == "Laser") return 2.0f;
  if (kind == "Trench") return 3.0f;
  if (kind == "Fighter") return 0.5f;
  return 1.0f;
}

int upgradeCost(std::string_view kind, int base) {
  // For example, a "Fighter" B node costs 500 * 0.5 = 250 and a "Trench" D node 5000 * 3 = 15000.
  return static_cast<int>(static_cast<float>(base) * upgradeKindFactor(kind));
}

int upgradeNodeCost(std::string_view kind, std::string_view code) { return upgradeCost(kind, upgradeTierBase(code)); }

const std::string* placeableName(int terrainKind, int language) {
  if (language < 0 || language >= kLanguageCount) return nullptr;
  // Any terrain kind outside 0 to 4, negative ones included, falls to row 5, "Path". Only a bad
  // language gives null, and the returned pointer refers to the static table, so callers need not
  // copy it.
  const std::size_t row = terrainKind >= 0 && terrainKind <= 4 ? static_cast<std::size_t>(terrainKind) : 5;
  return &kPlaceable[row][static_cast<std::size_t>(language)];
}

const std::array<std::string_view, 11>& branchCodes(bool top) { return top ? kTop : kBottom; }

// --- tiles and buy buttons -----------------------------------------------------------------------

void UgradesTreeTile::updatePrice(const std::string& tower) {
  // The label starts from `startPrice`, while a purchase charges from the letter in the node's
  // code. `startPrice` must therefore equal that tier's base, or the price shown and the price
  // paid differ.
  if (price) price->setText(std::to_string(upgradeCost(tower, startPrice)) + " XP");
}

void UgradesTreeTile::setHeader() {
  if (header) header->setText(languageText(evo.name));
  if (description) description->setText(languageText(evo.description));
}

void UgradesTreeTile::showTooltip(bool on) {
  tooltipManager* tips = tooltipManager::Instance;
  if (!tips) return;
  if (!on) {
    tips->hideTooltip();
    return;
  }
  if (const evolutions* data = evo.tower.empty() ? nullptr : templateData(evo.tower)) tips->ShowTowerTooltip(*data);
}

void buyUpgrade::Start() {
  // Polling every two seconds from the start lets a button pick up a purchase made through another
  // one, since buyUpgrade on the screen does not refresh the buttons itself.
  invokeRepeating("refresh", 0.0, 2.0, [this] { refresh(); });
}

void buyUpgrade::refresh() {
  const UpgradesTree* tree = UpgradesTree::Instance;
  const std::string* nodes = tree ? tree->kindNodes() : nullptr;
  if (!button) return;
  if (nodes) show(button->gameObject(), !owns(nodes, upgrade));
  if (!button->gameObject()->activeSelf()) return;
  const std::string_view parent = upgradeParent(upgrade);
  // Only nodes with a parent are switched here; A1 and A2 keep whatever interactable state their
  // button already has. Without a node string no parent counts as owned, so the button is
  // disabled.
  if (!parent.empty()) button->setInteractable(owns(nodes, parent));
}

// --- the screen ----------------------------------------------------------------------------------

void UpgradesTree::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void UpgradesTree::OnDestroy() {
  // Cleared only by the current holder, so destroying an older screen after a newer one woke does
  // not drop the newer one.
  if (Instance == this) Instance = nullptr;
}

int UpgradesTree::kindXp() const {
  const savingTowerXp* xp = savingTowerXp::Instance;
  if (!xp) return 0;
  // Looked up with find so that merely showing a kind adds no entry for it to the XP data.
  const auto it = xp->towersXp.find(curTower);
  return it == xp->towersXp.end() ? 0 : it->second;
}

const std::string* UpgradesTree::kindNodes() const {
  const savingTowerXp* xp = savingTowerXp::Instance;
  if (!xp) return nullptr;
  const auto it = xp->towersUpgrades.find(curTower);
  return it == xp->towersUpgrades.end() ? nullptr : &it->second;
}

void UpgradesTree::setTower(const std::string& tower) {
  for (auto* branch : {&upgradesTopBranch, &upgradesBottomBranch}) {
    // Slot 0 stays visible as the root of each branch. The others are shown again by branchStep
    // only where the new kind has an evolution, so a smaller tree leaves no tiles of the previous
    // kind.
    for (std::size_t i = 1; i < branch->size(); ++i) show((*branch)[i], false);
  }
  curTower = tower;
}

void UpgradesTree::asignTower(const std::string& tower) {
  const evolutions* data = templateData(tower);
  if (!data) {
    engine::logWarning("The upgrade tree has no tower template \"" + tower + "\"");
    return;
  }
  int terrain = 0;
  if (engine::GameObject* proto = engine::world().prototype(tower)) {
    if (const auto* behaviour = proto->getComponent<TowerBehaviour>()) terrain = behaviour->placeableOn;
  }
  if (const std::string* where = placeableName(terrain, languageIndex()); where && placeableText) {
    placeableText->setText(*where);
  }
  if (basicTile) {
    basicTile->evo.name = data->header;
    basicTile->evo.description = data->Description;
    basicTile->evo.icon = data->icon;
    basicTile->setHeader();
    // Overwrites the header that setHeader has just written, so the basic tile shows the tower's
    // type instead of its translated name; swapping the two calls would lose it.
    if (basicTile->header) basicTile->header->setText(data->type);
  }
  if (xpText) xpText->setText(std::to_string(kindXp()));
  if (data->evolutionCount >= 1) branchStep(upgradesTopBranch, 0, data->firstEvolution);
  if (data->evolutionCount >= 2) branchStep(upgradesBottomBranch, 0, data->secondEvolution);
  // A tab switch must not leave a button usable for the previous kind's nodes.
  refreshButtons();
}

// Fills one slot, then shows and fills the slots of its evolution's children, depth first. A
// child's slot index is always higher than its parent's and is checked against the branch size, so
// the walk ends even if the evolution data forms a loop.
void UpgradesTree::branchStep(std::vector<engine::GameObject*>& branch, std::size_t slot,
                              const evolutionsBlueprint& e) {
  if (slot >= branch.size() || !branch[slot]) return;
  if (auto* tile = branch[slot]->getComponent<UgradesTreeTile>()) {
    tile->evo = e;
    tile->setHeader();
    tile->updatePrice(curTower);
  }
  const evolutions* child = templateData(e.tower);
  if (!child) return;
  const std::size_t first = firstChildSlot(slot);
  if (child->evolutionCount >= 1 && first < branch.size()) {
    show(branch[first], true);
    branchStep(branch, first, child->firstEvolution);
  }
  if (child->evolutionCount >= 2 && first + 1 < branch.size()) {
    show(branch[first + 1], true);
    branchStep(branch, first + 1, child->secondEvolution);
  }
}

void UpgradesTree::refreshButtons() {
  for (auto* branch : {&upgradesTopBranch, &upgradesBottomBranch}) {
    for (engine::GameObject* slot : *branch) {
      if (auto* b = slot ? slot->getComponent<game::buyUpgrade>() : nullptr) b->refresh();
    }
  }
}

// Buys the node `level` for the current kind. Owned nodes and nodes with an unowned parent are
// refused silently; too little XP is refused with a sound and a notification. Nothing is charged
// before all three checks have passed.
void UpgradesTree::buyUpgrade(const std::string& level) {
  savingTowerXp* xp = savingTowerXp::Instance;
  if (!xp) return;
  std::string& nodes = xp->towersUpgrades[curTower];
  if (owns(&nodes, level)) return;
  // A stale button must not sell a node whose parent is not owned.
  if (const std::string_view parent = upgradeParent(level); !parent.empty() && !owns(&nodes, parent)) return;
  const int cost = upgradeNodeCost(curTower, level);
  int& have = xp->towersXp[curTower];
  if (have < cost) {
    startRoutine(notEnough());
    return;
  }
  // `have` is at least `cost` here, so the balance cannot go below zero. It is a reference into
  // the XP map, so this line changes the stored amount that save() then keeps.
  have = engine::saturatingAdd(have, -static_cast<std::int64_t>(cost));
  nodes += level;
  if (xpText) xpText->setText(std::to_string(have));
  // Kept at once: leaving the battle before its next save would lose the purchase.
  xp->save();
  startRoutine(showTransaction(cost));
}

engine::Routine UpgradesTree::notEnough() {
  if (audioPlayer::Instance) audioPlayer::Instance->playNotEnough();
  if (notification::Instance) notification::Instance->show(notEnoughXp);
  engine::log("Not enough XP");
  co_return;
}

engine::Routine UpgradesTree::showTransaction(int cost) {
  if (transactionText) transactionText->setText(engine::cat("-", cost, " XP"));
  show(transaction, true);
  co_await engine::wait(0.5);
  show(transaction, false);
}

// Despite its name, `ignoreIndex` is the tab that gets picked out: its background is shown and its
// animator receives true, while the others get the opposite. An index outside the lists deselects
// every tab.
void UpgradesTree::colorAnimation(int ignoreIndex) {
  for (std::size_t i = 0; i < bgColor.size(); ++i) show(bgColor[i], static_cast<int>(i) == ignoreIndex);
  for (std::size_t i = 0; i < animator.size(); ++i) {
    if (animator[i]) animator[i]->slideRightOnClick(static_cast<int>(i) == ignoreIndex);
  }
}

void UpgradesTree::open(const std::string& kind, const std::string& basicTemplate) {
  show(screen, true);
  // The kind must be set first: asignTower reads `curTower` for the XP and the node prices, and
  // relies on the old slots being hidden already.
  setTower(kind);
  asignTower(basicTemplate);
}

void UpgradesTree::close() { show(screen, false); }

void UpgradesTree::dumpFields(engine::Json& out) const {
  out["curTower"] = curTower;
  out["xpText"] = xpText ? xpText->text() : "";
  out["open"] = screen && screen->activeInHierarchy();
  for (const auto& [name, branch] : {std::pair{"top", &upgradesTopBranch}, std::pair{"bottom", &upgradesBottomBranch}}) {
    engine::Json slots = engine::Json::array();
    for (std::size_t i = 0; i < branch->size(); ++i) {
      engine::GameObject* slot = (*branch)[i];
      // Hidden slots are left out, so the position in the dumped array is not the slot index; the
      // "slot" entry carries it.
      if (!slot || !slot->activeSelf()) continue;
      const auto* tile = slot->getComponent<UgradesTreeTile>();
      const auto* b = slot->getComponent<game::buyUpgrade>();
      engine::Json entry;
      entry["slot"] = i;
      entry["code"] = b ? b->upgrade : "";
      entry["price"] = tile && tile->price ? tile->price->text() : "";
      entry["evolution"] = tile ? tile->evo.tower : "";
      entry["buttonShown"] = b && b->button && b->button->gameObject()->activeSelf();
      entry["interactable"] = b && b->button && b->button->interactable();
      slots.push_back(std::move(entry));
    }
    out[name] = std::move(slots);
  }
}

}  // namespace game
