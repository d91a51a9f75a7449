// The environment's warning panels, laid out for 1280 x 720: one panel at a time under the money
// display at the top middle, each with its title, what the change does to the battle, an OK
// button and, for the panels that come again, a do-not-show-again button. Texts in English,
// Slovak, Czech and Russian.
#include "content/environment/warningPanels.h"

#include <array>
#include <string>
#include <vector>

#include "content/battle/panels.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/environment/enviroment.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;

// The stripe and both texts derive their widths from x: 680 gives 644 for the stripe and 640 for
// the texts. Heights and button places are fixed numbers in buildPanel and must be reworked by
// hand when this changes.
constexpr engine::Vec2 kPanelSize{680.0f, 240.0f};
// Under the money display, clear of the shop column.
constexpr engine::Vec2 kPanelAt{-40.0f, -140.0f};
// Each of these colours paints both the stripe and the title of a panel. This one serves the
// cataclysm and every panel from addNoticePanel.
const engine::Vec4 kWarning{1.0f, 0.56f, 0.3f, 1.0f};
const engine::Vec4 kHeat{1.0f, 0.72f, 0.3f, 1.0f};
const engine::Vec4 kCold{0.55f, 0.82f, 1.0f, 1.0f};
const engine::Vec4 kRadiation{0.62f, 0.95f, 0.35f, 1.0f};

using Four = std::array<const char*, 4>;

// One row describes one panel, so buildPanel needs no case for any particular warning. Title and
// body must keep the order English, Slovak, Czech, Russian, because translated() picks the
// languages by index.
struct Warning {
  // Names the field of the environment that receives the finished panel. Being a pointer to member
  // and not to an object, it lets one static table serve whichever environment is passed in. It
  // may be null for a panel that is not stored this way, since buildPanel does not read it.
  GameObject* game::enviroment::*panel;
  const char* name;
  engine::Vec4 color;
  Four title;
  Four body;
  // The do-not-show-again code for setDS; -1: the panel has no such button.
  int doNotShow;
};

