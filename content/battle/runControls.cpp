// The battle's run controls, laid out for 1280 x 720: the money display with its gain popup at
// the top left, the speed and pause buttons at the top right with the debuff-8 tower counter
// under them, the debuff screen and the pause screen; the blocked-spot marker of debuff 15 and
// the places it may stand on.
//
// Sections: icons · the run's display · screens · blocked spots · wiring.
#include "content/battle/runControls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/battle/debuffTexts.h"
#include "content/battle/panels.h"
#include "content/generation/mapLayout.h"
#include "content/ui/uiStyle.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/placement/rangeEnablers.h"
#include "game/run/autofps.h"
#include "game/run/debuffs.h"
#include "game/run/gameSpeedup.h"
#include "game/run/playerStats.h"

namespace content {
namespace {

namespace ui = engine::ui;

// Tints for the white icons and the gain text; the fourth number is opacity.
const engine::Vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
const engine::Vec4 kVandix{0.72f, 0.5f, 1.0f, 1.0f};
const engine::Vec4 kGain{0.45f, 0.95f, 0.5f, 1.0f};
const engine::Vec4 kButton{0.18f, 0.22f, 0.34f, 0.95f};
// Gap to the screen's edges. Offsets count from the anchored corner with y upwards, so a distance
// below the top edge is negative.
constexpr float kMargin = 20.0f;
constexpr float kIconButton = 64.0f;

// --- icons ---------------------------------------------------------------------------------------

using Shape = std::function<bool(float u, float v)>;

// White on transparent, so that an image's colour tints it; 4 x 4 samples a pixel smooth the edges.
ui::SpriteRef icon(const char* name, const Shape& inside) {
  constexpr int kSize = 64;
  constexpr int kSamples = 4;
  auto s = std::make_shared<ui::Sprite>();
  s->name = name;
  s->width = kSize;
  s->height = kSize;
  s->rgba.resize(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Tests the centre of each sample. Pixel 0 with sx 0 gives 0.125 / 64, about 0.002, and
          // pixel 63 with sx 3 gives 63.875 / 64, about 0.998, so a shape is only ever asked about
          // points inside 0 to 1.
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize;
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize;
          hits += inside(u, v) ? 1 : 0;
        }
      }
      // Four bytes a pixel, row after row, with the rows in order of rising v.
      const auto i = static_cast<std::size_t>((y * kSize + x) * 4);
      // Stays white even where alpha ends up zero, so that blending between neighbouring pixels
      // brings in no dark fringe.
      s->rgba[i] = s->rgba[i + 1] = s->rgba[i + 2] = 255;
      // The share of samples hit becomes the alpha, in whole numbers: 16 hits of 16 give 255, 8
      // give 127 and none leaves the pixel transparent.
      s->rgba[i + 3] = static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  }
  return s;
}

// A triangle pointing right, its tip at `tipU`.
bool inRightTriangle(float u, float v, float leftU, float tipU, float halfHeight) {
  // The left test forms the upright back edge: without it the slope below would go on widening
  // past halfHeight.
  if (u < leftU || u > tipU) return false;
  // Half the triangle's height at this u, shrinking evenly to zero at the tip. For the play icon,
  // u 0.54 is halfway from 0.3 to 0.78, so the reach is 0.14 and v from 0.36 to 0.64 is inside.
  const float reach = halfHeight * (tipU - u) / (tipU - leftU);
  return std::abs(v - 0.5f) <= reach;
}

// Like the other icon functions, keeps its sprite in a function-local static: the picture is
// sampled on the first call, and later calls hand out the same sprite. Tint the image that shows
// it, not the sprite.
const ui::SpriteRef& playIcon() {
  static const ui::SpriteRef s = icon("play icon", [](float u, float v) { return inRightTriangle(u, v, 0.3f, 0.78f, 0.28f); });
  return s;
}

const ui::SpriteRef& fastForwardIcon() {
  static const ui::SpriteRef s = icon("fast-forward icon", [](float u, float v) {
    // The first triangle's tip touches the second's back edge at u 0.5, and the pair spans 0.14 to
    // 0.86, centred in the picture.
    return inRightTriangle(u, v, 0.14f, 0.5f, 0.26f) || inRightTriangle(u, v, 0.5f, 0.86f, 0.26f);
  });
  return s;
}

