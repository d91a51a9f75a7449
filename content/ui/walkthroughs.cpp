/*
 * Holds the text of each walkthrough as a table of steps and turns a table into a stack of
 * full-screen overlays. addWalkthrough looks the table up by name, builds one hidden overlay per
 * row under a stretched holder, collects them in table order and then starts the walk if the
 * holder is active. The controls to be lifted are searched for while the overlays are built, so
 * they must exist before the call. Each overlay's button reports to its own part, which is linked
 * back to the shared walk.
 */
#include "content/ui/walkthroughs.h"

#include <map>

#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/tutorial/screenTutorial.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::Vec2;
using engine::Vec4;

// The text keeps 20 units free at each side, 16 above and 64 below, which leaves it 500 by 70
// units. Longer wording or a larger font has to fit that in all four languages.
constexpr Vec2 kBoxSize{540.0f, 150.0f};
const Vec4 kStepDim{0.0f, 0.0f, 0.0f, 0.62f};
const progression::Words kNext{"Next", "Ďalej", "Další", "Далее"};

// Anchors are fractions of the parent, x to the right and y upward, so offsets from a right or top
// edge are negative to stay on screen: {-60, 280} from the bottom right is 60 in and 280 up.
const Vec2 kTopRight{1.0f, 1.0f};
const Vec2 kBottom{0.5f, 0.0f};
const Vec2 kBottomLeft{0.0f, 0.0f};
const Vec2 kBottomRight{1.0f, 0.0f};
const Vec2 kCentre{0.5f, 0.5f};

// A row gives the control to lift, the text in four languages, the box's anchor and its offset.
// The names must match the scene's objects exactly, or the step appears with nothing lifted. The
// details show on the right, so the second box moves to the left and leaves them uncovered.
const std::vector<walkthroughStep>& heroesSteps() {
  static const std::vector<walkthroughStep> kSteps{
      {"Hero 1",
       {"Each tile is a hero. Unlock it, then select it to take it into your runs.",
        "Každá dlaždica je hrdina. Odomknite ho a potom ho vyberte do svojich výprav.",
        "Každá dlaždice je hrdina. Odemkněte ho a pak ho vyberte do svých výprav.",
        "Каждая плитка — герой. Откройте его, затем выберите для своих забегов."},
       kBottomRight, {-60.0f, 280.0f}},
      {"Hero Details",
       {"A tile's Info shows on the right what the hero does in battle.",
        "Info na dlaždici ukáže vpravo, čo hrdina robí v boji.",
        "Info na dlaždici ukáže vpravo, co hrdina dělá v boji.",
        "«Инфо» на плитке показывает справа, что герой делает в бою."},
       kBottomLeft, {40.0f, 40.0f}},
      {"Loot Box Button",
       {"The loot box turns keys into heroes and their copies.",
        "Truhlica premení kľúče na hrdinov a ich kópie.",
        "Truhla promění klíče na hrdiny a jejich kopie.",
        "Сундук превращает ключи в героев и их копии."},
       kCentre, {0.0f, 0.0f}},
  };
  return kSteps;
}

// Here too the box changes sides between the first two steps, so it does not stay over the area
// explained next. When moving a control, check the offset of its row as well.
const std::vector<walkthroughStep>& enhancementsSteps() {
  static const std::vector<walkthroughStep> kSteps{
      {"Enhancement A1",
       {"Tap a tile to see its enhancement. Each tile needs the one before it in its row.",
        "Ťuknite na dlaždicu a uvidíte jej vylepšenie. Každá potrebuje tú pred ňou vo svojom rade.",
        "Klepněte na dlaždici a uvidíte její vylepšení. Každá potřebuje tu před ní ve své řadě.",
        "Нажмите на плитку, чтобы увидеть улучшение. Каждой нужна предыдущая в её ряду."},
       kBottomRight, {-60.0f, 280.0f}},
      {"Enhancement Window",
       {"The chosen enhancement shows here with its price; buy it here.",
        "Vybrané vylepšenie sa ukáže tu aj s cenou; tu ho kúpite.",
        "Vybrané vylepšení se ukáže zde i s cenou; zde ho koupíte.",
        "Выбранное улучшение показано здесь с ценой; здесь его можно купить."},
       kBottomLeft, {40.0f, 40.0f}},
      {"Vandix Count",
       {"Enhancements cost vandix and stars; these are yours.",
        "Vylepšenia stoja vandixy a hviezdy; toto sú vaše.",
        "Vylepšení stojí vandixy a hvězdy; tohle jsou vaše.",
        "Улучшения стоят вандиксы и звёзды; это ваши запасы."},
       kCentre, {0.0f, 0.0f}},
  };
  return kSteps;
}

