// Tooltips: at most one at a time, a basic one with a message or a tower one with a header, a
// description and three stat lines, created at the pointer and centred 10 px above it.
//
// Sections: the template's texts · the manager.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class evolutions;

// --- the template's texts ------------------------------------------------------------------------

// On each tooltip template: fills its texts and picks the stat pictures for the tower's kind.
class tooltips : public engine::Component {
 public:
  engine::ui::Text* message = nullptr;
  engine::ui::Text* header = nullptr;
  engine::ui::Text* damage = nullptr;
  engine::ui::Text* speed = nullptr;
  engine::ui::Text* range = nullptr;
  engine::GameObject* stats = nullptr;
  engine::GameObject* rngObj = nullptr;
  engine::GameObject* spdObj = nullptr;
  // The tower is a cataclysm collector, a nanobot tower or a smoke tower.
  bool isCata = false;
  bool isNano = false;
  bool isSmoke = false;
  engine::ui::SpriteRef dmgIcon, spdIcon, rngIcon, durationIcon, loadTimeIcon, chanceIcon, slowRatioIcon;
  engine::ui::Image* dmgImg = nullptr;
  engine::ui::Image* spdImg = nullptr;
  engine::ui::Image* rngImg = nullptr;
  // The tooltip's frame, sized to what it holds.
  engine::GameObject* content = nullptr;
  // Description text of a tower tooltip.
  engine::ui::Text* description = nullptr;

  void Start() override;
  void SetMessage(const std::string& msg);
  void SetTooltip(const std::string& head, const std::string& des, const std::string& dmg, const std::string& spd,
                  const std::string& rng);
  void HideStats(bool hide);
  // The stat pictures and lines by the marks.
  void applyMarks();
  // Sizes `content` to its texts; returns its width in canvas units.
  float rebuild();
};

// --- the manager ---------------------------------------------------------------------------------

// One per scene that shows tooltips.
class tooltipManager : public engine::Component {
 public:
  static tooltipManager* Instance;
  // Tooltips rest 10 px above the pointer.
  static constexpr float kAbovePointer = 10.0f;
  // What a WB tower's shown range leaves out: its reach over water.
  static constexpr float kWaterBaseRange = 13.0f;

  std::string basicTooltip;
  std::string towerTooltip;
  engine::GameObject* Canvas = nullptr;
  engine::Ref<engine::GameObject> currentTooltip;
  engine::Ref<engine::GameObject> tooltipCallerParent;

  tooltipManager();
  ~tooltipManager() override;
  tooltipManager(const tooltipManager&) = delete;
  tooltipManager& operator=(const tooltipManager&) = delete;

  void Awake() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // `msg` is plain or bar-joined (English|Slovak|Czech|Russian).
  void ShowBasicTooltip(const std::string& msg);
  void ShowTowerTooltip(const evolutions& evo);
  // The first (1) or second (2) evolution of the tower selected in the panel.
  void ShowTowerTooltipViaUpgrades(int evolution);
  void hideTooltip();
  void asignParent(engine::GameObject* parent);
  void resetParent();
  // "cata", "nano" or "smoke" marks the shown tooltip's tower; anything else clears the marks.
  void setSpecialTower(const std::string& special);
  void hideStats(bool hide);

  // A number as a tooltip shows it: its shortest decimal form (0.2, 7, 4.2).
  static std::string shortest(float v);
  // The part of a bar-joined text for the language index; a plain text as it is.
  static std::string pickPart(const std::string& msg, int language);

 private:
  tooltips* current() const;
  engine::GameObject* create(const std::string& templateName);
  void place(engine::GameObject* tip, float width, bool basic);
  void showTower(const evolutions& evo, bool waterBase, int special);
  std::string kind_;
};

}  // namespace game
