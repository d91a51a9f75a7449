// The hero screen of the main menu: the nine hero tiles, the detail panel with its level-up and
// conversion, the converter, the key crafter and the loot box with its spinning strip. Every
// operation goes through the hero collection's rules on the save system's hero lists.
//
// Sections: the manager · a tile · the detail panel · the converter · the key crafter · the loot box.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"
#include "game/progression/heroCollection.h"
#include "game/ui/rotatingViews.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class converting;
class heroTile;
class lootBox;

// The rules on the profile's hero lists; null (and logged) without a save system.
heroCollection* heroRules();

// --- the manager ---------------------------------------------------------------------------------

class heroManager : public engine::Component {
 public:
  static heroManager* Instance;

  heroList heroLevels{};
  heroList heroAmount{};
  std::vector<engine::ui::SpriteRef> heroImages;
  std::vector<heroTile*> heroTiles;
  int unlockedHeroes = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Writes both hero files from the save system's lists and takes them back for the display.
  void saveHeroLevels();
  void updateHeroTiles();
  void updateSelection();
  // Counts a tile found unlocked, and readies "o" once every hero is counted.
  void countUnlocked();
};

// --- a tile --------------------------------------------------------------------------------------

class heroTile : public engine::Component {
 public:
  int heroIndex = 0;
  int baseCooldown = 0;
  std::vector<std::string> heroName;
  std::vector<std::string> description;
  int amount = 0;
  int neededAmount = 1;
  bool _checked = false;

  engine::ui::Text* amountText = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::ui::Text* leveltext = nullptr;
  engine::GameObject* unlockBtn = nullptr;
  engine::GameObject* selectBtn = nullptr;
  engine::GameObject* selectedColorObj = nullptr;

  void Start() override;
  void dumpFields(engine::Json& out) const override;

  void unlock();
  void select();
  void showDetails();
  // Copies and level from the hero lists.
  void updateAmount();
  void checkUnlocked();
  // Whether the hero is the one chosen for battle.
  bool selected() const;

 private:
  bool valid() const;
};

// --- the detail panel ----------------------------------------------------------------------------

class heroDetails : public engine::Component {
 public:
  static heroDetails* Instance;

  int heroIndex = -1;
  int amount = 0;
  int neededAmount = 0;
  // The shown reload before the display's + 3.
  int coold = 0;

  engine::ui::Image* heroImage = nullptr;
  engine::ui::Image* heroShadow = nullptr;
  // The turning model of the shown hero, where its ability has one; the pictures otherwise.
  modelChoice heroModel;
  engine::ui::Text* heroName = nullptr;
  engine::ui::Text* heroDescription = nullptr;
  engine::ui::Text* heroCooldown = nullptr;
  engine::GameObject* convertBtn = nullptr;
  engine::GameObject* buttonsObj = nullptr;
  engine::GameObject* notSelectedObj = nullptr;
  engine::GameObject* detailsObj = nullptr;
  // The converter, which may still sleep hidden when the panel first hands it a hero.
  converting* converter = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void showDetails(const std::vector<std::string>& name, const std::vector<std::string>& text, int index, int reload);
  void upgrade();
  // Hands the shown hero to the converter.
  void convert();

 private:
  void readAmounts();
  void showCooldown();
};

// --- the converter -------------------------------------------------------------------------------

class converting : public engine::Component {
 public:
  static converting* Instance;

  int indexFrom = 0;
  std::array<engine::ui::Image*, 2> imgFrom{};
  std::array<engine::ui::Image*, 2> imgTo{};

  void Awake() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void prepare(int index);
  void convert();
};

// --- the key crafter -----------------------------------------------------------------------------

class keyCrafter : public engine::Component {
 public:
  materialPrice oneKeyPrice{};
  materialPrice fivekeyPrice{};
  materialPrice tenKeyPrice{};
  engine::ui::Text* lunarTxt = nullptr;
  engine::ui::Text* emberTxt = nullptr;
  engine::ui::Text* hydroTxt = nullptr;
  lootBox* lootBoxScript = nullptr;
  engine::GameObject* easierWayToGetKeys = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void dumpFields(engine::Json& out) const override;

  void craftKeys(int ammount);
  void updateTexts();
};

// --- the loot box --------------------------------------------------------------------------------

// One decoy of the strip: a random hero picture in its tier colour.
class iconRandomiser : public engine::Component {
 public:
  engine::ui::Image* icon = nullptr;
  // Takes the tier colour; the icon itself when unset.
  engine::ui::Image* color = nullptr;
  // Three pictures per tier, in tier order.
  std::vector<engine::ui::SpriteRef> icons;
  std::vector<engine::Vec4> colors;

  void Randomize();
};

class lootBox : public engine::Component {
 public:
  int mode = 1;
  int curSpin = 0;
  float spinTime = 4.0f;
  std::vector<engine::Vec4> colors;
  std::vector<iconRandomiser*> otherItems;
  // The strip moves along x in its anchored position.
  engine::ui::RectTransform* objectToSpin = nullptr;
  float startSpinPos = 0.0f;
  float endSpinPos = 0.0f;
  engine::GameObject* winObj = nullptr;
  engine::ui::Image* winImage = nullptr;
  engine::ui::Image* winColor = nullptr;
  engine::GameObject* spinButton = nullptr;
  engine::GameObject* spinModes = nullptr;
  engine::GameObject* craftButton = nullptr;
  engine::GameObject* spinInProgress = nullptr;
  engine::GameObject* initialTextObj = nullptr;
  engine::GameObject* modeX = nullptr;
  engine::GameObject* modeXX = nullptr;
  engine::GameObject* modeXXX = nullptr;
  engine::ui::Text* remainingText = nullptr;

  bool spinning = false;
  int lastHero = -1;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // A spin cut short still gives its copy: its key is already spent.
  void OnDisable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void changeMode(int Mode);
  void spin();
  void addKey(int keys);
  void checkAvailability();

 private:
  engine::Routine batch();
  void showMode();
  void placeStrip(float x);
  void grantPending();
  void endBatch();

  int pending_ = -1;
  engine::RoutineHandle running_{};
  std::string remaining_;
};

}  // namespace game
