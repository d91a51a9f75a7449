// The level selector scene: three planet globes side by side, eight level points on each, the
// run modifiers and the rewards they raise, and the ways into a run. Laid out for 1280 x 720:
// the back button and the vandix at the top corners, the planet's name at the top, the arrows at
// the edges, the modifiers at the bottom left, start and continue at the bottom, the level info
// panel sliding in on the right.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>


#include "content/battle/panels.h"
#include "content/ui/paint.h"
#include "content/ui/uiStyle.h"
#include "content/ui/walkthroughs.h"
#include "content/ui/uiAnimations.h"
#include "content/ui/tooltipContent.h"
#include "engine/core/color.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/levelSelector.h"
#include "game/tutorial/screenTutorial.h"
#include "game/ui/rotate.h"
#include "game/ui/sceneRouting.h"
#include "game/ui/singleLevel.h"
#include "game/ui/uiAnimation.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// --- authored values -----------------------------------------------------------------------------

// The stops along x, by planet index (hydro, lunar, ember).
constexpr std::array<int, 3> kStops{0, 40, 80};
// A run's rewards by planet index.
constexpr std::array<int, 3> kLunarRewards{10, 20, 10};
// The three tables are read as columns. Index 1 (lunar) gives 20 lunarium, 0 emberstone and 10
// hydrolith; index 2 (ember) gives 10, 20 and 0.
constexpr std::array<int, 3> kEmberRewards{0, 0, 20};
constexpr std::array<int, 3> kHydroRewards{20, 10, 0};
// A single number rather than a table, so the planet index plays no part in it.
constexpr int kVandixRewards = 150;
// Sizes kPointPlaces and bounds the loop in buildGlobes. Raising it without adding places still
// compiles: the extra entries are value-initialised, so their pads would pile up on one spot.
constexpr int kPointsPerGlobe = 8;

// Each globe stands this far ahead of its stop, at the stop's height.
constexpr float kGlobeAhead = 12.0f;
// The mesh, the sphere collider and the distance of the level points from the centre all use this
// value, so the pads stay on the visible surface when it changes.
constexpr float kGlobeRadius = 3.4f;
// Level points: longitude and latitude in degrees from the point facing the camera.
constexpr std::array<Vec2, kPointsPerGlobe> kPointPlaces{{
    {0.0f, 0.0f}, {42.0f, 24.0f}, {-42.0f, -22.0f}, {84.0f, -18.0f},
    {-86.0f, 20.0f}, {132.0f, 30.0f}, {-132.0f, -30.0f}, {180.0f, 4.0f}}};
const Vec3 kPointSize{0.9f, 0.3f, 0.9f};

// Each overlay name serves twice: addLevelPoint stores it in the point, and a template is
// registered under it below. Sharing the constant keeps the two in step.
const char* const kSelectedOverlay = "Level Point Selected";
const char* const kCompletedOverlay = "Level Point Completed";

// What sets one planet apart from the others. The `english` name also prefixes the names of the
// level points and materials, while `low` and `high` are the two ends of the surface colour ramp.
struct PlanetLook {
  const char* globe;
  const char* english;
  // Slovak, Czech, Russian, in that order, as in the other translation lists here.
  std::vector<std::string> skCzRu;
  Color low;
  Color high;
  Color marker;
};

// The table is built on the first call and lives until the program ends, so callers may keep
// references into it. Its order must match kStops and the reward tables: 0 hydro, 1 lunar, 2
// ember.
const std::array<PlanetLook, 3>& planetLooks() {
  static const std::array<PlanetLook, 3> kLooks{{
      {"Hydro Globe", "Hydro", {"Hydro", "Hydro", "Гидро"}, {0.16f, 0.36f, 0.62f, 1}, {0.9f, 0.95f, 1.0f, 1},
       {0.3f, 0.85f, 1.0f, 1}},
      {"Lunar Globe", "Lunar", {"Luna", "Luna", "Луна"}, {0.32f, 0.34f, 0.4f, 1}, {0.78f, 0.8f, 0.86f, 1},
       {0.7f, 0.75f, 1.0f, 1}},
      {"Ember Globe", "Ember", {"Ember", "Ember", "Эмбер"}, {0.5f, 0.16f, 0.08f, 1}, {0.96f, 0.6f, 0.3f, 1},
       {1.0f, 0.45f, 0.2f, 1}},
  }};
  return kLooks;
}