// All four rows share one anchor and offset, so the box stays put while the lifted control changes
// from step to step.
const std::vector<walkthroughStep>& levelingSteps() {
  static const std::vector<walkthroughStep> kSteps{
      {"Player Card",
       {"Your level and the XP toward the next one. Runs bring XP.",
        "Vaša úroveň a XP k ďalšej. Výpravy prinášajú XP.",
        "Vaše úroveň a XP k další. Výpravy přinášejí XP.",
        "Ваш уровень и опыт до следующего. Забеги приносят опыт."},
       kBottom, {0.0f, 40.0f}},
      {"Rewards Tab",
       {"Every level holds rewards. Claim them here once you reach it.",
        "Každá úroveň má odmeny. Prevezmite si ich tu, keď ju dosiahnete.",
        "Každá úroveň má odměny. Převezměte si je zde, až ji dosáhnete.",
        "Каждый уровень даёт награды. Забирайте их здесь, когда достигнете его."},
       kBottom, {0.0f, 40.0f}},
      {"Frames Tab",
       {"Frames and badges dress your profile: buy them, then wear them.",
        "Rámiky a odznaky zdobia váš profil: kúpte ich a potom noste.",
        "Rámečky a odznaky zdobí váš profil: kupte je a pak noste.",
        "Рамки и значки украшают профиль: купите их, затем наденьте."},
       kBottom, {0.0f, 40.0f}},
      {"Statistics Tab",
       {"Your record: wins, defeats, waves, kills and more.",
        "Váš záznam: výhry, prehry, vlny, zabitia a ďalšie.",
        "Váš záznam: výhry, prohry, vlny, zabití a další.",
        "Ваши итоги: победы, поражения, волны, убийства и другое."},
       kBottom, {0.0f, 40.0f}},
  };
  return kSteps;
}

// Both rows name the same control and the same place, so the player sees one box with two pages.
// Each row still becomes a part of its own, and both parts hold the same object.
const std::vector<walkthroughStep>& levelingPopUpSteps() {
  static const std::vector<walkthroughStep> kSteps{
      {"Profile Button",
       {"Your won run gave you XP. Your profile holds the level rewards to claim.",
        "Vyhraná výprava vám dala XP. Váš profil má odmeny za úroveň na prevzatie.",
        "Vyhraná výprava vám dala XP. Váš profil má odměny za úroveň k převzetí.",
        "Выигранный забег принёс опыт. В профиле ждут награды за уровень."},
       kTopRight, {-40.0f, -200.0f}},
      {"Profile Button",
       {"Tap your level, then Rewards, to claim what each level gives.",
        "Ťuknite na úroveň a potom na Odmeny a prevezmite, čo každá úroveň dáva.",
        "Klepněte na úroveň a pak na Odměny a převezměte, co každá úroveň dává.",
        "Нажмите на уровень, затем на «Награды», чтобы забрать награды уровней."},
       kTopRight, {-40.0f, -200.0f}},
  };
  return kSteps;
}

// The first row has an empty control name, so nothing is searched for or lifted. Its last value,
// true, lets taps through the dim, so the globe beneath can be dragged while the text is up; the
// other rows leave that field at its default.
const std::vector<walkthroughStep>& levelSelectorSteps() {
  static const std::vector<walkthroughStep> kSteps{
      {"",
       {"Pick a point on the globe: each one is a level. Drag to turn the globe.",
        "Vyberte bod na glóbuse: každý je jedna úroveň. Ťahaním glóbus otočíte.",
        "Vyberte bod na glóbu: každý je jedna úroveň. Tažením glóbus otočíte.",
        "Выберите точку на глобусе: каждая — уровень. Тяните, чтобы вращать глобус."},
       kTopRight, {-40.0f, -110.0f}, true},
      {"Modifiers Panel",
       {"Modifiers make the run harder; each one multiplies its rewards.",
        "Modifikátory sťažia výpravu; každý násobí jej odmeny.",
        "Modifikátory ztíží výpravu; každý násobí její odměny.",
        "Модификаторы усложняют забег; каждый умножает награды."},
       kBottomLeft, {40.0f, 300.0f}},
      {"Start Button",
       {"Start sets off on the picked level.",
        "Štart vyrazí na vybranú úroveň.",
        "Start vyrazí na vybranou úroveň.",
        "«Старт» начинает выбранный уровень."},
       kBottom, {0.0f, 130.0f}},
  };
  return kSteps;
}

// Searches depth first and returns the first match, so a name nested under an early child wins
// over the same name on a later sibling. The root itself is not tested. Duplicated names therefore
// resolve by hierarchy order.
engine::GameObject* findUnder(engine::Transform* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (engine::GameObject* deeper = findUnder(child, name)) return deeper;
  }
  return nullptr;
}

