// The main menu scene (build index 0): the game's entry point and the hub between runs. Over the
// view of the dunes: the title, Play and (desktop) exit, the menu text switch and the one-time
// notice.
#include <string>
#include <vector>

#include "content/progression/menuScreens.h"
#include "content/progression/screenParts.h"
#include "content/scenes/mainMenuWorld.h"
#include "content/ui/profileScreen.h"
#include "content/ui/settingsScreen.h"
#include "content/ui/uiStyle.h"
#include "content/ui/uiAnimations.h"
#include "content/ui/tooltipContent.h"
#include "content/ui/walkthroughs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/platform/PlatformManager.h"
#include "game/progression/savingSystem.h"
#include "game/ui/localization.h"
#include "game/ui/mainMenu.h"
#include "game/ui/Settings.h"
#include "game/ui/mainMenuTextDisabler.h"
#include "game/tutorial/screenTutorial.h"
#include "game/ui/sceneRouting.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::Vec4;

// What the one-time notice gives the players it is shown to.
constexpr int kNoticeGift = 500;
// Seconds the black screen takes to fade out as the menu comes up.
constexpr double kBlackFade = 0.5;
// Play, Exit and Settings end left of the desktop's full menu bar, which reaches x 344.
constexpr float kColumnWidth = 240.0f;

// Label colour for the two buttons filled with the accent colour, Play and Claim; the other menu
// buttons pass a text colour from the style.
const Vec4 kDarkLabel{0.08f, 0.07f, 0.1f, 1.0f};
// White at 35 % alpha, so the label can still be read through the flash that lies over it.
const Vec4 kFill{1.0f, 1.0f, 1.0f, 0.35f};
const Vec4 kDim{0.0f, 0.0f, 0.0f, 0.62f};

// The order is fixed as Slovak, Czech, Russian, and the strings carry no language tag, so a
// swapped pair would show up only on screen. English is not in the list: it is the text the label
// was created with.
void translate(ui::Text* text, std::vector<std::string> slovakCzechRussian) {
  text->gameObject()->addComponent<game::localization>()->texts = std::move(slovakCzechRussian);
}

// A button with its label in four languages and a hidden flash ("Fill") over it.
ui::Button* menuButton(const char* name, engine::Transform* parent, const char* english,
                       std::vector<std::string> slovakCzechRussian, Vec4 colour, Vec4 labelColour, float fontSize) {
  // The label is looked up by the child name "Text" that the button factory gives it, and the
  // result is used unchecked, so this depends on that name staying the same.
  ui::Button* button = ui::createButton(name, parent, english, colour, labelColour);
  ui::Text* label = button->transform()->find("Text")->gameObject()->getComponent<ui::Text>();
  label->setFontSize(fontSize);
  label->setBold(true);
  translate(label, std::move(slovakCzechRussian));
  // The flash is created after the label and stretched over the whole button. It takes no
  // raycasts, so while it shows, a tap still reaches the button under it. It starts inactive; the
  // click handlers hand it to the menu, which plays it.
  ui::Image* fill = ui::createImage("Fill", button->transform(), kFill);
  fill->setCornerRadius(8.0f);
  fill->setRaycastTarget(false);
  ui::rectOf(fill->gameObject())->stretch();
  fill->gameObject()->setActive(false);
  return button;
}

// Works for buttons made by menuButton, which adds the "Fill" child. The result of the lookup is
// used unchecked, so a button from another factory must not be passed in.
engine::GameObject* fillOf(ui::Button* button) { return button->transform()->find("Fill")->gameObject(); }

