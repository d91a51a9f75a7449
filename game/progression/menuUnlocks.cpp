/*
 * Turns saved preferences into two menu screens and writes purchases back to them. On the base
 * screen a tile hands its texts and price to baseInfo through sendInfo, and unlock and select then
 * act on the kind last shown. On the enhancement screen a clicked tile copies its code and costs
 * into the enhancements instance, and unlockUpgrade charges for that selection and has the tiles
 * reread their state. Ownership lives in two strings: a digit per base kind in "unlockedBases" and
 * a slash-led code per upgrade in "enhancements". Tiles reach their screen through the static
 * Instance, so the screen must have woken first.
 */
#include "game/progression/menuUnlocks.h"

#include <cstdint>

#include "engine/core/gameObject.h"
#include <nlohmann/json.hpp>
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/progression/achievementsReady.h"
#include "game/progression/enhancementCodes.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"

namespace game {

namespace {

// The order is shared with price, priceText and the three count texts, so index 1 means emberstone
// in each of them.
constexpr std::array<const char*, 3> kMaterials{"lunarium", "emberstone", "hydrolith"};

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

void setNumber(engine::ui::Text* text, int value) {
  if (text) text->setText(std::to_string(value));
}

// Sets the same sprite on the children named "Image" and "shadow"; a child that is absent or has
// no Image component is skipped.
void pictureBoth(engine::Transform* parent, const engine::ui::SpriteRef& sprite) {
  for (const char* name : {"Image", "shadow"}) {
    engine::Transform* child = parent->find(name);
    auto* image = child ? child->gameObject()->getComponent<engine::ui::Image>() : nullptr;
    if (image) image->setSprite(sprite);
  }
}

}  // namespace

// --- bases ---------------------------------------------------------------------------------------

baseInfo* baseInfo::Instance = nullptr;

// One character stands for one kind, which is why kinds must stay within 0..9: with "03" saved,
// kinds 0 and 3 are owned. The default "0" makes kind 0 owned even before Start has written the
// key.
bool baseUnlocked(int kind) {
  if (kind < 0 || kind >= kBaseKinds) return false;
  return engine::Prefs::getString("unlockedBases", "0").find(static_cast<char>('0' + kind)) != std::string::npos;
}

void baseInfo::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void baseInfo::OnDestroy() {
  // The check keeps an older instance, destroyed after a newer one woke, from clearing the newer
  // one's pointer.
  if (Instance == this) Instance = nullptr;
}

void baseInfo::Start() {
  if (!engine::Prefs::hasKey("base")) engine::Prefs::setInt("base", 0);
  if (!engine::Prefs::hasKey("unlockedBases")) engine::Prefs::setString("unlockedBases", "0");
  checkAllBases();
}

// Gives up at the first locked kind, so the achievement is marked only when the loop runs through
// all the kinds.
void baseInfo::checkAllBases() {
  for (int kind = 0; kind < kBaseKinds; ++kind) {
    if (!baseUnlocked(kind)) return;
  }
  markAchievementReady("p");
}

// Reopening drops the last viewed tile: the details close and index returns to the chosen base.
void baseInfo::OnEnable() {
  show(details, false);
  show(notSelected, true);
  index = engine::Prefs::getInt("base");
  updateOutlines();
  updateMaterials();
}

void baseInfo::updateOutlines() {
  const int chosen = engine::Prefs::getInt("base");
  // Compares a tile's position in the list, not its own index field, with the saved kind; a tile
  // out of order would outline the wrong base.
  for (std::size_t i = 0; i < baseTiles.size(); ++i) {
    if (baseTiles[i]) show(baseTiles[i]->selectedOutline, static_cast<int>(i) == chosen);
  }
}

void baseInfo::updateMaterials() {
  setNumber(lunarCount, engine::Prefs::getInt(kMaterials[0]));
  setNumber(emberCount, engine::Prefs::getInt(kMaterials[1]));
  setNumber(hydroCount, engine::Prefs::getInt(kMaterials[2]));
}

void baseInfo::updateButtons() {
  const bool owned = baseUnlocked(index);
  show(selectbtn, owned);
  show(unlockBtn, !owned);
  show(priceObj, !owned);
}

void baseInfo::showInfo(int kind, const std::vector<std::string>& titles, const std::vector<std::string>& texts,
                        const std::array<int, 3>& cost) {
  if (kind < 0 || kind >= kBaseKinds) {
    logContentErrorOnce(engine::cat("A base tile names base kind ", kind, ", which does not exist"));
    return;
  }
  index = kind;
  // unlock charges this copy, so index and price must change together.
  price = cost;
  if (title) title->setText(languageText(titles));
  if (description) description->setText(languageText(texts));
  const auto k = static_cast<std::size_t>(kind);
  // A kind without an icon leaves the previous picture in place, while the texts, model and price
  // still change.
  if (k < baseIcons.size()) {
    if (image) image->setSprite(baseIcons[k]);
    if (shadow) shadow->setSprite(baseIcons[k]);
  }
  baseModel.show(kind);
  for (std::size_t i = 0; i < priceText.size(); ++i) setNumber(priceText[i], price[i]);
  show(details, true);
  show(notSelected, false);
  updateButtons();
}

void baseInfo::unlock() {
  // Turning away an owned kind prevents a second charge and a repeated digit in the saved string.
  if (index < 0 || index >= kBaseKinds || baseUnlocked(index)) return;
  // All three balances are checked before any is touched. With a price of 5, 3, 0 and balances of
  // 10, 2, 0, the second material fails and the first 5 are not taken.
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    if (engine::Prefs::getInt(kMaterials[i]) < price[i]) {
      if (audioPlayer::Instance) audioPlayer::Instance->playNotEnough();
      return;
    }
  }
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    // The price is widened to 64 bits before the minus sign, because negating the lowest int would
    // overflow.
    engine::Prefs::setInt(kMaterials[i], engine::saturatingAdd(engine::Prefs::getInt(kMaterials[i]),
                                                               -static_cast<std::int64_t>(price[i])));
  }
  // Digits are appended in order of purchase: "0" becomes "03" after kind 3, then "031" after kind
  // 1.
  engine::Prefs::setString("unlockedBases",
                           engine::Prefs::getString("unlockedBases", "0") + static_cast<char>('0' + index));
  updateButtons();
  updateMaterials();
}

