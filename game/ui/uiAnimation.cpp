/*
 * Animates interface elements: hover, click and pulse effects on buttons, sliding panels, hold
 * timers and text typed out letter by letter. Most movement is handed to tweens, many of them
 * unscaled so that they keep running while game time is slowed or stopped; the right panel instead
 * moves itself step by step in Update. The components work independently and keep their own state
 * between calls, such as tween handles, flags and the lists of objects to show or hide after a
 * click.
 */
#include "game/ui/uiAnimation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/utf8.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"

namespace game {
namespace {

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

void playHover() {
  if (audioPlayer::Instance) audioPlayer::Instance->playHover();
}

// The z component of the element's rotation quaternion, added to degrees as the wiggle has
// always done; 0 for an element at rest.
float quaternionZ(const engine::Transform* t) { return t->localRotation().z; }

void tweenColor(engine::ui::Graphic* g, const engine::Color& to, double seconds) {
  // A missing graphic is skipped, so a button may have an image, a text or both to colour.
  if (!g) return;
  engine::tween::color(
      g, [g] { return g->color(); }, [g](engine::Color c) { g->setColor(c); }, to, seconds)
      .setEase(engine::Ease::outQuad)
      .setUnscaled();
}

}  // namespace

// --- buttonAnimator -------------------------------------------------------------------------------

unsigned buttonAnimator::pointerEvents() const {
  // With hoverOnPointer off the button asks for no pointer events, and hover effects depend on
  // direct calls of hoverOver.
  return hoverOnPointer ? (engine::ui::kPointerEnter | engine::ui::kPointerExit) : 0u;
}

void buttonAnimator::resetToRest() {
  engine::Transform* t = transform();
  // Running tweens go first, or an unfinished wiggle would keep writing over the angle set on the
  // next line. The angle snaps back at once, while the scale eases back over 0.35 seconds.
  engine::tween::kill(t);
  t->setEulerAngles(engine::Vec3(0.0f, 0.0f, startingRotation));
  engine::tween::scale(t, startingScale, 0.35).setEase(engine::Ease::outQuad).setUnscaled();
}

void buttonAnimator::hoverOver(bool overIT) {
  if (!enableHover) return;
  engine::Transform* t = transform();
  // One effect runs per button: zoomRotate wins over slideRight, and that wins over
  // changeColorOnHover.
  if (zoomRotate) {
    if (!overIT) {
      resetToRest();
      return;
    }
    // The reset puts the angle back before quaternionZ reads it below, so a quick second hover
    // does not build on a half-finished tilt.
    if (dontWaitForCursor) resetToRest();
    playHover();
    engine::tween::scale(t, hoverScaleStrength, 0.35).setEase(engine::Ease::outQuad).setUnscaled();
    if (rotationLoopCount != 0) {
      // Each leg takes 0.1 seconds and yoyo reverses every second one, so an even
      // rotationLoopCount ends at the angle it began with: 4 legs last 0.4 seconds.
      engine::tween::localRotate(t, engine::Vec3(0.0f, 0.0f, quaternionZ(t) + rotationAmmount), 0.1)
          .setEase(engine::Ease::linear)
          .setLoops(rotationLoopCount, engine::LoopType::yoyo)
          .setUnscaled();
    }
  } else if (slideRight) {
    if (overIT) {
      playHover();
    } else {
      engine::tween::kill(t);
    }
    // Both targets are measured from startX, not from the current position, so repeated hovering
    // does not make the button drift.
    engine::tween::localMoveX(t, overIT ? startX + slideAmmount : startX, slideTime).setUnscaled();
  } else if (changeColorOnHover) {
    if (overIT) playHover();
    const engine::Color& to = overIT ? hoverColor : normalColor;
    tweenColor(imgToChange.get(), to, 0.35);
    tweenColor(txtToChange.get(), to, 0.35);
  }
}

void buttonAnimator::move(bool hide) {
  engine::tween::localMove(transform(), hide ? hiddenPos : shownPos, time)
      .setEase(engine::Ease::outQuad)
      .setUnscaled();
}

// Each call flips the switch whatever the argument says, so two calls cancel out.
void buttonAnimator::deactivateActivateHover(bool /*ignored*/) { enableHover = !enableHover; }

void buttonAnimator::slideRightOnClick(bool slide) {
  if (slide && audioPlayer::Instance) audioPlayer::Instance->playClick();
  engine::tween::localMoveX(transform(), slide ? startX + slideAmmountOnClick : startX, slideTime).setUnscaled();
}

void buttonAnimator::clickAnimation() {
  if (fillAnimation) {
    // A click during a running fill starts the wait again, so the lists are applied once, after
    // the last click.
    if (fillRoutine_) stopRoutine(fillRoutine_);
    fillRoutine_ = startRoutine(fill());
  }
  if (changeColorOnClick) {
    // Hover colours are off while the button counts as clicked, or a leaving pointer would paint
    // over clickColor. unclickAnimation turns them on again.
    changeColorOnHover = false;
    if (imgToChangeClick) imgToChangeClick->setColor(clickColor);
  }
  // Objects added before the click are dropped here. fill reads the lists only after its wait, so
  // the ones that count are added after this call: with a fillTime of 0.4, within 0.5 seconds.
  toShow.clear();
  toHide.clear();
}

engine::Routine buttonAnimator::fill() {
  if (fillObject) {
    engine::tween::scale(fillObject->transform(), endFillSize, fillTime).setUnscaled();
  } else {
    logContentErrorOnce(engine::cat("The click fill of '", gameObject()->name(), "' has no object to grow"));
  }
  // The wait runs in real time like the unscaled tween, and the extra 0.1 seconds let the fill
  // reach its full size before anything is switched.
  co_await engine::waitRealtime(static_cast<double>(fillTime) + 0.1);
  for (const auto& o : toShow) show(o.get(), true);
  bool hideOwn = false;
  for (const auto& o : toHide) {
    if (o.get() == gameObject()) {
      hideOwn = true;
    } else {
      show(o.get(), false);
    }
  }
  // The handle is cleared while the routine still runs, so the next click does not try to stop a
  // finished one.
  fillRoutine_ = {};
  // Hiding the own object ends this routine, so it comes last.
  if (hideOwn) gameObject()->setActive(false);
}

void buttonAnimator::unclickAnimation() {
  if (!changeColorOnClick) return;
  changeColorOnHover = true;
  if (imgToChangeClick) imgToChangeClick->setColor(normalClickColor);
}

void buttonAnimator::addToShowList(engine::GameObject* object) { toShow.emplace_back(object); }
void buttonAnimator::addToHideList(engine::GameObject* object) { toHide.emplace_back(object); }

void buttonAnimator::OnEnable() {
  if (!isPulsing) return;
  // A second enabling starts the pulse afresh instead of stacking another endless pair.
  pulseScale_.kill();
  pulseTurn_.kill();
  engine::Transform* t = transform();
  // Both handles are kept so that the endless pulse can be stopped by itself, without killing
  // other tweens on the same transform.
  pulseScale_ = engine::tween::scale(t, startSize + increaseAmmount, animationSpeed)
                    .setLoops(-1, engine::LoopType::yoyo)
                    .setUnscaled();
  pulseTurn_ = engine::tween::localRotate(t, engine::Vec3(0.0f, 0.0f, quaternionZ(t) + rotatingAmmount), animationSpeed)
                   .setLoops(-1, engine::LoopType::yoyo)
                   .setUnscaled();
}

void buttonAnimator::OnDisable() {
  pulseScale_.kill();
  pulseTurn_.kill();
  if (isPulsing) {
    // A pulse without hover would otherwise stay tilted and grown, and the next pulse would
    // start from there.
    engine::Transform* t = transform();
    // The pulse is killed above before the scale and angle are restored; a live tween could
    // overwrite them.
    t->setLocalScale(engine::Vec3(startingScale));
    t->setEulerAngles(engine::Vec3(0.0f, 0.0f, startingRotation));
  }
  // Disabling counts as the pointer leaving, so the button does not come back in its hovered look.
  // With enableHover off this does nothing.
  hoverOver(false);
}

void buttonAnimator::dumpFields(engine::Json& out) const {
  const engine::Transform* t = transform();
  out["enableHover"] = enableHover;
  out["scale"] = t->localScale().x;
  out["zAngle"] = t->localEulerAngles().z;
  out["pulsing"] = pulsing();
  out["toShow"] = toShow.size();
  out["toHide"] = toHide.size();
  const engine::Vec3 p = t->localPosition();
  out["localPosition"] = engine::Json::array({p.x, p.y});
}

// --- moveElement ------------------------------------------------------------------------------------

void moveElement::move(bool away) {
  isShop = false;
  // The earlier slide is stopped so that two tweens do not pull at the same position. A reversal
  // halfway starts from where the element is and takes the full kMoveSeconds.
  tween_.kill();
  tween_ = engine::tween::localMove(transform(), away ? endPosition : startPosition, kMoveSeconds)
               .setEase(engine::Ease::outQuad)
               .setUnscaled();
}

void moveElement::manualMove() {
  // This only tells the tutorial that the shop was hidden; the movement itself is done by move.
  if (tutorial::Instance) tutorial::Instance->shopHidden = true;
}

void moveElement::Start() {
  if (moveOnStart) transform()->setLocalPosition(startPosition);
}

// The tolerance of half a unit absorbs float error at the end of a tween. In the middle of a
// longer slide both atStart and atEnd are false.
bool moveElement::atStart() const { return engine::distance(transform()->localPosition(), startPosition) < 0.5f; }
bool moveElement::atEnd() const { return engine::distance(transform()->localPosition(), endPosition) < 0.5f; }

void moveElement::dumpFields(engine::Json& out) const {
  out["isShop"] = isShop;
  out["moving"] = moving();
  out["atStart"] = atStart();
  out["atEnd"] = atEnd();
  const engine::Vec3 p = transform()->localPosition();
  out["localPosition"] = engine::Json::array({p.x, p.y});
}

// --- arrowAnimator, buttonAnimation, buttonColorChanger, selecetionAnimation, showAfterTime ---------

void arrowAnimator::Start() {
  engine::Transform* t = transform();
  // The position at Start is one end of the swing: "left" from x 100 with an ammount of 20 moves
  // between 100 and 80.
  const engine::Vec3 p = t->localPosition();
  engine::Tween tw;
  if (mode == "right") {
    tw = engine::tween::localMoveX(t, p.x + ammount, time);
  } else if (mode == "left") {
    tw = engine::tween::localMoveX(t, p.x - ammount, time);
  } else if (mode == "up") {
    tw = engine::tween::localMoveY(t, p.y + ammount, time);
  } else if (mode == "down") {
    tw = engine::tween::localMoveY(t, p.y - ammount, time);
  }
  // Yoyo without end brings the arrow back after each leg. These tweens are not set unscaled,
  // unlike those of buttonAnimator.
  tw.setLoops(-1, engine::LoopType::yoyo);
}

void buttonAnimation::OnEnable() {
  // The timer starts at each enabling, so activating the object again gives another flash of the
  // same length.
  invoke("flash", kFlashSeconds, [this] { gameObject()->setActive(false); });
}

void buttonColorChanger::toColor(engine::ui::Image* image) const {
  if (image) image->setColor(color);
}

void buttonColorChanger::resetColor(engine::ui::Image* image) {
  if (image) image->setColor(engine::kColorWhite);
}

void selecetionAnimation::selectStatus(bool isSelected) { show(backgroundImage.get(), isSelected); }

void showAfterTime::Start() {
  invoke("show", time, [this] {
    for (const auto& o : objectToShow) show(o.get(), true);
  });
}

// --- holdToShow -------------------------------------------------------------------------------------

void holdToShow::up() {
  startCounting = false;
  timer = 0.0f;
  // The end callback runs on every release, including one that came before timeToHold was reached.
  if (onHoldEnd) onHoldEnd();
}

void holdToShow::Update() {
  if (!startCounting) return;
  timer += engine::Time::deltaTime();
  // The timer is not reset here, so onHold runs again in each frame after the threshold until up
  // is called; its handler has to bear being repeated.
  if (timer >= timeToHold && onHold) onHold();
}

void holdToShow::dumpFields(engine::Json& out) const {
  out["timer"] = timer;
  out["startCounting"] = startCounting;
}

// --- RightPanelAnimation ------------------------------------------------------------------------------

void RightPanelAnimation::openPanel() {
  // Each of the two orders withdraws the other, so at most one flag is set after either call.
  doOpenPanel = true;
  doClosePanel = false;
}

void RightPanelAnimation::closePanel() {
  doClosePanel = true;
  doOpenPanel = false;
}

void RightPanelAnimation::Update() {
  // The pointer remembers which order is being carried out, so the end of the movement can clear
  // that flag. Closing is looked at first.
  bool* flag = doClosePanel ? &doClosePanel : doOpenPanel ? &doOpenPanel : nullptr;
  if (!flag) return;
  // The movement ends after kFrames steps, not on arrival, because each step covers only part of
  // the remaining way and the panel may never land exactly on the target.
  if (a >= kFrames) {
    a = 0;
    *flag = false;
    return;
  }
  engine::Transform* t = transform();
  const engine::Vec3& target = doClosePanel ? closedTarget : openedTarget;
  // The share of the remaining way covered this frame: at 0.02 seconds it is 0.1, so 100 units
  // left become 90. The clamp keeps a frame longer than 0.2 seconds from overshooting the target.
  const float k = std::clamp(5.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  t->setLocalPosition(t->localPosition() + (target - t->localPosition()) * k);
  ++a;
}

void RightPanelAnimation::dumpFields(engine::Json& out) const {
  out["doOpenPanel"] = doOpenPanel;
  out["doClosePanel"] = doClosePanel;
  out["a"] = a;
}

// --- typewriterUI ---------------------------------------------------------------------------------------

void typewriterUI::Start() {
  text_ = gameObject()->getComponent<engine::ui::Text>();
  if (!text_) return;
  // The text has to be read before the next line empties it, since it may be the very string to
  // type.
  writer = takeStringFromText ? text_->text() : languageText(txt);
  text_->setText("");
  startRoutine(typing());
}

namespace {
// Cuts `count` code points off the end of `s`.
void dropLastCodePoints(std::string& s, std::size_t count) {
  // Lengths are counted in code points because a letter may take several bytes in UTF-8, and
  // cutting by bytes could split one. Asking for more than there are leaves an empty string.
  const std::size_t keep = engine::ui::codePointCount(s) > count ? engine::ui::codePointCount(s) - count : 0;
  s.resize(engine::ui::firstCodePoints(s, keep).size());
}
}  // namespace

engine::Routine typewriterUI::typing() {
  const std::size_t cursorLength = engine::ui::codePointCount(leadingChar);
  std::string shown = leadingCharBeforeDelay ? leadingChar : std::string();
  text_->setText(shown);
  co_await engine::wait(delayBeforeStart);
  std::size_t pos = 0;
  // pos counts bytes, and decodeUtf8 moves it past one whole code point, so a two-byte letter
  // appears in one step.
  while (pos < writer.size()) {
    const std::size_t from = pos;
    engine::ui::decodeUtf8(writer, pos);
    if (!text_) co_return;
    shown = text_->text();
    // The cursor from the previous step is taken off before the next letter goes in. With "Hi" and
    // the cursor "_" the text runs "H_", "Hi_" and, after the loop, "Hi".
    if (!shown.empty()) dropLastCodePoints(shown, cursorLength);
    shown.append(writer, from, pos - from);
    shown += leadingChar;
    text_->setText(shown);
    co_await engine::wait(timeBtwChars);
  }
  if (text_ && cursorLength > 0) {
    shown = text_->text();
    dropLastCodePoints(shown, cursorLength);
    text_->setText(shown);
  }
}

void typewriterUI::dumpFields(engine::Json& out) const {
  out["writer"] = writer;
  out["text"] = text_ ? engine::Json(text_->text()) : engine::Json(nullptr);
}

// --- ButtonNavigationManager ------------------------------------------------------------------------------

void ButtonNavigationManager::Start() {
  // The count is taken once, so buttons created later are not in it.
  buttonsFound = static_cast<int>(engine::world().findObjectsOfType<engine::ui::ClickableSelectable>(true).size());
}

void ButtonNavigationManager::dumpFields(engine::Json& out) const { out["buttonsFound"] = buttonsFound; }

}  // namespace game
