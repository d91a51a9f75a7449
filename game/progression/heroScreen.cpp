/*
 * Connects the hero menu's widgets to the rules and redraws them after a change. A press on a
 * tile, the detail panel or the converter asks heroRules for the current rules, which change and
 * store the save system's lists; the manager then copies those lists for display and refreshTiles
 * redraws the tiles. The loot box works over time instead: its routine pays a key and draws a
 * hero, holds it in pending_ while the strip moves, then grants it. The manager, the panel and the
 * converter are reached through static Instance pointers, set in Awake and cleared in OnDestroy,
 * so callers test them for null.
 */
#include "game/progression/heroScreen.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/gameObject.h"
#include <nlohmann/json.hpp>
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/progression/achievementsReady.h"
#include "game/progression/savingSystem.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"

namespace game {

namespace {

constexpr const char* kKeys = "heroKeys";

audioPlayer* sound() { return audioPlayer::Instance; }

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

// Hero pictures come from the manager's list. A missing manager or an index outside that list
// leaves the image with the picture it had.
void setImage(engine::ui::Image* image, int hero) {
  const heroManager* manager = heroManager::Instance;
  if (!image || !manager || hero < 0 || hero >= static_cast<int>(manager->heroImages.size())) return;
  image->setSprite(manager->heroImages[static_cast<std::size_t>(hero)]);
}

bool validHero(int index) { return index >= 0 && index < kHeroes; }

const heroList* levelsList() { return savingSystem::Instance ? &savingSystem::Instance->heroLevels : nullptr; }
const heroList* amountList() { return savingSystem::Instance ? &savingSystem::Instance->heroAmount : nullptr; }

// Reads the save system's list, not the manager's display copy, so the value is current straight
// after a rule has run. Without a save system, or for an index out of range, the level counts as
// 0.
int levelOf(int hero) {
  const heroList* l = levelsList();
  return l && validHero(hero) ? (*l)[static_cast<std::size_t>(hero)] : 0;
}
int amountOf(int hero) {
  const heroList* l = amountList();
  return l && validHero(hero) ? (*l)[static_cast<std::size_t>(hero)] : 0;
}

void refreshTiles() {
  if (heroManager::Instance) heroManager::Instance->updateHeroTiles();
}

}  // namespace

heroCollection* heroRules() {
  static savingSystem* owner = nullptr;
  static heroCollection* rules = nullptr;
  savingSystem* save = savingSystem::Instance;
  if (!save) {
    logContentErrorOnce("The hero screen has no save system; its heroes cannot change");
    return nullptr;
  }
  if (owner != save) {
    // One per save system: the menu builds a new one each time it loads.
    static std::vector<heroCollection> kept;
    // A heroCollection holds a reference and so cannot be assigned a new save system; the old
    // entry is dropped and another is built in its place.
    kept.clear();
    kept.emplace_back(*save);
    rules = &kept.back();
    owner = save;
  }
  return rules;
}

// --- the manager ---------------------------------------------------------------------------------

heroManager* heroManager::Instance = nullptr;

void heroManager::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

// The test matters when a newer manager has already taken the pointer: the old one's end must not
// clear it.
void heroManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The selection pass reads the unlock buttons as they were last left. The checkUnlocked pass after
// it sets the unlock and select buttons again from the stored digits, so the order lets the stored
// state have the last word.
void heroManager::OnEnable() {
  if (const heroList* l = levelsList()) heroLevels = *l;
  if (const heroList* a = amountList()) heroAmount = *a;
  updateSelection();
  for (heroTile* tile : heroTiles) {
    if (tile) tile->checkUnlocked();
  }
  updateHeroTiles();
}

// Runs after a rule has changed the lists. The save system's lists are the source and the members
// here are copies for display, so an edit made to the members alone is lost at the next call.
void heroManager::saveHeroLevels() {
  if (heroCollection* rules = heroRules()) rules->saveHeroLevels();
  if (const heroList* l = levelsList()) heroLevels = *l;
  if (const heroList* a = amountList()) heroAmount = *a;
}

void heroManager::updateHeroTiles() {
  if (const heroList* l = levelsList()) heroLevels = *l;
  if (const heroList* a = amountList()) heroAmount = *a;
  for (heroTile* tile : heroTiles) {
    if (tile) tile->updateAmount();
  }
}

void heroManager::updateSelection() {
  for (heroTile* tile : heroTiles) {
    if (!tile) continue;
    const bool chosen = tile->selected();
    show(tile->selectedColorObj, chosen);
    // The lock is read from the unlock button's own visibility, which checkUnlocked sets; a tile
    // without such a button counts as unlocked.
    const bool locked = tile->unlockBtn && tile->unlockBtn->activeSelf();
    show(tile->selectBtn, !chosen && !locked);
  }
}

// Each tile calls this once at most, guarded by its _checked flag, so the total is a count of
// heroes and not of calls. The target is the number of pictures: with nine pictures the ninth call
// readies the achievement, and an empty picture list never does.
void heroManager::countUnlocked() {
  unlockedHeroes = engine::saturatingAdd(unlockedHeroes, 1);
  if (unlockedHeroes >= static_cast<int>(heroImages.size()) && !heroImages.empty()) {
    engine::log(engine::cat("Heroes unlocked: ", unlockedHeroes));
    markAchievementReady("o");
  }
}

void heroManager::dumpFields(engine::Json& out) const {
  out["heroLevels"] = heroLevels;
  out["heroAmount"] = heroAmount;
  out["unlockedHeroes"] = unlockedHeroes;
}

// --- a tile --------------------------------------------------------------------------------------

bool heroTile::valid() const {
  if (validHero(heroIndex)) return true;
  logContentErrorOnce(engine::cat("A hero tile names hero ", heroIndex, ", which does not exist"));
  return false;
}

bool heroTile::selected() const { return engine::Prefs::getInt("hero") == heroIndex + 1; }

void heroTile::Start() {
  // The tile's picture and its shadow are found by child name; renaming either child leaves it
  // without the hero's picture.
  for (const char* name : {"Image", "shadow"}) {
    engine::Transform* child = transform()->find(name);
    if (!child) continue;
    setImage(child->gameObject()->getComponent<engine::ui::Image>(), heroIndex);
  }
  updateAmount();
  // May repeat what the manager's OnEnable already did for this tile; _checked keeps the hero from
  // being counted twice.
  checkUnlocked();
}

void heroTile::updateAmount() {
  if (!valid()) return;
  const int level = levelOf(heroIndex);
  amount = amountOf(heroIndex);
  neededAmount = copiesNeeded(level);
  if (amountText) amountText->setText(engine::cat(amount, " / ", neededAmount));
  if (slider) {
    slider->setRange(0.0f, static_cast<float>(neededAmount));
    // The slider is capped at its range while the text shows the true count: 7 copies at level 2
    // read "7 / 4" with the slider full at 4. Setting it without notice keeps the change from
    // being reported as player input.
    slider->setValueWithoutNotify(static_cast<float>(std::min(amount, neededAmount)));
  }
  if (leveltext) {
    static const std::vector<std::string> kLevel{"Level ", "Úroveň ", "Úroveň ", "Уровень "};
    leveltext->setText(languageText(kLevel) + std::to_string(level));
  }
}

// Shows the unlock button or the select button according to the stored digits, never both. An
// unlocked hero that is already chosen shows neither.
void heroTile::checkUnlocked() {
  if (!valid()) return;
  if (heroUnlocked(heroIndex)) {
    show(unlockBtn, false);
    show(selectBtn, !selected());
    if (!_checked) {
      _checked = true;
      if (heroManager::Instance) heroManager::Instance->countUnlocked();
    }
  } else {
    show(unlockBtn, true);
    show(selectBtn, false);
  }
}

// The rules store the unlock first; only then are the display copies, the figures and the buttons
// brought up to date. A refusal returns before any of that, leaving the tile unchanged.
void heroTile::unlock() {
  heroCollection* rules = heroRules();
  if (!valid() || !rules || !rules->unlock(heroIndex)) return;
  if (heroManager::Instance) heroManager::Instance->saveHeroLevels();
  refreshTiles();
  checkUnlocked();
}

void heroTile::select() {
  heroCollection* rules = heroRules();
  if (!valid() || !rules) return;
  rules->select(heroIndex);
  // The manager redraws all its tiles, because the hero chosen before must lose its mark and get
  // its select button back.
  if (heroManager::Instance) heroManager::Instance->updateSelection();
}

void heroTile::showDetails() {
  if (!valid() || !heroDetails::Instance) return;
  // Each level takes 3 off the base: a base of 60 at level 4 passes 48. The panel adds 3 when it
  // shows the figure, so it reads 51, and level 1 reads the full 60.
  heroDetails::Instance->showDetails(heroName, description, heroIndex,
                                     engine::saturatingAdd(baseCooldown, -3LL * levelOf(heroIndex)));
}

void heroTile::dumpFields(engine::Json& out) const {
  out["heroIndex"] = heroIndex;
  out["amount"] = amount;
  out["neededAmount"] = neededAmount;
}

// --- the detail panel ----------------------------------------------------------------------------

heroDetails* heroDetails::Instance = nullptr;

void heroDetails::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void heroDetails::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// An index out of range leaves the panel on its former hero. heroIndex and coold are set before
// the helpers below, which read them from the members. The last hero gets no convert button, and a
// locked hero gets no action buttons.
void heroDetails::showDetails(const std::vector<std::string>& name, const std::vector<std::string>& text, int index,
                              int reload) {
  if (!validHero(index)) return;
  heroIndex = index;
  coold = reload;
  show(notSelectedObj, false);
  show(detailsObj, true);
  setImage(heroImage, index);
  setImage(heroShadow, index);
  heroModel.show(index);
  if (heroName) heroName->setText(languageText(name));
  if (heroDescription) heroDescription->setText(languageText(text));
  showCooldown();
  readAmounts();
  show(convertBtn, index + 1 < kHeroes);
  show(buttonsObj, heroUnlocked(index));
}

void heroDetails::showCooldown() {
  if (!heroCooldown) return;
  static const std::vector<std::string> kPrefix{"Cooldown: ", "Obnovenie: ", "Obnovení: ", "Перезарядка: "};
  const int language = languageIndex();
  // Russian words also stand for any language the game does not have.
  const bool other = language < 0 || language > 2;
  const std::string& prefix = other ? kPrefix[3] : kPrefix[static_cast<std::size_t>(language)];
  // With coold at 48 the English text is "Cooldown: 51s". The letter for the fallback is the
  // Cyrillic one, not a Latin c.
  heroCooldown->setText(engine::cat(prefix, engine::saturatingAdd(coold, 3), other ? "с" : "s"));
}

void heroDetails::readAmounts() {
  amount = amountOf(heroIndex);
  neededAmount = copiesNeeded(levelOf(heroIndex));
}

void heroDetails::upgrade() {
  heroCollection* rules = heroRules();
  if (!validHero(heroIndex) || !rules || !rules->upgrade(heroIndex)) return;
  if (heroManager::Instance) heroManager::Instance->saveHeroLevels();
  readAmounts();
  // Keeps coold in step with the tile's formula without needing the base again: going from level 4
  // to 5 turns 48 into 45.
  coold = engine::saturatingAdd(coold, -3);
  showCooldown();
  refreshTiles();
}

// Changes no copies; it hands over the index, and the exchange waits for the converter's own
// convert.
void heroDetails::convert() {
  converting* target = converter ? converter : converting::Instance;
  if (validHero(heroIndex) && target) target->prepare(heroIndex);
}

void heroDetails::dumpFields(engine::Json& out) const {
  out["heroIndex"] = heroIndex;
  out["amount"] = amount;
  out["neededAmount"] = neededAmount;
  out["coold"] = coold;
}

// --- the converter -------------------------------------------------------------------------------

converting* converting::Instance = nullptr;

void converting::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void converting::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The index and pictures are set before the object is shown, so it does not appear with the
// previous hero. For the last hero, index + 1 has no valid picture to take if the list holds one
// per hero, and the target images stay as they were.
void converting::prepare(int index) {
  indexFrom = index;
  for (engine::ui::Image* image : imgFrom) setImage(image, index);
  for (engine::ui::Image* image : imgTo) setImage(image, index + 1);
  gameObject()->setActive(true);
}

// indexFrom is kept afterwards, so a second press converts ten more copies of the same hero until
// the rules refuse.
void converting::convert() {
  heroCollection* rules = heroRules();
  if (!rules || !rules->convert(indexFrom)) return;
  if (heroManager::Instance) heroManager::Instance->saveHeroLevels();
  refreshTiles();
  // The panel is touched only while it shows the hero that paid. Its neededAmount stays right,
  // since a conversion does not change the level.
  if (heroDetails::Instance && heroDetails::Instance->heroIndex == indexFrom) {
    // The panel's figures follow the copies just spent.
    heroDetails::Instance->amount = amountOf(indexFrom);
  }
}

void converting::dumpFields(engine::Json& out) const { out["indexFrom"] = indexFrom; }

// --- the key crafter -----------------------------------------------------------------------------

void keyCrafter::Awake() { engine::world().registerManager(this); }

void keyCrafter::Start() {
  for (const char* key : {"lunarium", "emberstone", "hydrolith"}) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
  }
  show(easierWayToGetKeys, !engine::Platform::isPc());
  updateTexts();
}

