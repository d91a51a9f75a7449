// The interface on the desktop: the font atlas holds every letter of the four languages, texts
// are laid out as they are drawn at any screen scale, and images show their sprites, fills,
// turns and masks where their rectangles are.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/uiFonts.h"
#include "engine/core/gameObject.h"
#include "engine/render/renderScene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "engine/ui/utf8.h"
#include "sdl/renderFixture.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

namespace ui = engine::ui;

class UiRendererTest : public testsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // With a black sky, an expected colour of zero means that nothing was drawn at that point.
    engine::RenderScene::current().settings().skyColor = {0, 0, 0, 1};
    canvas_ = ui::createCanvas("Canvas");
  }
  // At 640 x 360 the canvas draws at half scale: canvas units are two pixels.
  ui::Image* image(const char* name, Vec2 bottomLeft, Vec2 size, Vec4 color, engine::Transform* parent = nullptr) {
    ui::Image* img = ui::createImage(name, parent ? parent : canvas_->transform(), color);
    // The rectangle is placed from the parent's bottom left corner, so a child image's position
    // counts from its parent and not from the canvas.
    ui::rectOf(img->gameObject())->place({0, 0}, size, bottomLeft);
    return img;
  }
  // The picture's colour at canvas point (x, y), y up from the bottom.
  static Vec3 at(const testsupport::Picture& p, float x, float y) {
    // Halving turns canvas units into pixels, and the subtraction turns y over because picture
    // rows run from the top: y = 450 is 225 pixels up, row 359 - 225 = 134.
    return p.at(static_cast<int>(x * 0.5f), kHeight - 1 - static_cast<int>(y * 0.5f));
  }
  static bool lit(Vec3 c) { return c.x + c.y + c.z > 0.3f; }

  engine::GameObject* canvas_ = nullptr;
};

const engine::sdl::UiFonts& fonts() { return engine::sdl::UiFonts::get(""); }

TEST_F(UiRendererTest, TheAtlasHoldsTheLettersOfAllFourLanguages) {
  // The last two texts hold characters that are easily left out: Ё lies apart from the unbroken
  // run А to я, and the quotes, the dash and the ellipsis belong to no alphabet's range.
  const char* texts[] = {"Русский", "kreditů", "Nastavenia: ľščťžýáíéúäňôďĺŕ", "Nastavení: ěščřžýáíéúůďťň",
                         "Ёжик в тумане, щука и эхо", "«Tip» – „citát“ …"};
  // Regular and bold are asked for separately, since a letter present in one weight says nothing
  // about the other.
  for (const bool bold : {false, true}) {
    for (const char* t : texts) {
      for (const char32_t cp : ui::toCodePoints(t)) {
        EXPECT_TRUE(backend().hasGlyph(cp, bold)) << "U+" << std::hex << static_cast<unsigned>(cp) << " in " << t;
      }
    }
    EXPECT_FALSE(backend().hasGlyph(U'\u4E2D', bold)) << "only the ranges the game needs are baked";
  }
}