const ui::SpriteRef& pauseIcon() {
  static const ui::SpriteRef s = icon("pause icon", [](float u, float v) {
    // Two bars 0.15 wide with a gap of 0.14, mirrored around u 0.5.
    const bool bars = (u >= 0.28f && u <= 0.43f) || (u >= 0.57f && u <= 0.72f);
    return bars && v >= 0.22f && v <= 0.78f;
  });
  return s;
}

// A coin with a raised rim.
const ui::SpriteRef& coinIcon() {
  static const ui::SpriteRef s = icon("coin icon", [](float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    // The ring between radius 0.33 and 0.38 is left transparent, which sets the rim apart from the
    // face by letting the panel show through.
    return r <= 0.47f && !(r > 0.33f && r < 0.38f);
  });
  return s;
}

// A cut gem: a diamond with its table cut off flat.
const ui::SpriteRef& gemIcon() {
  static const ui::SpriteRef s = icon("gem icon", [](float u, float v) {
    const float du = std::abs(u - 0.5f);
    if (v > 0.78f || v < 0.08f) return false;
    // The part above the girdle narrows from a half-width of 0.44 at v 0.58 to 0.22 at v 0.78,
    // where the cut above leaves the flat table.
    if (v >= 0.58f) return du <= 0.44f - (v - 0.58f) * 1.1f;
    // Below the girdle the sides run down to a point at v 0.08; halfway, at v 0.33, the half-width
    // is 0.22. Both formulas give 0.44 at v 0.58, so the outline has no step there.
    return du <= 0.44f * (v - 0.08f) / 0.5f;
  });
  return s;
}

ui::Image* iconImage(const char* name, engine::Transform* parent, const ui::SpriteRef& sprite, engine::Vec4 color) {
  ui::Image* image = ui::createImage(name, parent, color);
  image->setSprite(sprite);
  // The picture takes no taps itself; they belong to what lies under it, such as the button in
  // iconButton().
  image->setRaycastTarget(false);
  return image;
}

// The button gets an empty label and carries its meaning in the picture alone, so it needs no
// translation.
ui::Button* iconButton(const char* name, engine::Transform* parent, const ui::SpriteRef& sprite) {
  ui::Button* button = ui::createButton(name, parent, "", kButton);
  ui::Image* image = iconImage("Icon", button->transform(), sprite, style::kText);
  // Ten units in from each side: a 64-unit button shows a 44-unit icon.
  ui::rectOf(image->gameObject())->stretch({10.0f, 10.0f}, {-10.0f, -10.0f});
  return button;
}

// --- the run's display ---------------------------------------------------------------------------

struct Hud {
  // Plain pointers, used only while addRunControls() builds and wires the controls. A listener
  // that runs later holds an engine::Ref or asks for an Instance instead.
  engine::GameObject* root = nullptr;
  ui::Text* money = nullptr;
  ui::Text* vandix = nullptr;
  engine::GameObject* gain = nullptr;
  ui::Text* gainText = nullptr;
  ui::CanvasGroup* gainGroup = nullptr;
  // These two stand on the same spot, so just one of them should be active at a time.
  engine::GameObject* speedUp = nullptr;
  engine::GameObject* normalSpeed = nullptr;
  ui::Button* pause = nullptr;
  engine::GameObject* counter = nullptr;
  ui::Text* counterText = nullptr;
};

