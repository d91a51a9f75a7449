// The daily wheel screen: the wheel of eight pieces with its pointer at the top, the spins in
// hand and the spin button; "Come back tomorrow" on the desktop, the spin offer on phones.
// Laid out for 1280 x 720.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/progression/menuScreens.h"
#include "content/progression/screenParts.h"
#include "content/ui/uiStyle.h"
#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/DailyRoulette.h"
#include "game/progression/shopManager.h"

namespace content::progression {

// The order of the entries is the order on the wheel. Each one's code is not its index (the second
// piece has code 4) and goes to WheelPiece::Amount, while the label is just the number to be read.
// The chances fall from 300 to 20 and add up to 1120, so they are not percentages, and changing
// one shifts its share against all the others.
const std::vector<wheelPieceContent>& wheelPieces() {
  // In wheel order, clockwise from the pointer.
  static const std::vector<wheelPieceContent> kPieces{
      {0, 300.0f, "50", prizeKind::vandix},   {4, 250.0f, "100", prizeKind::xp},  {1, 200.0f, "100", prizeKind::vandix},
      {8, 150.0f, "1", prizeKind::keys},      {5, 100.0f, "300", prizeKind::xp},  {2, 60.0f, "300", prizeKind::vandix},
      {9, 40.0f, "3", prizeKind::keys},       {11, 20.0f, "1", prizeKind::badge},
  };
  return kPieces;
}

namespace {

namespace ui = engine::ui;
using engine::Vec4;

// The wheel's diameter. The circle, the rim and the length of the dividing lines are derived from
// it, so they keep fitting together when it changes.
constexpr float kWheelSize = 470.0f;

// A small mark per prize kind: a coin, a star of experience, a key, a badge.
ui::SpriteRef prizeIcon(prizeKind kind) {
  // Draws by asking of every pixel whether it lies in the shape for this kind; one flat colour is
  // written where it does, and the rest stays transparent.
  constexpr int kSize = 40;
  auto s = std::make_shared<ui::Sprite>();
  s->name = "prize icon " + std::to_string(static_cast<int>(kind));
  s->width = s->height = kSize;
  s->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
  // Read with the enum's numeric value, so the colours have to stay in the order in which
  // prizeKind declares its values, and a new kind needs a colour here as well as a case below.
  static const Vec4 kColours[] = {{1.0f, 0.8f, 0.25f, 1.0f}, {0.4f, 0.75f, 1.0f, 1.0f}, {0.85f, 0.85f, 0.9f, 1.0f},
                                  {0.95f, 0.45f, 0.7f, 1.0f}};
  const Vec4 c = kColours[static_cast<int>(kind)];
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
      // Turned round because rows count downwards while v points up; without it the key's tooth
      // would stick out at the top.
      const float v = 0.5f - (static_cast<float>(y) + 0.5f) / kSize;
      const float r = std::sqrt(u * u + v * v);
      bool on = false;
      switch (kind) {
        // A disc of radius 0.42 with a clear ring cut out between 0.26 and 0.32, which sets off
        // the coin's edge.
        case prizeKind::vandix: on = r < 0.42f && !(r > 0.26f && r < 0.32f); break;
        // The absolute cosine of 2.5 times the angle peaks every 72 degrees, which makes five
        // points. The radius goes from 0.2 between them to 0.42 at a tip, and the cube makes the
        // points slimmer.
        case prizeKind::xp: on = r < 0.2f + 0.22f * std::pow(std::abs(std::cos(2.5f * std::atan2(v, u))), 3.0f); break;
        case prizeKind::keys:
        {
          // Distance from the centre of the key's bow, which lies 0.2 left of the middle. The
          // three parts joined below are the bow as a ring, the shaft to its right and one tooth
          // hanging down near the end.
          const float ring = std::sqrt((u + 0.2f) * (u + 0.2f) + v * v);
          on = (ring < 0.17f && ring > 0.08f) || (u > -0.05f && u < 0.42f && std::abs(v) < 0.05f) ||
               (u > 0.25f && u < 0.33f && v < 0.0f && v > -0.16f);
          break;
        }
        // The sum of the absolute values gives a square standing on its corner, with a round hole
        // of radius 0.1 in the middle.
        case prizeKind::badge: on = std::abs(u) + std::abs(v) < 0.42f && r > 0.1f; break;
      }
      if (!on) continue;
      const auto at = static_cast<std::size_t>((y * kSize + x) * 4);
      s->rgba[at] = static_cast<std::uint8_t>(c.x * 255.0f);
      s->rgba[at + 1] = static_cast<std::uint8_t>(c.y * 255.0f);
      s->rgba[at + 2] = static_cast<std::uint8_t>(c.z * 255.0f);
      s->rgba[at + 3] = 255;
    }
  }
  return s;
}

