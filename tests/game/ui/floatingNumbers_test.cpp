/*
 * Checks the numbers that pop up over points in the world: how a value is written, how a number
 * moves and fades, and how finished ones are used again. The templates registered here are looked
 * up by name when show() is called, and frames then carry the number through its life. Finished
 * numbers stay in the world inactive, so the tests count both the texts that exist and the ones
 * being shown.
 */
#include "game/ui/floatingNumbers.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"
#include "support/worldFixture.h"

namespace {

using game::floatingNumbers;

// The short life lets a test see a number end within 30 frames.
const engine::TemplateRegistration kNumber("Test Floating Number", [] {
  engine::ui::Text* text = engine::ui::createText("Test Floating Number", nullptr, "", 20.0f);
  auto* n = text->gameObject()->addComponent<game::floatingNumber>();
  n->lifetime = 0.5f;
  n->rise = 1.0f;
  return text->gameObject();
});
// Lives 2 s, so it is still showing when the half-second numbers of the same test are over.
const engine::TemplateRegistration kLongNumber("Test Long Number", [] {
  engine::ui::Text* text = engine::ui::createText("Test Long Number", nullptr, "", 20.0f);
  text->gameObject()->addComponent<game::floatingNumber>()->lifetime = 2.0f;
  return text->gameObject();
});
// Has no floatingNumber component, so the name is found but the object cannot serve as a number.
const engine::TemplateRegistration kNotANumber("Test Plain Text", [] { return engine::GameObject::create("Plain"); });

class FloatingNumbersTest : public testsupport::WorldTest {
 protected:
  engine::Camera* camera() {
    engine::GameObject* go = engine::GameObject::create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition({0.0f, 10.0f, -10.0f});
    go->transform()->setEulerAngles({45.0f, 0.0f, 0.0f});
    auto* cam = go->addComponent<engine::Camera>();
    cam->setPixelSize({1280.0f, 720.0f});
    return cam;
  }
  std::vector<engine::ui::Text*> texts() {
    std::vector<engine::ui::Text*> out;
    // The true includes inactive objects; without it the resting numbers would be missed and reuse
    // could not be told from creation.
    for (auto* t : w().findObjectsOfType<engine::ui::Text>(true)) {
      if (t->gameObject()->name() == "Test Floating Number(Clone)") out.push_back(t);
    }
    return out;
  }
};

}  // namespace

TEST_F(FloatingNumbersTest, NumbersAreWholeFromTenAndKeepOneDecimalBelow) {
  struct Case {
    float value;
    const char* text;
  };
  // 9.96 is the edge: it is below ten but rounds to 10.0 and must read "10". Whole values below
  // ten drop the decimal too, so 2 gives "2".
  for (const Case c : {Case{12.4f, "12"}, Case{100.0f, "100"}, Case{2.0f, "2"}, Case{0.5f, "0.5"}, Case{1.26f, "1.3"},
                       Case{9.96f, "10"}, Case{0.0f, "0"}}) {
    EXPECT_EQ(floatingNumbers::format(c.value), c.text) << c.value;
  }
}

TEST_F(FloatingNumbersTest, ANumberStandsOverItsPointRisesFadesAndIsReused) {
  engine::Camera* cam = camera();
  floatingNumbers::show("Test Floating Number", {0.0f, 0.0f, 0.0f}, 7.0f);
  frames(1);
  ASSERT_EQ(texts().size(), 1u);
  engine::ui::Text* text = texts()[0];
  EXPECT_EQ(text->text(), "7");
  // After one frame the number has lived 1/60 of its 0.5 s and has climbed that share of its rise
  // of 1, about 0.033 units.
  const engine::Vec3 screen = cam->worldToScreenPoint({0.0f, 1.0f / 60.0f / 0.5f, 0.0f});
  EXPECT_NEAR(text->transform()->position().x, screen.x, 0.5f);
  EXPECT_NEAR(text->transform()->position().y, screen.y, 0.5f);
  const float firstY = text->transform()->position().y;
  frames(15);
  EXPECT_GT(text->transform()->position().y, firstY) << "rising";
  EXPECT_LT(text->color().w, 1.0f) << "fading";
  // 36 frames in all, 0.6 s, so the life of 0.5 s is over.
  frames(20);
  EXPECT_EQ(floatingNumbers::Instance->shownCount(), 0);
  floatingNumbers::show("Test Floating Number", {1.0f, 0.0f, 0.0f}, 3.0f);
  floatingNumbers::show("Test Floating Number", {2.0f, 0.0f, 0.0f}, 4.0f);
  frames(1);
  EXPECT_EQ(texts().size(), 2u) << "the resting number is used again, one more is made";
  EXPECT_EQ(floatingNumbers::Instance->shownCount(), 2);
}

TEST_F(FloatingNumbersTest, AMissingOrWrongTemplateIsReportedOnceAndShowsNothing) {
  camera();
  for (int i = 0; i < 3; ++i) {
    floatingNumbers::show("No Such Number", {0.0f, 0.0f, 0.0f}, 1.0f);
    floatingNumbers::show("Test Plain Text", {0.0f, 0.0f, 0.0f}, 1.0f);
  }
  floatingNumbers::show("", {0.0f, 0.0f, 0.0f}, 1.0f);
  frames(1);
  EXPECT_EQ(floatingNumbers::Instance->shownCount(), 0);
  // Six bad calls but two reports, one for each name. The empty name adds none.
  EXPECT_EQ(engine::Log::count("is missing or has no number"), 2);
  EXPECT_EQ(engine::findObjectByName("Test Plain Text(Clone)"), nullptr);
}

TEST_F(FloatingNumbersTest, AFreedNumberServesOnlyItsOwnTemplateFirstInLineFirst) {
  camera();
  for (float v : {1.0f, 2.0f, 3.0f}) floatingNumbers::show("Test Floating Number", {v, 0.0f, 0.0f}, v);
  floatingNumbers::show("Test Long Number", {0.0f, 0.0f, 0.0f}, 9.0f);
  frames(1);
  const std::vector<engine::ui::Text*> made = texts();
  ASSERT_EQ(made.size(), 3u);
  // About 0.68 s in all: past the short life, well within the long one.
  frames(40);
  EXPECT_EQ(floatingNumbers::Instance->shownCount(), 1) << "the short ones are over, the long one shows";
  floatingNumbers::show("Test Floating Number", {0.0f, 0.0f, 0.0f}, 5.0f);
  floatingNumbers::show("Test Floating Number", {0.0f, 0.0f, 0.0f}, 6.0f);
  frames(1);
  EXPECT_EQ(texts().size(), 3u) << "none was made, and the long one was not taken";
  EXPECT_EQ(made[0]->text(), "5");
  EXPECT_EQ(made[1]->text(), "6");
  EXPECT_FALSE(made[2]->gameObject()->activeSelf());
}
