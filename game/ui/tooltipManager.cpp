/*
 * Creates a tooltip at the pointer, fills its texts and keeps it on the screen. The show calls
 * create the object, store it in currentTooltip, write the texts, and let rebuild size the frame
 * before place uses that width. They do nothing while a tooltip exists, so hideTooltip has to run
 * before another can appear. The kind of tower travels as marks on the tooltips component, whose
 * Start turns them into stat pictures.
 */
#include "game/ui/tooltipManager.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/towers/evolutions.h"
#include "game/towers/towerPanelDisplays.h"
#include "game/ui/languageText.h"

namespace game {
namespace {

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

// One value per tower, so showTower sets at most one of the three marks, and kNone clears them
// all.
enum Special { kNone, kCata, kNano, kSmoke };

// The tooltip's padding around its texts, in canvas units.
constexpr float kPadding = 10.0f;
// The widest a wrapping text runs before it wraps.
constexpr float kMaxTextWidth = 320.0f;

// A one-line text takes its whole width, so the frame never cuts it.
float textWidth(const engine::ui::Text* t) {
  // A missing, hidden or empty text takes no room, so texts a tooltip leaves unused do not widen
  // its frame.
  if (!t || !t->gameObject()->activeInHierarchy() || t->text().empty()) return 0.0f;
  const float width = t->preferredSize().x;
  // A preferred width of 400 becomes 320 for a wrapping text and stays 400 for a one-line text.
  return t->wrap() ? std::min(width, kMaxTextWidth) : width;
}

}  // namespace

// --- the template's texts ------------------------------------------------------------------------

void tooltips::Start() { applyMarks(); }

void tooltips::SetMessage(const std::string& msg) {
  if (message) message->setText(msg);
}

void tooltips::SetTooltip(const std::string& head, const std::string& des, const std::string& dmg,
                          const std::string& spd, const std::string& rng) {
  // Each text is optional, so a template may carry only some of them.
  if (header) header->setText(head);
  if (description) description->setText(des);
  if (damage) damage->setText(dmg);
  if (speed) speed->setText(spd);
  if (range) range->setText(rng);
}

void tooltips::HideStats(bool hide) { show(stats, !hide); }

// The pictures follow the marks as they stand at this call, so the marks have to be set first.
void tooltips::applyMarks() { pictureStatLines(*this, isCata, isNano, isSmoke); }

float tooltips::rebuild() {
  auto* frame = content ? content->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!frame) return 0.0f;
  float width = 0.0f;
  for (const engine::ui::Text* t : {message, header, description}) width = std::max(width, textWidth(t));
  // A visible stats block claims at least 150 units. With a widest text of 90 the frame becomes
  // 150 + 20 = 170; without the block it would be 110.
  width = std::max(width, stats && stats->activeSelf() ? 150.0f : 0.0f) + 2.0f * kPadding;
  const engine::Vec2 size = frame->sizeDelta();
  // Only the width is set here; the height stays as it was.
  frame->setSizeDelta({width, size.y});
  return width;
}

// --- the manager ---------------------------------------------------------------------------------

tooltipManager* tooltipManager::Instance = nullptr;

tooltipManager::tooltipManager() { Instance = this; }

tooltipManager::~tooltipManager() {
  // A newer manager may have taken over Instance before this one is destroyed, and its pointer
  // must not be cleared.
  if (Instance == this) Instance = nullptr;
}

std::string tooltipManager::shortest(float v) {
  char buffer[32];
  // to_chars writes the shortest digits that read back as the same float and no terminating zero,
  // so the string is cut at r.ptr.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string s(buffer, r.ptr);
  // Negative zero would otherwise be shown with its sign.
  return s == "-0" ? "0" : s;
}

std::string tooltipManager::pickPart(const std::string& msg, int language) {
  const std::vector<std::string> parts = splitBarJoined(msg);
  // A text without bars has one part and is returned whole. Two or three parts are an incomplete
  // translation, which falls back to the first part whatever the language.
  if (parts.size() <= 1) return msg;
  if (parts.size() < static_cast<std::size_t>(kLanguageCount)) {
    logContentErrorOnce(engine::cat("Tooltip '", msg, "' has ", parts.size(), " of its four languages; showing the first"));
    return parts[0];
  }
  return languageText(parts, language);
}

