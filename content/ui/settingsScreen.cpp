// The settings screen, laid out for 1280 x 720: the dropdowns on the left, the switches on the
// right, the three volume sliders under them and the version at the bottom. The menu's first-run
// questions: a first page for every build and a second one for the desktop.
//
// Sections: shared pieces · the settings screen · the first-run questions.
#include "content/ui/settingsScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "content/battle/panels.h"
#include "content/ui/uiStyle.h"
#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/waveGenerator.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/Settings.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"
#include "game/ui/preferences.h"
#include "game/ui/settingKeys.h"

namespace content {
namespace {

namespace ui = engine::ui;
using Words = std::vector<std::string>;

// Over the battle's pause screen, under the loading overlay.
constexpr int kSettingsOrder = style::kPauseOrder + 20;
// The distance from the top of one row to the top of the next. A row itself is 40 tall, so 6 stay
// free between neighbours. The fullest column has nine rows and ends at 8 * 46 + 40 = 408, inside
// the 500 of a column; with the 96 above the column that is 504 of the settings panel's 680.
constexpr float kRow = 46.0f;

// English, Slovak, Czech, Russian.
struct Four {
  const char* en;
  // Indexed by the language number minus one, so the order is fixed: Slovak at 0, Czech at 1,
  // Russian at 2.
  Words skCzRu;
};

// A dropdown's items are fixed when the scene is built: they follow the language from the next
// scene on, as every text of a built list does.
std::vector<std::string> itemsOf(const std::vector<Four>& items) {
  // Read once for the whole list, so the items of one dropdown are looked up in the same language.
  // The count and order of the items do not depend on it, so an index means the same choice in
  // every language.
  const int language = game::languageIndex();
  std::vector<std::string> out;
  for (const Four& f : items) {
    // For English this is 0 - 1, which wraps to the largest size_t. The language >= 1 test below
    // runs before the index is used and keeps that value out of the lookup.
    const auto i = static_cast<std::size_t>(language - 1);
    // Russian, 3, takes entry 2 of the three. A language of 4 would give 3, which is not below the
    // size, so the English text is used instead of reading past the end; a shorter list of
    // translations falls back the same way.
    out.push_back(language >= 1 && i < f.skCzRu.size() ? f.skCzRu[i] : std::string(f.en));
  }
  return out;
}

// The text is created in English and the other three languages are handed to translate, so a
// caption goes through the language system while the dropdown items from itemsOf are plain
// strings.
ui::Text* label(const char* name, engine::Transform* parent, const Four& text, float size, ui::TextAnchor anchor,
                engine::Vec4 colour) {
  ui::Text* t = ui::createText(name, parent, text.en, size, anchor, colour);
  translate(t, text.skCzRu);
  return t;
}

// A caption on the left of the row and the widget at its right end.
engine::Transform* row(engine::Transform* column, int index, const char* name, const Four& caption) {
  // Rows are placed by index alone and nothing checks for a clash: two rows of one column with the
  // same index lie on top of each other, and a skipped index leaves an empty line.
  engine::GameObject* r = ui::createRect(name, column);
  // y grows upwards and the anchor is the column's top left corner, so later rows get a more
  // negative offset: index 2 lies at -92.
  ui::rectOf(r)->place({0.0f, 1.0f}, {500.0f, kRow - 6.0f}, {0.0f, -index * kRow});
  // With the pivot in the same corner as the anchor, the offset above measures the row's top left
  // corner and not its middle.
  ui::rectOf(r)->setPivot({0.0f, 1.0f});
  ui::Text* t = label("Caption", r->transform(), caption, 21.0f, ui::TextAnchor::middleLeft, style::kTextDim);
  // The caption fills the row except for 240 at the right end. The widest controls put there are
  // 230, so a wider one needs a larger margin here or it runs into the caption.
  ui::rectOf(t->gameObject())->stretch({0.0f, 0.0f}, {-240.0f, 0.0f});
  return r->transform();
}

// The operation is a pointer to a member of Settings that takes the new state, which lets one
// helper serve every switch of the settings screen. The switch starts off, and the listener is
// added after that, so building the row does not call the operation.
ui::Switch* switchRow(engine::Transform* column, int index, const char* name, const Four& caption,
                      void (game::Settings::*operation)(bool), game::Settings* settings) {
  // The row gets the suffix so that the plain name belongs to the control alone. The tooltip
  // tables look controls up by that plain name, so renaming a control here means renaming it there
  // too.
  engine::Transform* r = row(column, index, (std::string(name) + " Row").c_str(), caption);
  ui::Switch* s = ui::createSwitch(name, r, false);
  ui::rectOf(s->gameObject())->place({1.0f, 0.5f}, {76.0f, 36.0f}, {-10.0f, 0.0f});
  // Both pointers are captured by value, because the parameters are gone when the player clicks.
  // The settings component has to live as long as the switch; addSettingsScreen puts it on the
  // canvas of the same screen.
  s->onValueChanged.addListener([settings, operation](bool on) { (settings->*operation)(on); });
  return s;
}

// The operation receives the index of the chosen item, not its text, so the order of the items is
// part of the meaning. The dropdown starts at index 0 before the listener is attached, and that
// first value therefore never reaches the operation.
ui::Dropdown* dropdownRow(engine::Transform* column, int index, const char* name, const Four& caption,
                          std::vector<std::string> items, std::function<void(int)> operation) {
  engine::Transform* r = row(column, index, (std::string(name) + " Row").c_str(), caption);
  ui::Dropdown* d = ui::createDropdown(name, r, std::move(items), 0);
  ui::rectOf(d->gameObject())->place({1.0f, 0.5f}, {230.0f, 38.0f}, {0.0f, 0.0f});
  d->onValueChanged.addListener(std::move(operation));
  return d;
}

// Unlike the switch and dropdown helpers this one attaches no listener: it only returns the
// slider, and the caller stores it in the settings component. The range 0 to 10 and the start at 5
// agree with the volume keys of the settings table.
ui::Slider* sliderRow(engine::Transform* column, int index, const char* name, const Four& caption) {
  engine::Transform* r = row(column, index, (std::string(name) + " Row").c_str(), caption);
  // Not whole numbers: the volume follows the knob smoothly; the key keeps the whole step.
  ui::Slider* s = ui::createSlider(name, r, 0.0f, 10.0f, 5.0f, true, style::kBarFill);
  ui::rectOf(s->gameObject())->place({1.0f, 0.5f}, {230.0f, 20.0f}, {-4.0f, 0.0f});
  return s;
}

// x is the distance of the column's left edge from the panel's left edge, and the 96 above the
// column leaves a band for the title. The pivot is set to the top left corner so that both numbers
// measure that corner.
engine::Transform* column(engine::Transform* panel, const char* name, float x) {
  engine::GameObject* c = ui::createRect(name, panel);
  ui::rectOf(c)->place({0.0f, 1.0f}, {500.0f, 500.0f}, {x, -96.0f});
  ui::rectOf(c)->setPivot({0.0f, 1.0f});
  return c->transform();
}

// The position in the list is the value passed on: index 0 is ×2 and index 3 is ×5, that is, the
// index plus 2 gives the time scale. An item put in front or in the middle would shift the meaning
// of the ones after it.
const std::vector<Four>& speedItems() {
  static const std::vector<Four> items{{"×2", {"×2", "×2", "×2"}}, {"×3", {"×3", "×3", "×3"}},
                                       {"×4", {"×4", "×4", "×4"}}, {"×5", {"×5", "×5", "×5"}}};
  // The list is a function-local static, built at the first call and kept until the program ends,
  // so returning a reference is fine and both screens share one set of items.
  return items;
}

// The order has to match the values of the "shop" key: 0 solid, 1 fading, 2 none. The new-install
// value 1 therefore means the second item, the fading button.
const std::vector<Four>& shopItems() {
  static const std::vector<Four> items{{"Solid button", {"Pevné tlačidlo", "Pevné tlačítko", "Сплошная кнопка"}},
                                       {"Fading button", {"Miznúce tlačidlo", "Mizející tlačítko", "Тающая кнопка"}},
                                       {"No button", {"Bez tlačidla", "Bez tlačítka", "Без кнопки"}}};
  return items;
}

// The order has to match the values of the "moving" key: 0 mouse, 1 keyboard, 2 both.
const std::vector<Four>& movingItems() {
  static const std::vector<Four> items{{"Mouse", {"Myš", "Myš", "Мышь"}},
                                       {"Keyboard", {"Klávesnica", "Klávesnice", "Клавиатура"}},
                                       {"Both", {"Oboje", "Obojí", "Оба"}}};
  return items;
}

// The order has to match the "placement" key: 0 point and click, 1 drag and drop. The first-run
// questions also take entries 0 and 1 as the captions of two switches, so a third item would
// appear in the settings dropdown but not there.
const std::vector<Four>& placementItems() {
  static const std::vector<Four> items{{"Point and click", {"Ukáž a klikni", "Ukaž a klikni", "Указать и нажать"}},
                                       {"Drag and drop", {"Potiahni a pusť", "Táhni a pusť", "Перетаскивание"}}};
  return items;
}

ui::Button* button(const char* name, engine::Transform* parent, const Four& text, engine::Vec4 colour,
                   engine::Vec4 labelColour) {
  return labelledButton(name, parent, text.en, colour, labelColour, text.skCzRu);
}

// --- the settings screen -------------------------------------------------------------------------

void wireSources(game::Settings& s) {
  // The audio player has to be in the scene before the settings screen is built, since this lookup
  // happens once.
  const game::audioPlayer* hub = engine::world().findObjectOfType<game::audioPlayer>(true);
  // Without an audio player the source fields are left as they were and the rest of the screen
  // still works as built.
  if (!hub) return;
  // The sources stay the audio player's own; the settings only get access to them, one field for
  // each group of sounds. A new source needs its line here, or the settings component never learns
  // of it.
  s.MusicSource = hub->music;
  s.sfxSource = hub->sfx;
  s.uiSource = hub->ui;
  s.weatherSource = hub->weather;
  s.laserSource = hub->Laser;
  s.radSource = hub->Rad;
  s.earthSource = hub->Earthquake;
  s.shipSource = hub->SpaceShip;
  s.flameSource = hub->flames;
  s.warningSource = hub->warningCore;
}

}  // namespace

// Builds the canvas, puts the settings component on it, then creates each control and stores it in
// the component's field, so the component can reach its widgets without searching. The audio
// player, the main camera and, in a battle, the wave generator with its button are looked up here,
// so they have to exist before the call. Fields of the other variant stay unset: the menu has no
// autoWaveToggle, a battle no disableTutorialBtn.
game::Settings* addSettingsScreen(bool battle) {
  engine::GameObject* canvas = ui::createCanvas("Settings Screen", kSettingsOrder);
  // Added before the widgets, because the listeners created below capture the pointer to it.
  auto* settings = canvas->addComponent<game::Settings>();
  ui::Image* panel = modal(canvas, {1160.0f, 680.0f});
  engine::Transform* p = panel->transform();
  ui::Text* title = label("Settings Title", p, {"Settings", {"Nastavenia", "Nastavení", "Настройки"}}, 40.0f,
                          ui::TextAnchor::middleCenter, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {600.0f, 60.0f}, {0.0f, -20.0f});

  game::Settings* s = settings;
  // The left column spans 50 to 550 and the right one, placed at 610, spans 610 to 1110. In a
  // panel 1160 wide this leaves 50 at each side and 60 between them.
  engine::Transform* left = column(p, "Settings Choices", 50.0f);
  // The index goes to SetQuality as it is: 0 low, 1 medium, 2 high, the same numbers as the
  // "QualityIndex" key.
  s->qualityDropdown = dropdownRow(left, 0, "Quality Dropdown", {"Quality", {"Kvalita", "Kvalita", "Качество"}},
                                   {"Low", "Medium", "High"}, [s](int i) { s->SetQuality(i); });
  // Each language is written in itself, so players can find theirs whatever language is on. The
  // order has to agree with the numbers itemsOf works with: 0 English, 1 Slovak, 2 Czech, 3
  // Russian.
  s->languageDropdown = dropdownRow(left, 1, "Language Dropdown", {"Language", {"Jazyk", "Jazyk", "Язык"}},
                                    {"English", "Slovenčina", "Čeština", "Русский"}, [s](int i) { s->SetLanguage(i); });
  // SetSpeed gets the index of the item and not the factor: choosing ×4 passes 2.
  s->speedDropdown = dropdownRow(left, 2, "Speed Dropdown", {"Speed-up", {"Zrýchlenie", "Zrychlení", "Ускорение"}},
                                 itemsOf(speedItems()), [s](int i) { s->SetSpeed(i); });
  s->placementDropdown = dropdownRow(left, 3, "Placement Dropdown", {"Placement", {"Umiestnenie", "Umístění", "Размещение"}},
                                     itemsOf(placementItems()), [s](int i) { s->placementDropdownManager(i); });
  s->shopDropdown = dropdownRow(left, 4, "Shop Dropdown", {"Hide-shop button", {"Tlačidlo skrytia obchodu",
                                                                                "Tlačítko skrytí obchodu",
                                                                                "Кнопка скрытия магазина"}},
                                itemsOf(shopItems()), [s](int i) { s->setShopDropdown(i); });
  s->movingDropdown = dropdownRow(left, 5, "Moving Dropdown", {"Camera movement", {"Pohyb kamery", "Pohyb kamery",
                                                                                   "Движение камеры"}},
                                  itemsOf(movingItems()), [s](int i) { s->movingSystem(i); });
  // The sliders go on counting rows after the six dropdowns, at 6, 7 and 8; another dropdown would
  // have to push them down.
  s->MusicSlider = sliderRow(left, 6, "Music Slider", {"Music", {"Hudba", "Hudba", "Музыка"}});
  s->sfxSlider = sliderRow(left, 7, "Sfx Slider", {"Effects volume", {"Hlasitosť efektov", "Hlasitost efektů",
                                                                      "Громкость эффектов"}});
  s->uiSlider = sliderRow(left, 8, "Ui Slider", {"Interface volume", {"Hlasitosť rozhrania", "Hlasitost rozhraní",
                                                                      "Громкость интерфейса"}});

  engine::Transform* right = column(p, "Settings Switches", 610.0f);
  using S = game::Settings;
  // The member pointers tie each switch to its setting. They all have the same type, so the
  // compiler does not notice two that are swapped; the caption and the operation have to be
  // compared by eye.
  s->effectsToggle = switchRow(right, 0, "Effects Toggle", {"Hit effects", {"Efekty zásahov", "Efekty zásahů",
                                                                            "Эффекты попаданий"}}, &S::EffectsToggle, s);
  s->particlesToggle = switchRow(right, 1, "Particles Toggle", {"Particles", {"Častice", "Částice", "Частицы"}},
                                 &S::ParticlesToggle, s);
  s->glowingPartsToggle = switchRow(right, 2, "Glowing Parts Toggle", {"Glowing parts", {"Svietiace časti",
                                                                                         "Svítící části",
                                                                                         "Светящиеся детали"}},
                                    &S::enableGlowingParts, s);
  s->damageNumbersToggle = switchRow(right, 3, "Damage Numbers Toggle", {"Damage numbers", {"Čísla poškodenia",
                                                                                            "Čísla poškození",
                                                                                            "Числа урона"}},
                                     &S::damageNumbersEnabler, s);
  s->optimizeSpeedToggle = switchRow(right, 4, "Optimize Speed Toggle", {"Fewer effects when fast",
                                                                         {"Menej efektov pri zrýchlení",
                                                                          "Méně efektů při zrychlení",
                                                                          "Меньше эффектов при ускорении"}},
                                     &S::OptimizeSpeedToggle, s);
  s->yellowRangeToggle = switchRow(right, 5, "Yellow Range Toggle", {"Yellow range", {"Žltý dosah", "Žlutý dosah",
                                                                                      "Жёлтый радиус"}},
                                   &S::YellowToggle, s);
  s->streamerMode = switchRow(right, 6, "Streamer Mode Toggle", {"Streamer mode", {"Režim streamera",
                                                                                   "Režim streamera",
                                                                                   "Режим стримера"}},
                              &S::StreamerModeToggle, s);
  s->cameraPanToggle = switchRow(right, 7, "Camera Pan Toggle", {"Drag to pan", {"Posun ťahaním", "Posun tažením",
                                                                                 "Сдвиг перетаскиванием"}},
                                 &S::CameraPanToggle, s);
  // Row 8 is the last one on the right, so leaving it out in the menu makes no gap between the
  // other switches.
  if (battle) {
    s->autoWaveToggle = switchRow(right, 8, "Auto Wave Toggle", {"Auto wave", {"Automatické vlny",
                                                                               "Automatické vlny",
                                                                               "Автоволны"}},
                                  &S::AutoWaveToggle, s);
  }

  // Created empty: only the place of the version text is made here, and the component holds the
  // pointer to it.
  s->gameVersionText = ui::createText("Game Version Text", p, "", 18.0f, ui::TextAnchor::lowerLeft, style::kTextDim);
  ui::rectOf(s->gameVersionText->gameObject())->place({0.0f, 0.0f}, {400.0f, 30.0f}, {50.0f, 24.0f});
  // The pivot in the lower left corner makes the offset measure that corner, so the text starts at
  // 50, in line with the left column.
  ui::rectOf(s->gameVersionText->gameObject())->setPivot({0.0f, 0.0f});

  ui::Button* close = button("Settings Close Button", p, {"Close", {"Zavrieť", "Zavřít", "Закрыть"}}, style::kAccent,
                             style::kPanel);
  ui::rectOf(close->gameObject())->place({1.0f, 0.0f}, {220.0f, 56.0f}, {-40.0f, 50.0f});
  // Closing only deactivates the canvas. The component, the widgets and their listeners stay
  // alive, so the screen can be shown again without being rebuilt.
  close->onClick.addListener([canvas] { canvas->setActive(false); });

  if (!battle) {
    ui::Button* skip = button("Skip Tutorial Button", p, {"Skip tutorial", {"Preskočiť tutoriál", "Přeskočit tutoriál",
                                                                            "Пропустить обучение"}},
                              style::kPanelLight, style::kText);
    // This button and the replay button share the anchor and the size. Their offsets, -130 and
    // 140, are 270 apart and each is 250 wide, which leaves 20 between them.
    ui::rectOf(skip->gameObject())->place({0.5f, 0.0f}, {250.0f, 56.0f}, {-130.0f, 50.0f});
    skip->onClick.addListener([s] { s->disableTutorial(); });
    // Only the skip button is handed to the component; the replay button has no field and needs
    // none for its own click.
    s->disableTutorialBtn = skip->gameObject();
    ui::Button* replay = button("Replay Tutorial Button", p, {"Replay tutorial", {"Zopakovať tutoriál",
                                                                                  "Zopakovat tutoriál",
                                                                                  "Пройти обучение снова"}},
                                style::kPanelLight, style::kText);
    ui::rectOf(replay->gameObject())->place({0.5f, 0.0f}, {250.0f, 56.0f}, {140.0f, 50.0f});
    // The replay needs no battle: it only clears the key and loads the tutorial's scene.
    replay->onClick.addListener([] { game::tutorial::replayTutorial(); });
  } else if (game::waveGenerator* waves = engine::world().findObjectOfType<game::waveGenerator>(true)) {
    // Without a generator or without its button the four fields filled below stay unset.
    if (waves->nextWaveButton) {
      s->startSpawningBtn = waves->nextWaveButton;
      s->leftBottomPanel = waves->nextWaveButton->transform();
      // Two points beside the button: where it stands and, off the screen's left edge, where it
      // waits while the waves start by themselves.
      engine::Transform* hud = s->leftBottomPanel->parent();
      // The button's place is read now, so its layout has to be finished before this screen is
      // added; a later move of the button would not move the two points.
      ui::RectTransform* from = ui::rectOf(s->leftBottomPanel->gameObject());
      engine::GameObject* start = ui::createRect("Left Bottom Panel Start", hud);
      engine::GameObject* end = ui::createRect("Left Bottom Panel End", hud);
      // Same parent and same anchors as the button, so the positions of all three can be compared
      // and moved between directly. The size of 1 by 1 is only formal: the points have nothing to
      // draw.
      ui::rectOf(start)->place(from->anchorMin(), {1.0f, 1.0f}, from->anchoredPosition());
      // A button at x = 120 would get its waiting point at x = -280, at the same height.
      ui::rectOf(end)->place(from->anchorMin(), {1.0f, 1.0f}, from->anchoredPosition() - engine::Vec2(400.0f, 0.0f));
      s->leftBottomPanelStart = start->transform();
      s->leftBottomPanelEnd = end->transform();
    }
  }
  // Taken once: a camera that becomes the main one later is not picked up by this screen.
  s->mainCamera = engine::Camera::main();
  wireSources(*s);
  return settings;
}

// --- the first-run questions ---------------------------------------------------------------------

engine::GameObject* addPreferencesScreen() {
  // Ten above the settings screen, which is the one that shows these questions, so they cover it.
  // Both pages are built in full here, and the component gets the controls and the two page
  // buttons in its fields, in the same way as the settings screen does.
  engine::GameObject* canvas = ui::createCanvas("Preferences Screen", kSettingsOrder + 10);
  auto* prefs = canvas->addComponent<game::preferences>();
  ui::Image* panel = modal(canvas, {900.0f, 600.0f});
  engine::Transform* p = panel->transform();
  ui::Text* title = label("Preferences Title", p, {"How do you like to play?", {"Ako rád hráš?", "Jak rád hraješ?",
                                                                               "Как вам удобнее играть?"}},
                          36.0f, ui::TextAnchor::middleCenter, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {800.0f, 60.0f}, {0.0f, -24.0f});

  // The first page for every build, the second for the desktop only.
  engine::GameObject* first = ui::createRect("Preferences First Page", p);
  // Both pages fill the same panel and lie over each other, so just one of them may be active at a
  // time.
  ui::rectOf(first)->stretch();
  engine::GameObject* second = ui::createRect("Preferences Pc Page", p);
  ui::rectOf(second)->stretch();
  // The panel is 900 wide and a column 500, so 200 at the left also leaves 200 at the right.
  engine::Transform* a = column(first->transform(), "Preferences Choices", 200.0f);
  engine::Transform* b = column(second->transform(), "Preferences Pc Choices", 200.0f);

  game::preferences* q = prefs;
  // Takes the same item lists as the settings screen, so an index chosen here means the same
  // there.
  q->speedDropdown = dropdownRow(a, 0, "Preferences Speed Dropdown", {"Speed-up", {"Zrýchlenie", "Zrychlení", "Ускорение"}},
                                 itemsOf(speedItems()), [q](int i) { q->setSpeed(i); });
  q->shopDropdown = dropdownRow(a, 1, "Preferences Shop Dropdown", {"Hide-shop button", {"Tlačidlo skrytia obchodu",
                                                                                         "Tlačítko skrytí obchodu",
                                                                                         "Кнопка скрытия магазина"}},
                                itemsOf(shopItems()), [q](int i) { q->setShopDropdown(i); });
  // The same layout as switchRow, but without a listener: switchRow accepts only members of
  // Settings, while these switches report to the preferences component, and each is connected by
  // hand below.
  const auto toggleRow = [](engine::Transform* col, int index, const char* name, const Four& caption) {
    engine::Transform* r = row(col, index, (std::string(name) + " Row").c_str(), caption);
    ui::Switch* s = ui::createSwitch(name, r, false);
    ui::rectOf(s->gameObject())->place({1.0f, 0.5f}, {76.0f, 36.0f}, {-10.0f, 0.0f});
    return s;
  };
  q->yellowToggle = toggleRow(a, 2, "Preferences Yellow Toggle", {"Yellow range", {"Žltý dosah", "Žlutý dosah",
                                                                                   "Жёлтый радиус"}});
  q->yellowToggle->onValueChanged.addListener([q](bool on) { q->YellowToggle(on); });
  // One yes-or-no choice shown as two switches, so neither answer looks like the one already
  // given.
  q->enableDmgNumbersToggle = toggleRow(a, 3, "Enable Damage Numbers Toggle", {"Show damage numbers",
                                                                               {"Zobraziť čísla poškodenia",
                                                                                "Zobrazit čísla poškození",
                                                                                "Показывать числа урона"}});
  q->disableDmgNumbersToggle = toggleRow(a, 4, "Disable Damage Numbers Toggle", {"Hide damage numbers",
                                                                                 {"Skryť čísla poškodenia",
                                                                                  "Skrýt čísla poškození",
                                                                                  "Скрывать числа урона"}});
  // Only switching on counts. When "show" goes on and "hide" is then turned off, the off event of
  // "hide" does nothing; without the test it would send the opposite value and undo the choice.
  q->enableDmgNumbersToggle->onValueChanged.addListener([q](bool on) {
    if (on) q->damageNumbersEnabler(true);
  });
  q->disableDmgNumbersToggle->onValueChanged.addListener([q](bool on) {
    if (on) q->damageNumbersEnabler(false);
  });
  // The captions come from the placement dropdown's items, so the wording stays the same on both
  // screens.
  q->pointClickToggle = toggleRow(b, 0, "Point Click Toggle", placementItems()[0]);
  q->dragDropToggle = toggleRow(b, 1, "Drag Drop Toggle", placementItems()[1]);
  // Here the off event is passed on as well, unlike with the damage pair, so placementPointClick
  // and placementDragDrop have to deal with false too.
  q->pointClickToggle->onValueChanged.addListener([q](bool on) { q->placementPointClick(on); });
  q->dragDropToggle->onValueChanged.addListener([q](bool on) { q->placementDragDrop(on); });
  q->movingDropdown = dropdownRow(b, 2, "Preferences Moving Dropdown", {"Camera movement", {"Pohyb kamery",
                                                                                            "Pohyb kamery",
                                                                                            "Движение камеры"}},
                                  itemsOf(movingItems()), [q](int i) { q->setMoving(i); });

  // Shared by the "Done" buttons of both pages. The setup is ended first, while the canvas is
  // still active, and the canvas is hidden after it. The pointers are captured by value, because
  // the listeners outlive this function.
  const auto end = [q, canvas] {
    q->endPreferencesSetup();
    canvas->setActive(false);
  };
  // "Next" and the first page's "Done" have the same place and size, so only one of them can be of
  // use at a time. Both are given to the component, as pcButton and skipPcPartsButton, so that it
  // can reach them.
  ui::Button* pc = button("Pc Button", first->transform(), {"Next", {"Ďalej", "Dále", "Далее"}}, style::kAccent,
                          style::kPanel);
  ui::rectOf(pc->gameObject())->place({0.5f, 0.0f}, {240.0f, 60.0f}, {0.0f, 40.0f});
  // The first page is hidden before the second appears, so the two never show together. The step
  // goes one way: the second page has no button back.
  pc->onClick.addListener([first, second] {
    first->setActive(false);
    second->setActive(true);
  });
  ui::Button* skip = button("Skip Pc Parts Button", first->transform(), {"Done", {"Hotovo", "Hotovo", "Готово"}},
                            style::kAccent, style::kPanel);
  ui::rectOf(skip->gameObject())->place({0.5f, 0.0f}, {240.0f, 60.0f}, {0.0f, 40.0f});
  // Ends the questions from the first page, so the placement and camera choices of the second are
  // not asked.
  skip->onClick.addListener(end);
  ui::Button* done = button("End Preferences Button", second->transform(), {"Done", {"Hotovo", "Hotovo", "Готово"}},
                            style::kAccent, style::kPanel);
  ui::rectOf(done->gameObject())->place({0.5f, 0.0f}, {240.0f, 60.0f}, {0.0f, 40.0f});
  done->onClick.addListener(end);
  q->pcButton = pc->gameObject();
  q->skipPcPartsButton = skip->gameObject();
  // The first page is the one to be seen when the canvas is activated.
  second->setActive(false);
  canvas->setActive(false);
  return canvas;
}

}  // namespace content
