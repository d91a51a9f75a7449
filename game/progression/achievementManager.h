// The achievements screen of the main menu: a tile per achievement letter that shows whether it
// is still to earn, ready to claim or claimed, and pays its rewards when claimed. On phones every
// earned letter is reported to the platform's game service at each menu start.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class localization;

// The twenty letters in achievement order; "u" is earned by the nineteen before it.
inline constexpr std::string_view kAchievementLetters = "abcdefghijklmnoprstu";
inline constexpr std::string_view kAchievementsReady = "achievements_ready";
inline constexpr std::string_view kAchievementsClaimed = "achievements";

class achievementTile : public engine::Component {
 public:
  std::string id;
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* title = nullptr;
  engine::ui::Text* description = nullptr;
  engine::ui::Text* neededAmount = nullptr;
  engine::GameObject* neededAmountObj = nullptr;
  engine::GameObject* claimBtnObj = nullptr;
  engine::GameObject* claimedObj = nullptr;
  localization* localizationScriptTitle = nullptr;
  localization* localizationScriptDescription = nullptr;
  int vandix = 0;
  int lunariums = 0;
  int embers = 0;
  int hydros = 0;
  int stars = 0;
  int keys = 0;
  std::string specialReward = "none";

  void setupVisuals(engine::ui::SpriteRef sprite, const std::string& titleTextEn, const std::string& titleTextSK,
                    const std::string& titleTextCz, const std::string& titleTextRu, const std::string& descriptionTextEn,
                    const std::string& descriptionTextSK, const std::string& descriptionTextCz,
                    const std::string& descriptionTextRu, int needed);
  void loadData();
  // Pays the rewards of an earned, unclaimed letter; does nothing for any other.
  void claim();
  // "locked", "ready" or "claimed".
  const char* state() const;
  void dumpFields(engine::Json& out) const override;

 private:
  std::string goalText_;
};

class achievementManager : public engine::Component {
 public:
  static achievementManager* Instance;

  std::vector<achievementTile*> tiles;
  std::vector<engine::ui::SpriteRef> iconSprites;
  std::vector<std::string> titlesEn, titlesSk, titlesCz, titlesRu;
  std::vector<std::string> descriptionsEn, descriptionsSk, descriptionsCz, descriptionsRu;
  std::vector<int> neededAmounts;
  // Letter to the game service's achievement id.
  std::vector<std::pair<char, std::string>> gameServiceIds;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  static void giveAchievement(std::string_view id);
  // "u" once the nineteen other letters are ready.
  static void checkAch();
  void setupTiles();
  // The phone's reports of every ready letter; the service's screen opens once, after the last.
  void report();

 private:
  engine::Routine startSteps();
};

}  // namespace game