void baseInfo::select() {
  if (!baseUnlocked(index)) return;
  engine::Prefs::setInt("base", index);
  updateOutlines();
}

void baseInfo::addLunarium(int count) {
  engine::Prefs::setInt(kMaterials[0], engine::saturatingAdd(engine::Prefs::getInt(kMaterials[0]), count));
  updateMaterials();
}

void baseInfo::addEmberstone(int count) {
  engine::Prefs::setInt(kMaterials[1], engine::saturatingAdd(engine::Prefs::getInt(kMaterials[1]), count));
  updateMaterials();
}

void baseInfo::addHydrolith(int count) {
  engine::Prefs::setInt(kMaterials[2], engine::saturatingAdd(engine::Prefs::getInt(kMaterials[2]), count));
  updateMaterials();
}

void baseInfo::dumpFields(engine::Json& out) const {
  out["index"] = index;
  out["price"] = price;
}

// An index outside baseIcons, or no baseInfo instance, leaves the pictures the scene gave the
// tile.
void baseTile::Start() {
  if (baseInfo::Instance && index >= 0 && index < static_cast<int>(baseInfo::Instance->baseIcons.size())) {
    pictureBoth(transform(), baseInfo::Instance->baseIcons[static_cast<std::size_t>(index)]);
  }
}

void baseTile::sendInfo() {
  if (baseInfo::Instance) baseInfo::Instance->showInfo(index, title, description, price);
}

// --- enhancements --------------------------------------------------------------------------------

enhancements* enhancements::Instance = nullptr;

void enhancements::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void enhancements::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void enhancements::Start() {
  for (const char* key : {"vandix", "stars"}) {
    // Writes zero only where the key is absent, so an existing balance survives each start.
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
  }
  updateCurrencies();
  checkAllTiles();
}

void enhancements::OnEnable() { updateCurrencies(); }

void enhancements::updateCurrencies() {
  setNumber(Vandix, engine::Prefs::getInt("vandix"));
  setNumber(Stars, engine::Prefs::getInt("stars"));
}

void enhancements::checkAllTiles() {
  // Hidden and null tiles are passed over; this flag stops an empty or wholly hidden list from
  // counting as complete.
  bool any = false;
  for (const enhancementTile* tile : tiles) {
    if (!tile || !tile->gameObject()->activeInHierarchy()) continue;
    any = true;
    if (!tile->isUnlocked) return;
  }
  if (any) markAchievementReady("r");
}