// --- the globes ----------------------------------------------------------------------------------

std::shared_ptr<engine::Mesh> globeMesh(int planet) {
  const PlanetLook& look = planetLooks()[static_cast<std::size_t>(planet)];
  // The pattern is painted per vertex, so the density of this sphere limits how fine the surface
  // detail can be.
  auto mesh = engine::Mesh::sphere(kGlobeRadius, 40, 80);
  std::vector<Color> colours;
  colours.reserve(mesh->vertices().size());
  // Shifts the noise lookup by 0, 17 or 34, so the planets don't share one pattern.
  const float seed = 17.0f * static_cast<float>(planet);
  for (const Vec3& v : mesh->vertices()) {
    // Sampling by direction instead of position keeps the pattern the same whatever the radius is.
    const Vec3 n = glm::normalize(v);
    // The noise takes two coordinates, so x and z are folded into one. The lookup depends on the
    // position on the sphere and not on a longitude, hence there is no seam where an angle would
    // wrap round.
    float t = paint::valueNoise(n.x * 3.0f + n.z * 2.0f + seed, n.y * 3.0f + seed);
    // Adds finer detail at three times the frequency in y. The weights sum to 1, so the blend
    // stays within the range of the noise: a coarse 0.5 with a fine 1.0 gives 0.3 + 0.4 = 0.7.
    t = 0.6f * t + 0.4f * paint::valueNoise(n.x * 9.0f + n.z * 5.0f + seed, n.y * 9.0f + 3.0f);
    // Comes after the blend because it overrides it. A height of 0.75 on the unit sphere is a
    // latitude of about 49 degrees; beyond it, north and south, the colour is exactly `high`.
    if (planet == 0 && std::fabs(n.y) > 0.75f) t = 1.0f;  // the ice caps
    colours.push_back(glm::mix(look.low, look.high, t));
  }
  // The list holds one colour per vertex, in vertex order, as the loop above filled it.
  mesh->setColors(std::move(colours));
  return mesh;
}

// Makes an object with the two components needed to draw a mesh and returns it, so the caller can
// add colliders and behaviours. A null parent puts it at the top level, as the globes and the
// overlay templates do.
GameObject* meshObject(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                       std::shared_ptr<engine::Material> material) {
  GameObject* go = GameObject::create(name, parent);
  go->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
  go->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(material));
  return go;
}

// The emission is the base colour scaled by `glow`: 0.05 barely lifts a globe out of the dark,
// while 1.2 makes the selection ring emit more than its own colour.
std::shared_ptr<engine::Material> glowing(const std::string& name, Color colour, float glow) {
  auto m = engine::Material::create(name, colour);
  m->setEmission(colour * glow);
  return m;
}