// In the order the step may open them, so a later one is drawn over an earlier one.
const std::array<Warning, 9>& warnings() {
  using E = game::enviroment;
  // Built on the first call and kept. The four temperature rows share code 1, so the button on any
  // of them sends setDS the same code; the cataclysm sends 0 and the core warning 5. The array
  // size must match the number of rows: a spare entry would be zero-filled, with a null panel
  // member that addWarningPanels would write through.
  static const std::array<Warning, 9> kWarnings{{
      {&E::cataclysmDisclaimer, "Cataclysm Warning", kWarning,
       {"Cataclysm", "Kataklizma", "Kataklyzma", "Катаклизм"},
       {"The cataclysm has reached a new level. Every level brings more enemies into each wave and makes the "
        "radioactivity rise faster.",
        "Kataklizma dosiahla novú úroveň. Každá úroveň privedie do každej vlny viac nepriateľov a rádioaktivita "
        "stúpa rýchlejšie.",
        "Kataklyzma dosáhla nové úrovně. Každá úroveň přivede do každé vlny více nepřátel a radioaktivita stoupá "
        "rychleji.",
        "Катаклизм достиг нового уровня. Каждый уровень приводит в каждую волну больше врагов, а радиоактивность "
        "растёт быстрее."},
       0},
      {&E::radiactivityDisclaimerFirst, "Radiation Warning 1", kRadiation,
       {"Radioactivity rising", "Rádioaktivita stúpa", "Radioaktivita stoupá", "Радиоактивность растёт"},
       {"Radioactivity is close to 30. Above 30 it makes towers stutter: now and then they stop firing for a "
        "moment.",
        "Rádioaktivita sa blíži k 30. Nad 30 veže zadrhávajú: občas na chvíľu prestanú strieľať.",
        "Radioaktivita se blíží ke 30. Nad 30 věže zadrhávají: občas na chvíli přestanou střílet.",
        "Радиоактивность приближается к 30. Выше 30 башни сбоят: время от времени они ненадолго перестают "
        "стрелять."},
       -1},
      {&E::radiactivityDisclaimerSecond, "Radiation Warning 2", kRadiation,
       {"High radioactivity", "Vysoká rádioaktivita", "Vysoká radioaktivita", "Высокая радиоактивность"},
       {"Radioactivity is close to 60. Above 60 towers deal only half their damage.",
        "Rádioaktivita sa blíži k 60. Nad 60 spôsobujú veže len polovičné poškodenie.",
        "Radioaktivita se blíží k 60. Nad 60 způsobují věže jen poloviční poškození.",
        "Радиоактивность приближается к 60. Выше 60 башни наносят лишь половину урона."},
       -1},
      {&E::radiactivityDisclaimerThird, "Radiation Warning 3", kRadiation,
       {"Critical radioactivity", "Kritická rádioaktivita", "Kritická radioaktivita", "Критическая радиоактивность"},
       {"Radioactivity is close to 90. Above 90 some towers are destroyed.",
        "Rádioaktivita sa blíži k 90. Nad 90 sú niektoré veže zničené.",
        "Radioaktivita se blíží k 90. Nad 90 jsou některé věže zničeny.",
        "Радиоактивность приближается к 90. Выше 90 некоторые башни разрушаются."},
       -1},
      {&E::highTempDisclaimerFirst, "Warm Warning", kHeat,
       {"Warm weather", "Teplé počasie", "Teplé počasí", "Тёплая погода"},
       {"The temperature is above 10 degrees. Towers deal 20 % less damage.",
        "Teplota je nad 10 stupňov. Veže spôsobujú o 20 % menšie poškodenie.",
        "Teplota je nad 10 stupňů. Věže způsobují o 20 % menší poškození.",
        "Температура выше 10 градусов. Башни наносят на 20 % меньше урона."},
       1},
      {&E::highTempDisclaimerSecond, "Hot Warning", kHeat,
       {"Heat wave", "Horúčava", "Vedro", "Жара"},
       {"The temperature is above 20 degrees. Towers deal half their damage, and their range shrinks by a fifth.",
        "Teplota je nad 20 stupňov. Veže spôsobujú polovičné poškodenie a ich dosah sa skráti o pätinu.",
        "Teplota je nad 20 stupňů. Věže způsobují poloviční poškození a jejich dosah se zkrátí o pětinu.",
        "Температура выше 20 градусов. Башни наносят половину урона, а их дальность падает на пятую часть."},
       1},
      {&E::lowTempDisclaimerFirst, "Cold Warning", kCold,
       {"Cold weather", "Chladné počasie", "Chladné počasí", "Холодная погода"},
       {"The temperature is below -10 degrees. Towers wait 40 % longer between shots.",
        "Teplota je pod -10 stupňov. Veže čakajú medzi výstrelmi o 40 % dlhšie.",
        "Teplota je pod -10 stupňů. Věže čekají mezi výstřely o 40 % déle.",
        "Температура ниже -10 градусов. Башни ждут между выстрелами на 40 % дольше."},
       1},
      {&E::lowTempDisclaimerSecond, "Freezing Warning", kCold,
       {"Deep frost", "Treskúci mráz", "Tuhý mráz", "Сильный мороз"},
       {"The temperature is below -20 degrees. Towers wait 60 % longer between shots and freeze now and then.",
        "Teplota je pod -20 stupňov. Veže čakajú medzi výstrelmi o 60 % dlhšie a občas zamrznú.",
        "Teplota je pod -20 stupňů. Věže čekají mezi výstřely o 60 % déle a občas zamrznou.",
        "Температура ниже -20 градусов. Башни ждут между выстрелами на 60 % дольше и время от времени "
        "замерзают."},
       1},
      {&E::coreLowRadDisclaimer, "Core Warning", kRadiation,
       {"Core towers need radiation", "Jadrové veže potrebujú žiarenie", "Jaderné věže potřebují záření",
        "Ядерным башням нужна радиация"},
       {"Core towers feed on radioactivity. When it drops below a core tower's limit, the tower blows up and takes "
        "the towers around it.",
        "Jadrové veže sa živia rádioaktivitou. Keď klesne pod hranicu jadrovej veže, veža vybuchne a zničí veže "
        "okolo seba.",
        "Jaderné věže se živí radioaktivitou. Když klesne pod hranici jaderné věže, věž vybuchne a zničí věže kolem "
        "sebe.",
        "Ядерные башни питаются радиоактивностью. Когда она падает ниже предела ядерной башни, башня взрывается и "
        "уничтожает башни вокруг."},
       5},
  }};
  return kWarnings;
}

// The text is created with the English string, index 0, so only the other three are handed to
// translate.
ui::Text* translated(const char* name, engine::Transform* parent, const Four& texts, float size, ui::TextAnchor anchor,
                     engine::Vec4 color) {
  ui::Text* text = ui::createText(name, parent, texts[0], size, anchor, color);
  translate(text, {texts[1], texts[2], texts[3]});
  return text;
}

ui::Button* panelButton(const char* name, engine::Transform* panel, const Four& label, engine::Vec4 color,
                        engine::Vec4 labelColor, engine::Vec2 size, engine::Vec2 at) {
  ui::Button* button = ui::createButton(name, panel, label[0], color, labelColor);
  // The label is a separate object that createButton puts beneath the button, so it has to be
  // looked up before it can be styled and translated.
  ui::Text* text = button->gameObject()->getComponentInChildren<ui::Text>();
  text->setBold(true);
  text->setFontSize(22.0f);
  translate(text, {label[1], label[2], label[3]});
  // Anchored to the middle of the panel's bottom edge, so `at` counts sideways from the centre and
  // upwards from the bottom.
  ui::rectOf(button->gameObject())->place({0.5f, 0.0f}, size, at);
  return button;
}

