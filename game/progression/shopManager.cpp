/*
 * Keeps the player's balances in the preferences and changes them in two ways: vandix swapped for
 * a material on the shop screen, and grants for completed store purchases. The screen polls those
 * preferences each frame, so a grant needs no link to it: Update notices the new numbers and takes
 * bought offers away. A purchase runs from the button to the store, back through the listener into
 * completed, then by product id to grantProduct and one of the static grant methods. One-time
 * offers are remembered as single characters in one string, handled transactions as ids in
 * another.
 */
#include "game/progression/shopManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"

namespace game {
namespace {

constexpr const char* kOffers = "offers";
// Transactions already granted, each followed by a newline: a redelivered one is finished only.
constexpr const char* kGranted = "storeTransactions";

// The sum saturates, so a huge balance stops at the int limit instead of wrapping to a negative
// one.
void add(const char* key, int amount) {
  engine::Prefs::setInt(key, engine::saturatingAdd(engine::Prefs::getInt(key), amount));
}

// The stored string is a set of one-character marks in order of purchase: "31" means offers 3 and
// 1 are bought. A mark must therefore stay a single character.
bool offerBought(char offer) { return engine::Prefs::getString(kOffers).find(offer) != std::string::npos; }
void markOffer(const char* offer) { engine::Prefs::setString(kOffers, engine::Prefs::getString(kOffers) + offer); }

struct exchangeRate {
  int price;
  int lunarium;
  int emberstone;
  int hydrolith;
};
// Row level - 1 belongs to a level. The member pointer passed to exchange picks the column, so
// level 2 with 800 vandix leaves 0 and adds 100 lunarium, or 80 of either other material.
constexpr exchangeRate kRates[] = {{500, 50, 40, 40}, {800, 100, 80, 80}, {3000, 500, 400, 400}};

// The material for `level`'s price; nothing with too little vandix or another level.
void exchange(int level, const char* material, int exchangeRate::*amount) {
  if (level < 1 || level > 3) return;
  const exchangeRate& rate = kRates[level - 1];
  const int vandix = engine::Prefs::getInt("vandix");
  if (vandix < rate.price) return;
  engine::Prefs::setInt("vandix", vandix - rate.price);
  add(material, rate.*amount);
}

bool granted(const std::string& transaction) {
  const std::string list = engine::Prefs::getString(kGranted);
  return list.find(transaction + "\n") != std::string::npos;
}

}  // namespace

// --- shopManager -------------------------------------------------------------------------------

shopManager* shopManager::Instance = nullptr;

void shopManager::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void shopManager::OnDestroy() {
  // Cleared only while it still points here, so a screen that awoke in the meantime keeps its
  // registration.
  if (Instance == this) Instance = nullptr;
}

void shopManager::setTab(int tab) {
  updateTabs(tab);
  // Scroll positions by tab. 0, 0.2 and 0.5 fall inside the bands Update tests for tabs 0 to 2, so
  // the next frame confirms the choice; 1.0 for tab 3 lies beyond the last band, where Update
  // leaves the tab alone.
  static const float kPositions[] = {0.0f, 0.2f, 0.5f, 1.0f, 0.75f};
  if (tab < 0 || tab > 4 || !scrollRect) return;
  scrollRect->setNormalizedPosition({kPositions[tab], 0.0f});
}

void shopManager::lunariumExchange(int level) { exchange(level, "lunarium", &exchangeRate::lunarium); }
void shopManager::emberstoneExchange(int level) { exchange(level, "emberstone", &exchangeRate::emberstone); }
void shopManager::hydrolithExchange(int level) { exchange(level, "hydrolith", &exchangeRate::hydrolith); }

void shopManager::newcomerOffer() {
  if (offerBought('3')) return;
  markOffer("3");
  // Instance may be null, since a grant can arrive with no shop screen; the payment below does not
  // depend on it.
  if (Instance && Instance->newcomerContainer) Instance->newcomerContainer->setActive(false);
  add("lunarium", 1200);
  add("hydrolith", 1000);
  add("emberstone", 1000);
  add("vandix", 5000);
}

void shopManager::addKeys(int Keys) {
  if (offerBought('1')) return;
  add("heroKeys", Keys);
  markOffer("1");
}

void shopManager::addMaterials(int count) {
  if (offerBought('2')) return;
  add("lunarium", count);
  add("hydrolith", count);
  add("emberstone", count);
  markOffer("2");
}

void shopManager::keysPurchase(int count) { add("heroKeys", count); }
void shopManager::spinsPurchase(int count) { add("dailyRoll", count); }
void shopManager::vandixPurchase(int count) { add("vandix", count); }

void shopManager::Update() {
  if (scrollRect) {
    const float x = scrollRect->horizontalNormalizedPosition();
    if (x < 0.1f) updateTabs(0);
    else if (x < 0.3f) updateTabs(1);
    else if (x < 0.7f) updateTabs(2);
    else if (x < 0.9f) updateTabs(3);
  }
  updateStats();
  // Reads the stored marks, not an event, so offers bought in an earlier session also disappear.
  // The activeSelf test limits the switch to the frame that needs it.
  if (offerBought('1') && oneTimeOffer && oneTimeOffer->activeSelf()) oneTimeOffer->setActive(false);
  if (offerBought('2') && oneTimeOffer2 && oneTimeOffer2->activeSelf()) oneTimeOffer2->setActive(false);
  if (offerBought('3') && newcomerContainer && newcomerContainer->activeSelf()) {
    newcomerContainer->setActive(false);
    if (newcomerButton) newcomerButton->setInteractable(false);
  }
}

void shopManager::updateTabs(int tab) {
  activeTab_ = tab;
  // The running move must end before another starts on the same transform. This comes ahead of the
  // range check below, so a tab without a highlight place also stops it, and every label is
  // dimmed.
  if (highlight) engine::tween::kill(highlight->transform());
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i]) tabs[i]->setColor(static_cast<int>(i) == tab ? engine::Vec4(1.0f) : engine::Vec4(1.0f, 1.0f, 1.0f, 0.5f));
  }
  if (!highlight || tab < 0 || tab >= static_cast<int>(highlightPos.size()) || !highlightPos[static_cast<std::size_t>(tab)]) return;
  // Started again every frame the scroll stays in a band, from wherever it has got to.
  engine::tween::move(highlight->transform(), highlightPos[static_cast<std::size_t>(tab)]->transform()->position(), 0.5)
      .setEase(engine::Ease::outBack);
}