tooltips* tooltipManager::current() const {
  engine::GameObject* tip = currentTooltip.get();
  // Null stands both for no tooltip and for one without a tooltips component, so callers need a
  // single test.
  return tip ? tip->getComponent<tooltips>() : nullptr;
}

engine::GameObject* tooltipManager::create(const std::string& templateName) {
  if (!Canvas) return nullptr;
  // Tooltips belong to the desktop (the mouse) and the phones (the first touch).
  if (!engine::Platform::isPc() && !engine::Platform::isAndroid()) return nullptr;
  // place reads touch 0 on a phone, so no tooltip is created without a finger on the screen.
  if (engine::Platform::isAndroid() && engine::world().input().touchCount() == 0) return nullptr;
  engine::GameObject* tip = engine::instantiate(templateName, Canvas->transform());
  if (!tip) engine::logError(engine::cat("Tooltip template '", templateName, "' does not exist"));
  return tip;
}

void tooltipManager::place(engine::GameObject* tip, float width, bool basic) {
  auto* rect = tip->getComponent<engine::ui::RectTransform>();
  if (!rect) return;
  const engine::InputState& input = engine::world().input();
  const bool phone = engine::Platform::isAndroid();
  const engine::Vec2 at = phone ? input.getTouch(0).position : input.mousePosition();
  const float scale = engine::ui::canvasScaleFor(input.screenSize());
  // Screen pixels become canvas units: at scale 2, a pointer at x 600 is at 300. A scale of zero
  // counts as 1, which avoids dividing by it.
  const engine::Vec2 p = at / (scale > 0.0f ? scale : 1.0f);
  // Pivot and anchors at the bottom left: the offsets centre the tooltip over the pointer.
  rect->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->setPivot({0.0f, 0.0f});
  // Half the width centres the box on the pointer. A basic tooltip on a phone moves further left:
  // at width 150 the shift is 100 instead of 75.
  const float shift = phone && basic ? width / 1.5f : width * 0.5f;
  engine::Vec2 corner{p.x - shift, phone ? p.y : p.y + kAbovePointer};
  // Near an edge the whole box moves back onto the screen, where it can be read.
  const engine::Vec2 canvas = input.screenSize() / (scale > 0.0f ? scale : 1.0f);
  // On a canvas 1280 wide, a box of 200 can start at 1080 at most. The inner max keeps the upper
  // bound from falling below the lower one, which std::clamp does not allow; a box wider than the
  // canvas starts at 0.
  corner.x = std::clamp(corner.x, 0.0f, std::max(0.0f, canvas.x - width));
  corner.y = std::clamp(corner.y, 0.0f, std::max(0.0f, canvas.y - rect->sizeDelta().y));
  rect->setAnchoredPosition(corner);
}

void tooltipManager::ShowBasicTooltip(const std::string& msg) {
  if (currentTooltip) return;
  engine::GameObject* tip = create(basicTooltip);
  if (!tip) return;
  currentTooltip = tip;
  kind_ = "basic";
  auto* texts = tip->getComponent<tooltips>();
  if (texts) texts->SetMessage(pickPart(msg, languageIndex()));
  // rebuild runs first because place needs the final width. Without a tooltips component the width
  // is 0 and the box starts at the pointer.
  place(tip, texts ? texts->rebuild() : 0.0f, true);
}

void tooltipManager::showTower(const evolutions& evo, bool waterBase, int special) {
  if (currentTooltip) return;
  engine::GameObject* tip = create(towerTooltip);
  if (!tip) return;
  currentTooltip = tip;
  kind_ = "tower";
  auto* texts = tip->getComponent<tooltips>();
  if (texts) {
    texts->isCata = special == kCata;
    texts->isNano = special == kNano;
    texts->isSmoke = special == kSmoke;
    // A water base tower with a range of 20 shows 20 - 13 = 7; for other towers the range is shown
    // unchanged.
    texts->SetTooltip(languageText(evo.curHead), languageText(evo.curDes), shortest(evo.curDmg), shortest(evo.curSpd),
                      shortest(waterBase ? evo.curRng - kWaterBaseRange : evo.curRng));
  }
  place(tip, texts ? texts->rebuild() : 0.0f, false);
}