// Stacks three rows under the top left corner. Measured down from the top edge, the money takes 20
// to 80, the second panel 86 to 126 and the gain popup 134 to 174. The range buttons start at 190,
// so a taller row here means moving what is below it.
void buildMoney(Hud& hud) {
  engine::Transform* root = hud.root->transform();
  ui::Image* panel = ui::createImage("Money Panel", root, style::kPanel);
  panel->setCornerRadius(14.0f);
  ui::rectOf(panel->gameObject())->place({0.0f, 1.0f}, {240.0f, 60.0f}, {kMargin, -kMargin});
  ui::rectOf(iconImage("Coin", panel->transform(), coinIcon(), kGold)->gameObject())
      ->place({0.0f, 0.5f}, {40.0f, 40.0f}, {12.0f, 0.0f});
  hud.money = ui::createText("Money Text", panel->transform(), "0", 34.0f, ui::TextAnchor::middleLeft, style::kText);
  hud.money->setBold(true);
  // The left inset of 64 clears the coin, which covers 12 to 52.
  ui::rectOf(hud.money->gameObject())->stretch({64.0f, 4.0f}, {-12.0f, -4.0f});

  ui::Image* vandixPanel = ui::createImage("Vandix Panel", root, style::kPanel);
  vandixPanel->setCornerRadius(12.0f);
  ui::rectOf(vandixPanel->gameObject())->place({0.0f, 1.0f}, {240.0f, 40.0f}, {kMargin, -kMargin - 66.0f});
  ui::rectOf(iconImage("Gem", vandixPanel->transform(), gemIcon(), kVandix)->gameObject())
      ->place({0.0f, 0.5f}, {28.0f, 28.0f}, {18.0f, 0.0f});
  hud.vandix = ui::createText("Vandix Text", vandixPanel->transform(), "0", 22.0f, ui::TextAnchor::middleLeft,
                              style::kTextDim);
  ui::rectOf(hud.vandix->gameObject())->stretch({64.0f, 2.0f}, {-12.0f, -2.0f});

  hud.gain = ui::createRect("Money Add", root);
  ui::rectOf(hud.gain)->place({0.0f, 1.0f}, {220.0f, 40.0f}, {kMargin + 10.0f, -kMargin - 114.0f});
  // One group over the whole popup lets its opacity be changed in one place; addRunControls()
  // hands it to playerStats as fadingCanvasGroup.
  hud.gainGroup = hud.gain->addComponent<ui::CanvasGroup>();
  // The popup lies over the battlefield, so it must let taps through while it shows.
  hud.gainGroup->setBlocksRaycasts(false);
  hud.gainText = ui::createText("Money Add Text", hud.gain->transform(), "+0", 30.0f, ui::TextAnchor::middleLeft, kGain);
  hud.gainText->setBold(true);
  ui::rectOf(hud.gainText->gameObject())->stretch();
  hud.gain->setActive(false);
}

// Puts the pause button in the corner and the two speed buttons on one shared place to its left.
// Their listeners only report the wish to gameSpeedup and do not swap the buttons;
// addRunControls() gives both objects to gameSpeedup for that.
void buildSpeedButtons(Hud& hud) {
  engine::Transform* root = hud.root->transform();
  hud.pause = iconButton("Pause Button", root, pauseIcon());
  ui::rectOf(hud.pause->gameObject())->place({1.0f, 1.0f}, {kIconButton, kIconButton}, {-kMargin, -kMargin});

  // The pause button covers 20 to 84 units from the right edge; ten more leave the speed buttons'
  // right edge at 94.
  const engine::Vec2 speedPlace{-kMargin - kIconButton - 10.0f, -kMargin};
  ui::Button* speedUp = iconButton("Speed Up Button", root, fastForwardIcon());
  ui::rectOf(speedUp->gameObject())->place({1.0f, 1.0f}, {kIconButton, kIconButton}, speedPlace);
  speedUp->onClick.addListener([] {
    // Looked up at the tap, not now, because addRunControls() adds gameSpeedup only after the
    // buttons exist. Without an instance the tap does nothing.
    if (game::gameSpeedup::Instance) game::gameSpeedup::Instance->Speedup(true);
  });
  ui::Button* normal = iconButton("Normal Speed Button", root, playIcon());
  ui::rectOf(normal->gameObject())->place({1.0f, 1.0f}, {kIconButton, kIconButton}, speedPlace);
  normal->onClick.addListener([] {
    if (game::gameSpeedup::Instance) game::gameSpeedup::Instance->Speedup(false);
  });
  // The battle's display begins with the fast-forward button showing, so its twin starts hidden.
  normal->gameObject()->setActive(false);
  hud.speedUp = speedUp->gameObject();
  hud.normalSpeed = normal->gameObject();
}