// The lines laid out at scale 1 are the reference, and each other scale must begin and end its
// lines at the same bytes. Otherwise a text measured to fit its box could wrap differently once
// drawn on another screen.
TEST_F(UiRendererTest, TextsBreakAtTheSameWordsAtEveryScreenScale) {
  const char* texts[] = {
      "Select a placed tower to upgrade its damage, speed and range, or to sell it.",
      "Každý druh veže stojí len na svojom teréne: na rovine, v horách, na vode alebo v nížine.",
      "Každá odražená vlna přináší peníze, ale některé speciální věže si z nich berou poplatek.",
      "Каждая отбитая волна приносит деньги, но некоторые особые башни забирают плату.",
      "Wave 37\nMoney 1250"};
  const float emSize = 26.0f;
  const float line = fonts().lineHeight(emSize);
  // Both lists are refilled by each layout call. Their lines point into the bytes of the text, so
  // the text must outlive them.
  std::vector<engine::sdl::TextLine> reference, drawn;
  // As the renderer draws a text in a rectangle `wrap` canvas units wide at `scale`.
  const auto drawAt = [&](std::string_view text, float wrap, float scale, std::vector<engine::sdl::TextLine>& out) {
    const float px = fonts().lineHeight(emSize * scale);
    // A wrap of 0 means no limit. The factor 1.0001 gives a little slack for rounding, so that a
    // text exactly as wide as its rectangle doesn't lose its last word to a new line: 300 units at
    // scale 0.5 allow 150.015 pixels.
    engine::sdl::UiFonts::layout(fonts().pick(false, px), px, text, wrap > 0.0f ? wrap * scale * 1.0001f : 0.0f, out);
  };
  for (const char* t : texts) {
    const std::string_view text(t);
    const Vec2 measured = fonts().measure(text, emSize, false, 0.0f);
    // Each newline starts another paragraph, so "Wave 37\nMoney 1250" counts two and must measure
    // two line heights when nothing wraps.
    const std::size_t paragraphs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_FLOAT_EQ(measured.y, line * static_cast<float>(paragraphs)) << t;
    // No limit, a narrow column that forces breaks, and the exact measured width, where the
    // smallest rounding error would show.
    for (const float wrap : {0.0f, 300.0f, measured.x}) {
      drawAt(text, wrap, 1.0f, reference);
      // A rectangle as wide as the text's measure holds it on one line a paragraph.
      if (wrap == measured.x) {
        EXPECT_EQ(reference.size(), paragraphs) << t;
      }
      for (const float scale : {0.5f, 0.83f, 1.5f, 2.37f}) {
        drawAt(text, wrap, scale, drawn);
        // This has to stop the test, since the loop below indexes both lists by the same i.
        ASSERT_EQ(drawn.size(), reference.size()) << t << " wrapped at " << wrap << " drawn at scale " << scale;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
          // Subtracting the start of the text turns the pointers into byte offsets, which a
          // failure can print in a readable form.
          EXPECT_EQ(drawn[i].begin - text.data(), reference[i].begin - text.data()) << t << " line " << i;
          EXPECT_EQ(drawn[i].end - text.data(), reference[i].end - text.data()) << t << " line " << i;
        }
      }
    }
  }
}

TEST_F(UiRendererTest, ATextsInkSpansTheWidthItsLayoutReserved) {
  ui::Text* label = ui::createText("Label", canvas_->transform(), "Wave 37 · Кредиты", 40.0f,
                                   ui::TextAnchor::middleLeft, {1, 1, 1, 1});
  ui::rectOf(label->gameObject())->place({0, 0}, {1000, 80}, {100, 300});
  // The width is in canvas units, so it is halved below before it is compared with pixels.
  const float width = label->preferredSize().x;
  EXPECT_NE(width, ui::Text::estimateSize(label->text(), 40.0f, false, 0.0f).x) << "measured by the font itself";
  drawFrames(1);
  const testsupport::Picture p = shoot();
  int rightmost = -1;
  for (int x = 0; x < kWidth; ++x) {
    // Each column is searched alone, over the rows of the label's rectangle: canvas heights 300 to
    // 380 are 150 to 190 pixels up. The last column with white ink wins, and -1 remains if there
    // is none, which fails the check below.
    if (p.count(x, kHeight - 1 - 190, x + 1, kHeight - 1 - 150, Vec3(1.0f), 0.5f) > 0) rightmost = x;
  }
  const float start = 100 * 0.5f, reserved = width * 0.5f;
  // The ink may stop a little short of the reserved width, since the last letter can have space
  // beside it, but may pass it by no more than 2 pixels.
  EXPECT_GE(rightmost, start + reserved * 0.9f);
  EXPECT_LE(rightmost, start + reserved + 2.0f);
}