// One overlay: the dim, the text box with its button, and room for the lifted control on top.
engine::GameObject* addStep(game::screenTutorial& walk, engine::Transform* holder, engine::Transform* controls,
                            const walkthroughStep& step, int number) {
  // The dim is the parent of everything else in the step, so switching this one object shows or
  // hides the whole step.
  ui::Image* dim = ui::createImage(engine::cat(walk.tutorialName, " Step ", number), holder, kStepDim);
  ui::rectOf(dim->gameObject())->stretch();
  // While the dim is a raycast target it takes the taps meant for the controls under it; a step
  // that passes taps gives that up.
  dim->setRaycastTarget(!step.passTaps);
  auto* part = dim->gameObject()->addComponent<game::screenTutorialPart>();
  part->linkedTutorial = &walk;
  // A control moved under the dim draws over its darkness, as children draw after their parent.
  part->tempParent = dim->transform();
  if (!step.lift.empty()) {
    // A failed search leaves the part with null and logs the name; the step is still built, so its
    // text and button remain. A null controls root ends the same way.
    part->bringOnTop = findUnder(controls, step.lift);
    if (!part->bringOnTop) engine::logError(engine::cat("walkthrough '", walk.tutorialName, "': no control '", step.lift, "' to lift"));
  }
  ui::Image* box = progression::box("Walkthrough Box", dim->transform(), style::kPanel, 14.0f);
  ui::rectOf(box->gameObject())->place(step.anchor, kBoxSize, step.at);
  ui::Text* text = progression::wordsText("Walkthrough Text", box->transform(), step.text, 21.0f,
                                          ui::TextAnchor::upperLeft, style::kText);
  text->setWrap(true);
  // The lower inset of 64 keeps the words clear of the button, which starts 12 up and is 44 high,
  // ending at 56.
  ui::rectOf(text->gameObject())->stretch({20.0f, 64.0f}, {-20.0f, -16.0f});
  ui::Button* next = progression::wordsButton("Walkthrough Next Button", box->transform(), kNext, style::kAccent,
                                              progression::kDarkLabel, 20.0f);
  ui::rectOf(next->gameObject())->place({1.0f, 0.0f}, {150.0f, 44.0f}, {-14.0f, 12.0f});
  // The click goes through a Ref, so it is ignored once the part has been destroyed.
  engine::Ref<game::screenTutorialPart> partRef(part);
  next->onClick.addListener([partRef] {
    if (partRef) partRef->stepCompleted();
  });
  // Each step is left hidden; which one shows is up to the walk.
  dim->gameObject()->setActive(false);
  return dim->gameObject();
}

}  // namespace

// The map holds functions, not tables, so a table is built the first time its name is asked for
// and kept from then on. The returned reference stays valid because each table is a static.
const std::vector<walkthroughStep>& walkthroughSteps(const std::string& name) {
  static const std::map<std::string, const std::vector<walkthroughStep>& (*)()> kTables{
      {kHeroesWalkthrough, heroesSteps},
      {kEnhancementsWalkthrough, enhancementsSteps},
      {kLevelingWalkthrough, levelingSteps},
      {kLevelingPopUpWalkthrough, levelingPopUpSteps},
      {kLevelSelectorWalkthrough, levelSelectorSteps},
  };
  // Static as well, since an unknown name returns a reference to it and a plain local would be
  // gone by then.
  static const std::vector<walkthroughStep> kNone;
  const auto found = kTables.find(name);
  if (found == kTables.end()) {
    engine::logError(engine::cat("no walkthrough named '", name, "'"));
    return kNone;
  }
  return found->second();
}

game::screenTutorial* addWalkthrough(const std::string& name, engine::Transform* parent, engine::Transform* controls) {
  engine::GameObject* holder = ui::createRect(name + " Walkthrough", parent);
  ui::rectOf(holder)->stretch();
  // Nameless as it is added, its showing does not begin yet; it begins once its steps are in place.
  auto* walk = holder->addComponent<game::screenTutorial>();
  // Must come before the loop, because addStep puts this name into the overlays' object names and
  // its log messages.
  walk->tutorialName = name;
  int number = 1;
  // An unknown name gives an empty table, so the loop adds nothing and the caller still gets a
  // walk, one without parts. Numbers start at 1 and only label the overlays.
  for (const walkthroughStep& step : walkthroughSteps(name)) {
    walk->parts.push_back(addStep(*walk, holder->transform(), controls, step, number++));
  }
  // Under a hidden parent this is skipped, and the steps stay hidden as they were built.
  if (holder->activeInHierarchy()) walk->begin();
  return walk;
}

}  // namespace content