// The point's pad stands on the surface along `normal`; its box is the pad's size.
void addLevelPoint(GameObject* globe, int planet, int index, Vec2 place, std::vector<GameObject*>& points) {
  const PlanetLook& look = planetLooks()[static_cast<std::size_t>(planet)];
  // Built once and shared by the pads of all three globes; the size comes from the object's scale,
  // not from the mesh.
  static const auto kPad = engine::Mesh::cylinder(0.5f, 1.0f, 20);
  GameObject* go = meshObject(engine::cat(look.english, " Level ", index + 1).c_str(), globe->transform(), kPad,
                              glowing(engine::cat(look.english, " level point"), look.marker, 0.5f));
  // Longitude about y from the side facing the camera (-z), then latitude toward the poles.
  const float lon = glm::radians(place.x);
  // The result already has length 1. Place (0, 0) gives (0, 0, -1), straight at the camera; (42,
  // 24) gives about (-0.61, 0.41, -0.68); (180, 4) lands on the far side, with z near 1.
  const float lat = glm::radians(place.y);
  const Vec3 normal{-std::sin(lon) * std::cos(lat), std::sin(lat), -std::cos(lon) * std::cos(lat)};
  // A local position, so the pad turns with its globe. The extra 0.05 lifts its origin just off
  // the surface.
  go->transform()->setLocalPosition(normal * (kGlobeRadius + 0.05f));
  // The normal is passed as the up direction, so the cylinder's axis points outward. The forward
  // direction is a tangent from the cross product with world up, which has no length at the poles,
  // so latitudes must stay short of 90 degrees; the steepest place in the table is 30.
  go->transform()->setLocalRotation(engine::lookRotation(glm::normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), normal)), normal));
  go->transform()->setLocalScale(kPointSize);
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({1.0f, 1.0f, 1.0f});
  auto* point = go->addComponent<game::singleLevel>();
  point->selectedObjObject = kSelectedOverlay;
  point->completedObjObject = kCompletedOverlay;
  // The planet index sets exactly one of these three flags.
  point->lunar = planet == 1;
  point->emebr = planet == 2;
  point->hydro = planet == 0;
  // Points are appended planet by planet. In a list that started empty, a point sits at planet * 8
  // + index, so "Ember Level 3" is entry 2 * 8 + 2 = 18.
  points.push_back(go);
}

// Builds the globes and fills the selector's list of level points on the way. The rotate
// components are returned because the walkthrough they link to can only be made once the canvas
// exists.
std::vector<game::rotate*> buildGlobes(game::levelSelector& selector) {
  std::vector<game::rotate*> globes;
  for (int planet = 0; planet < 3; ++planet) {
    const PlanetLook& look = planetLooks()[static_cast<std::size_t>(planet)];
    GameObject* globe = meshObject(look.globe, nullptr, globeMesh(planet),
                                   glowing(engine::cat(look.english, " globe"), engine::kColorWhite, 0.05f));
    // The globe's centre is at z = 112 and the selector stands at z = 100 with the same height, so
    // a globe is dead ahead whenever the selector is at that planet's stop.
    globe->transform()->setPosition(
        {static_cast<float>(kStops[static_cast<std::size_t>(planet)]), 6.0f, 100.0f + kGlobeAhead});
    globe->addComponent<engine::SphereCollider>()->setRadius(kGlobeRadius);
    globes.push_back(globe->addComponent<game::rotate>());
    for (int i = 0; i < kPointsPerGlobe; ++i) {
      addLevelPoint(globe, planet, i, kPointPlaces[static_cast<std::size_t>(i)], selector.levels);
    }
  }
  return globes;
}

// The registration object is made during static initialisation, but the mesh and material are
// statics inside the function. They are therefore created the first time an overlay is built, and
// later ones share them.
const engine::TemplateRegistration kSelectedTemplate(kSelectedOverlay, [] {
  // A glowing ring a little wider and taller than the pad.
  static const auto kRing = engine::Mesh::cylinder(0.7f, 1.6f, 24);
  static const auto kLook = glowing("level point selected", style::kAccent, 1.2f);
  return meshObject(kSelectedOverlay, nullptr, kRing, kLook);
});

// Narrower than the selection ring (0.55 against 0.7) but taller (2.2 against 1.6), so the two
// shapes stay distinguishable when both stand on one point.
const engine::TemplateRegistration kCompletedTemplate(kCompletedOverlay, [] {
  static const auto kCap = engine::Mesh::cylinder(0.55f, 2.2f, 20);
  static const auto kLook = glowing("level point completed", {0.3f, 0.9f, 0.4f, 1.0f}, 0.9f);
  return meshObject(kCompletedOverlay, nullptr, kCap, kLook);
});

// --- the interface -------------------------------------------------------------------------------