void tooltipManager::ShowTowerTooltip(const evolutions& evo) {
  const auto* behaviour = evo.gameObject()->getComponent<TowerBehaviour>();
  // No mark is set from here; setSpecialTower can add one once the tooltip is up.
  showTower(evo, behaviour && behaviour->isWB, kNone);
}

void tooltipManager::ShowTowerTooltipViaUpgrades(int evolution) {
  // showTower makes the same test; making it here too saves the lookups below while a tooltip is
  // up.
  if (currentTooltip) return;
  engine::GameObject* tower = Upgrades::currentTower.get();
  const auto* data = tower ? tower->getComponent<evolutions>() : nullptr;
  const evolutionsBlueprint* e = data ? data->evolution(evolution) : nullptr;
  if (!e || e->tower.empty()) return;
  // The numbers shown come from the prototype of the tower it would become, not from the one
  // standing. A missing evolution, an empty name or an unknown prototype shows nothing.
  engine::GameObject* proto = engine::world().prototype(e->tower);
  const auto* next = proto ? proto->getComponent<evolutions>() : nullptr;
  if (!next) return;
  const auto* behaviour = proto->getComponent<TowerBehaviour>();
  // The first match wins: a prototype with both a cataclysmCollector and a nanobot counts as the
  // former.
  const int special = proto->getComponent<cataclysmCollector>() ? kCata
                      : proto->getComponent<nanobot>()          ? kNano
                      : proto->getComponent<smokeGenerator>()   ? kSmoke
                                                                : kNone;
  showTower(*next, behaviour && behaviour->isWB, special);
}

void tooltipManager::hideTooltip() {
  engine::GameObject* tip = currentTooltip.get();
  // With no tooltip up, the caller's parent and the kind stay as they are.
  if (!tip) return;
  engine::destroy(tip);
  // Dropping the reference at once lets a show call later in the same frame create the next
  // tooltip.
  currentTooltip.reset();
  tooltipCallerParent.reset();
  kind_.clear();
}

void tooltipManager::asignParent(engine::GameObject* parent) { tooltipCallerParent = parent; }
void tooltipManager::resetParent() { tooltipCallerParent.reset(); }

void tooltipManager::setSpecialTower(const std::string& special) {
  tooltips* t = current();
  // The marks live on the tooltip itself, so this has an effect only after a show call has created
  // one.
  if (!t) return;
  t->isCata = special == "cata";
  t->isNano = special == "nano";
  t->isSmoke = special == "smoke";
}

void tooltipManager::hideStats(bool hide) {
  if (tooltips* t = current()) t->HideStats(hide);
}

void tooltipManager::Awake() { engine::world().registerManager(this); }

void tooltipManager::Update() {
  engine::GameObject* parent = tooltipCallerParent.get();
  // Closes the tooltip when the element that called it is hidden without calling hideTooltip. With
  // no parent assigned, the tooltip stays until hideTooltip is called.
  if (parent && currentTooltip && !parent->activeInHierarchy()) hideTooltip();
}

void tooltipManager::dumpFields(engine::Json& out) const {
  const tooltips* t = current();
  out["shown"] = t != nullptr;
  out["kind"] = t ? kind_ : "";
  engine::Json texts = engine::Json::object();
  engine::Json lines = engine::Json::object();
  if (t) {
    auto put = [&](const char* name, const engine::ui::Text* text) {
      // A text the template lacks gets no entry, which tells it apart from an empty one.
      if (text) texts[name] = text->text();
    };
    put("message", t->message);
    put("header", t->header);
    put("description", t->description);
    put("damage", t->damage);
    put("speed", t->speed);
    put("range", t->range);
    lines["stats"] = t->stats ? t->stats->activeSelf() : false;
    lines["speed"] = t->spdObj ? t->spdObj->activeSelf() : false;
    lines["range"] = t->rngObj ? t->rngObj->activeSelf() : false;
  }
  out["texts"] = texts;
  out["lines"] = lines;
  out["marks"] = {{"isCata", t && t->isCata}, {"isNano", t && t->isNano}, {"isSmoke", t && t->isSmoke}};
  out["hasCallerParent"] = static_cast<bool>(tooltipCallerParent);
}

}  // namespace game
