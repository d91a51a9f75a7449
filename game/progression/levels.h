// The profile level: run XP turned into levels 0..19, the forty level rewards of twenty columns,
// the frames and badges bought and worn, and the lifetime statistics shown on the profile screen;
// and the small XP widget that mirrors the level on the main menu.
//
// Sections: rewards · the profile screen · the widget.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// --- rewards -------------------------------------------------------------------------------------

enum class rewardKind { heroKeys, vandix, stars, dailyRoll, frame, badge };

struct levelReward {
  char letter;
  // What "levelRewards" keeps for it; a few columns keep the other case.
  char stored;
  rewardKind kind;
  int amount;
  // The frame or badge letter, for those kinds.
  char item;
};

inline constexpr int kLevelCount = 20;
inline constexpr int kMaxLevel = 19;

// The forty rewards in reward-number order (a, A, b, B ... t, T); null for any other character.
const levelReward* rewardOf(char letter);
const std::array<levelReward, 40>& rewardTable();
// a 1, A 2, b 3 ... T 40; 0 for any other character.
int rewardNumber(char letter);
// The preference a currency reward adds to.
const char* rewardKey(rewardKind kind);

// --- the profile screen --------------------------------------------------------------------------

class levels : public engine::Component {
 public:
  static levels* Instance;

  int xp = 0;
  int xpLevel = 0;
  std::array<bool, kLevelCount> clearedLevels{};
  std::string claimedRewards;
  std::string unlockedFrames;
  std::string unlockedBadges;
  int selectedFrame = -1;
  int selectedBadge = -1;
  std::vector<int> levelsToXpValues;

  // --- display objects from the scene ---
  // Column i's two claim buttons are i and i + 20.
  std::vector<engine::ui::Button*> rewardsButtons;
  std::vector<engine::ui::Image*> levelImg;
  std::vector<int> framesCost;
  std::vector<int> badgesCost;
  std::vector<engine::GameObject*> buyFrameButtons;
  std::vector<engine::GameObject*> selectFrameButtons;
  std::vector<engine::GameObject*> buyBadgeButtons;
  std::vector<engine::GameObject*> selectBadgeButtons;
  engine::GameObject* frameObj = nullptr;
  engine::ui::Image* frameImage = nullptr;
  std::vector<engine::ui::SpriteRef> frameSprites;
  engine::GameObject* badgeObj = nullptr;
  engine::ui::Image* badgeImage = nullptr;
  std::vector<engine::Vec4> badgesColors;
  engine::ui::Text* badgeText = nullptr;
  // One four-text title per badge.
  std::vector<std::vector<std::string>> badgesText;
  engine::ui::Text* xpText = nullptr;
  engine::ui::Slider* xpSlider = nullptr;
  engine::ui::Text* winsText = nullptr;
  engine::ui::Text* losesText = nullptr;
  engine::ui::Text* maxWaveText = nullptr;
  engine::ui::Text* averageWavesText = nullptr;
  engine::ui::Text* maxMoneyText = nullptr;
  engine::ui::Text* totalMoneyText = nullptr;
  engine::ui::Text* enemyKillsText = nullptr;
  engine::ui::Text* bossKillsText = nullptr;
  engine::ui::Text* towersPlacedText = nullptr;
  engine::ui::Text* vandixEarnedText = nullptr;
  engine::ui::Text* towersSoldText = nullptr;

  // The menu copy of the lifetime statistics.
  int wins = 0;
  int loses = 0;
  int maxWave = 0;
  int totalWaves = 0;
  int gamesPlayed = 0;
  int maxMoney = 0;
  int totalMoney = 0;
  int enemyKills = 0;
  int bossKills = 0;
  int towersPlaced = 0;
  int vandixEarned = 0;
  int towersSold = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void getReward(const std::string& reward);
  void buyFrame(int index);
  void buyBadge(int index);
  void selectFrame(int index);
  void selectBadge(int index);
  // `caller` names who asked, for the log line of a level gained.
  void calculateLevels(std::string_view caller);
  void addXp(int amount);
  // Forgets the profile level, its rewards and its frames and badges.
  void resetProfile();
  void showStats();
  void loadStats();
  void saveStats();
  // Hides the buy buttons of what is owned and shows their select buttons.
  void updateUnlocks();

 private:
  void showXp();
  void closeClaimedColumns();
  void showFrame();
  void showBadge();
  void own(std::string& copy, const char* key, char letter);
  bool buy(const std::vector<int>& costs, int index, std::string& copy, const char* key);

  bool started_ = false;
};

// --- the widget ----------------------------------------------------------------------------------

class portableLevels : public engine::Component {
 public:
  static portableLevels* Instance;

  engine::GameObject* playerScreen = nullptr;
  engine::ui::Slider* xpSlider = nullptr;
  engine::ui::Text* xpText = nullptr;
  engine::ui::Image* levelImg = nullptr;
  engine::ui::Text* levelText = nullptr;
  std::vector<engine::ui::SpriteRef> levelSprites;
  int xp = 0;
  int xpLevel = 0;
  std::vector<int> levelsToXpValues;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void updateXp();
  void printPrefs() const;

 private:
  engine::Routine wakeScreen();
};

}  // namespace game