// Builds the notice hidden and returns its dim layer. The panel, texts and Claim button all hang
// under that layer, so switching this one object shows or hides the whole notice. The caller
// stores it in the menu as apologyForABugScreen.
engine::GameObject* buildNotice(game::mainMenu* menu, engine::Transform* canvas) {
  // The dim layer takes every tap until the gift is claimed.
  ui::Image* dim = ui::createImage("Notice", canvas, kDim);
  ui::rectOf(dim->gameObject())->stretch();
  ui::Image* panel = ui::createImage("Notice Panel", dim->transform(), style::kPanel);
  panel->setCornerRadius(18.0f);
  ui::rectOf(panel->gameObject())->place({0.5f, 0.5f}, {760.0f, 400.0f});

  ui::Text* title = ui::createText("Notice Title", panel->transform(), "Thank you for playing", 38.0f,
                                   ui::TextAnchor::middleCenter, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {680.0f, 60.0f}, {0.0f, -28.0f});
  translate(title, {"Ďakujeme, že hráte", "Děkujeme, že hrajete", "Спасибо, что играете"});

  // The texts in all four languages and the Claim handler take the amount from the same constant,
  // so what is promised and what is paid cannot drift apart.
  const std::string gift = std::to_string(kNoticeGift);
  ui::Text* body = ui::createText(
      "Notice Text", panel->transform(),
      engine::cat("A fault in an earlier version of the game could undo part of your progress. We are sorry. "
                  "Please accept this gift of ", gift, " vandix."),
      26.0f, ui::TextAnchor::middleCenter, style::kText);
  // The insets keep the body clear of its neighbours in the 400 high panel: the Claim button takes
  // 32 + 66 = 98 from the bottom against an inset of 110, and the title 28 + 60 = 88 from the top
  // against 100. A taller title or button needs new insets here.
  ui::rectOf(body->gameObject())->stretch({48.0f, 110.0f}, {-48.0f, -100.0f});
  translate(body, {engine::cat("Chyba v staršej verzii hry mohla vrátiť časť vášho postupu. Ospravedlňujeme sa. "
                               "Prijmite, prosím, tento dar: ", gift, " vandixov."),
                   engine::cat("Chyba ve starší verzi hry mohla vrátit část vašeho postupu. Omlouváme se. "
                               "Přijměte prosím tento dar: ", gift, " vandixů."),
                   engine::cat("Ошибка в одной из прошлых версий игры могла откатить часть вашего прогресса. "
                               "Приносим извинения. Примите, пожалуйста, этот подарок: ", gift, " вандиксов.")});

  ui::Button* claim = menuButton("Claim", panel->transform(), "Claim", {"Prevziať", "Převzít", "Забрать"},
                                 style::kAccent, kDarkLabel, 30.0f);
  ui::rectOf(claim->gameObject())->place({0.5f, 0.0f}, {280.0f, 66.0f}, {0.0f, 32.0f});
  engine::GameObject* notice = dim->gameObject();
  // Hiding the notice in the same handler takes the Claim button away with it, so one showing pays
  // the gift once.
  claim->onClick.addListener([menu, notice] {
    menu->addVandix(kNoticeGift);
    notice->setActive(false);
  });
  notice->setActive(false);
  return notice;
}

// The two marks on the shop button, which the platform manager later receives as shopLockIcon and
// shopButtonIcon.
struct ShopIcons {
  engine::GameObject* lock = nullptr;
  engine::GameObject* icon = nullptr;
};

// The shop button's corner mark: a bag while it opens, a padlock while the profile is too young.
ShopIcons addShopIcons(ui::Button* shop) {
  // None of the marks takes raycasts, so a tap on the button's corner still counts as a tap on the
  // shop button.
  ui::Image* bag = ui::createImage("Shop Icon", shop->transform(), style::kAccent);
  bag->setCornerRadius(3.0f);
  bag->setRaycastTarget(false);
  ui::rectOf(bag->gameObject())->place({1.0f, 1.0f}, {14.0f, 12.0f}, {-6.0f, -6.0f});
  ui::Image* lock = ui::createImage("Shop Lock Icon", shop->transform(), style::kTextDim);
  lock->setCornerRadius(3.0f);
  lock->setRaycastTarget(false);
  ui::rectOf(lock->gameObject())->place({1.0f, 1.0f}, {16.0f, 12.0f}, {-6.0f, -14.0f});
  // A child of the padlock body, raised 7 above its top edge, so that hiding the lock object hides
  // the shackle too.
  ui::Image* shackle = ui::createImage("Shackle", lock->transform(), style::kTextDim);
  shackle->setCornerRadius(4.0f);
  shackle->setRaycastTarget(false);
  ui::rectOf(shackle->gameObject())->place({0.5f, 1.0f}, {10.0f, 10.0f}, {0.0f, 7.0f});
  // The button starts with the bag showing and the padlock hidden.
  lock->gameObject()->setActive(false);
  // The values follow the struct's field order, lock first and then bag. Both have the same type,
  // so swapping them would still compile.
  return {lock->gameObject(), bag->gameObject()};
}