// The two range switches under the money: the map's tints while a tower is in hand, and whether
// they reach the blocks other towers occupy.
void buildRangeButtons(Hud& hud) {
  constexpr float kWidth = 170.0f;
  struct Switch {
    const char* name;
    const char* label;
    std::vector<std::string> skCzRu;
    // Picks the method a tap calls: levelRangeEnabler() when true, towerRangeEnabler() when false.
    bool level;
  };
  const Switch switches[] = {
      {"Tower Range Button", "Tower range", {"Dosah veží", "Dosah věží", "Радиус башен"}, false},
      {"Level Range Button", "Level range", {"Dosah mapy", "Dosah mapy", "Радиус уровня"}, true},
  };
  float x = kMargin;
  for (const Switch& s : switches) {
    ui::Button* button = labelledButton(s.name, hud.root->transform(), s.label, kButton, engine::Vec4(1.0f), s.skCzRu);
    // One line in every language: the button is too low for two.
    button->gameObject()->getComponentInChildren<ui::Text>(true)->setFontSize(18.0f);
    ui::rectOf(button->gameObject())->place({0.0f, 1.0f}, {kWidth, 44.0f}, {x, -kMargin - 170.0f});
    // Sets the buttons side by side: the first starts at x 20, the second at 20 + 170 + 10 = 200.
    x += kWidth + 10.0f;
    auto* toggle = button->gameObject()->addComponent<game::rangeEnablers>();
    toggle->background = button->gameObject()->getComponent<ui::Image>();
    // The same colour the button was built with, so a switch that is on looks like any other
    // button and only the off state stands out in red.
    toggle->enabledColor = kButton;
    toggle->disabledColor = {0.4f, 0.16f, 0.16f, 0.95f};
    engine::Ref<game::rangeEnablers> ref(toggle);
    // Copied out because the listener outlives the local array that `s` refers to; capturing `s`
    // by reference would leave it dangling.
    const bool level = s.level;
    button->onClick.addListener([ref, level] {
      if (!ref) return;
      if (level) {
        ref->levelRangeEnabler();
      } else {
        ref->towerRangeEnabler();
      }
    });
  }
}

// Sits below the pause button: 20 + 64 + 12 puts its top 96 units under the screen's edge.
void buildTowerCounter(Hud& hud) {
  ui::Image* panel = ui::createImage("Tower Counter", hud.root->transform(), style::kPanel);
  panel->setCornerRadius(12.0f);
  ui::rectOf(panel->gameObject())
      ->place({1.0f, 1.0f}, {260.0f, 48.0f}, {-kMargin, -kMargin - kIconButton - 12.0f});
  ui::Text* label = ui::createText("Towers Left Label", panel->transform(), "Towers left", 20.0f,
                                   ui::TextAnchor::middleLeft, style::kTextDim);
  // The right inset of 56 keeps the label clear of the number, which is aligned to the right edge.
  ui::rectOf(label->gameObject())->stretch({14.0f, 2.0f}, {-56.0f, -2.0f});
  translate(label, {"Zostáva veží", "Zbývá věží", "Осталось башен"});
  hud.counterText = ui::createText("Towers Left Text", panel->transform(), "0", 28.0f, ui::TextAnchor::middleRight,
                                   engine::Vec4(1.0f));
  hud.counterText->setBold(true);
  ui::rectOf(hud.counterText->gameObject())->stretch({14.0f, 2.0f}, {-16.0f, -2.0f});
  hud.counter = panel->gameObject();
  // Hidden until it is wanted; debuffs receives the panel as towerCounterObj and the number
  // separately as towerCounter.
  hud.counter->setActive(false);
}

// --- screens -------------------------------------------------------------------------------------

struct DebuffScreen {
  // The whole canvas, dim included, so switching this one object shows or hides the complete
  // screen.
  engine::GameObject* root = nullptr;
  ui::Text* description = nullptr;
};