ui::Text* text(const char* name, engine::Transform* parent, const std::string& english, float size,
               ui::TextAnchor anchor, engine::Vec4 colour, std::vector<std::string> skCzRu) {
  ui::Text* t = ui::createText(name, parent, english, size, anchor, colour);
  // An empty list leaves the text untranslated, which is what the number fields pass.
  if (!skCzRu.empty()) translate(t, std::move(skCzRu));
  return t;
}

// A template so that a lambda with any capture can be handed straight to the click event. The
// styling and the translated label come from labelledButton.
template <class F>
ui::Button* button(const char* name, engine::Transform* parent, const char* label, engine::Vec4 colour,
                   engine::Vec4 labelColour, std::vector<std::string> skCzRu, F action) {
  ui::Button* b = labelledButton(name, parent, label, colour, labelColour, std::move(skCzRu));
  b->onClick.addListener(action);
  return b;
}

void buildTopBar(game::levelSelector& selector, engine::Transform* canvas) {
  ui::Button* back = button("Back Button", canvas, "Back", style::kPanelLight, style::kText, {"Späť", "Zpět", "Назад"},
                            [] { engine::world().loadScene(game::scenes::kMainMenuIndex); });
  // The arguments are anchor, size and offset from the anchor. Y grows upward, so things hung from
  // the top edge have negative y offsets.
  ui::rectOf(back->gameObject())->place({0.0f, 1.0f}, {170.0f, 56.0f}, {24.0f, -24.0f});

  ui::Image* purse = ui::createImage("Vandix Panel", canvas, style::kPanel);
  purse->setCornerRadius(12.0f);
  ui::rectOf(purse->gameObject())->place({1.0f, 1.0f}, {250.0f, 56.0f}, {-24.0f, -24.0f});
  ui::Text* label = text("Vandix Label", purse->transform(), "Vandix", 22.0f, ui::TextAnchor::middleLeft,
                         style::kTextDim, {"Vandixy", "Vandixy", "Вандиксы"});
  // The label and the count lie over the same panel, one aligned left and the other right. The
  // label stops 90 short of the right edge, and the count grows leftward from there.
  ui::rectOf(label->gameObject())->stretch({16.0f, 0.0f}, {-90.0f, 0.0f});
  selector.vandixCount = text("Vandix Count", purse->transform(), "0", 28.0f, ui::TextAnchor::middleRight,
                              style::kAccent, {});
  selector.vandixCount->setBold(true);
  ui::rectOf(selector.vandixCount->gameObject())->stretch({16.0f, 0.0f}, {-16.0f, 0.0f});

  static const char* const kNameObjects[] = {"Hydro Name", "Lunar Name", "Ember Name"};
  for (std::size_t i = 0; i < 3; ++i) {
    const PlanetLook& look = planetLooks()[i];
    ui::Text* name = text(kNameObjects[i], canvas, look.english, 48.0f, ui::TextAnchor::middleCenter, style::kAccent,
                          look.skCzRu);
    name->setBold(true);
    ui::rectOf(name->gameObject())->place({0.5f, 1.0f}, {520.0f, 64.0f}, {0.0f, -22.0f});
    selector.planetName[i] = name->gameObject();
    selector.planetNames.push_back(name->gameObject());
    // The three names share one place, so only one may be active. Index 1 matches kStops[1], where
    // buildLevelSelector puts the selector.
    name->gameObject()->setActive(i == 1);
  }
  ui::Text* hint = text("Planet Hint", canvas, "Drag a planet to turn it, tap a level point to pick it", 20.0f,
                        ui::TextAnchor::middleCenter, style::kTextDim,
                        {"Planétu otočíte ťahaním, bod úrovne vyberiete ťuknutím",
                         "Planetu otočíte tažením, bod úrovně vyberete klepnutím",
                         "Потяните планету, чтобы повернуть её, коснитесь точки уровня, чтобы выбрать её"});
  ui::rectOf(hint->gameObject())->place({0.5f, 1.0f}, {1040.0f, 30.0f}, {0.0f, -86.0f});
}