// Builds the whole scene in one pass. The menu component comes early because the click handlers
// capture it, and the platform manager comes near the end because it is given buttons and screens
// that must exist by then.
void buildMainMenu() {
  engine::instantiate("Menu Sound Hub");
  engine::instantiate("Notification");
  // The hero files of the profile: read here, the amounts written again when the game ends.
  engine::GameObject::create("Saving System")->addComponent<game::savingSystem>()->mainMenu = true;

  auto* controller = engine::GameObject::create("Menu Controller");
  auto* menu = controller->addComponent<game::mainMenu>();
  // Fills the menu's ship, ship points and sandstorm, besides placing the camera, light and sky.
  buildMainMenuWorld(*menu);

  engine::GameObject* canvas = ui::createCanvas("Menu Canvas");
  // The text the player may hide to see the view.
  engine::GameObject* menuText = ui::createRect("Menu Text", canvas->transform());
  // Stretched over the canvas so that the title, rule and tagline are placed as if they lay on the
  // canvas itself. The buttons are not its children, so they stay when the text is hidden.
  ui::rectOf(menuText)->stretch();
  ui::Text* title = ui::createText("Title", menuText->transform(), "PLANETARY\nBASTION", 92.0f,
                                   ui::TextAnchor::upperLeft, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.0f, 1.0f}, {700.0f, 230.0f}, {92.0f, -84.0f});
  ui::Image* rule = ui::createImage("Title Rule", menuText->transform(), style::kAccent);
  rule->setRaycastTarget(false);
  ui::rectOf(rule->gameObject())->place({0.0f, 1.0f}, {140.0f, 5.0f}, {98.0f, -330.0f});
  ui::Text* tagline = ui::createText("Tagline", menuText->transform(), "Defend your base on three planets", 28.0f,
                                     ui::TextAnchor::middleLeft, style::kText);
  ui::rectOf(tagline->gameObject())->place({0.0f, 1.0f}, {760.0f, 44.0f}, {98.0f, -346.0f});
  translate(tagline, {"Ubráňte svoju základňu na troch planétach", "Ubraňte svou základnu na třech planetách",
                      "Защитите свою базу на трёх планетах"});

  ui::Button* play = menuButton("Play", canvas->transform(), "Play", {"Hrať", "Hrát", "Играть"}, style::kAccent,
                                kDarkLabel, 42.0f);
  ui::rectOf(play->gameObject())->place({0.0f, 0.0f}, {kColumnWidth, 88.0f}, {96.0f, 196.0f});
  engine::GameObject* playFill = fillOf(play);
  play->onClick.addListener([menu, playFill] {
    menu->play(playFill);
    menu->startGame();
  });

  // Phones leave through their own system controls.
  ui::Button* exit = menuButton("Exit", canvas->transform(), "Exit", {"Ukončiť", "Ukončit", "Выход"},
                                style::kPanelLight, style::kText, 28.0f);
  // The column is stacked from the bottom with gaps of 20: Settings runs from 36 to 96, Exit from
  // 116 to 176 and Play from 196 to 284. Changing one height means moving the buttons above it.
  ui::rectOf(exit->gameObject())->place({0.0f, 0.0f}, {kColumnWidth, 60.0f}, {96.0f, 116.0f});
  engine::GameObject* exitFill = fillOf(exit);
  exit->onClick.addListener([menu, exitFill] {
    menu->playFillAnimation(exitFill);
    menu->exit();
  });
  // Hidden at build and handed over as exitBtn; nothing in this builder shows it.
  exit->gameObject()->setActive(false);
  menu->exitBtn = exit->gameObject();

  // Sits on the canvas and not on the text object, so it stays active while the text is hidden.
  auto* textChoice = canvas->addComponent<game::mainMenuTextDisabler>();
  ui::Button* hide = menuButton("HideText", canvas->transform(), "Hide text",
                                {"Skryť text", "Skrýt text", "Скрыть текст"}, style::kPanel, style::kTextDim, 20.0f);
  ui::Button* show = menuButton("ShowText", canvas->transform(), "Show text",
                                {"Zobraziť text", "Zobrazit text", "Показать текст"}, style::kPanel, style::kTextDim,
                                20.0f);
  // Both buttons get the same rectangle, because one replaces the other in the same corner.
  for (ui::Button* b : {hide, show}) {
    ui::rectOf(b->gameObject())->place({1.0f, 1.0f}, {200.0f, 48.0f}, {-32.0f, -32.0f});
  }
  engine::GameObject* hideObject = hide->gameObject();
  engine::GameObject* showObject = show->gameObject();
  // The two handlers mirror each other: each passes the choice on (1 for shown, 0 for hidden),
  // switches the text and swaps the buttons. The visible button therefore offers the opposite of
  // the current state.
  show->onClick.addListener([textChoice, menuText, hideObject, showObject] {
    textChoice->enableText(1);
    menuText->setActive(true);
    showObject->setActive(false);
    hideObject->setActive(true);
  });
  hide->onClick.addListener([textChoice, menuText, hideObject, showObject] {
    textChoice->enableText(0);
    menuText->setActive(false);
    hideObject->setActive(false);
    showObject->setActive(true);
  });
  // Matches the starting state, in which the text is visible and Hide is the button on offer.
  showObject->setActive(false);
  // Here enable is the button that brings the text back and disable the one that hides it.
  textChoice->enable = show;
  textChoice->disable = hide;

  engine::Transform* bar = addProfile(canvas->transform());
  namespace screens = content::progression;
  // The screen is built as an argument, so it exists before its button is made. These label lists
  // begin with English, unlike the three-language lists that menuButton takes.
  screens::addMenuBarButton(bar, "Heroes Button", {"Heroes", "Hrdinovia", "Hrdinové", "Герои"}, screens::addHeroesScreen());
  screens::addMenuBarButton(bar, "Bases Button", {"Bases", "Základne", "Základny", "Базы"}, screens::addBasesScreen());
  screens::addMenuBarButton(bar, "Enhancements Button", {"Enhance", "Vylepšenia", "Vylepšení", "Улучшения"},
                            screens::addEnhancementsScreen());
  // The store's completions are granted for the whole menu scene, whichever screen is open.
  auto* purchases = engine::GameObject::create("Store Purchases")->addComponent<game::storePurchases>();
  // Copies product, grant and amount of every shop product in that order, so the component does
  // not depend on the content table afterwards.
  for (const screens::shopProductContent& p : screens::shopProducts()) purchases->products.push_back({p.product, p.grant, p.amount});
  // The Achievements, Daily Wheel, Shop and Guidebook buttons are kept because the platform
  // manager needs them below; the buttons before them are not needed again.
  ui::Button* achievements = screens::addMenuBarButton(
      bar, "Achievements Button", {"Achievements", "Úspechy", "Úspěchy", "Достижения"}, screens::addAchievementsScreen());
  ui::Button* wheel = screens::addMenuBarButton(bar, "Daily Wheel Button",
                                                {"Daily Wheel", "Denné koleso", "Denní kolo", "Колесо"},
                                                screens::addDailyWheelScreen());
  const screens::shopScreen shopScreen = screens::addShopScreen();
  ui::Button* shop = screens::addMenuBarButton(bar, "Shop Button", {"Shop", "Obchod", "Obchod", "Магазин"}, shopScreen.screen);
  const ShopIcons shopIcons = addShopIcons(shop);
  // Last on the bar, so that the phones, which hide it, leave no gap.
  ui::Button* guide = screens::addMenuBarButton(bar, "Guidebook Button", {"Guidebook", "Príručka", "Příručka", "Справочник"},
                                                screens::addGuidebookScreen());
  // Added to the canvas after the Play, Exit and text buttons, so that its dim layer lies over
  // them.
  menu->apologyForABugScreen = buildNotice(menu, canvas->transform());

  // Shown at load so that its start runs; it hides itself and brings up the first-run questions
  // when their time has come.
  game::Settings* settings = addSettingsScreen(false);
  // Set while the settings screen is still active, before it is put to sleep further down.
  settings->preferencesScreen = addPreferencesScreen();
  ui::Button* open = menuButton("Settings Button", canvas->transform(), "Settings",
                                {"Nastavenia", "Nastavení", "Настройки"}, style::kPanelLight, style::kText, 28.0f);
  ui::rectOf(open->gameObject())->place({0.0f, 0.0f}, {kColumnWidth, 60.0f}, {96.0f, 36.0f});
  engine::GameObject* screen = settings->gameObject();
  open->onClick.addListener([screen] { screen->setActive(true); });
  // From here on the screen is opened by the Settings button, or by the platform manager, which
  // gets the same object below.
  screen->setActive(false);

  // Over the menu and under its screens; it begins once the menu has come up and the profile has
  // read its record.
  engine::GameObject* popUpCanvas = ui::createCanvas("Leveling Pop-up Canvas", style::kPauseOrder - 1);
  engine::GameObject* popUp = addWalkthrough(kLevelingPopUpWalkthrough, popUpCanvas->transform(), canvas->transform())->gameObject();
  // Sleeps until the black screen has faded; the fade's completion handler wakes it.
  popUp->setActive(false);

  // Over everything while the menu comes up, then gone.
  engine::GameObject* fadeCanvas = ui::createCanvas("Black Screen", style::kLoadingOrder);
  ui::Image* black = ui::createImage("Black Screen Image", fadeCanvas->transform(), {0.0f, 0.0f, 0.0f, 1.0f});
  ui::rectOf(black->gameObject())->stretch();
  black->setRaycastTarget(false);
  auto* fade = fadeCanvas->addComponent<ui::CanvasGroup>();
  // With raycasts off on both the image and the group, the menu can be tapped while the black is
  // still fading.
  fade->setBlocksRaycasts(false);
  // Runs the group's alpha down to 0 in half a second. The ease is linear, so the black is half
  // gone after 0.25 s. On completion the canvas is switched off first, then the pop-up is woken,
  // so the two do not overlap.
  engine::tween::fade(fade, [fade] { return fade->alpha(); }, [fade](float a) { fade->setAlpha(a); }, 0.0f, kBlackFade)
      .setEase(engine::Ease::linear)
      .onComplete([fadeCanvas, popUp] {
        fadeCanvas->setActive(false);
        popUp->setActive(true);
      });
  fadeCanvas->setActive(false);

  // Set up asleep: its creation steps show the settings screen and the black screen.
  engine::GameObject* flags = engine::GameObject::create("Platform Manager");
  flags->setActive(false);
  auto* platform = flags->addComponent<game::PlatformManager>();
  platform->isMainMenu = true;
  platform->SettingsScreen = screen;
  platform->BlackScreen = fadeCanvas;
  platform->rouletteButton = wheel->gameObject();
  platform->achievementsButton = achievements->gameObject();
  platform->shopButton = shop;
  platform->shopLockIcon = shopIcons.lock;
  platform->shopButtonIcon = shopIcons.icon;
  platform->guidebookButton = guide->gameObject();
  // Despite its name this field takes the store offers inside the shop screen; the button itself
  // went into shopButton.
  platform->shopButtonObj = shopScreen.storeOffers;
  // Waking the object comes after the last field is set, because its creation steps use the
  // screens and buttons assigned above.
  flags->setActive(true);
  addVelmor();
  addTooltips(mainMenuHints());
  animateSceneButtons();
}

// A namespace-scope object whose constructor registers the builder during static initialisation,
// so nothing in this file calls buildMainMenu directly.
const engine::SceneRegistration kMainMenu(game::scenes::kMainMenuIndex, std::string(game::scenes::kMainMenu),
                                          buildMainMenu);

}  // namespace
}  // namespace content