// Works on upgrade, costV and costS as the last clicked tile left them. An empty or already owned
// selection costs nothing and shows no notice, but the tiles are still refreshed.
void enhancements::unlockUpgrade() {
  checkAllTiles();
  const std::string code = engine::cat("/", upgrade);
  if (!upgrade.empty() && !ownsEnhancement(code)) {
    const int vandix = engine::Prefs::getInt("vandix");
    const int stars = engine::Prefs::getInt("stars");
    // Both currencies must suffice, and neither is reduced otherwise.
    if (vandix >= costV && stars >= costS) {
      engine::Prefs::setInt("vandix", engine::saturatingAdd(vandix, -static_cast<std::int64_t>(costV)));
      engine::Prefs::setInt("stars", engine::saturatingAdd(stars, -static_cast<std::int64_t>(costS)));
      // Codes are joined with their slashes: "/A1" followed by a purchase of B5 gives "/A1/B5".
      engine::Prefs::setString("enhancements", engine::Prefs::getString("enhancements") + code);
      if (transactionText) transactionText->setText(engine::cat(costV, " V"));
      notice(transactionObj);
      updateCurrencies();
    } else {
      notice(notEnoughObj);
    }
  }
  // Rereads the saved string in each tile, which gives the one just bought its owned look.
  for (enhancementTile* tile : tiles) {
    if (tile) tile->setUp();
  }
}

void enhancements::notice(engine::GameObject* shown) {
  if (!shown) return;
  shown->setActive(true);
  startRoutine(hideNotice(shown));
}

engine::Routine enhancements::hideNotice(engine::GameObject* shown) {
  // The object may be destroyed during the wait, so it is held through a Ref and tested before
  // being hidden.
  engine::Ref<engine::GameObject> ref(shown);
  co_await engine::wait(noticeSeconds);
  if (ref) ref->setActive(false);
}

void enhancements::dumpFields(engine::Json& out) const {
  out["upgrade"] = upgrade;
  out["costV"] = costV;
  out["costS"] = costS;
}

void enhancementTile::Awake() { code_ = engine::cat("/", upgradeType, upgradeNumber); }

void enhancementTile::Start() {
  // The scene sets the letter and number after the tile wakes.
  code_ = engine::cat("/", upgradeType, upgradeNumber);
  started_ = true;
  setUp();
}

void enhancementTile::OnEnable() {
  // The first enabling can come before Start, when the code may still be built from default letter
  // and number; Start calls setUp itself.
  if (started_) setUp();
}

void enhancementTile::setUp() {
  if (!icon) icon = gameObject()->getComponent<engine::ui::Image>();
  if (!button) button = gameObject()->getComponent<engine::ui::Button>();
  // Without the key nothing can have been bought, so an empty string is stored and isUnlocked
  // keeps its value.
  if (engine::Prefs::hasKey("enhancements")) {
    isUnlocked = ownsEnhancement(code_);
  } else {
    engine::Prefs::setString("enhancements", "");
  }
  if (isUnlocked) ownedLook();
}

// Sets the flag that dependent tiles test in click, and disables the tile's own button so that an
// owned upgrade can't be selected again.
void enhancementTile::ownedLook() {
  isAlreadyUnlocked = true;
  if (button) button->setInteractable(false);
  if (icon) icon->setColor({68.0f / 255.0f, 189.0f / 255.0f, 50.0f / 255.0f, 1.0f});
}

// Catches isUnlocked being set other than through setUp; ownedLook raises the second flag, so this
// acts once.
void enhancementTile::Update() {
  if (isUnlocked && !isAlreadyUnlocked) ownedLook();
}

// Opens the details and makes this tile the pending purchase. The buy button is enabled when each
// tile in dependantOn has its owned look; an empty list counts as ready, and a null entry is
// logged and blocks buying.
void enhancementTile::click() {
  if (buyButton) {
    bool ready = true;
    for (std::size_t i = 0; i < dependantOn.size(); ++i) {
      const enhancementTile* before = dependantOn[i];
      if (!before) {
        logContentErrorOnce(engine::cat("The enhancement tile ", code_, " depends on a missing tile"));
        ready = false;
      } else if (!before->isAlreadyUnlocked) {
        ready = false;
      }
    }
    buyButton->setInteractable(ready);
  }
  if (titleText) titleText->setText(languageText(title));
  if (descriptionText) descriptionText->setText(languageText(description));
  if (iconObj && icon) {
    iconObj->setSprite(icon->sprite());
  }
  if (selectedWindow) selectedWindow->setActive(true);
  if (enhancements* screen = enhancements::Instance) {
    // Drops the slash that unlockUpgrade puts back: "/B5" is handed over as "B5". code_ must
    // already be built, since substr(1) throws on an empty string.
    screen->upgrade = code_.substr(1);
    screen->costV = costV;
    screen->costS = costS;
  }
}

void enhancementTile::dumpFields(engine::Json& out) const {
  out["code"] = code_;
  out["costV"] = costV;
  out["costS"] = costS;
  out["isUnlocked"] = isUnlocked;
  out["isAlreadyUnlocked"] = isAlreadyUnlocked;
}

}  // namespace game
