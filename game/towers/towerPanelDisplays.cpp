/*
 * Fills the panel's target-mode selectors from the selected tower and writes the player's choices
 * back to it, paints stat rows, fills and moves the description box, and switches a tower's
 * glowing parts and particles by the settings. The selectors rest on arrays that share one slot
 * index: refresh() fills targetingScript and currentMode, step() changes a slot's index together
 * with the mode of the Targeting behind it, and label() turns the slot into text. The arrows
 * therefore act on whatever tower the last refresh() read. The glowing parts poll instead: Start()
 * applies the settings and check() compares them with the remembered flags.
 */
#include "game/towers/towerPanelDisplays.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/ui/languageText.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

}  // namespace

// --- target modes --------------------------------------------------------------------------------

void targetModeSelect::OnEnable() { refresh(); }

// With no tower selected this returns before touching anything, so the slots keep what the
// previous refresh gave them.
void targetModeSelect::refresh() {
  engine::GameObject* tower = Upgrades::currentTower.get();
  if (!tower) return;
  // Emptied first because step() and label() skip a slot without a Targeting; otherwise an arrow
  // could still change the mode of the tower selected before.
  targetingScript = {};
  show(modeSelect[0], true);
  auto* own = tower->getComponent<Targeting>();
  if (!own) {
    for (engine::GameObject* s : modeSelect) show(s, false);
    return;
  }
  towerBehaviourScript = tower->getComponent<TowerBehaviour>();
  std::size_t used = 1;
  targetingScript[0] = own;
  if (towerBehaviourScript && towerBehaviourScript->isTrench) {
    // A trench shows one selector per unit; the panel has room for three.
    std::size_t u = 0;
    // The units' aims overwrite the slots from 0 on, so the first aiming unit replaces the
    // trench's own Targeting. A null unit or one without Targeting uses up no slot: units A, null,
    // B fill slots 0 and 1 and make `used` 2.
    for (engine::GameObject* unit : towerBehaviourScript->trenchUnitsObjects) {
      auto* aim = unit ? unit->getComponent<Targeting>() : nullptr;
      if (!aim) continue;
      if (u == targetingScript.size()) {
        logContentErrorOnce(engine::cat("Trench '", tower->name(), "' has more than three units; the panel sets the first three"));
        break;
      }
      targetingScript[u++] = aim;
    }
    // With no aiming unit u is 0 and slot 0 still holds the trench's own Targeting, so one
    // selector stays in use. Every slot below `used` thus has a Targeting, which the loop below
    // dereferences unchecked.
    used = std::max<std::size_t>(u, 1);
  }
  // Starts at 1 because slot 0 was already shown above.
  for (std::size_t i = 1; i < modeSelect.size(); ++i) show(modeSelect[i], i < used);
  for (std::size_t i = 0; i < used; ++i) {
    const auto at = std::find(modeNames.begin(), modeNames.end(), targetingScript[i]->targetMode);
    if (at == modeNames.end()) {
      logContentErrorOnce(engine::cat("Target mode '", targetingScript[i]->targetMode, "' is not among the panel's modes"));
      // The -1 makes label() print the tower's raw mode string and step() enter the list at one of
      // its ends.
      currentMode[i] = -1;
    } else {
      currentMode[i] = static_cast<int>(at - modeNames.begin());
    }
    label(i);
  }
}

void targetModeSelect::label(std::size_t i) {
  if (!modeText[i] || !targetingScript[i]) return;
  if (currentMode[i] < 0) {
    modeText[i]->setText(targetingScript[i]->targetMode);
    return;
  }
  const std::vector<std::string>* labels = languageList(languageIndex(), en, sk, cz, ru);
  if (!labels) return;
  const auto at = static_cast<std::size_t>(currentMode[i]);
  // A language list shorter than modeNames falls back to the mode's own name: with four modes and
  // three labels, index 3 shows modeNames[3].
  modeText[i]->setText(at < labels->size() ? (*labels)[at] : modeNames[at]);
}

void targetModeSelect::nextMode(int n) { step(n, 1); }
void targetModeSelect::previousMode(int n) { step(n, -1); }

void targetModeSelect::step(int n, int by) {
  // n counts from 1 while the arrays count from 0. The empty list is refused here because `count`
  // would be 0 and the remainder below would divide by it.
  if (n < 1 || n > kSelectors || modeNames.empty()) return;
  const auto i = static_cast<std::size_t>(n - 1);
  Targeting* aim = targetingScript[i];
  if (!aim) return;
  const int count = static_cast<int>(modeNames.size());
  int& at = currentMode[i];
  // From an unlisted mode, next gives the first and previous the last.
  if (at < 0) {
    at = by > 0 ? 0 : count - 1;
  } else {
    // Adding `count` keeps the left side from going negative, as C++ remainders take the sign of
    // the dividend. With four modes, back from 0 gives (0 - 1 + 4) % 4 = 3 and forward from 3
    // gives (3 + 1 + 4) % 4 = 0.
    at = (at + by + count) % count;
  }
  aim->targetMode = modeNames[static_cast<std::size_t>(at)];
  label(i);
}

