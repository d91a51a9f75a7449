// The base screen, which unlocks base kinds with the three materials and chooses the one of the
// next runs, and the enhancement screen, which sells the permanent enhancement codes for vandix
// and stars.
//
// Sections: bases · enhancements.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"
#include "game/ui/rotatingViews.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// --- bases ---------------------------------------------------------------------------------------

inline constexpr int kBaseKinds = 10;

class baseTile;

class baseInfo : public engine::Component {
 public:
  static baseInfo* Instance;

  std::vector<engine::ui::SpriteRef> baseIcons;
  // In base-kind order: the outline compares tile positions with the chosen kind.
  std::vector<baseTile*> baseTiles;
  int index = 0;
  std::array<int, 3> price{};

  engine::ui::Image* image = nullptr;
  engine::ui::Image* shadow = nullptr;
  // The turning model of the shown base kind.
  modelChoice baseModel;
  engine::ui::Text* title = nullptr;
  engine::ui::Text* description = nullptr;
  engine::ui::Text* lunarCount = nullptr;
  engine::ui::Text* emberCount = nullptr;
  engine::ui::Text* hydroCount = nullptr;
  std::array<engine::ui::Text*, 3> priceText{};
  engine::GameObject* details = nullptr;
  engine::GameObject* notSelected = nullptr;
  engine::GameObject* selectbtn = nullptr;
  engine::GameObject* unlockBtn = nullptr;
  engine::GameObject* priceObj = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void showInfo(int kind, const std::vector<std::string>& titles, const std::vector<std::string>& texts,
                const std::array<int, 3>& cost);
  void unlock();
  void select();
  void addLunarium(int count);
  void addEmberstone(int count);
  void addHydrolith(int count);

  // "p" once every base kind is unlocked; run at the screen's start only.
  static void checkAllBases();

 private:
  void updateButtons();
  void updateOutlines();
  void updateMaterials();
};

class baseTile : public engine::Component {
 public:
  int index = 0;
  std::vector<std::string> title;
  std::vector<std::string> description;
  std::array<int, 3> price{};
  engine::GameObject* selectedOutline = nullptr;

  void Start() override;
  void sendInfo();
};

// A base kind's digit is in "unlockedBases".
bool baseUnlocked(int kind);

// --- enhancements --------------------------------------------------------------------------------

class enhancementTile;

class enhancements : public engine::Component {
 public:
  static enhancements* Instance;

  // The selected code without its slash ("B5").
  std::string upgrade;
  int costV = 0;
  int costS = 1;
  engine::GameObject* notEnoughObj = nullptr;
  engine::GameObject* transactionObj = nullptr;
  engine::ui::Text* transactionText = nullptr;
  engine::ui::Text* Vandix = nullptr;
  engine::ui::Text* Stars = nullptr;
  std::vector<enhancementTile*> tiles;
  // How long a notice stays up.
  float noticeSeconds = 1.5f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void unlockUpgrade();
  void updateCurrencies();
  // "r" once every tile shown is unlocked.
  void checkAllTiles();

 private:
  void notice(engine::GameObject* shown);
  engine::Routine hideNotice(engine::GameObject* shown);
};

class enhancementTile : public engine::Component {
 public:
  char upgradeType = 'A';
  int upgradeNumber = 1;
  int costV = 0;
  int costS = 1;
  std::vector<enhancementTile*> dependantOn;
  std::vector<std::string> title;
  std::vector<std::string> description;
  engine::GameObject* selectedWindow = nullptr;
  engine::ui::Button* buyButton = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* descriptionText = nullptr;
  engine::ui::Image* iconObj = nullptr;
  engine::ui::Image* icon = nullptr;
  engine::ui::Button* button = nullptr;
  bool isUnlocked = false;
  bool isAlreadyUnlocked = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // The code with its slash ("/B5").
  const std::string& code() const { return code_; }
  void setUp();
  void click();

 private:
  void ownedLook();

  std::string code_;
  bool started_ = false;
};

}  // namespace game