void buildArrows(game::levelSelector& selector, engine::Transform* canvas) {
  // The click listeners hold a Ref and test it before use, so a click does nothing once the
  // reference is empty.
  engine::Ref<game::levelSelector> owner(&selector);
  ui::Button* left = button("Left Arrow", canvas, "<", style::kPanelLight, style::kAccent, {"<", "<", "<"}, [owner] {
    if (owner) owner->switchPlanet(true);
  });
  ui::rectOf(left->gameObject())->place({0.0f, 0.5f}, {84.0f, 110.0f}, {24.0f, 20.0f});
  ui::Button* right = button("Right Arrow", canvas, ">", style::kPanelLight, style::kAccent, {">", ">", ">"}, [owner] {
    if (owner) owner->switchPlanet(false);
  });
  ui::rectOf(right->gameObject())->place({1.0f, 0.5f}, {84.0f, 110.0f}, {-24.0f, 20.0f});
  for (ui::Button* b : {left, right}) {
    // labelledButton doesn't take a font size, so the arrow glyphs are enlarged through the child
    // text afterwards.
    b->gameObject()->getComponentInChildren<ui::Text>()->setFontSize(44.0f);
  }
  // Left first, then right.
  selector.planetSwitchingButtons = {left->gameObject(), right->gameObject()};
}

ui::Switch* modifierRow(engine::Transform* panel, int row, const char* name, const char* english,
                        std::vector<std::string> skCzRu) {
  // Rows start at -60, -112 and -164. The last switch, 38 tall, ends at -202, and the note at the
  // panel's foot begins at -214, so a fourth row needs a taller panel.
  const float y = -60.0f - 52.0f * static_cast<float>(row);
  ui::Switch* s = ui::createSwitch(name, panel, false);
  ui::rectOf(s->gameObject())->place({0.0f, 1.0f}, {76.0f, 38.0f}, {18.0f, y});
  ui::Text* label = text((std::string(name) + " Label").c_str(), panel, english, 24.0f, ui::TextAnchor::middleLeft,
                         style::kText, std::move(skCzRu));
  ui::rectOf(label->gameObject())->place({0.0f, 1.0f}, {290.0f, 38.0f}, {108.0f, y});
  return s;
}

void buildModifiers(game::levelSelector& selector, engine::Transform* canvas) {
  ui::Image* panel = ui::createImage("Modifiers Panel", canvas, style::kPanel);
  panel->setCornerRadius(14.0f);
  ui::rectOf(panel->gameObject())->place({0.0f, 0.0f}, {410.0f, 252.0f}, {24.0f, 24.0f});
  ui::Text* title = text("Modifiers Title", panel->transform(), "Run modifiers", 26.0f, ui::TextAnchor::middleLeft,
                         style::kAccent, {"Modifikátory výpravy", "Modifikátory výpravy", "Модификаторы забега"});
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.0f, 1.0f}, {374.0f, 40.0f}, {18.0f, -12.0f});
  selector.hardcoreToggle = modifierRow(panel->transform(), 0, "Hardcore Switch", "Hardcore",
                                        {"Hardcore", "Hardcore", "Хардкор"});
  selector.inflationToggle = modifierRow(panel->transform(), 1, "Inflation Switch", "Inflation",
                                         {"Inflácia", "Inflace", "Инфляция"});
  selector.doubleSidedToggle = modifierRow(panel->transform(), 2, "Double Sided Switch", "Two-sided map",
                                           {"Obojstranná mapa", "Oboustranná mapa", "Двусторонняя карта"});
  ui::Text* note = text("Modifiers Note", panel->transform(), "Each one multiplies the rewards", 18.0f,
                        ui::TextAnchor::middleLeft, style::kTextDim,
                        {"Každý z nich násobí odmeny", "Každý z nich násobí odměny", "Каждый умножает награды"});
  ui::rectOf(note->gameObject())->place({0.0f, 0.0f}, {350.0f, 28.0f}, {18.0f, 10.0f});

  engine::Ref<game::levelSelector> owner(&selector);
  // The listeners pass on the switch's new state instead of asking for a flip, so the selector is
  // told which value is meant.
  selector.hardcoreToggle->onValueChanged.addListener([owner](bool on) {
    if (owner) owner->hardcoreMode(on);
  });
  selector.inflationToggle->onValueChanged.addListener([owner](bool on) {
    if (owner) owner->inflationMode(on);
  });
  selector.doubleSidedToggle->onValueChanged.addListener([owner](bool on) {
    if (owner) owner->doubleSidedMode(on);
  });
}