// A piece: its body stands on the wheel's centre and points up when unturned; the icon and the
// number near the rim, the prize code kept but not drawn.
engine::GameObject* makePiece(engine::Transform* parent) {
  engine::GameObject* piece = ui::createRect("Piece", parent);
  ui::rectOf(piece)->place({0.5f, 0.5f}, {0.0f, 0.0f});
  engine::GameObject* body = ui::createRect("Body", piece->transform());
  ui::RectTransform* rect = ui::rectOf(body);
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // With the pivot at the middle of its lower edge and no offset, the body turns about the wheel's
  // centre. A pivot in its own middle would make it spin on the spot.
  rect->setPivot({0.5f, 0.0f});
  rect->setAnchoredPosition({0.0f, 0.0f});
  ui::Image* icon = picture("Icon", body->transform(), nullptr);
  // Icon and label hang from the body's top edge, so they follow the rim whatever height the body
  // is given. The label takes 20 to 52 below the edge and the icon starts at 58.
  ui::rectOf(icon->gameObject())->place({0.5f, 1.0f}, {40.0f, 40.0f}, {0.0f, -58.0f});
  ui::Text* label = plainText("Label", body->transform(), "", 24.0f, ui::TextAnchor::middleCenter, style::kText);
  label->setBold(true);
  ui::rectOf(label->gameObject())->place({0.5f, 1.0f}, {100.0f, 32.0f}, {0.0f, -20.0f});
  ui::Text* code = plainText("Code", body->transform(), "", 12.0f, ui::TextAnchor::middleCenter, style::kTextDim);
  code->gameObject()->setActive(false);
  return piece;
}

// A divider from the centre outwards: the pivot at its lower end lets it turn about the wheel's
// centre like a piece. It is 235 - 6 = 229 long and so stops just short of the circle's edge.
engine::GameObject* makeLine(engine::Transform* parent) {
  ui::Image* line = ui::createImage("Divider", parent, Vec4(0.98f, 0.76f, 0.26f, 0.55f));
  line->setRaycastTarget(false);
  ui::RectTransform* rect = ui::rectOf(line->gameObject());
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setPivot({0.5f, 0.0f});
  rect->setSizeDelta({3.0f, kWheelSize / 2.0f - 6.0f});
  rect->setAnchoredPosition({0.0f, 0.0f});
  return line->gameObject();
}

}  // namespace