// The stored materials may have changed while the crafter was hidden, so the figures are read
// again at each showing.
void keyCrafter::OnEnable() { updateTexts(); }

void keyCrafter::updateTexts() {
  if (lunarTxt) lunarTxt->setText(std::to_string(engine::Prefs::getInt("lunarium")));
  if (emberTxt) emberTxt->setText(std::to_string(engine::Prefs::getInt("emberstone")));
  if (hydroTxt) hydroTxt->setText(std::to_string(engine::Prefs::getInt("hydrolith")));
}

// The rules accept 1, 5 or 10 keys and refuse other amounts. The loot box is told after a success
// because the first new key brings its spin button back.
void keyCrafter::craftKeys(int ammount) {
  heroCollection* rules = heroRules();
  if (!rules) return;
  if (!rules->craftKeys(ammount, keyPrices{oneKeyPrice, fivekeyPrice, tenKeyPrice})) return;
  updateTexts();
  if (lootBoxScript) lootBoxScript->checkAvailability();
}

void keyCrafter::dumpFields(engine::Json& out) const {
  out["oneKeyPrice"] = oneKeyPrice;
  out["fivekeyPrice"] = fivekeyPrice;
  out["tenKeyPrice"] = tenKeyPrice;
}

// --- the loot box --------------------------------------------------------------------------------