// Builds the screen once, hidden and with an empty description. Both go to debuffs, which can then
// fill in the text and show it; the button here only closes it again.
DebuffScreen buildDebuffScreen() {
  DebuffScreen screen;
  screen.root = ui::createCanvas("Debuff Screen", style::kDebuffScreenOrder);
  ui::Image* panel = modal(screen.root, {760.0f, 380.0f});
  ui::Text* title = ui::createText("Debuff Title", panel->transform(), "Hardcore debuff", 40.0f,
                                   ui::TextAnchor::middleCenter, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {700.0f, 60.0f}, {0.0f, -28.0f});
  translate(title, {"Hardcore oslabenie", "Hardcore oslabení", "Хардкорное ослабление"});
  screen.description = ui::createText("Debuff Description", panel->transform(), "", 30.0f,
                                      ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(screen.description->gameObject())->place({0.5f, 0.5f}, {660.0f, 150.0f}, {0.0f, 10.0f});
  ui::Button* ok = ui::createButton("Debuff Continue Button", panel->transform(), "Continue", style::kAccent,
                                    style::kPanel);
  ui::rectOf(ok->gameObject())->place({0.5f, 0.0f}, {260.0f, 64.0f}, {0.0f, 30.0f});
  // This lookup does not pass the `true` that labelledButton() uses for hidden parents, so it has
  // to run while the canvas is still active. Keep the hiding at the end of the function; the pause
  // screen follows the same order.
  translate(ok->gameObject()->getComponentInChildren<ui::Text>(), {"Pokračovať", "Pokračovat", "Продолжить"});
  engine::Ref<engine::GameObject> root(screen.root);
  ok->onClick.addListener([root] {
    if (root) root->setActive(false);
  });
  screen.root->setActive(false);
  return screen;
}

// Counterpart of the pause button's listener in addRunControls(): that one shows this canvas and
// calls Pause(true), Resume hides it and calls Pause(false). Change the two together, or the game
// could stay paused with no screen to resume from.
engine::GameObject* buildPauseScreen() {
  engine::GameObject* canvas = ui::createCanvas("Pause Screen", style::kPauseOrder);
  ui::Image* panel = modal(canvas, {520.0f, 280.0f});
  ui::Text* title = ui::createText("Pause Title", panel->transform(), "Paused", 48.0f, ui::TextAnchor::middleCenter,
                                   style::kText);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {480.0f, 80.0f}, {0.0f, -40.0f});
  translate(title, {"Pozastavené", "Pozastaveno", "Пауза"});
  ui::Button* resume = ui::createButton("Resume Button", panel->transform(), "Resume", style::kAccent, style::kPanel);
  ui::rectOf(resume->gameObject())->place({0.5f, 0.0f}, {260.0f, 64.0f}, {0.0f, 40.0f});
  translate(resume->gameObject()->getComponentInChildren<ui::Text>(), {"Pokračovať", "Pokračovat", "Продолжить"});
  engine::Ref<engine::GameObject> screen(canvas);
  resume->onClick.addListener([screen] {
    if (screen) screen->setActive(false);
    if (game::gameSpeedup::Instance) game::gameSpeedup::Instance->Pause(false);
  });
  canvas->setActive(false);
  return canvas;
}

// --- blocked spots -------------------------------------------------------------------------------

// A glowing red cross on a see-through red plate, just above the block it stands on, over a solid
// slab on the layer only a blockade may stand on.
const engine::TemplateRegistration kBlockedSpot("Blocked Spot", [] {
  // The meshes and materials are made on the first run and shared by all markers, so a change made
  // to one of them would show on each marker.
  static const auto plateMesh = engine::Mesh::box({1.7f, 0.04f, 1.7f});
  static const auto barMesh = engine::Mesh::box({1.9f, 0.1f, 0.26f});
  static const auto plateMaterial = [] {
    auto m = engine::Material::create("Blocked Spot Plate", engine::Color(0.9f, 0.12f, 0.1f, 0.4f));
    // The plate's opacity of 0.4 needs transparent drawing for the block underneath to show
    // through.
    m->setTransparent(true);
    m->setEmission(engine::Color(0.35f, 0.03f, 0.02f, 1.0f));
    return m;
  }();
  static const auto crossMaterial = [] {
    auto m = engine::Material::create("Blocked Spot Cross", engine::Color(1.0f, 0.18f, 0.12f, 1.0f));
    m->setEmission(engine::Color(0.9f, 0.1f, 0.05f, 1.0f));
    return m;
  }();
  // Makes a child that is only drawn. It has no collider, so the slab on the root is the marker's
  // one solid piece.
  const auto part = [](const char* name, engine::Transform* parent, const std::shared_ptr<engine::Mesh>& mesh,
                       const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = engine::GameObject::create(name, parent);
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    go->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    return go;
  };
  engine::GameObject* root = engine::GameObject::create("Blocked Spot");
  // Set on the root because the collider sits there; a placement test that goes by layer meets the
  // slab, not the parts.
  root->setLayer(engine::Layers::nameToLayer("terrain"));
  auto* slab = root->addComponent<engine::BoxCollider>();
  slab->setSize({1.9f, 0.2f, 1.9f});
  // Half the slab's height, so that it reaches from the root's origin up to 0.2 instead of sinking
  // into the block.
  slab->setCenter({0.0f, 0.1f, 0.0f});
  // With a thickness of 0.04 the plate spans 0.01 to 0.05; the small gap keeps it from flickering
  // against the block's top face.
  part("Plate", root->transform(), plateMesh, plateMaterial)->transform()->setLocalPosition({0.0f, 0.03f, 0.0f});
  for (float angle : {45.0f, -45.0f}) {
    engine::GameObject* bar = part("Cross Bar", root->transform(), barMesh, crossMaterial);
    // The bars are 0.1 thick and span 0.05 to 0.15: they begin where the plate ends and stay
    // within the slab's height.
    bar->transform()->setLocalPosition({0.0f, 0.1f, 0.0f});
    bar->transform()->setLocalEulerAngles({0.0f, angle, 0.0f});
  }
  return root;
});

