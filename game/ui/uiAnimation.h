// Small interface animations the scenes attach to buttons, panels, arrows and texts: hover zoom
// and wiggle, slides, pulses, click fills, bobbing arrows, click flashes, colour swaps,
// press-and-hold, delayed reveals and typed texts.
//
// Time: the button animator's tweens, its fill and the mover run on real time, so a paused
// battle's panels still move; the arrows, the click flash, the hold, the delayed reveal, the
// typed text and the right panel follow the game's time scale.
//
// Positions are local positions in the parent's canvas units (the 1280 x 720 reference
// screen), so a slide covers the same share of the screen at any window size.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// Lives with its button or panel.
class buttonAnimator : public engine::Component, public engine::ui::PointerHandler {
 public:
  bool enableHover = true;
  bool zoomRotate = true;
  float hoverScaleStrength = 1.4f;
  float rotationAmmount = 4.0f;
  // Half-swings of the wiggle; 0 = none.
  int rotationLoopCount = 4;
  float startingScale = 1.0f;
  float startingRotation = 0.0f;
  bool dontWaitForCursor = false;
  bool slideRight = false;
  float slideAmmount = 10.0f;
  float slideAmmountOnClick = 40.0f;
  float startX = 44.4f;
  float slideTime = 0.5f;
  bool changeColorOnHover = false;
  engine::Color hoverColor{1.0f};
  engine::Color normalColor{1.0f};
  engine::Ref<engine::ui::Image> imgToChange;
  engine::Ref<engine::ui::Text> txtToChange;
  bool isPulsing = false;
  float startSize = 1.0f;
  float increaseAmmount = 0.2f;
  float rotatingAmmount = 20.0f;
  float animationSpeed = 0.5f;
  std::vector<engine::Ref<engine::GameObject>> toHide, toShow;
  bool fillAnimation = false;
  engine::Ref<engine::GameObject> fillObject;
  float fillTime = 0.3f;
  float endFillSize = 1.0f;
  bool changeColorOnClick = false;
  engine::Color clickColor{1.0f};
  engine::Color normalClickColor{1.0f};
  engine::Ref<engine::ui::Image> imgToChangeClick;
  engine::Vec3 hiddenPos{0.0f};
  engine::Vec3 shownPos{0.0f};
  float time = 0.5f;
  // Whether pointer enter and exit reach hoverOver; a panel shaken from code has no pointer binding.
  bool hoverOnPointer = true;

  // --- operations --------------------------------------------------------------------------------
  void hoverOver(bool overIT);
  void move(bool hide);
  // Flips the hover; the argument is kept for the callers' bindings and never read.
  void deactivateActivateHover(bool ignored);
  void slideRightOnClick(bool slide);
  void clickAnimation();
  void unclickAnimation();
  void addToShowList(engine::GameObject* object);
  void addToHideList(engine::GameObject* object);

  void OnEnable() override;
  void OnDisable() override;
  void dumpFields(engine::Json& out) const override;

  unsigned pointerEvents() const override;
  void onPointerEnter(const engine::ui::PointerEventData&) override { hoverOver(true); }
  void onPointerExit(const engine::ui::PointerEventData&) override { hoverOver(false); }

  bool pulsing() const { return pulseScale_.isActive() || pulseTurn_.isActive(); }

 private:
  void resetToRest();
  engine::Routine fill();
  engine::Tween pulseScale_, pulseTurn_;
  engine::RoutineHandle fillRoutine_;
};

// Lives with its sliding panel.
class moveElement : public engine::Component {
 public:
  engine::Vec3 startPosition{0.0f};
  engine::Vec3 endPosition{0.0f};
  // Kept from the scenes; nothing reads it.
  engine::Vec3 endPosition1{0.0f};
  bool moveOnStart = false;
  bool isShop = false;
  static constexpr double kMoveSeconds = 0.3;

  void move(bool away);
  // The hide-shop button's binding: the tutorial learns the shop was hidden.
  void manualMove();
  void Start() override;
  void dumpFields(engine::Json& out) const override;

  bool moving() const { return tween_.isActive(); }
  bool atStart() const;
  bool atEnd() const;

 private:
  engine::Tween tween_;
};

// Lives with its arrow; bobs from where it stands at start.
class arrowAnimator : public engine::Component {
 public:
  float ammount = 10.0f;
  float time = 0.5f;
  // "right", "left", "up" or "down", exactly; anything else keeps the arrow still.
  std::string mode;
  void Start() override;
};

// A click flash: the object goes 0.35 s of game time after each showing.
class buttonAnimation : public engine::Component {
 public:
  static constexpr double kFlashSeconds = 0.35;
  void OnEnable() override;
};

class buttonColorChanger : public engine::Component {
 public:
  engine::Color color{1.0f};
  void toColor(engine::ui::Image* image) const;
  static void resetColor(engine::ui::Image* image);
};

// Press and hold: after `timeToHold` of game time held, `onHold` runs every frame until release.
class holdToShow : public engine::Component, public engine::ui::PointerHandler {
 public:
  float timeToHold = 0.5f;
  float timer = 0.0f;
  bool startCounting = false;
  std::function<void()> onHold, onHoldEnd, onClick;
  bool disableClick = false;

  void down() { startCounting = true; }
  void up();
  void Update() override;
  void OnDisable() override { up(); }
  void dumpFields(engine::Json& out) const override;

  unsigned pointerEvents() const override { return engine::ui::kPointerDown | engine::ui::kPointerUp; }
  void onPointerDown(const engine::ui::PointerEventData&) override { down(); }
  void onPointerUp(const engine::ui::PointerEventData&) override { up(); }
};

// A panel that eases toward its open or closed place for a while; one frame counter serves both
// directions and is only reset when it reaches kFrames.
class RightPanelAnimation : public engine::Component {
 public:
  bool doClosePanel = false;
  bool doOpenPanel = false;
  int a = 0;
  engine::Vec3 closedTarget{0.0f};
  engine::Vec3 openedTarget{0.0f};
  static constexpr int kFrames = 190;

  void openPanel();
  void closePanel();
  void Update() override;
  void dumpFields(engine::Json& out) const override;
};

class selecetionAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> backgroundImage;
  void selectStatus(bool isSelected);
};

// Shows its objects `time` seconds of game time after its start.
class showAfterTime : public engine::Component {
 public:
  float time = 1.0f;
  std::vector<engine::Ref<engine::GameObject>> objectToShow;
  void Start() override;
};

// Types its text one character (code point) at a time, with an optional cursor behind it.
class typewriterUI : public engine::Component {
 public:
  bool takeStringFromText = false;
  // English, Slovak, Czech, Russian; a short array shows English.
  std::vector<std::string> txt;
  std::string writer;
  float delayBeforeStart = 0.0f;
  float timeBtwChars = 0.1f;
  std::string leadingChar;
  bool leadingCharBeforeDelay = false;

  void Start() override;
  void dumpFields(engine::Json& out) const override;

 private:
  engine::Routine typing();
  engine::Ref<engine::ui::Text> text_;
};

// The toolkit's buttons have no keyboard or pad navigation: Space, Return, Tab and the arrows
// never press one. The manager stands in each scene to keep it that way and counts the buttons
// it found at start.
class ButtonNavigationManager : public engine::Component {
 public:
  int buttonsFound = 0;
  void Start() override;
  void dumpFields(engine::Json& out) const override;
};

}  // namespace game