// `env` answers the do-not-show-again button; a panel without one needs none.
GameObject* buildPanel(GameObject* canvas, const Warning& w, game::enviroment* env) {
  // This image is the parent of everything that follows, so switching its object off hides the
  // whole panel while the canvas stays on for the others.
  ui::Image* panel = ui::createImage(w.name, canvas->transform(), style::kPanel);
  panel->setCornerRadius(18.0f);
  GameObject* root = panel->gameObject();
  ui::rectOf(root)->place({0.5f, 1.0f}, kPanelSize, kPanelAt);
  ui::Image* stripe = ui::createImage("Stripe", root->transform(), w.color);
  stripe->setCornerRadius(3.0f);
  ui::rectOf(stripe->gameObject())->place({0.5f, 1.0f}, {kPanelSize.x - 36.0f, 4.0f}, {0.0f, -10.0f});

  ui::Text* title = translated("Title", root->transform(), w.title, 28.0f, ui::TextAnchor::middleCenter, w.color);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {kPanelSize.x - 40.0f, 44.0f}, {0.0f, -24.0f});
  ui::Text* body = translated("Body", root->transform(), w.body, 21.0f, ui::TextAnchor::upperCenter, style::kText);
  // Measured down from the top edge, the title takes 24 to 68 and the body 74 to 170. The buttons
  // reach 18 + 44 = 62 up from the bottom, which is 178 from the top of a panel 240 high, leaving
  // 8 units below the body.
  ui::rectOf(body->gameObject())->place({0.5f, 1.0f}, {kPanelSize.x - 40.0f, 96.0f}, {0.0f, -74.0f});

  // The click listeners run long after this function has returned, so they hold a Ref and test it
  // instead of keeping a bare pointer.
  engine::Ref<GameObject> self(root);
  // The comparison has to be >= 0 because 0 is a real code, the cataclysm's. The environment is
  // needed as well, since the button has nowhere else to send its code.
  const bool again = w.doNotShow >= 0 && env;
  // Alone, OK sits in the centre. Beside the second button it moves to -190 and spans -260 to
  // -120, while the other, 340 wide at 90, spans -80 to 260: a gap of 40, and the pair is centred
  // as a whole.
  ui::Button* ok = panelButton("OK Button", root->transform(), {"OK", "OK", "OK", "ОК"}, style::kAccent, style::kPanel,
                               {140.0f, 44.0f}, {again ? -190.0f : 0.0f, 18.0f});
  ok->onClick.addListener([self] {
    if (self) self->setActive(false);
  });
  if (again) {
    ui::Button* never = panelButton("Do Not Show Again Button", root->transform(),
                                    {"Don't show again", "Už nezobrazovať", "Už nezobrazovat", "Больше не показывать"},
                                    style::kPanelLight, style::kText, {340.0f, 44.0f}, {90.0f, 18.0f});
    engine::Ref<game::enviroment> environment(env);
    // Copied out so that the listener does not refer to `w`, which is a temporary when
    // addNoticePanel calls.
    const int code = w.doNotShow;
    // The two references are tested separately, so the panel still closes if the environment is
    // gone.
    never->onClick.addListener([self, environment, code] {
      if (environment) environment->setDS(code);
      if (self) self->setActive(false);
    });
  }
  // The panel stays closed until someone activates the object returned here, and both buttons
  // bring it back to this state, so it can be opened again and again.
  root->setActive(false);
  return root;
}

}  // namespace

void addWarningPanels(game::enviroment& env) {
  GameObject* canvas = ui::createCanvas("Environment Warnings", style::kWarningsOrder);
  // All nine share one canvas and are created in table order, which is what puts later rows on
  // top. Each row fills its own field of the environment; two rows naming the same field would
  // leave the first panel unreachable through it.
  for (const Warning& w : warnings()) env.*(w.panel) = buildPanel(canvas, w, &env);
}

// Returns the panel itself, not its canvas, and stores it nowhere else, so the caller must keep
// the pointer to be able to show it.
GameObject* addNoticePanel(const char* name, const std::array<const char*, 4>& title,
                           const std::array<const char*, 4>& body) {
  GameObject* canvas = ui::createCanvas(name, style::kWarningsOrder);
  // The null member, the code -1 and the null environment go together: nothing is stored, the
  // second button is left out and OK is centred. The canvas and the panel carry the same name.
  return buildPanel(canvas, {nullptr, name, kWarning, title, body, -1}, nullptr);
}

}  // namespace content