// Places where markers may stand: every cell of the 9 x 15 battle grid. The debuff keeps those
// whose block is free and off the path once the map stands.
std::vector<engine::Ref<engine::GameObject>> blockedSpotPlaces() {
  // Never moved from its starting position, so the local positions below are grid positions in the
  // world too.
  engine::GameObject* parent = engine::GameObject::create("Blocked Spot Places");
  std::vector<engine::Ref<engine::GameObject>> places;
  for (int row = 0; row < layout::kRows; ++row) {
    for (int column = 0; column < layout::kCols; ++column) {
      // An empty object that only carries a position: 135 of them, row by row, with nothing to see
      // until a marker is put there.
      engine::GameObject* place = engine::GameObject::create("Blocked Spot Place", parent->transform());
      place->transform()->setLocalPosition(layout::cellPosition(column, row));
      places.emplace_back(place);
    }
  }
  return places;
}

// --- wiring --------------------------------------------------------------------------------------

}  // namespace

// Builds all the widgets first and then puts the managers on the canvas root, handing each the
// widgets it drives. The fields are filled only after addComponent() returns, so they are still
// empty while a component is being added. The root has to stay active for the managers; the
// screens are canvases of their own and can be hidden without touching them.
void addRunControls(bool continuedRun) {
  Hud hud;
  hud.root = ui::createCanvas("Run Controls", style::kHudOrder);
  buildMoney(hud);
  buildSpeedButtons(hud);
  buildRangeButtons(hud);
  buildTowerCounter(hud);
  const DebuffScreen debuffScreen = buildDebuffScreen();
  engine::GameObject* pauseScreen = buildPauseScreen();
  engine::Ref<engine::GameObject> pauseRef(pauseScreen);
  // Wired here and not in buildSpeedButtons() because the pause screen does not exist yet at that
  // point.
  hud.pause->onClick.addListener([pauseRef] {
    if (pauseRef) pauseRef->setActive(true);
    if (game::gameSpeedup::Instance) game::gameSpeedup::Instance->Pause(true);
  });

  auto* stats = hud.root->addComponent<game::playerStats>();
  stats->moneyText = hud.money;
  stats->vandixText = hud.vandix;
  stats->moneyAdd = hud.gain;
  stats->moneyAddText = hud.gainText;
  stats->fadingCanvasGroup = hud.gainGroup;
  // addSaveSystem() fills a field of the same name from its own argument, so both calls need the
  // same value for the two components to agree.
  stats->levelForLoading = continuedRun;

  auto* speed = hud.root->addComponent<game::gameSpeedup>();
  speed->xSpeedBtn = hud.speedUp;
  speed->normalSpeedBtn = hud.normalSpeed;
  // Searched once by its full name, suffix included, so the object must already exist when the run
  // controls are added.
  speed->loadingScreen = engine::findObjectByName("Loading Screen(Clone)", true);
  hud.root->addComponent<game::autofps>();

  auto* debuff = hud.root->addComponent<game::debuffs>();
  debuff->debuffScreen = debuffScreen.root;
  debuff->debuffDescriptionText = debuffScreen.description;
  const DebuffTexts& texts = debuffTexts();
  debuff->en = texts.en;
  debuff->sk = texts.sk;
  debuff->cz = texts.cz;
  debuff->ru = texts.ru;
  debuff->towerCounter = hud.counterText;
  debuff->towerCounterObj = hud.counter;
  // Handed over as candidates, one for each cell; no marker is created here.
  debuff->positions = blockedSpotPlaces();
  // Has to match the name kBlockedSpot is registered under, letter for letter; a plain string gets
  // no check from the compiler.
  debuff->disabledEffect = "Blocked Spot";
}

}  // namespace content