void iconRandomiser::Randomize() {
  if (!icon || icons.empty()) return;
  const int index = engine::Random::range(0, static_cast<int>(icons.size()));
  icon->setSprite(icons[static_cast<std::size_t>(index)]);
  // Three pictures share a tier, so picture 7 gives 7 / 3 = 2. A tier without a colour keeps the
  // former one.
  const auto tier = static_cast<std::size_t>(index / 3);
  if (tier < colors.size()) (color ? color : icon)->setColor(colors[tier]);
}

void lootBox::Awake() { engine::world().registerManager(this); }

void lootBox::Start() {
  if (!engine::Prefs::hasKey(kKeys)) engine::Prefs::setInt(kKeys, 0);
}

// Each showing starts afresh with the strip at its start and single spins chosen. OnDisable has
// already closed a batch that was cut short, so the buttons can return here.
void lootBox::OnEnable() {
  placeStrip(startSpinPos);
  show(initialTextObj, true);
  checkAvailability();
  mode = 1;
  showMode();
}

void lootBox::OnDisable() {
  // The routine ends with the object; the batch's remaining spins were never paid for.
  grantPending();
  // The object is going away, so the batch is closed by hand. If spinning stayed set, spin and
  // changeMode would return at once on the next showing.
  if (spinning) {
    running_ = {};
    endBatch();
  }
}

