// The shop screen of the main menu: the profile's currencies, vandix exchanged for the three
// materials, and the grants of store purchases (one-time offers leave the screen once bought).
//
// Sections: shopManager · store purchases.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/store.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

// --- shopManager -------------------------------------------------------------------------------

class shopManager : public engine::Component {
 public:
  static shopManager* Instance;

  std::vector<engine::ui::Text*> tabs;
  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::ui::RectTransform* highlight = nullptr;
  std::vector<engine::ui::RectTransform*> highlightPos;
  engine::ui::Text* vandix = nullptr;
  engine::ui::Text* lunar = nullptr;
  engine::ui::Text* ember = nullptr;
  engine::ui::Text* hydro = nullptr;
  engine::ui::Text* keys = nullptr;
  engine::ui::Text* spins = nullptr;
  engine::GameObject* oneTimeOffer = nullptr;
  engine::GameObject* oneTimeOffer2 = nullptr;
  engine::GameObject* newcomerContainer = nullptr;
  engine::ui::Button* newcomerButton = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  void setTab(int tab);
  void lunariumExchange(int level);
  void emberstoneExchange(int level);
  void hydrolithExchange(int level);

  // The store's grants; they need no screen.
  static void newcomerOffer();
  static void addKeys(int Keys);
  static void addMaterials(int count);
  static void keysPurchase(int count);
  static void spinsPurchase(int count);
  static void vandixPurchase(int count);

  int activeTab() const { return activeTab_; }

 private:
  void updateTabs(int activeTab);
  void updateStats();
  int activeTab_ = -1;
  int shown_[6] = {-1, -1, -1, -1, -1, -1};
  std::string labels_[6];
};

// --- store purchases ---------------------------------------------------------------------------

enum class storeGrant { newcomerOffer, addKeys, addMaterials, keysPurchase, spinsPurchase, vandixPurchase };

struct storeProduct {
  std::string id;
  storeGrant grant;
  int amount;
};

// Pays `product`'s grant; false for a one-time offer bought before, which pays nothing.
bool grantProduct(const storeProduct& product);

// Listens to the store for the whole menu scene: each completed transaction is granted once,
// saved, and only then finished, so one lost to a crash comes again and is granted then.
class storePurchases : public engine::Component {
 public:
  std::vector<storeProduct> products;

  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void completed(const engine::Purchase& purchase);
  const storeProduct* product(std::string_view id) const;
};

// The purchase button of one product: buys it from the store, or takes no taps where there is
// no store.
void setupPurchaseButton(engine::ui::Button* button, const std::string& product);

}  // namespace game
