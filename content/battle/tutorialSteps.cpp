// The tutorial of the first battle, laid out for 1280 x 720 on an overlay over the field and its
// controls: every step a text box (with an arrow toward what it speaks of, and a "Tutorial Next
// Button" where it waits for a click), the planet introductions, the two tips, and the pause
// screen's settings and exit buttons. The steps that explain a topic carry a "Guidebook Link Button"
// that pauses the battle and opens the guidebook at that topic's tab.
//
// Sections: step pieces · the lessons · guidebook links · introductions and tips · the pause screen ·
// wiring.
#include "content/battle/tutorialSteps.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/battle/panels.h"
#include "content/progression/menuScreens.h"
#include "content/ui/settingsScreen.h"
#include "content/ui/uiAnimations.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/laboratory.h"
#include "game/run/gameSpeedup.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/Settings.h"
#include "game/ui/guidebook.h"
#include "game/ui/sceneRouting.h"
#include "game/ui/uiAnimation.h"

namespace content {
namespace {

namespace ui = engine::ui;
using Words = std::vector<std::string>;

// Over the shop and the field's controls, under the card screens so that a dealt card stays
// clickable beside the text.
constexpr int kTutorialOrder = style::kWarningsOrder + 20;
// Laid over the screen behind the text box, and just for steps that wait for the tutorial's own
// button.
const engine::Vec4 kDim{0.0f, 0.0f, 0.0f, 0.45f};

// --- step pieces ---------------------------------------------------------------------------------

struct Text4 {
  const char* en;
  // Slovak, Czech, Russian, in that order; typed steps put `en` in front of them.
  Words skCzRu;
};

// Where an arrow points from the text box: none, or an anchor on the screen.
struct Arrow {
  // False by default, so writing {} for the arrow in a lesson means no arrow.
  bool shown = false;
  // A fraction of the screen with y pointing up: {0, 0} is the bottom left corner, {0, 1} the top
  // left.
  engine::Vec2 anchor{0.5f, 0.5f};
  // Offset from the anchor: {120, -130} on the top left anchor is 120 to the right and 130 down.
  engine::Vec2 at{0.0f, 0.0f};
  // Glyph and `bob` are set separately and have to agree; an arrow that points up needs "up" as
  // well, as kToMoney has.
  const char* glyph = "▼";
  // The way it bobs: toward what it points at.
  const char* bob = "down";
};

struct StepLook {
  // The lessons fill this struct by position (name, text, next, arrow, belowCards, typed). In
  // `true, kToBase, true` the last value is therefore belowCards; a new field in the middle would
  // shift the values after it.
  const char* name;
  Text4 text;
  // Waits for its button; otherwise a game event moves it on, and the field stays free to use.
  bool next = false;
  Arrow arrow{};
  // Shown while the start draw is up: the text box keeps to the strip below the cards, which
  // would cover it at the top.
  bool belowCards = false;
  // Types itself in, as a planet's introduction does.
  bool typed = false;
};

// `button` names the step's button; the tutorial's steps advance their part with it.
game::stepCompletor* buildStep(engine::Transform* overlay, const StepLook& look, int part,
                               const char* button = "Tutorial Next Button") {
  // The root of the step: dim, text box and arrow are its children, so one setActive shows or
  // hides them together.
  engine::GameObject* step = ui::createRect(look.name, overlay);
  ui::rectOf(step)->stretch();
  // An introduction leaves the field in view: only the tutorial's own waits dim it.
  if (look.next && std::string_view(button) == "Tutorial Next Button") {
    // Created before the text box so that it lies behind it. The button name is compared as a
    // string_view because comparing two const char* would compare addresses, not letters.
    ui::Image* dim = ui::createImage("Tutorial Dim", step->transform(), kDim);
    ui::rectOf(dim->gameObject())->stretch();
  }
  ui::Image* box = ui::createImage("Tutorial Text Box", step->transform(), style::kPanel);
  box->setCornerRadius(16.0f);
  if (look.belowCards) {
    // Wide and low at the bottom edge, 1040 x 140, to leave the height above it to the cards.
    ui::rectOf(box->gameObject())->place({0.5f, 0.0f}, {1040.0f, 140.0f}, {0.0f, 6.0f});
  } else {
    // Under the top edge. A step with a button gets 190 in height, one without gets 120.
    ui::rectOf(box->gameObject())->place({0.5f, 1.0f}, {760.0f, look.next ? 190.0f : 120.0f}, {0.0f, -96.0f});
  }
  ui::Text* text = ui::createText("Tutorial Text", box->transform(), look.text.en, look.belowCards ? 22.0f : 24.0f,
                                  ui::TextAnchor::middleCenter, style::kText);
  // The lower inset clears the button: it is 52 tall and starts at 14, so it ends at 66 and the
  // text begins at 70. Below the cards it starts at 8 and ends at 60, with the text from 62. Move
  // the button and these numbers have to follow.
  ui::rectOf(text->gameObject())->stretch({24.0f, look.next ? (look.belowCards ? 62.0f : 70.0f) : 10.0f}, {-24.0f, -6.0f});
  if (look.typed) {
    // A typed text gets the four wordings in one list, English first, and goes through typeIn in
    // place of translate.
    Words all{look.text.en};
    all.insert(all.end(), look.text.skCzRu.begin(), look.text.skCzRu.end());
    typeIn(text, std::move(all));
  } else {
    translate(text, look.text.skCzRu);
  }
  auto* completor = step->addComponent<game::stepCompletor>();
  // Ties the step to its part; the number is the one passed to steps for the whole list.
  completor->tutorialPart = part;
  if (look.next) {
    ui::Button* next = labelledButton(button, box->transform(), "Next", style::kAccent, style::kPanel,
                                      {"Ďalej", "Dále", "Далее"});
    ui::rectOf(next->gameObject())->place({0.5f, 0.0f}, {200.0f, 52.0f}, {0.0f, look.belowCards ? 8.0f : 14.0f});
    // An introduction's button has its own action: the step button does nothing outside the tutorial.
    if (std::string_view(button) == "Tutorial Next Button") {
      // The plain pointer is enough because button and completor belong to the same step and go
      // together. introduction destroys its completor early, and its button name keeps it out of
      // this branch.
      next->onClick.addListener([completor] { completor->stepCompleted(); });
    }
  }
  if (look.arrow.shown) {
    ui::Text* arrow = ui::createText("Tutorial Arrow", step->transform(), look.arrow.glyph, 64.0f,
                                     ui::TextAnchor::middleCenter, style::kAccent);
    // The arrow may lie over the very thing it points at, so it must not catch the press.
    arrow->setRaycastTarget(false);
    ui::rectOf(arrow->gameObject())->place(look.arrow.anchor, {80.0f, 80.0f}, look.arrow.at);
    auto* bob = arrow->gameObject()->addComponent<game::arrowAnimator>();
    bob->mode = look.arrow.bob;
    bob->ammount = anim::kArrowBob;
    bob->time = anim::kArrowBobSeconds;
  }
  // Steps start hidden; showing them in turn is left to the tutorial component.
  step->setActive(false);
  return completor;
}

// Builds one part of the tutorial: the steps keep the order of `looks`, carry the same part
// number, and the last is marked as such. An empty list gives an empty part with no last step.
game::stepList steps(engine::Transform* overlay, const std::vector<StepLook>& looks, int part) {
  game::stepList list;
  for (const StepLook& look : looks) list.emplace_back(buildStep(overlay, look, part)->gameObject());
  if (!list.empty()) list.back()->getComponent<game::stepCompletor>()->isLastStep = true;
  return list;
}

// Looks up a step by its position without a range check. The calls in buildLessons use fixed
// positions, so inserting or removing a step means adjusting them.
game::stepCompletor* completorOf(const game::stepList& list, std::size_t i) {
  return list[i]->getComponent<game::stepCompletor>();
}

// --- the lessons ---------------------------------------------------------------------------------

const Arrow kToBase{true, {0.5f, 0.5f}, {0.0f, -40.0f}, "▼"};
// Stands below the money display at the top left and points up to it, hence the "up" movement.
const Arrow kToMoney{true, {0.0f, 1.0f}, {120.0f, -130.0f}, "▲", "up"};
// Stays 330 left of the right edge, beside the shop, and points right.
const Arrow kToShop{true, {1.0f, 0.5f}, {-330.0f, 0.0f}, "►", "right"};
const Arrow kToNextWave{true, {0.0f, 0.0f}, {150.0f, 110.0f}, "▼"};

// Fills the eight parts, numbered 0 to 7 in the order they are built. The chain between them is
// set by name: introduction leads to firstCards or firstPlacing, firstCards to firstPlacing, then
// come firstWave and firstUpgrades. The last three parts name no successor here. A step without
// `next` has no button and waits for the game to move it on.
void buildLessons(game::tutorial& t, engine::Transform* overlay) {
  // These three steps and the card step set belowCards, because the start draw can be on the
  // screen at the same time.
  t.introduction = steps(overlay, {
      {"Tutorial Base Step", {"This is your base. Enemies march along the path toward it; keep them from reaching it.",
                              {"Toto je tvoja základňa. Nepriatelia k nej pochodujú po ceste; nedovoľ, aby ju dosiahli.",
                               "Tohle je tvoje základna. Nepřátelé k ní pochodují po cestě; nedovol, aby ji dosáhli.",
                               "Это твоя база. Враги идут к ней по тропе; не дай им до неё дойти."}},
       true, kToBase, true},
      {"Tutorial Path Step", {"The enemies come in waves from the far end of the path.",
                              {"Nepriatelia prichádzajú vo vlnách zo vzdialeného konca cesty.",
                               "Nepřátelé přicházejí ve vlnách ze vzdáleného konce cesty.",
                               "Враги приходят волнами с дальнего конца тропы."}},
       true, {}, true},
      {"Tutorial Money Step", {"Your money is shown at the top left. Towers cost money; every cleared wave pays.",
                               {"Peniaze vidíš vľavo hore. Veže stoja peniaze; každá odrazená vlna platí.",
                                "Peníze vidíš vlevo nahoře. Věže stojí peníze; každá odražená vlna platí.",
                                "Деньги показаны слева вверху. Башни стоят денег; каждая отбитая волна приносит их."}},
       true, kToMoney, true},
  }, 0);
  // Position 2 is the money step, the last of this part. It names two parts, separated by "|";
  // firstCards itself goes on to firstPlacing, so both ways meet there.
  completorOf(t.introduction, 2)->activateNextTutorialPart = "firstPlacing|firstCards";

  t.firstCards = steps(overlay, {
      {"Tutorial Cards Step", {"These are your start cards. Pick one: its tower joins your shop for this run.",
                               {"Toto sú tvoje štartové karty. Vyber si jednu: jej veža pribudne do obchodu.",
                                "Tohle jsou tvé startovní karty. Vyber si jednu: její věž přibude do obchodu.",
                                "Это твои стартовые карты. Выбери одну: её башня появится в магазине."}},
       true, {}, true},
  }, 1);
  completorOf(t.firstCards, 0)->activateNextTutorialPart = "firstPlacing";

  // Two of the four steps have a button. The spot and confirm steps between them have none, and
  // without one there is no dim either, so the field stays open for placing the tower.
  t.firstPlacing = steps(overlay, {
      {"Tutorial Shop Step", {"The shop on the right sells your towers. Press Next, then take one.",
                              {"Obchod vpravo predáva tvoje veže. Stlač Ďalej a potom si jednu vezmi.",
                               "Obchod vpravo prodává tvé věže. Stiskni Dále a pak si jednu vezmi.",
                               "Магазин справа продаёт твои башни. Нажми «Далее», затем возьми одну."}},
       true, kToShop},
      {"Tutorial Spot Step", {"Take a tower from the shop, then tap a free block beside the path.",
                              {"Vezmi si vežu z obchodu a potom ťukni na voľný blok vedľa cesty.",
                               "Vezmi si věž z obchodu a pak ťukni na volný blok vedle cesty.",
                               "Возьми башню в магазине, затем нажми на свободный блок рядом с тропой."}}},
      {"Tutorial Confirm Step", {"Confirm the spot with the tick to build the tower.",
                                 {"Potvrď miesto fajkou a veža sa postaví.", "Potvrď místo fajfkou a věž se postaví.",
                                  "Подтверди место галочкой, и башня будет построена."}}},
      {"Tutorial Placed Step", {"Well done: your first tower stands.",
                                {"Výborne: tvoja prvá veža stojí.", "Výborně: tvoje první věž stojí.",
                                 "Отлично: твоя первая башня построена."}},
       true},
  }, 2);
  // Set on the shop step, since the step after it is the one in which the player takes and places
  // a tower.
  completorOf(t.firstPlacing, 0)->setTowerPlacementAsNextStep = true;
  completorOf(t.firstPlacing, 3)->activateNextTutorialPart = "firstWave";

  // The first step has no button: the player starts the wave with the real control the arrow
  // points at. The second has one and leads on to the upgrades.
  t.firstWave = steps(overlay, {
      {"Tutorial Wave Step", {"Start the first wave with the Next wave button.",
                              {"Spusti prvú vlnu tlačidlom Ďalšia vlna.", "Spusť první vlnu tlačítkem Další vlna.",
                               "Запусти первую волну кнопкой «Следующая волна»."}},
       false, kToNextWave},
      {"Tutorial Wave Cleared Step", {"The wave is cleared and it paid. Let us look at your tower.",
                                      {"Vlna je odrazená a zaplatila. Pozrime sa na tvoju vežu.",
                                       "Vlna je odražená a zaplatila. Podívejme se na tvou věž.",
                                       "Волна отбита и принесла деньги. Посмотрим на твою башню."}},
       true},
  }, 3);
  completorOf(t.firstWave, 1)->activateNextTutorialPart = "firstUpgrades";

  t.firstUpgrades = steps(overlay, {
      {"Tutorial Panel Step", {"Tap your tower to open its panel.",
                               {"Ťukni na svoju vežu a otvor jej panel.", "Ťukni na svou věž a otevři její panel.",
                                "Нажми на свою башню, чтобы открыть её панель."}}},
      {"Tutorial Upgrades Step", {"Here you buy damage, speed and range levels, or sell the tower.",
                                  {"Tu kupuješ úrovne poškodenia, rýchlosti a dosahu alebo vežu predáš.",
                                   "Tady kupuješ úrovně poškození, rychlosti a dosahu nebo věž prodáš.",
                                   "Здесь покупаются уровни урона, скорости и дальности, или башня продаётся."}},
       true},
  }, 4);
  // The two base-click flags form a pair: step 0 carries the disabling one, step 1 the enabling
  // one. Keep both when steps are moved; the environment part later asks the player to tap the
  // base.
  completorOf(t.firstUpgrades, 0)->disableBaseClick = true;
  completorOf(t.firstUpgrades, 1)->enableBaseClick = true;

  // A single step, so it is the first and the last of its part at once. The same holds for the
  // evolutions below.
  t.advancedPlacing = steps(overlay, {
      {"Tutorial Terrain Step", {"Towers stand on free blocks; high ground sees farther. A tower snaps to the nearest free spot.",
                                 {"Veže stoja na voľných blokoch; z vyvýšeného miesta vidia ďalej. Veža sa prichytí k najbližšiemu voľnému miestu.",
                                  "Věže stojí na volných blocích; z vyvýšeného místa vidí dál. Věž se přichytí k nejbližšímu volnému místu.",
                                  "Башни ставятся на свободные блоки; с возвышенности видно дальше. Башня прилипает к ближайшему свободному месту."}},
       true},
  }, 5);

  t.evolutions = steps(overlay, {
      {"Tutorial Evolutions Step", {"A tower whose upgrade nodes you own can evolve from its panel into a stronger kind.",
                                    {"Veža, ktorej uzly vylepšení vlastníš, sa môže na svojom paneli vyvinúť na silnejší druh.",
                                     "Věž, jejíž uzly vylepšení vlastníš, se může na svém panelu vyvinout v silnější druh.",
                                     "Башня, чьи узлы улучшений открыты, может эволюционировать в более сильный вид."}},
       true},
  }, 6);

  // The middle step has no button and waits for the tap on the base its arrow points at; the steps
  // around it use the button.
  t.environment = steps(overlay, {
      {"Tutorial Environment Step", {"The planet changes: temperature, weather and cataclysms weaken or help your towers.",
                                     {"Planéta sa mení: teplota, počasie a kataklizmy oslabujú alebo pomáhajú tvojim vežiam.",
                                      "Planeta se mění: teplota, počasí a kataklyzmata oslabují nebo pomáhají tvým věžím.",
                                      "Планета меняется: температура, погода и катаклизмы ослабляют или усиливают башни."}},
       true},
      {"Tutorial Base Click Step", {"Tap your base to see its state.",
                                    {"Ťukni na základňu a pozri si jej stav.", "Ťukni na základnu a podívej se na její stav.",
                                     "Нажми на базу, чтобы увидеть её состояние."}},
       false, kToBase},
      {"Tutorial Done Step", {"That is all. Good luck, commander!",
                              {"To je všetko. Veľa šťastia, veliteľ!", "To je vše. Hodně štěstí, veliteli!",
                               "Вот и всё. Удачи, командир!"}},
       true},
  }, 7);
}

// --- guidebook links ------------------------------------------------------------------------------

struct LessonLink {
  // A pointer to a member, not to a list: the table is fixed at compile time, before a tutorial
  // object exists, and linkLessons applies it to the object it is given.
  game::stepList game::tutorial::*part;
  // Counted from 0 within the part, so it has to follow when steps are inserted before it.
  std::size_t step;
  progression::guideArticle article;
};

// Only steps with a button have room for the link beside it, and they wait while it is read.
constexpr LessonLink kLessonLinks[] = {
    {&game::tutorial::introduction, 0, progression::guideArticle::basics},
    {&game::tutorial::introduction, 1, progression::guideArticle::enemies},
    {&game::tutorial::firstPlacing, 3, progression::guideArticle::towers},
    {&game::tutorial::firstUpgrades, 1, progression::guideArticle::towers},
    {&game::tutorial::environment, 0, progression::guideArticle::environment},
};

// Adds a guidebook button to the text boxes of the steps in kLessonLinks. It has to run after
// buildLessons, since it looks the boxes up in the finished parts; without a guidebook it adds
// nothing.
void linkLessons(game::tutorial& t, engine::GameObject* guidebook, engine::GameObject* pause) {
  if (!guidebook) return;
  auto* list = guidebook->getComponent<game::listView>();
  for (const LessonLink& l : kLessonLinks) {
    const game::stepList& part = t.*l.part;
    // Checks the position and the step before searching. An entry that points past its part, to an
    // empty step or to one without a text box is skipped, and the others still get their link. The
    // name must stay the one buildStep uses.
    engine::Transform* box = l.step < part.size() && part[l.step] ? part[l.step]->transform()->find("Tutorial Text Box")
                                                                   : nullptr;
    if (!box) continue;
    ui::Button* button = labelledButton("Guidebook Link Button", box, "Guidebook", style::kButton, style::kText,
                                        {"Príručka", "Příručka", "Справочник"});
    // Sits at the lower right beside the centred Next button. In a box 760 wide Next covers 280 to
    // 480 and this one 562 to 742.
    ui::rectOf(button->gameObject())->place({1.0f, 0.0f}, {180.0f, 44.0f}, {-18.0f, 12.0f});
    auto* link = button->gameObject()->addComponent<game::tutorialLink>();
    // The link gets everything it needs here: the guidebook to open, the pause screen, the list
    // view and the article's number, which is the enum value as an int.
    link->guidebook = guidebook;
    link->pauseScreen = pause;
    link->articleIndex = static_cast<int>(l.article);
    link->guidebookListView = list;
    engine::Ref<game::tutorialLink> ref(link);
    button->onClick.addListener([ref] {
      if (ref) ref->openGuidebook();
    });
  }
}

// --- introductions and tips ----------------------------------------------------------------------

game::stepList introduction(engine::Transform* overlay, const char* name, const Text4& text, int planet) {
  StepLook look{name, text, true};
  look.typed = true;
  game::stepCompletor* step = buildStep(overlay, look, 0, "Introduction Next Button");
  // Fetched before the completor is destroyed, because `step` must not be used after that. The
  // object itself stays.
  engine::GameObject* object = step->gameObject();
  // Not a lesson: nothing of the tutorial's happens when it shows.
  engine::destroy(step);
  // Finds the button by the names given in buildStep, with no check in between: renaming the text
  // box or the button there breaks this line.
  ui::Button* next = object->transform()->find("Tutorial Text Box")->find("Introduction Next Button")
                         ->gameObject()->getComponent<ui::Button>();
  // Hides the text first, then reports the planet. The tutorial is looked up at the time of the
  // click, and without one the text still closes.
  next->onClick.addListener([object, planet] {
    object->setActive(false);
    if (game::tutorial::Instance) game::tutorial::Instance->completePlanetIntroduction(planet);
  });
  return {engine::Ref<engine::GameObject>(object)};
}

// Builds a hidden box with one text and an OK button that hides it again. Unlike an introduction
// it reports nothing when closed, so it can be shown again.
engine::GameObject* tip(engine::Transform* overlay, const char* name, const Text4& text) {
  ui::Image* box = ui::createImage(name, overlay, style::kPanel);
  box->setCornerRadius(16.0f);
  ui::rectOf(box->gameObject())->place({0.5f, 1.0f}, {640.0f, 150.0f}, {0.0f, -110.0f});
  ui::Text* body = ui::createText("Tip Text", box->transform(), text.en, 22.0f, ui::TextAnchor::middleCenter, style::kText);
  // The button is 48 tall and starts at 12, so it ends at 60; the text begins at 64.
  ui::rectOf(body->gameObject())->stretch({20.0f, 64.0f}, {-20.0f, -8.0f});
  translate(body, text.skCzRu);
  ui::Button* ok = labelledButton("Tip Close Button", box->transform(), "OK", style::kAccent, style::kPanel,
                                  {"OK", "OK", "ОК"});
  ui::rectOf(ok->gameObject())->place({0.5f, 0.0f}, {160.0f, 48.0f}, {0.0f, 12.0f});
  engine::GameObject* object = box->gameObject();
  ok->onClick.addListener([object] { object->setActive(false); });
  object->setActive(false);
  return object;
}

// --- the pause screen ----------------------------------------------------------------------------

void toMainMenu() {
  // The time scale is global and not part of the scene. It is set back to 1 before the change so
  // that a paused battle does not carry its scale into the menu.
  engine::Time::setTimeScale(1.0f);
  engine::world().loadScene(game::scenes::kMainMenuIndex);
}

// Adds the settings and exit buttons to the existing pause screen. Without the screen or its
// "Panel" child it returns early, and the tutorial's two exit fields stay unset.
void extendPauseScreen(game::tutorial& t, engine::GameObject* pause, engine::GameObject* settingsScreen) {
  engine::Transform* panel = pause ? pause->transform()->find("Panel") : nullptr;
  if (!panel) return;
  // Built while shown: a hidden screen's labels are not found under their buttons.
  const bool shown = pause->activeSelf();
  // Undone at the end with `shown`, so a pause screen that was hidden stays hidden after the
  // buttons are added.
  pause->setActive(true);
  // Makes room for the new rows: the settings button covers 200 to 260 from the bottom, the exit
  // button 120 to 180.
  ui::rectOf(panel->gameObject())->setSizeDelta({520.0f, 440.0f});
  ui::Button* settings = labelledButton("Settings Button", panel, "Settings", style::kPanelLight, style::kText,
                                        {"Nastavenia", "Nastavení", "Настройки"});
  ui::rectOf(settings->gameObject())->place({0.5f, 0.0f}, {260.0f, 60.0f}, {0.0f, 200.0f});
  settings->onClick.addListener([settingsScreen] { settingsScreen->setActive(true); });
  ui::Button* normal = labelledButton("Normal Exit Button", panel, "Main Menu", style::kPanelLight, style::kText,
                                      {"Hlavné menu", "Hlavní menu", "Главное меню"});
  ui::Button* lesson = labelledButton("Tutorial Exit Button", panel, "Leave the tutorial", style::kPanelLight,
                                      style::kText, {"Opustiť tutoriál", "Opustit tutoriál", "Выйти из обучения"});
  for (ui::Button* b : {normal, lesson}) {
    // Both exit buttons take the same spot and do the same; they differ in their wording. That
    // works as long as one of them is hidden.
    ui::rectOf(b->gameObject())->place({0.5f, 0.0f}, {260.0f, 60.0f}, {0.0f, 120.0f});
    b->onClick.addListener(toMainMenu);
  }
  // Starts with the normal exit. The tutorial gets both objects and can swap them while a lesson
  // is running.
  lesson->gameObject()->setActive(false);
  t.normalExitBtn = normal->gameObject();
  t.tutorialExitBtn = lesson->gameObject();
  pause->setActive(shown);
}

}  // namespace

// --- wiring --------------------------------------------------------------------------------------

void addTutorial(engine::GameObject* guidebook) {
  // The settings screen comes first because the speed control and the pause screen both refer to
  // it. The canvas and its tutorial component follow, then the lessons, introductions and tips
  // that fill its fields. The guidebook links come last, as they need finished lessons.
  game::Settings* settings = addSettingsScreen(true);
  // Skipped when the battle has no speed control; the settings screen still works from the pause
  // screen.
  if (game::gameSpeedup::Instance) game::gameSpeedup::Instance->settingsScreen = settings->gameObject();

  engine::GameObject* canvas = ui::createCanvas("Tutorial Canvas", kTutorialOrder);
  auto* t = canvas->addComponent<game::tutorial>();
  engine::Transform* overlay = canvas->transform();
  buildLessons(*t, overlay);
  // The number at the end is the planet reported by the Next button: 0 here, 2 for the ember
  // planet below.
  t->hydrolith = introduction(overlay, "Hydro Introduction Step",
                              {"Welcome to the hydro planet: water covers much of it, and rain and storms come often.",
                               {"Vitaj na vodnej planéte: voda pokrýva veľkú časť a často prichádza dážď a búrky.",
                                "Vítej na vodní planetě: voda pokrývá velkou část a často přichází déšť a bouře.",
                                "Добро пожаловать на водную планету: вода покрывает её большую часть, часто идут дожди и грозы."}},
                              0);
  t->ember = introduction(overlay, "Ember Introduction Step",
                          {"Welcome to the ember planet: it is hot, and fire and ash weaken the towers.",
                           {"Vitaj na žeravej planéte: je horúca a oheň s popolom oslabujú veže.",
                            "Vítej na žhnoucí planetě: je horká a oheň s popelem oslabují věže.",
                            "Добро пожаловать на огненную планету: здесь жарко, огонь и пепел ослабляют башни."}},
                          2);
  t->waveTip = tip(overlay, "Wave Tip", {"Tip: from now on the waves grow fast. Upgrade and evolve your best towers.",
                                         {"Tip: odteraz vlny rýchlo rastú. Vylepšuj a vyvíjaj svoje najlepšie veže.",
                                          "Tip: odteď vlny rychle rostou. Vylepšuj a vyvíjej své nejlepší věže.",
                                          "Совет: дальше волны быстро растут. Улучшай и развивай лучшие башни."}});
  t->hideShopTip = tip(overlay, "Hide Shop Tip", {"Tip: the shop's button hides and shows the shop again.",
                                                  {"Tip: tlačidlo obchodu ho skryje a znova zobrazí.",
                                                   "Tip: tlačítko obchodu ho skryje a znovu zobrazí.",
                                                   "Совет: кнопка магазина скрывает и снова показывает его."}});
  // The search includes inactive objects. Without a laboratory, laboratoryScreen keeps its initial
  // value.
  if (game::laboratory* lab = engine::world().findObjectOfType<game::laboratory>(true)) {
    t->laboratoryScreen = lab->gameObject();
  }
  // Found by name, hidden or not, so the pause screen has to exist before this function runs and
  // keep this name. Otherwise it gets no new buttons and the guidebook links receive no pause
  // screen.
  engine::GameObject* pause = engine::findObjectByName("Pause Screen", true);
  extendPauseScreen(*t, pause, settings->gameObject());
  linkLessons(*t, guidebook, pause);
}

}  // namespace content