void lootBox::OnDestroy() { grantPending(); }

void lootBox::grantPending() {
  if (pending_ < 0) return;
  const int hero = pending_;
  // Cleared before the grant, so a later call from OnDisable, OnDestroy or the routine finds
  // nothing and the copy is given once.
  pending_ = -1;
  if (heroCollection* rules = heroRules()) rules->grant(hero);
  if (heroManager::Instance) heroManager::Instance->saveHeroLevels();
  refreshTiles();
}

// Spin controls need a key and no running batch, while the craft button appears as soon as the
// last key is gone, even during a batch.
void lootBox::checkAvailability() {
  const int keys = engine::Prefs::getInt(kKeys);
  const bool any = keys > 0;
  show(spinButton, any && !spinning);
  show(spinModes, any && !spinning);
  show(craftButton, !any);
  if (remainingText && any) {
    static const std::vector<std::string> kLeft{"Keys left: ", "Zostalo kľúčov: ", "Zůstalo klíčů: ",
                                                "Осталось ключей: "};
    const int language = languageIndex();
    remaining_ = engine::cat(kLeft[static_cast<std::size_t>(language >= 0 && language < 3 ? language : 3)], keys);
    remainingText->setText(remaining_);
  }
}

void lootBox::placeStrip(float x) {
  if (!objectToSpin) return;
  // A running tween would go on moving the strip away from the position set here, so it is stopped
  // first.
  engine::tween::kill(objectToSpin);
  objectToSpin->setAnchoredPosition({x, objectToSpin->anchoredPosition().y});
}

