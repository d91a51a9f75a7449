// The small displays around the tower panel and the shop: the target-mode selectors, the
// colouring of a stat row, the shop's description box of a tower kind and the glowing parts of a
// tower that follow the settings.
//
// Sections: target modes · stat rows · description box · glowing parts.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace game {

class Targeting;
class TowerBehaviour;

// --- target modes --------------------------------------------------------------------------------

// On the panel's selector strip; every showing reads the selected tower's modes into it. The
// first selector serves a tower, selectors 2 and 3 the further units of a trench.
class targetModeSelect : public engine::Component {
 public:
  static constexpr int kSelectors = 3;

  std::vector<std::string> modeNames;
  // Labels by the index of `modeNames`, one list per language.
  std::vector<std::string> en, sk, cz, ru;
  std::array<engine::GameObject*, kSelectors> modeSelect{};
  std::array<engine::ui::Text*, kSelectors> modeText{};
  // The selectors' indexes in `modeNames`; -1 for a mode the list lacks.
  std::array<int, kSelectors> currentMode{};
  std::array<Targeting*, kSelectors> targetingScript{};
  TowerBehaviour* towerBehaviourScript = nullptr;

  void OnEnable() override;
  void dumpFields(engine::Json& out) const override;

  // Reads the selected tower (the panel's `currentTower`) into the selectors.
  void refresh();
  // The arrows of selector n (1..3); any other n does nothing.
  void nextMode(int n);
  void previousMode(int n);

 private:
  void step(int n, int by);
  void label(std::size_t i);
};

// --- stat rows -----------------------------------------------------------------------------------

// Paints one stat row of the panel plain, better or worse.
class statsColorizer : public engine::Component {
 public:
  enum class State { original, green, red };

  engine::ui::Graphic* text = nullptr;
  engine::ui::Graphic* icon = nullptr;
  engine::ui::Graphic* bg = nullptr;
  engine::GameObject* up = nullptr;
  engine::GameObject* down = nullptr;
  engine::Vec4 textColor{1.0f}, iconsColor{1.0f}, bgColor{1.0f};
  engine::Vec4 textColorUp{1.0f}, iconsColorUp{1.0f}, bgColorUp{1.0f};
  engine::Vec4 textColorDown{1.0f}, iconsColorDown{1.0f}, bgColorDown{1.0f};

  void colorizeOriginal();
  void colorizeGreen();
  void colorizeRed();
  State state() const { return state_; }
  static const char* stateName(State s);

 private:
  void paint(engine::Vec4 t, engine::Vec4 i, engine::Vec4 b, bool showUp, bool showDown, State s);
  State state_ = State::original;
};

// The stat lines' pictures and which lines show, by the tower's kind: a cataclysm collector shows
// its duration and load time and no range, a nanobot its damage and chance, a smoke tower its slow
// ratio and no speed. `T` (the panel, a tooltip) holds the seven icons, the three line images and
// the speed and range lines.
template <class T>
void pictureStatLines(T& t, bool isCata, bool isNano, bool isSmoke) {
  auto picture = [](engine::ui::Image* line, const engine::ui::SpriteRef& icon) {
    if (line && icon) line->setSprite(icon);
  };
  auto lines = [&t](bool speed, bool range) {
    if (t.spdObj) t.spdObj->setActive(speed);
    if (t.rngObj) t.rngObj->setActive(range);
  };
  if (isCata) {
    picture(t.dmgImg, t.durationIcon);
    picture(t.spdImg, t.loadTimeIcon);
    lines(true, false);
  } else if (isNano) {
    picture(t.dmgImg, t.dmgIcon);
    picture(t.spdImg, t.chanceIcon);
    lines(true, true);
  } else if (isSmoke) {
    picture(t.dmgImg, t.slowRatioIcon);
    lines(false, true);
  } else if (t.dmgImg) {
    picture(t.dmgImg, t.dmgIcon);
    picture(t.spdImg, t.spdIcon);
    picture(t.rngImg, t.rngIcon);
    lines(true, true);
  }
}

// --- description box -----------------------------------------------------------------------------

// The shop's box that names and explains the tower kind the pointer rests on.
class towerDescriptionPanel : public engine::Component {
 public:
  // Four texts each (English, Slovak, Czech, Russian).
  struct Entry {
    std::vector<std::string> description;
    std::vector<std::string> head;
  };
  std::vector<engine::GameObject*> positions;
  engine::ui::Text* descriptionText = nullptr;
  engine::ui::Text* descriptionTextHead = nullptr;
  // By kind key ("soldier", "wb", "cata", ...).
  std::map<std::string, Entry, std::less<>> kinds;

  // Shows `key`'s texts; a key without texts changes nothing.
  void setDescription(const std::string& key);
  // Puts the box level with position `index`; an index outside is logged and ignored.
  void move(int index);
  void dumpFields(engine::Json& out) const override;
};

// --- glowing parts -------------------------------------------------------------------------------

// On a tower: its glowing accents and its particles follow the settings, within 2 s.
class glowingParts : public engine::Component {
 public:
  static constexpr double kFirstCheck = 1.0;
  static constexpr double kCheckEvery = 2.0;

  engine::GameObject* _glowingParts = nullptr;
  bool enabledGlowing = false;
  engine::GameObject* particles = nullptr;
  bool enabledParticles = false;

  void Start() override;
  void dumpFields(engine::Json& out) const override;
  // Reads both settings again and shows or hides what changed.
  void check();
};

}  // namespace game