void buildRunButtons(game::levelSelector& selector, engine::Transform* canvas) {
  engine::Ref<game::levelSelector> owner(&selector);
  ui::Button* start = button("Start Button", canvas, "Start", style::kAccent, style::kPanel,
                             {"Štart", "Start", "Старт"}, [owner] {
                               if (owner) owner->startLevel();
                             });
  ui::rectOf(start->gameObject())->place({0.5f, 0.0f}, {260.0f, 76.0f}, {0.0f, 30.0f});
  start->gameObject()->getComponentInChildren<ui::Text>()->setFontSize(34.0f);
  ui::Button* go = button("Continue Button", canvas, "Continue", style::kPanelLight, style::kText,
                          {"Pokračovať", "Pokračovať", "Продолжить"}, [owner] {
                            if (owner) owner->continueGame();
                          });
  // Its centre is 290 to the right of the middle, so its left edge is at 160. Start ends at 130,
  // which leaves a gap of 30.
  ui::rectOf(go->gameObject())->place({0.5f, 0.0f}, {260.0f, 64.0f}, {290.0f, 36.0f});
  // Starts hidden. The selector receives the object itself, so it can bring the button up.
  go->gameObject()->setActive(false);
  selector.continueButton = go->gameObject();
}

ui::Text* rewardRow(engine::Transform* panel, int row, const char* name, const char* english,
                    std::vector<std::string> skCzRu) {
  // Rows start at -78, -124, -170 and -216. The fourth ends at -256, inside the 300 tall panel.
  const float y = -78.0f - 46.0f * static_cast<float>(row);
  ui::Text* label = text((std::string(name) + " Label").c_str(), panel, english, 22.0f, ui::TextAnchor::middleLeft,
                         style::kTextDim, std::move(skCzRu));
  ui::rectOf(label->gameObject())->place({0.0f, 1.0f}, {214.0f, 40.0f}, {22.0f, y});
  ui::Text* amount = text(name, panel, "0", 28.0f, ui::TextAnchor::middleRight, style::kText, {});
  amount->setBold(true);
  ui::rectOf(amount->gameObject())->place({1.0f, 1.0f}, {90.0f, 40.0f}, {-22.0f, y});
  // Only the amount is returned, since the label doesn't change with the level.
  return amount;
}