void targetModeSelect::dumpFields(engine::Json& out) const {
  const char* names[kSelectors] = {"currentMode", "currentMode2", "currentMode3"};
  engine::Json shown = engine::Json::array();
  engine::Json labels = engine::Json::array();
  for (std::size_t i = 0; i < modeSelect.size(); ++i) {
    out[names[i]] = currentMode[i];
    shown.push_back(modeSelect[i] && modeSelect[i]->activeInHierarchy());
    labels.push_back(modeText[i] ? modeText[i]->text() : "");
  }
  out["shown"] = shown;
  out["labels"] = labels;
}

// --- stat rows -----------------------------------------------------------------------------------

void statsColorizer::paint(engine::Vec4 t, engine::Vec4 i, engine::Vec4 b, bool showUp, bool showDown, State s) {
  if (text) text->setColor(t);
  if (icon) icon->setColor(i);
  if (bg) bg->setColor(b);
  show(up, showUp);
  show(down, showDown);
  // Recorded even when the row lacks some or all of its parts, so state() tells the last colouring
  // asked for.
  state_ = s;
}

void statsColorizer::colorizeOriginal() { paint(textColor, iconsColor, bgColor, false, false, State::original); }
void statsColorizer::colorizeGreen() { paint(textColorUp, iconsColorUp, bgColorUp, true, false, State::green); }
void statsColorizer::colorizeRed() { paint(textColorDown, iconsColorDown, bgColorDown, false, true, State::red); }

const char* statsColorizer::stateName(State s) {
  switch (s) {
    case State::green: return "green";
    case State::red: return "red";
    // Leaves the switch to share the final return, which also answers for a value outside the
    // enum.
    case State::original: break;
  }
  return "white";
}

// --- description box -----------------------------------------------------------------------------

void towerDescriptionPanel::setDescription(const std::string& key) {
  const auto it = kinds.find(key);
  if (it == kinds.end()) return;
  if (descriptionText) descriptionText->setText(languageText(it->second.description));
  if (descriptionTextHead) descriptionTextHead->setText(languageText(it->second.head));
}

void towerDescriptionPanel::move(int index) {
  // Both bounds are tested before the element is read; a null entry counts as a missing position.
  if (index < 0 || static_cast<std::size_t>(index) >= positions.size() || !positions[static_cast<std::size_t>(index)]) {
    engine::logWarning(engine::cat("The description box has no position ", index, "; it stays where it is"));
    return;
  }
  transform()->setPosition(positions[static_cast<std::size_t>(index)]->transform()->position());
}

void towerDescriptionPanel::dumpFields(engine::Json& out) const {
  out["shown"] = gameObject()->activeInHierarchy();
  out["descriptionTextHead"] = descriptionTextHead ? descriptionTextHead->text() : "";
  out["descriptionText"] = descriptionText ? descriptionText->text() : "";
  if (const auto* rect = gameObject()->getComponent<engine::ui::RectTransform>()) {
    const engine::ui::Rect r = rect->screenRect();
    out["rect"] = {r.min.x, r.min.y, r.max.x, r.max.y};
  }
}

// --- glowing parts -------------------------------------------------------------------------------

void glowingParts::Start() {
  enabledGlowing = readSetting("GlowingPartsEnabled") != 0;
  enabledParticles = readSetting("ParticlesEnabled") != 0;
  // Both objects are set whatever state they were in. check() acts only when a setting differs
  // from its flag, so an object out of step with its flag here would stay so until the setting
  // changed.
  show(_glowingParts, enabledGlowing);
  show(particles, enabledParticles);
  invokeRepeating("check", kFirstCheck, kCheckEvery, [this] { check(); });
}

void glowingParts::check() {
  const bool glowing = readSetting("GlowingPartsEnabled") != 0;
  const bool particlesOn = readSetting("ParticlesEnabled") != 0;
  if (glowing != enabledGlowing) {
    show(_glowingParts, glowing);
    enabledGlowing = glowing;
  }
  if (particlesOn != enabledParticles) {
    show(particles, particlesOn);
    enabledParticles = particlesOn;
  }
}

void glowingParts::dumpFields(engine::Json& out) const {
  out["enabledGlowing"] = enabledGlowing;
  out["enabledParticles"] = enabledParticles;
}

}  // namespace game