// Builds the wheel on the left and the panel with the spins on the right. The LuckyRotary gets the
// parts of the wheel, the two functions that make pieces and lines, and the list of prizes; the
// DailyRoulette gets that wheel and the panel's widgets, and the spin button calls it.
engine::GameObject* addDailyWheelScreen() {
  const menuScreen s = addMenuScreen("Daily Wheel Screen", {"Daily Wheel", "Denné koleso", "Denní kolo", "Ежедневное колесо"});
  engine::Transform* root = s.panel->transform();
  auto* roulette = s.screen->addComponent<game::DailyRoulette>();

  engine::GameObject* wheelRoot = ui::createRect("Lucky Rotary", root);
  ui::rectOf(wheelRoot)->place({0.0f, 0.5f}, {kWheelSize, kWheelSize}, {110.0f, -24.0f});
  // Made before the circle and 20 larger, so that it shows as a border 10 wide around it. The
  // corner radius is half the side, which makes the box round.
  ui::Image* rim = box("Wheel Rim", wheelRoot->transform(), style::kAccent, kWheelSize / 2.0f + 10.0f);
  rim->setRaycastTarget(false);
  ui::rectOf(rim->gameObject())->place({0.5f, 0.5f}, {kWheelSize + 20.0f, kWheelSize + 20.0f});
  ui::Image* circle = box("Wheel Circle", wheelRoot->transform(), Vec4(0.16f, 0.19f, 0.3f, 1.0f), kWheelSize / 2.0f);
  circle->setRaycastTarget(false);
  ui::rectOf(circle->gameObject())->place({0.5f, 0.5f}, {kWheelSize, kWheelSize});
  // Lines and pieces are children of the circle and therefore turn with it. The hub and the
  // pointer hang on the wheel's root instead, so they keep still when the circle turns.
  engine::GameObject* lines = ui::createRect("Lines", circle->transform());
  ui::rectOf(lines)->place({0.5f, 0.5f}, {0.0f, 0.0f});
  engine::GameObject* pieces = ui::createRect("Pieces", circle->transform());
  ui::rectOf(pieces)->place({0.5f, 0.5f}, {0.0f, 0.0f});
  ui::Image* hub = box("Wheel Hub", wheelRoot->transform(), style::kAccent, 30.0f);
  hub->setRaycastTarget(false);
  ui::rectOf(hub->gameObject())->place({0.5f, 0.5f}, {60.0f, 60.0f});
  ui::Image* pointer = box("Pointer", wheelRoot->transform(), Vec4(0.95f, 0.3f, 0.3f, 1.0f), 6.0f);
  pointer->setRaycastTarget(false);
  ui::rectOf(pointer->gameObject())->place({0.5f, 1.0f}, {22.0f, 58.0f}, {0.0f, 24.0f});

  auto* wheel = wheelRoot->addComponent<game::LuckyRotary>();
  wheel->LuckyRotaryTransform = wheelRoot->transform();
  wheel->wheelCircle = ui::rectOf(circle->gameObject());
  wheel->linesParent = ui::rectOf(lines);
  wheel->wheelPiecesParent = ui::rectOf(pieces);
  // These are functions and not ready-made objects: the wheel can call them with a parent for each
  // piece or line it needs.
  wheel->pieceTemplate = makePiece;
  wheel->lineTemplate = makeLine;
  wheel->audioSource = wheelRoot->addComponent<engine::AudioSource>();
  wheel->tickAudioClip = engine::ClipLibrary::get("click 1");
  // Adds the prizes in table order, so an index into wheel->wheelPieces is also one into
  // wheelPieces().
  for (const wheelPieceContent& p : wheelPieces()) {
    game::WheelPiece piece;
    piece.Icon = prizeIcon(p.kind);
    piece.Label = p.label;
    piece.Amount = p.code;
    piece.Chance = p.chance;
    wheel->wheelPieces.push_back(std::move(piece));
  }
  roulette->wheel = wheel;

  ui::Image* side = box("Wheel Side", root, style::kPanelLight);
  ui::rectOf(side->gameObject())->place({1.0f, 0.5f}, {470.0f, 440.0f}, {-60.0f, -24.0f});
  wordsText("Spins Caption", side->transform(), {"Spins", "Točenia", "Točení", "Вращения"}, 26.0f,
            ui::TextAnchor::middleCenter, style::kTextDim);
  // The caption is looked up by its name, so this string has to match the one passed to wordsText
  // above.
  ui::rectOf(side->transform()->find("Spins Caption")->gameObject())->place({0.5f, 1.0f}, {420.0f, 40.0f}, {0.0f, -30.0f});
  roulette->spinsText = plainText("Spins", side->transform(), "0", 72.0f, ui::TextAnchor::middleCenter, style::kAccent);
  roulette->spinsText->setBold(true);
  ui::rectOf(roulette->spinsText->gameObject())->place({0.5f, 1.0f}, {420.0f, 90.0f}, {0.0f, -76.0f});

  engine::Ref<game::DailyRoulette> ref(roulette);
  ui::Button* spin = wordsButton("Wheel Spin Button", side->transform(), {"Spin", "Točiť", "Točit", "Крутить"},
                                 style::kAccent, kDarkLabel, 30.0f);
  // The spin button, the spinning text, the text about tomorrow and the offer are all placed here,
  // 60 above the panel's lower edge. They would cover each other if shown together, so the
  // roulette is given each of the four objects to switch.
  ui::rectOf(spin->gameObject())->place({0.5f, 0.0f}, {300.0f, 80.0f}, {0.0f, 60.0f});
  // The Ref is tested at each click, so the button does nothing once the roulette is gone.
  spin->onClick.addListener([ref] {
    if (ref) ref->spinPressed();
  });
  roulette->spinButton = spin->gameObject();
  ui::Text* spinning = wordsText("Wheel Spinning", side->transform(), {"Spinning...", "Točí sa...", "Točí se...", "Вращается..."},
                                 28.0f, ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(spinning->gameObject())->place({0.5f, 0.0f}, {420.0f, 80.0f}, {0.0f, 60.0f});
  roulette->spinningText = spinning->gameObject();
  ui::Text* tomorrow = wordsText("Come Back Tomorrow", side->transform(),
                                 {"Come back tomorrow", "Vráťte sa zajtra", "Vraťte se zítra", "Возвращайтесь завтра"}, 28.0f,
                                 ui::TextAnchor::middleCenter, style::kTextDim);
  ui::rectOf(tomorrow->gameObject())->place({0.5f, 0.0f}, {420.0f, 80.0f}, {0.0f, 60.0f});
  roulette->waitTillTomorrowText = tomorrow->gameObject();
  ui::Button* buy = purchaseButton("Buy Spins Offer", side->transform(), 22.0f);
  ui::rectOf(buy->gameObject())->place({0.5f, 0.0f}, {300.0f, 80.0f}, {0.0f, 60.0f});
  roulette->buyButton = buy->gameObject();

  // Switched off only after all parts are linked; the screen is returned hidden and has to be
  // activated to be seen.
  s.screen->setActive(false);
  return s.screen;
}

}  // namespace content::progression