void buildInfoPanel(game::levelSelector& selector, engine::Transform* canvas) {
  const Vec2 size{346.0f, 300.0f};
  // The right arrow covers the strip from 24 to 108 in from the right edge. Stopping 122 in leaves
  // 14 between the panel and the arrow.
  const Vec2 shown{-122.0f, 20.0f};
  // Pushed right by its own width plus 40, the panel lies wholly beyond the screen's edge.
  const Vec2 hidden{size.x + 40.0f, 20.0f};
  // The two places are empty rects with the panel's anchor and size, serving only as position
  // markers for the selector.
  GameObject* movePoint = ui::createRect("Info Panel Shown Place", canvas);
  ui::rectOf(movePoint)->place({1.0f, 0.5f}, size, shown);
  GameObject* hidePoint = ui::createRect("Info Panel Hidden Place", canvas);
  ui::rectOf(hidePoint)->place({1.0f, 0.5f}, size, hidden);
  selector.movePoint = movePoint;
  selector.hidePoint = hidePoint;

  ui::Image* panel = ui::createImage("Level Info Panel", canvas, style::kPanel);
  panel->setCornerRadius(16.0f);
  ui::rectOf(panel->gameObject())->place({1.0f, 0.5f}, size, hidden);
  ui::Text* title = text("Level Info Title", panel->transform(), "Rewards", 30.0f, ui::TextAnchor::middleCenter,
                         style::kAccent, {"Odmeny", "Odměny", "Награды"});
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {280.0f, 46.0f}, {0.0f, -16.0f});
  selector.lunarRewardsText = rewardRow(panel->transform(), 0, "Lunarium Reward", "Lunarium",
                                        {"Lunárium", "Lunárium", "Лунарий"});
  selector.emberRewardsText = rewardRow(panel->transform(), 1, "Emberstone Reward", "Emberstone",
                                        {"Žeravý kameň", "Žhavý kámen", "Угольный камень"});
  selector.hydroRewardsText = rewardRow(panel->transform(), 2, "Hydrolith Reward", "Hydrolith",
                                        {"Hydrolit", "Hydrolit", "Гидролит"});
  selector.vandixRewardsText = rewardRow(panel->transform(), 3, "Vandix Reward", "Vandix",
                                         {"Vandixy", "Vandixy", "Вандиксы"});
  // It eases in from the right edge to its shown place.
  auto* slide = panel->gameObject()->addComponent<game::RightPanelAnimation>();
  // Read while the panel is at its hidden place, so this must follow the place call above. The
  // open target is found by adding the difference of the two offsets, -122 - 386 = -508 in x and 0
  // in y, because offsets count from the anchor and can't be used as local positions directly.
  slide->closedTarget = panel->transform()->localPosition();
  slide->openedTarget = slide->closedTarget + engine::Vec3(shown.x - hidden.x, shown.y - hidden.y, 0.0f);
  panel->gameObject()->setActive(false);
  selector.levelInfoPanel = panel->gameObject();
}

void buildExistingSaveScreen(game::levelSelector& selector, GameObject* canvas) {
  ui::Image* panel = modal(canvas, {720.0f, 320.0f});
  // Taken from the selector's own constant, so the price in all four languages follows when it
  // changes.
  const std::string price = std::to_string(game::levelSelector::kStartAnywayPrice);
  ui::Text* body = text("Existing Save Text", panel->transform(),
                        "A saved run is waiting to be continued. A new run replaces it and costs " + price +
                            " vandix when you have them.",
                        27.0f, ui::TextAnchor::middleCenter, style::kText,
                        {"Uložená výprava čaká na pokračovanie. Nová výprava ju nahradí a stojí " + price +
                             " vandixov, ak ich máte.",
                         "Uložená výprava čeká na pokračování. Nová výprava ji nahradí a stojí " + price +
                             " vandixů, pokud je máte.",
                         "Сохранённый забег ждёт продолжения. Новый забег заменит его и стоит " + price +
                             " вандиксов, если они у вас есть."});
  ui::rectOf(body->gameObject())->place({0.5f, 1.0f}, {640.0f, 160.0f}, {0.0f, -30.0f});
  engine::Ref<game::levelSelector> owner(&selector);
  // Cancel needs only the screen it closes, so it captures the canvas and leaves the selector
  // alone.
  engine::Ref<GameObject> screen(canvas);
  ui::Button* anyway = button("Start Anyway Button", panel->transform(), "Start anyway", style::kAccent, style::kPanel,
                              {"Aj tak začať", "Přesto začít", "Всё равно начать"}, [owner] {
                                if (owner) owner->forceStartLevel();
                              });
  ui::rectOf(anyway->gameObject())->place({0.5f, 0.0f}, {280.0f, 64.0f}, {-160.0f, 34.0f});
  ui::Button* cancel = button("Cancel Button", panel->transform(), "Cancel", style::kPanelLight, style::kText,
                              {"Zrušiť", "Zrušit", "Отмена"}, [screen] {
                                if (screen) screen->setActive(false);
                              });
  ui::rectOf(cancel->gameObject())->place({0.5f, 0.0f}, {280.0f, 64.0f}, {160.0f, 34.0f});
  // Switching off the whole canvas hides the panel and everything on it; Cancel later does the
  // same.
  canvas->setActive(false);
  selector.existingSaveScreen = canvas;
}