void shopManager::updateStats() {
  // Parallel to kKeys: entry i of both arrays, shown_ and labels_ describe the same balance.
  engine::ui::Text* texts[6] = {vandix, lunar, ember, hydro, keys, spins};
  static const char* kKeys[6] = {"vandix", "lunarium", "emberstone", "hydrolith", "heroKeys", "dailyRoll"};
  for (int i = 0; i < 6; ++i) {
    const int value = engine::Prefs::getInt(kKeys[i]);
    // shown_ starts at -1, so a balance of 0 is still written the first time. A missing text
    // leaves shown_ untouched and is filled once it is assigned.
    if (!texts[i] || value == shown_[i]) continue;
    shown_[i] = value;
    labels_[i] = std::to_string(value);
    texts[i]->setText(labels_[i]);
  }
}

void shopManager::dumpFields(engine::Json& out) const {
  out["scrollX"] = scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.0f;
  out["tab"] = activeTab_;
}

// --- store purchases ---------------------------------------------------------------------------

bool grantProduct(const storeProduct& p) {
  switch (p.grant) {
    case storeGrant::newcomerOffer:
      // The grant methods return nothing, so the mark is tested here first to tell a refused offer
      // from a paid one. This offer pays fixed sums and ignores amount.
      if (offerBought('3')) return false;
      shopManager::newcomerOffer();
      return true;
    case storeGrant::addKeys:
      if (offerBought('1')) return false;
      shopManager::addKeys(p.amount);
      return true;
    case storeGrant::addMaterials:
      if (offerBought('2')) return false;
      shopManager::addMaterials(p.amount);
      return true;
    case storeGrant::keysPurchase: shopManager::keysPurchase(p.amount); return true;
    case storeGrant::spinsPurchase: shopManager::spinsPurchase(p.amount); return true;
    case storeGrant::vandixPurchase: shopManager::vandixPurchase(p.amount); return true;
  }
  return false;
}

const storeProduct* storePurchases::product(std::string_view id) const {
  for (const storeProduct& p : products) {
    // The first match wins. The pointer refers into products and holds only until that list
    // changes.
    if (p.id == id) return &p;
  }
  return nullptr;
}

void storePurchases::Start() {
  engine::world().registerManager(this);
  engine::Ref<storePurchases> self(this);
  engine::Stores::store().setListener([self](const engine::Purchase& p) {
    if (self) self->completed(p);
  });
}

void storePurchases::OnDestroy() { engine::Stores::store().setListener(nullptr); }

void storePurchases::completed(const engine::Purchase& purchase) {
  if (purchase.result != engine::PurchaseResult::completed) {
    engine::logWarning(engine::cat("The purchase of '", purchase.product, "' did not complete: ",
                                   purchase.result == engine::PurchaseResult::cancelled ? "cancelled" : "failed"));
    return;
  }
  // A transaction already noted skips the grant but still reaches save and finish, which ends its
  // redelivery.
  if (!granted(purchase.transactionId)) {
    const storeProduct* p = product(purchase.product);
    if (!p) {
      // Kept unfinished: a later build that knows the product grants it.
      engine::logError(engine::cat("The store completed an unknown product '", purchase.product, "'"));
      return;
    }
    // A refused one-time offer is still noted and finished below, otherwise the store would keep
    // delivering it.
    if (!grantProduct(*p)) engine::log(engine::cat("The one-time offer '", p->id, "' was bought before; nothing granted"));
    // Noted before the save, so after a crash between save and finish the redelivery finds the id
    // and pays nothing twice.
    engine::Prefs::setString(kGranted, engine::Prefs::getString(kGranted) + purchase.transactionId + "\n");
  }
  // Finished only once the grant is on disk.
  engine::Prefs::save();
  engine::Stores::store().finish(purchase.transactionId);
}

void storePurchases::dumpFields(engine::Json& out) const {
  out["kind"] = engine::Stores::store().kind();
  engine::Json ids = engine::Json::array();
  const std::string list = engine::Prefs::getString(kGranted);
  std::size_t from = 0;
  // Each id ends with a newline, so "a\nb\n" yields a and b with no remainder. from must move past
  // the newline before the next find uses it.
  for (std::size_t at = list.find('\n'); at != std::string::npos; from = at + 1, at = list.find('\n', from)) {
    ids.push_back(list.substr(from, at - from));
  }
  out["granted"] = std::move(ids);
}

void setupPurchaseButton(engine::ui::Button* button, const std::string& product) {
  if (!button) return;
  if (engine::Stores::store().available()) {
    // The id is copied into the handler because the reference may be gone by the time of a tap.
    // Each call adds another handler, so set up a button once.
    button->onClick.addListener([product] { engine::Stores::store().buy(product); });
    return;
  }
  button->setInteractable(false);
}

}  // namespace game