TEST_F(UiRendererTest, ImagesShowSpritesFillsTurnsAndMasks) {
  // A 2 x 2 sprite, rows bottom first: red, green / blue, white.
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = "quads";
  sprite->width = sprite->height = 2;
  sprite->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  image("Sprite", {40, 400}, {200, 200}, Vec4(1.0f))->setSprite(sprite);

  ui::Image* bar = image("Bar", {300, 400}, {200, 200}, {1, 1, 0, 1});
  bar->setType(ui::Image::Type::filled);
  bar->setFillMethod(ui::Image::FillMethod::horizontal);
  // The bar spans 300 to 500 across, so half of it fills up to 400. The samples at 340 and 460 lie
  // on either side of that edge.
  bar->setFillAmount(0.5f);

  ui::Image* dial = image("Dial", {560, 400}, {200, 200}, {0, 1, 1, 1});
  dial->setType(ui::Image::Type::filled);
  dial->setFillMethod(ui::Image::FillMethod::radial360);
  dial->setFillOrigin(2);  // from the top, clockwise: a quarter is the top right
  dial->setFillAmount(0.25f);

  // Turned about its pivot, the bottom left corner: a diamond standing on that corner.
  ui::Image* turned = image("Turned", {1060, 400}, {200, 200}, {1, 0, 1, 1});
  // The diagonal of a 200 square is about 283, so the diamond's centre rises to 400 + 141 = 541
  // straight above the pivot. The point (1250, 410) lies in the unturned square but outside the
  // diamond.
  turned->transform()->setLocalEulerAngles({0, 0, 45});

  ui::Image* frame = image("Viewport", {40, 40}, {200, 200}, {0.2f, 0.2f, 0.2f, 1});
  frame->gameObject()->addComponent<ui::RectMask>();
  // The child's position counts from the viewport, so it spans 140 to 540 across while the
  // viewport ends at 240. Point 200 lies in both, and 400 only in the part the mask cuts away.
  image("Spill", {100, 100}, {400, 100}, {0, 0, 1, 1}, frame->transform());
  drawFrames(1);
  const testsupport::Picture p = shoot();

  const Vec3 red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, white{1, 1, 1};
  // The points are in canvas units. The sprite's four are each 50 units in from its edges, the
  // middle of an enlarged texel, where a neighbour's colour doesn't blend in.
  const struct {
    const char* what;
    Vec2 point;
    Vec3 expected;
  } cases[] = {
      {"sprite bottom left", {90, 450}, red},    {"sprite bottom right", {190, 450}, green},
      {"sprite top left", {90, 550}, blue},      {"sprite top right", {190, 550}, white},
      {"bar, filled half", {340, 500}, {1, 1, 0}}, {"bar, empty half", {460, 500}, {0, 0, 0}},
      {"dial, top right", {700, 560}, {0, 1, 1}}, {"dial, top left", {620, 560}, {0, 0, 0}},
      {"dial, bottom right", {700, 440}, {0, 0, 0}}, {"turned, centre", {1060, 541}, {1, 0, 1}},
      {"turned, old corner", {1250, 410}, {0, 0, 0}}, {"masked child inside", {200, 150}, blue},
      {"masked child outside", {400, 150}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_LT(glm::distance(at(p, c.point.x, c.point.y), c.expected), 0.15f) << c.what;
  }
}

TEST_F(UiRendererTest, PanelsAndLabelsShareOneDrawCall) {
  for (int i = 0; i < 40; ++i) {
    // Eight columns and five rows at steps of 150 x 120 keep the 140 x 100 panels from touching,
    // and the last ends at 1190 x 580, still on the canvas.
    ui::Image* panel = image("Panel", {static_cast<float>(i % 8) * 150, static_cast<float>(i / 8) * 120}, {140, 100},
                             {0.1f, 0.2f, 0.4f, 0.9f});
    panel->setCornerRadius(12);
    ui::createText("Label", panel->transform(), "Tower " + std::to_string(i), 24.0f);
  }
  drawFrames(1);
  // Panels and labels alternate in the hierarchy, so a renderer that broke its batch between
  // shapes and letters would need about 80 calls. One call means that rounded corners and glyphs
  // go through the same state.
  EXPECT_EQ(backend().stats().uiDrawCalls, 1);
}

}  // namespace