void buildLook() {
  auto* sun = GameObject::create("Sun");
  // The light travels toward +z, slightly down and to the right. The camera looks the same way, so
  // the side of the globes facing it is lit.
  sun->transform()->setRotation(engine::lookRotation(glm::normalize(Vec3(0.5f, -0.35f, 0.8f))));
  auto* light = sun->addComponent<engine::Light>();
  light->colorTemperature = 5600.0f;
  light->intensity = 1.2f;
  // A reference into the render scene, so the assignments below take effect without being written
  // back.
  engine::RenderSettings& settings = engine::world().system<engine::RenderScene>().settings();
  const Color zenith{0.01f, 0.01f, 0.04f, 1.0f};
  const Color horizon{0.06f, 0.07f, 0.16f, 1.0f};
  auto sky = engine::Material::create("selector sky", zenith, "Skybox");
  sky->setColor("_GroundColor", horizon);
  settings.skybox = std::move(sky);
  // The horizon colour is used both for the lower part of the sky material and here, so the two
  // need to be changed together.
  settings.skyColor = horizon;
  settings.ambientColor = {0.3f, 0.32f, 0.4f, 1.0f};
}

// Creates the selector first, because the globes and each part of the interface store their
// objects in it. The existing save screen gets a canvas of its own, with its own sorting order and
// its own on and off state.
void buildLevelSelector() {
  engine::instantiate("Menu Sound Hub");
  engine::instantiate("Notification");
  buildLook();

  // The selector carries the camera from stop to stop.
  GameObject* root = GameObject::create("Level Selector");
  // Starts at the lunar stop, (40, 6, 100), which agrees with the planet name left active in
  // buildTopBar.
  root->transform()->setPosition({static_cast<float>(kStops[1]), 6.0f, 100.0f});
  auto* selector = root->addComponent<game::levelSelector>();
  selector->xCords = kStops;
  selector->lunarRewards = kLunarRewards;
  selector->emberRewards = kEmberRewards;
  selector->hydroRewards = kHydroRewards;
  selector->vandixRewards = kVandixRewards;
  // A child with no offset of its own, so the camera stands exactly where the selector does and
  // moves along with it.
  GameObject* camera = GameObject::create("Main Camera", root->transform());
  camera->setTag("MainCamera");
  camera->addComponent<engine::Camera>()->backgroundColor = {0.01f, 0.01f, 0.04f, 1.0f};

  const std::vector<game::rotate*> globes = buildGlobes(*selector);

  GameObject* canvas = ui::createCanvas("Level Selector Canvas", style::kHudOrder);
  buildTopBar(*selector, canvas->transform());
  buildArrows(*selector, canvas->transform());
  buildModifiers(*selector, canvas->transform());
  buildRunButtons(*selector, canvas->transform());
  buildInfoPanel(*selector, canvas->transform());
  // Picking a point on any globe passes the walkthrough's first step.
  game::screenTutorial* walk = addWalkthrough(kLevelSelectorWalkthrough, canvas->transform(), canvas->transform());
  // Done here because the globes are built before the canvas and the walkthrough needs the canvas.
  for (game::rotate* globe : globes) globe->tutorialLink = walk;
  buildExistingSaveScreen(*selector, ui::createCanvas("Existing Save Screen", style::kEndScreenOrder));
  addTooltips(levelSelectorHints());
  // Comes last, after the buttons above, including those of the hidden screen, have been made.
  animateSceneButtons();
}

// Ties the scene's index and name to its builder during static initialisation, so nothing else in
// this file needs to call buildLevelSelector.
const engine::SceneRegistration kLevelSelector(game::scenes::kLevelSelectorIndex,
                                               std::string(game::scenes::kLevelSelector), buildLevelSelector);

}  // namespace
}  // namespace content
