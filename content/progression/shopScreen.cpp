// The shop screen: the six counters, five tabs over a horizontal scroll view (offers, keys,
// exchanges, spins, vandix) and the purchase buttons of the store. Laid out for 1280 x 720.
#include <string>
#include <vector>

#include "content/progression/menuScreens.h"
#include "content/progression/screenParts.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"

namespace content::progression {

// The one table that ties a button's object name to its label, its store product and what the
// purchase grants. purchaseButton searches it by the first field, so renaming an entry means
// renaming it at the call that places the button too.
const std::vector<shopProductContent>& shopProducts() {
  using game::storeGrant;
  // Built once, on the first call, and never changed, so references and pointers into it stay
  // valid between calls. The last number repeats the count written in the label, except for the
  // newcomer bundle, which has 1; a new pack size has to be changed in both places and in all four
  // languages.
  static const std::vector<shopProductContent> kProducts{
      {"Buy Newcomer Bundle", {"Newcomer bundle", "Balík pre nováčika", "Balíček pro nováčka", "Набор новичка"},
       "newcomer_bundle", storeGrant::newcomerOffer, 1},
      {"Buy Keys Offer", {"30 keys, once", "30 kľúčov, raz", "30 klíčů, jednou", "30 ключей, один раз"}, "keys_offer",
       storeGrant::addKeys, 30},
      {"Buy Materials Offer", {"500 of each material, once", "500 z každého materiálu, raz", "500 z každého materiálu, jednou",
                               "500 каждого материала, один раз"},
       "materials_offer", storeGrant::addMaterials, 500},
      {"Buy Keys 10", {"10 keys", "10 kľúčov", "10 klíčů", "10 ключей"}, "keys_10", storeGrant::keysPurchase, 10},
      {"Buy Keys 50", {"50 keys", "50 kľúčov", "50 klíčů", "50 ключей"}, "keys_50", storeGrant::keysPurchase, 50},
      {"Buy Spins 5", {"5 spins", "5 točení", "5 točení", "5 вращений"}, "spins_5", storeGrant::spinsPurchase, 5},
      {"Buy Spins 20", {"20 spins", "20 točení", "20 točení", "20 вращений"}, "spins_20", storeGrant::spinsPurchase, 20},
      {"Buy Spins Offer", {"5 more spins", "5 ďalších točení", "5 dalších točení", "Ещё 5 вращений"}, "spins_offer",
       storeGrant::spinsPurchase, 5},
      {"Buy Vandix 5000", {"5,000 vandix", "5 000 vandixov", "5 000 vandixů", "5 000 вандиксов"}, "vandix_5000",
       storeGrant::vandixPurchase, 5000},
      {"Buy Vandix 20000", {"20,000 vandix", "20 000 vandixov", "20 000 vandixů", "20 000 вандиксов"}, "vandix_20000",
       storeGrant::vandixPurchase, 20000},
  };
  return kProducts;
}

// Looks the name up in shopProducts and builds a button even when the lookup fails, so callers can
// place the result without a null check. An unknown name is logged and gives a disabled button
// with the "not available" label.
engine::ui::Button* purchaseButton(const std::string& name, engine::Transform* parent, float size) {
  static const Words kNotAvailable{"Not available on this platform", "Na tejto platforme nie je dostupné",
                                   "Na této platformě není dostupné", "Недоступно на этой платформе"};
  const shopProductContent* found = nullptr;
  for (const shopProductContent& p : shopProducts()) {
    // The search runs on after a match, so with duplicate names the last entry would win.
    if (p.button == name) found = &p;
  }
  if (!found) engine::logError(engine::cat("No store product for the button '", name, "'"));
  // True only when a product was found, which is what allows found->label to be read below without
  // another null check. A known product with the store unavailable gets the "not available" label
  // but is still handed to setupPurchaseButton with its product id.
  const bool open = found && engine::Stores::store().available();
  engine::ui::Button* b = wordsButton(name, parent, open ? found->label : kNotAvailable, style::kBuy, style::kText, size);
  game::setupPurchaseButton(b, found ? found->product : std::string());
  if (!found) b->setInteractable(false);
  return b;
}

namespace {

namespace ui = engine::ui;
using engine::Vec4;

constexpr float kSection = 560.0f;

ui::Image* section(const std::string& name, engine::Transform* content, int slot, const Words& title) {
  ui::Image* area = box(name, content, style::kPanelLight);
  // Sections stand side by side in steps of 580, their width of 560 and a gap of 20: slot 2 starts
  // at 1160 and ends at 1720. The slot alone decides the place, not the order of creation.
  ui::rectOf(area->gameObject())->place({0.0f, 1.0f}, {kSection, 440.0f}, {(kSection + 20.0f) * static_cast<float>(slot), 0.0f});
  ui::Text* heading = wordsText("Heading", area->transform(), title, 24.0f, ui::TextAnchor::middleCenter, style::kAccent);
  heading->setBold(true);
  ui::rectOf(heading->gameObject())->place({0.5f, 1.0f}, {kSection - 20.0f, 40.0f}, {0.0f, -10.0f});
  return area;
}

}  // namespace

// Builds the whole screen and hands its live parts (counter texts, tab labels, highlight places,
// scroll view, offer containers) to the shopManager on the screen object. This function only lays
// out and connects; tab changes and exchanges are calls into the manager.
shopScreen addShopScreen() {
  const menuScreen s = addMenuScreen("Shop Screen", {"Shop", "Obchod", "Obchod", "Магазин"});
  engine::Transform* root = s.panel->transform();
  auto* shop = s.screen->addComponent<game::shopManager>();
  engine::Ref<game::shopManager> ref(shop);

  // The counters, top right of the title.
  struct Counter {
    const char* name;
    Words words;
    ui::Text** slot;
  };
  // Each entry holds the address of the manager's field that the loop below fills with the new
  // value text. The order also matters further down, where the exchange rows take their names from
  // entries 1, 2 and 3.
  const Counter counters[] = {
      {"Shop Vandix", {"Vandix", "Vandix", "Vandix", "Вандикс"}, &shop->vandix},
      {"Shop Lunarium", {"Lunarium", "Lunárium", "Lunárium", "Лунарий"}, &shop->lunar},
      {"Shop Emberstone", {"Emberstone", "Žeravec", "Žhavec", "Жаркамень"}, &shop->ember},
      {"Shop Hydrolith", {"Hydrolith", "Hydrolit", "Hydrolit", "Гидролит"}, &shop->hydro},
      {"Shop Keys", {"Keys", "Kľúče", "Klíče", "Ключи"}, &shop->keys},
      {"Shop Spins", {"Spins", "Točenia", "Točení", "Вращения"}, &shop->spins},
  };
  for (int i = 0; i < 6; ++i) {
    ui::Image* cell = box(counters[i].name, root, style::kPanelLight, 10.0f);
    cell->setRaycastTarget(false);
    ui::rectOf(cell->gameObject())->place({0.0f, 1.0f}, {176.0f, 54.0f}, {24.0f + 196.0f * static_cast<float>(i), -80.0f});
    ui::Text* name = wordsText("Name", cell->transform(), counters[i].words, 14.0f, ui::TextAnchor::upperLeft, style::kTextDim);
    ui::rectOf(name->gameObject())->stretch({10.0f, 4.0f}, {-6.0f, -4.0f});
    ui::Text* value = plainText("Value", cell->transform(), "0", 22.0f, ui::TextAnchor::lowerLeft, style::kText);
    value->setBold(true);
    ui::rectOf(value->gameObject())->stretch({10.0f, 4.0f}, {-6.0f, -4.0f});
    *counters[i].slot = value;
  }

  // The tabs and their highlight.
  const Words tabNames[] = {{"Offers", "Ponuky", "Nabídky", "Предложения"},
                            {"Keys", "Kľúče", "Klíče", "Ключи"},
                            {"Exchange", "Výmena", "Směna", "Обмен"},
                            {"Vandix", "Vandix", "Vandix", "Вандикс"},
                            {"Spins", "Točenia", "Točení", "Вращения"}};
  // Created before the tabs so that it lies beneath their labels. Its start place and size are
  // those of tab 0, so the two have to be changed together.
  ui::Image* highlight = box("Tab Highlight", root, Vec4(0.98f, 0.76f, 0.26f, 0.35f), 10.0f);
  highlight->setRaycastTarget(false);
  ui::rectOf(highlight->gameObject())->place({0.0f, 1.0f}, {220.0f, 46.0f}, {24.0f, -146.0f});
  shop->highlight = ui::rectOf(highlight->gameObject());
  for (int i = 0; i < 5; ++i) {
    // The button's own label stays empty and its colour fully transparent: the text comes from
    // wordsText, which follows the language, and the highlight shows through from below.
    ui::Button* tab = ui::createButton("Shop Tab " + std::to_string(i), root, "", Vec4(0.0f), style::kText);
    ui::rectOf(tab->gameObject())->place({0.0f, 1.0f}, {220.0f, 46.0f}, {24.0f + 236.0f * static_cast<float>(i), -146.0f});
    ui::Text* label = wordsText("Label", tab->transform(), tabNames[i], 22.0f, ui::TextAnchor::middleCenter, style::kText);
    label->setBold(true);
    ui::rectOf(label->gameObject())->stretch();
    shop->tabs.push_back(label);
    // An empty rectangle covering the tab, kept as the highlight's place for it. Labels and places
    // are pushed in the same pass, so index i means the same tab in both lists and in setTab.
    engine::GameObject* spot = ui::createRect("Highlight Position", tab->transform());
    ui::rectOf(spot)->stretch();
    shop->highlightPos.push_back(ui::rectOf(spot));
    tab->onClick.addListener([ref, i] {
      if (ref) ref->setTab(i);
    });
  }

  ui::ScrollRect* scroll = ui::createScrollView("Shop Scroll", root, true, false);
  // The top margin of 206 starts the view 14 below the tabs, which end at 146 + 46 = 192. In the
  // panel of 1240 by 680 this leaves 1192 by 450, enough for two whole sections and their height
  // of 440.
  ui::rectOf(scroll->gameObject())->stretch({24.0f, 24.0f}, {-24.0f, -206.0f});
  shop->scrollRect = scroll;
  engine::Transform* content = scroll->content()->transform();
  // Five steps of 580 less the gap after the last section: 2880, exactly where slot 4 ends (2320 +
  // 560). A sixth section needs the 5 raised, or it would lie past the scrolled width.
  scroll->content()->setSizeDelta({5.0f * (kSection + 20.0f) - 20.0f, 440.0f});

  // Places a purchase button centred under its parent's top edge. The name has to be one from
  // shopProducts; rows 64 high at -70 and -150 leave 16 between them.
  auto buyRow = [](engine::Transform* parent, const std::string& name, float y) {
    ui::Button* b = purchaseButton(name, parent, 20.0f);
    ui::rectOf(b->gameObject())->place({0.5f, 1.0f}, {420.0f, 64.0f}, {0.0f, y});
    return b;
  };

  // Every section sold through the store stands under one object, so a build without the store's
  // purchases hides them together and keeps the exchanges.
  engine::GameObject* storeOffers = ui::createRect("Store Offers", content);
  // Filling the content exactly keeps slot positions the same for sections under this object and
  // for the exchanges, which hang on the content directly. Hiding it leaves slot 2 where it is.
  ui::rectOf(storeOffers)->stretch();
  engine::Transform* store = storeOffers->transform();

  // Offers: the newcomer bundle and the two one-time offers.
  ui::Image* offers = section("Offers", store, 0, tabNames[0]);
  ui::Image* newcomer = box("Newcomer Offer", offers->transform(), style::kPanel);
  ui::rectOf(newcomer->gameObject())->place({0.5f, 1.0f}, {520.0f, 150.0f}, {0.0f, -58.0f});
  // These amounts are fixed text, not read from shopProducts, so a change to what the bundle
  // grants must be made here too, in each language.
  ui::Text* bundle = wordsText("Bundle Contents", newcomer->transform(),
                               {"5,000 vandix, 1,200 lunarium, 1,000 emberstone, 1,000 hydrolith",
                                "5 000 vandixov, 1 200 lunária, 1 000 žeravca, 1 000 hydrolitu",
                                "5 000 vandixů, 1 200 lunária, 1 000 žhavce, 1 000 hydrolitu",
                                "5 000 вандиксов, 1 200 лунария, 1 000 жаркаменя, 1 000 гидролита"},
                               17.0f, ui::TextAnchor::middleCenter, style::kText);
  bundle->setWrap(true);
  ui::rectOf(bundle->gameObject())->place({0.5f, 1.0f}, {500.0f, 56.0f}, {0.0f, -8.0f});
  shop->newcomerButton = buyRow(newcomer->transform(), "Buy Newcomer Bundle", -72.0f);
  shop->newcomerContainer = newcomer->gameObject();
  // A fully transparent box that gives the offer an object of its own, so the manager can hide it
  // with its button. Places are fixed, so the other offers do not move up.
  ui::Image* keysOffer = box("Keys Offer", offers->transform(), Vec4(0.0f));
  ui::rectOf(keysOffer->gameObject())->place({0.5f, 1.0f}, {520.0f, 80.0f}, {0.0f, -220.0f});
  buyRow(keysOffer->transform(), "Buy Keys Offer", -8.0f);
  shop->oneTimeOffer = keysOffer->gameObject();
  ui::Image* materialsOffer = box("Materials Offer", offers->transform(), Vec4(0.0f));
  ui::rectOf(materialsOffer->gameObject())->place({0.5f, 1.0f}, {520.0f, 80.0f}, {0.0f, -310.0f});
  buyRow(materialsOffer->transform(), "Buy Materials Offer", -8.0f);
  shop->oneTimeOffer2 = materialsOffer->gameObject();

  ui::Image* keys = section("Key Packs", store, 1, tabNames[1]);
  buyRow(keys->transform(), "Buy Keys 10", -70.0f);
  buyRow(keys->transform(), "Buy Keys 50", -150.0f);

  // Exchanges: three materials by three levels.
  ui::Image* exchanges = section("Exchanges", content, 2, tabNames[2]);
  struct Material {
    const char* name;
    Words words;
    void (game::shopManager::*exchange)(int);
    int amounts[3];
  };
  const Material materials[] = {
      {"Lunarium", counters[1].words, &game::shopManager::lunariumExchange, {50, 100, 500}},
      {"Emberstone", counters[2].words, &game::shopManager::emberstoneExchange, {40, 80, 400}},
      {"Hydrolith", counters[3].words, &game::shopManager::hydrolithExchange, {40, 80, 400}},
  };
  // One price per level, shared by the three materials: level 1 of lunarium reads "+50  /  500 V".
  // These prices and the amounts above only make the label; the click passes just the level, so
  // they must agree with what the manager's exchange methods do.
  const int prices[] = {500, 800, 3000};
  for (int m = 0; m < 3; ++m) {
    ui::Text* name = wordsText(std::string(materials[m].name) + " Row", exchanges->transform(), materials[m].words, 18.0f,
                               ui::TextAnchor::middleLeft, style::kTextDim);
    // The name is 40 high and its buttons 64, so it starts 12 lower to share their centre line: in
    // the first row both centres lie at -106.
    ui::rectOf(name->gameObject())->place({0.0f, 1.0f}, {120.0f, 40.0f}, {14.0f, -86.0f - 110.0f * static_cast<float>(m)});
    // Levels count from 1 because that is what the exchange methods are given; array indexes and
    // positions subtract 1.
    for (int level = 1; level <= 3; ++level) {
      const std::string label = engine::cat("+", materials[m].amounts[level - 1], "  /  ", prices[level - 1], " V");
      ui::Button* b = ui::createButton("Exchange " + std::string(materials[m].name) + " " + std::to_string(level),
                                       exchanges->transform(), label, style::kButton, style::kGold);
      ui::rectOf(b->gameObject())->place({0.0f, 1.0f}, {132.0f, 64.0f},
                                         {140.0f + 138.0f * static_cast<float>(level - 1), -74.0f - 110.0f * static_cast<float>(m)});
      if (auto* t = b->gameObject()->getComponentInChildren<ui::Text>()) {
        t->setFontSize(15.0f);
        t->setWrap(true);
      }
      // Copied out because the materials array is local and gone by the time of a click. The
      // handler holds the member pointer and the level by value.
      auto exchange = materials[m].exchange;
      b->onClick.addListener([ref, exchange, level] {
        if (ref) (ref.get()->*exchange)(level);
      });
    }
  }

  ui::Image* spins = section("Spin Packs", store, 3, tabNames[4]);
  buyRow(spins->transform(), "Buy Spins 5", -70.0f);
  buyRow(spins->transform(), "Buy Spins 20", -150.0f);
  ui::Image* vandix = section("Vandix Packs", store, 4, tabNames[3]);
  buyRow(vandix->transform(), "Buy Vandix 5000", -70.0f);
  buyRow(vandix->transform(), "Buy Vandix 20000", -150.0f);

  // Hidden only once everything is in place; opening it later is a matter of activating this
  // object. The store's group is returned with it so that the caller can switch the paid sections
  // off separately.
  s.screen->setActive(false);
  return {s.screen, storeOffers};
}

}  // namespace content::progression