void lootBox::showMode() {
  show(modeXXX, mode == 10);
  show(modeXX, mode == 5);
  show(modeX, mode != 10 && mode != 5);
}

void lootBox::changeMode(int Mode) {
  // The running batch reads mode for its length and its pace, so it must not change halfway.
  if (spinning) return;
  heroCollection* rules = heroRules();
  mode = rules ? rules->changeMode(Mode) : 1;
  showMode();
}

void lootBox::addKey(int keys) {
  if (heroCollection* rules = heroRules()) rules->addKey(keys);
  checkAvailability();
}

void lootBox::spin() {
  if (spinning) return;
  if (engine::Prefs::getInt(kKeys) < mode - curSpin) {
    if (sound()) sound()->playNotEnough();
    return;
  }
  running_ = startRoutine(batch());
}

// Runs the batch one spin per pass. The key is spent and the hero drawn before the strip moves, so
// the animation shows a result already settled, and a cut during the wait still finds the hero in
// pending_.
engine::Routine lootBox::batch() {
  spinning = true;
  heroCollection* rules = heroRules();
  while (rules && curSpin < mode) {
    // Asks for the keys of the spins still to come: in a batch of 5 with 2 done, 3 must be left.
    // The batch stops here if keys were spent elsewhere.
    if (engine::Prefs::getInt(kKeys) < mode - curSpin) {
      if (sound()) sound()->playNotEnough();
      break;
    }
    show(spinButton, false);
    show(spinModes, false);
    show(spinInProgress, true);
    if (curSpin == 0 && sound()) sound()->playSpin();
    show(initialTextObj, false);
    pending_ = rules->takeSpin();
    lastHero = pending_;
    checkAvailability();
    for (iconRandomiser* decoy : otherItems) {
      if (decoy) decoy->Randomize();
    }
    if (winImage && heroManager::Instance && validHero(pending_)) setImage(winImage, pending_);
    const auto tier = static_cast<std::size_t>(heroTier(std::max(pending_, 0)));
    if (winColor && tier < colors.size()) winColor->setColor(colors[tier]);
    // The spins share spinTime, so ten spins at 4 seconds take 0.4 seconds each and last about as
    // long as one single spin.
    const double duration = static_cast<double>(std::max(spinTime, 0.0f)) / std::max(mode, 1);
    placeStrip(startSpinPos);
    if (objectToSpin) {
      // The callback captures its own copy of the pointer and so does not depend on the loot box.
      engine::ui::RectTransform* strip = objectToSpin;
      engine::tween::value(strip, startSpinPos, endSpinPos, duration, [strip](float x) {
        strip->setAnchoredPosition({x, strip->anchoredPosition().y});
      }).setEase(engine::Ease::outExpo);
    }
    // Brings the prize back from the 1.4 it grew to at the end of the previous spin.
    if (winObj) engine::tween::scale(winObj->transform(), 1.0f, 0.01);
    co_await engine::wait(duration);
    if (sound()) sound()->playCaseWin();
    if (winObj) engine::tween::scale(winObj->transform(), 1.4f, 0.5);
    grantPending();
    curSpin = engine::saturatingAdd(curSpin, 1);
  }
  running_ = {};
  endBatch();
}

// The flag must fall before checkAvailability, which keeps the spin controls hidden while it is
// set.
void lootBox::endBatch() {
  spinning = false;
  curSpin = 0;
  show(spinInProgress, false);
  checkAvailability();
}

void lootBox::dumpFields(engine::Json& out) const {
  out["mode"] = mode;
  out["curSpin"] = curSpin;
  out["spinning"] = spinning;
  out["lastHero"] = lastHero;
}

}  // namespace game
