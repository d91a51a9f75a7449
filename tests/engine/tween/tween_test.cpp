/*
 * Drives engine::tween through a stepped world and compares values at frames worked out by hand. A
 * test makes a tween, chains settings such as ease, loops or callbacks, then steps frames of 1/60
 * s, during which the value is written and the callbacks run. Tweens follow the global time scale
 * unless set to unscaled. Much of the rest concerns how a tween ends: by time, by complete or
 * kill, with its target, or with the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweenSystem.h"
#include "engine/ui/graphic.h"
#include "support/worldFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::RotateMode;
using engine::Transform;
using engine::Vec3;
namespace tween = engine::tween;

namespace {

class TweenTest : public testsupport::WorldTest {
 protected:
  Transform* object(const std::string& name = "thing") { return GameObject::create(name)->transform(); }
  static float x(Transform* t) { return t->position().x; }
};

TEST_F(TweenTest, EndsOnTimeAtEveryTimeScale) {
  struct Case {
    float timeScale;
    int framesToEnd;  // of 1/60 s
  };
  // The frame counts are 60 / timeScale and even, so halving them is exact. Completion must not
  // come a frame early through rounding, and the last frame has to land on 10 itself.
  for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}, Case{3.0f, 20}}) {
    engine::Time::setTimeScale(c.timeScale);
    Transform* t = object();
    bool done = false;
    tween::moveX(t, 10.0f, 1.0).setEase(Ease::linear).onComplete([&] { done = true; });
    frames(c.framesToEnd / 2);
    EXPECT_NEAR(x(t), 5.0f, 1e-3f) << "halfway at scale " << c.timeScale;
    frames(c.framesToEnd / 2 - 1);
    EXPECT_FALSE(done) << "one frame early at scale " << c.timeScale;
    frames(1);
    EXPECT_TRUE(done) << "scale " << c.timeScale;
    EXPECT_FLOAT_EQ(x(t), 10.0f);
    engine::destroy(t->gameObject());
  }
}

TEST_F(TweenTest, EaseCurvesAtKnownPoints) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // At half time an out curve is 1 minus its in curve: 0.25 and 0.75 for quad, -0.0877 and 1.0877
  // for back. The in-out curves pass through 0.5. Back and elastic leave the range 0 to 1 on the
  // way, so the progress is clamped but the result is not.
  const Case cases[] = {
      {Ease::linear, 0.5f},       {Ease::inSine, 0.29289f},    {Ease::outSine, 0.70711f},
      {Ease::inOutSine, 0.5f},    {Ease::inQuad, 0.25f},       {Ease::outQuad, 0.75f},
      {Ease::inOutQuad, 0.5f},    {Ease::inCubic, 0.125f},     {Ease::outCubic, 0.875f},
      {Ease::inOutCubic, 0.5f},   {Ease::inQuart, 0.0625f},    {Ease::outQuart, 0.9375f},
      {Ease::inOutQuart, 0.5f},   {Ease::inExpo, 0.03125f},    {Ease::outExpo, 0.96875f},
      {Ease::inOutExpo, 0.5f},    {Ease::inBack, -0.0877f},    {Ease::outBack, 1.0877f},
      {Ease::inOutBack, 0.5f},    {Ease::inElastic, -0.015625f}, {Ease::outElastic, 1.015625f},
      {Ease::inOutElastic, 0.5f}, {Ease::inBounce, 0.234375f}, {Ease::outBounce, 0.765625f},
      {Ease::inOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    const int id = static_cast<int>(c.ease);
    EXPECT_NEAR(engine::evaluateEase(c.ease, 0.0f), 0.0f, 1e-6f) << id;
    EXPECT_NEAR(engine::evaluateEase(c.ease, 1.0f), 1.0f, 1e-6f) << id;
    EXPECT_NEAR(engine::evaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f) << id;
    EXPECT_NEAR(engine::evaluateEase(c.ease, 2.0f), 1.0f, 1e-6f) << id << ": progress past the end is clamped";
  }
  // The curve drives the value: an in-quad move is a quarter of the way at half time.
  Transform* t = object();
  tween::moveX(t, 8.0f, 1.0).setEase(Ease::inQuad);
  frames(30);
  EXPECT_NEAR(x(t), 2.0f, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweensRunWhilePaused) {
  Transform* menu = object("menu");
  Transform* world = object("world");
  tween::moveX(menu, 1.0f, 0.5).setEase(Ease::linear).setUnscaled();
  tween::moveX(world, 1.0f, 0.5).setEase(Ease::linear);
  engine::Time::setTimeScale(0.0f);
  frames(30);
  EXPECT_FLOAT_EQ(x(menu), 1.0f);
  EXPECT_FLOAT_EQ(x(world), 0.0f);
  engine::Time::setTimeScale(1.0f);
  // 15 frames are 0.25 s of a 0.5 s tween; the 30 paused frames counted for nothing.
  frames(15);
  EXPECT_NEAR(x(world), 0.5f, 1e-3f);
}

// Moving the object during the delay shifts the start: the midpoint from 4 to 10 is 7, whereas a
// start read at creation would give 5.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Transform* t = object();
  tween::moveX(t, 10.0f, 1.0).setEase(Ease::linear).setDelay(1.0);
  frames(30);
  t->setPosition({4, 0, 0});
  frames(30);
  EXPECT_FLOAT_EQ(x(t), 4.0f) << "still waiting";
  frames(30);
  EXPECT_NEAR(x(t), 7.0f, 1e-3f) << "half way from 4 to 10";
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    int frames;
    float expect;
    bool ended;
  };
  // A loop lasts 30 frames. 45 frames are one and a half loops, which is 0.5 both on a second way
  // out and on the way back; 600 frames are 20 loops, an even number, so yoyo is at 0 again.
  const Case cases[] = {
      {"restart: the middle of the second loop", 3, LoopType::restart, 45, 0.5f, false},
      {"restart: ends at the end", 3, LoopType::restart, 90, 1.0f, true},
      {"yoyo: the middle of the way back", 2, LoopType::yoyo, 45, 0.5f, false},
      {"yoyo: at the far end between loops", 2, LoopType::yoyo, 30, 1.0f, false},
      {"yoyo: two loops end at the start", 2, LoopType::yoyo, 60, 0.0f, true},
      {"yoyo: three loops end at the far end", 3, LoopType::yoyo, 90, 1.0f, true},
      {"endless never ends", -1, LoopType::yoyo, 600, 0.0f, false},
  };
  for (const Case& c : cases) {
    Transform* t = object();
    int completes = 0;
    auto tw = tween::moveX(t, 1.0f, 0.5).setEase(Ease::linear).setLoops(c.loops, c.type).onComplete([&] {
      ++completes;
    });
    frames(c.frames);
    EXPECT_NEAR(x(t), c.expect, 1e-3f) << c.what;
    EXPECT_EQ(completes, c.ended ? 1 : 0) << c.what;
    EXPECT_EQ(tw.isActive(), !c.ended) << c.what;
    frames(60);
    EXPECT_LE(completes, 1) << c.what;
    // By now only the endless tween is still alive; it has to stop before completes, which its
    // callback refers to, goes out of scope.
    tw.kill();
    engine::destroy(t->gameObject());
  }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsLoop) {
  Transform* t = object();
  bool done = false;
  auto tw = tween::moveX(t, 1.0f, 1.0).setEase(Ease::linear).setLoops(-1).onComplete([&] { done = true; });
  frames(90);
  EXPECT_NEAR(x(t), 0.5f, 1e-3f);
  // complete works inside the call, without a frame: the value goes to the end of the loop, 1, and
  // the callback runs.
  tw.complete();
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(x(t), 1.0f);
  EXPECT_FALSE(tw.isActive());
}

TEST_F(TweenTest, UpdateEveryFrameAndCompleteOnce) {
  Transform* t = object();
  int updates = 0, completes = 0;
  tween::scale(t, 2.0f, 1.0).onUpdate([&] { ++updates; }).onComplete([&] { ++completes; });
  frames(120);
  // The updates cover 60 of the 120 frames, the completing one included, and then stop.
  EXPECT_EQ(updates, 60);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(t->localScale(), Vec3(2.0f));
}

TEST_F(TweenTest, KillByTarget) {
  Transform* a = object("a");
  Transform* b = object("b");
  bool aDone = false;
  tween::moveX(a, 10.0f, 1.0).setEase(Ease::linear).onComplete([&] { aDone = true; });
  tween::scaleY(a, 3.0f, 1.0);
  tween::moveX(b, 10.0f, 1.0).setEase(Ease::linear);
  frames(30);
  EXPECT_TRUE(tween::isTweening(a->gameObject()));
  // The tweens were made on the Transform, yet the query by GameObject finds them, as either names
  // the same target. The count of 2 covers moveX and scaleY.
  EXPECT_EQ(tween::kill(a), 2);
  EXPECT_FALSE(tween::isTweening(a->gameObject()));
  const float frozen = x(a);
  frames(30);
  EXPECT_FLOAT_EQ(x(a), frozen) << "killed where it was";
  EXPECT_FALSE(aDone) << "a plain kill does not complete";
  EXPECT_FLOAT_EQ(x(b), 10.0f) << "other targets carry on";

  tween::moveX(a, -5.0f, 1.0).onComplete([&] { aDone = true; });
  frames(10);
  EXPECT_EQ(tween::kill(a->gameObject(), true), 1);
  EXPECT_TRUE(aDone);
  EXPECT_FLOAT_EQ(x(a), -5.0f) << "completed to its end";
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
  Transform* t = object();
  bool done = false;
  int updates = 0;
  tween::moveX(t, 10.0f, 1.0).onUpdate([&] { ++updates; }).onComplete([&] { done = true; });
  frames(10);
  engine::destroy(t->gameObject());
  frames(120);
  EXPECT_FALSE(done);
  EXPECT_EQ(updates, 10) << "no update in the frame after the destruction, or later";
  EXPECT_EQ(tween::activeCount(), 0u);
}

class LateStarter : public engine::Component {
 public:
  void Update() override {
    if (engine::Time::frameCount() != 10) return;
    tween::moveX(transform(), 1.0f, 1.0).onComplete([this] { tweenFrame = engine::Time::frameCount(); });
    startRoutine(waitASecond());
  }
  engine::Routine waitASecond() {
    co_await engine::wait(1.0);
    routineFrame = engine::Time::frameCount();
  }
  std::int64_t tweenFrame = 0, routineFrame = 0;
};

// Both are made in the Update of frame 10 and last 60 frames, so they end in frame 70. A tween
// that already advanced in the frame of its creation would be done in 69.
TEST_F(TweenTest, ATweenMadeMidFrameEndsWithAWaitMadeThen) {
  auto* s = GameObject::create("starter")->addComponent<LateStarter>();
  frames(80);
  EXPECT_EQ(s->tweenFrame, 70);
  EXPECT_EQ(s->routineFrame, 70);
}

TEST_F(TweenTest, RotationsShortestOrFullTurn) {
  Transform* spin = object("spin");
  Transform* turn = object("turn");
  // 360 degrees is the same orientation as the start, so the shortest way would not move at all;
  // fullTurn keeps the amount. At 36 degrees a second, 30 frames give 18 and 300 give 180; 630
  // frames are 10.5 s, half a second into the next loop, so 18 again.
  tween::rotate(spin, {0, 360, 0}, 10.0, RotateMode::fullTurn).setEase(Ease::linear).setLoops(-1);
  // From 0 the short way to 270 is -90, and half of that reads back as 315.
  tween::rotate(turn, {0, 270, 0}, 1.0).setEase(Ease::linear);
  frames(30);
  EXPECT_NEAR(spin->eulerAngles().y, 18.0f, 1e-2f);
  EXPECT_NEAR(turn->eulerAngles().y, 315.0f, 1e-2f) << "the short way round, through 0";
  frames(270);
  EXPECT_NEAR(spin->eulerAngles().y, 180.0f, 1e-2f);
  frames(330);
  EXPECT_NEAR(spin->eulerAngles().y, 18.0f, 1e-2f) << "a new turn from the start";

  // Several full turns toward an absolute angle, as a prize wheel spins.
  Transform* wheel = object("wheel");
  wheel->setEulerAngles({0, 0, 30});
  int turns = 0;
  float last = 30.0f;
  // From 30 to -820 is 850 degrees down, about 14 per frame, and -820 + 3 * 360 = 260 is the angle
  // read back at the end.
  tween::rotate(wheel, {0, 0, -(100.0f + 720.0f)}, 1.0, RotateMode::fullTurn)
      .setEase(Ease::linear)
      .onUpdate([&] {
        const float z = wheel->eulerAngles().z;
        // Angles read back between 0 and 360, so passing zero downward shows as a jump up of more
        // than 180, which a step of 14 degrees cannot cause anywhere else.
        if (z > last + 180.0f) ++turns;
        last = z;
      });
  frames(60);
  EXPECT_NEAR(wheel->eulerAngles().z, 260.0f, 1e-2f);
  EXPECT_EQ(turns, 3) << "down through 0, -360 and -720";
}

TEST_F(TweenTest, JumpPunchAndShakeEndWhereTheyShould) {
  Transform* j = object("jump");
  tween::jump(j, {4, 0, 0}, 1.0f, 1, 1.0).setEase(Ease::linear);
  frames(30);
  EXPECT_NEAR(j->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(j->position().y, 1.0f, 1e-3f) << "the top of the hop";
  frames(30);
  EXPECT_NEAR(glm::length(j->position() - Vec3(4, 0, 0)), 0.0f, 1e-5f);

  Transform* p = object("punch");
  p->setPosition({1, 2, 3});
  float furthest = 0.0f;
  tween::punchPosition(p, {0, 1, 0}, 0.5).setEase(Ease::linear).onUpdate([&] {
    furthest = std::max(furthest, p->position().y - 2.0f);
  });
  frames(30);
  EXPECT_GT(furthest, 0.3f);
  EXPECT_NEAR(glm::length(p->position() - Vec3(1, 2, 3)), 0.0f, 1e-5f) << "settles on the start";

  // Seeds the generator, shakes a new object and returns its x at each update, so that two runs
  // from one seed can be compared value by value.
  auto shakeTrace = [&](std::uint64_t seed) {
    engine::Random::seed(seed);
    Transform* s = object("shake");
    std::vector<float> trace;
    tween::shakePosition(s, 0.5, {1, 1, 0}).onUpdate([&] { trace.push_back(s->position().x); });
    // The shake takes 30 frames; with one to spare it is over before trace and s, which the
    // callback refers to, go out of scope.
    frames(31);
    EXPECT_NEAR(glm::length(s->position()), 0.0f, 1e-5f) << "ends on the start";
    return trace;
  };
  EXPECT_EQ(shakeTrace(3), shakeTrace(3)) << "a seed replays the shake";
}

TEST_F(TweenTest, SequencePlaysItsTweensInTurn) {
  // The placing bounce: up, stretch, down, unstretch, each starting where the last ended.
  Transform* t = object();
  std::vector<std::string> marks;
  auto seq = tween::sequence(t->gameObject());
  // append puts a tween after what is there, join starts it together with the one appended last.
  // The length is 0.1 + 0.2 + 0.1 = 0.4, as the joined scaleY adds none. Each tween reads its
  // start when its turn comes: the second move goes from 1 to 0, and would stand still had it read
  // 0 here.
  seq.append(tween::localMoveY(t, 1.0f, 0.1).setEase(Ease::linear))
      .append(tween::scaleY(t, 3.0f, 0.2).setEase(Ease::linear))
      .appendCallback([&] { marks.push_back("stretched"); })
      .append(tween::localMoveY(t, 0.0f, 0.1).setEase(Ease::linear))
      .join(tween::scaleY(t, 1.0f, 0.1).setEase(Ease::linear));
  // Set on the sequence, unscaled time covers the tweens inside it, which do not ask for it
  // themselves; game time is stopped below.
  seq.setUnscaled().onComplete([&] { marks.push_back("done"); });
  EXPECT_NEAR(seq.duration(), 0.4, 1e-9);
  engine::Time::setTimeScale(0.0f);
  frames(6);  // 0.1 s
  EXPECT_NEAR(t->localPosition().y, 1.0f, 1e-3f);
  EXPECT_NEAR(t->localScale().y, 1.0f, 1e-3f);
  frames(6);  // 0.2 s: half the stretch
  EXPECT_NEAR(t->localScale().y, 2.0f, 1e-3f);
  frames(6);  // 0.3 s
  EXPECT_NEAR(t->localScale().y, 3.0f, 1e-3f);
  EXPECT_EQ(marks, std::vector<std::string>{"stretched"});
  frames(3);  // 0.35 s: both of the last pair half way
  EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-3f);
  EXPECT_NEAR(t->localScale().y, 2.0f, 1e-3f);
  frames(20);
  EXPECT_NEAR(t->localScale().y, 1.0f, 1e-5f);
  EXPECT_EQ(marks, (std::vector<std::string>{"stretched", "done"}));
  EXPECT_FALSE(seq.isActive());

  // Killing the target's tweens stops a sequence of its tweens.
  auto again = tween::sequence();
  again.append(tween::scaleY(t, 5.0f, 1.0));
  // This sequence was given no target of its own; it is found through the tween in it, and the two
  // count as one.
  EXPECT_EQ(tween::kill(t), 1);
  EXPECT_FALSE(again.isActive());
}

struct Group : engine::Component {
  float alpha = 1.0f;
  engine::Color tint = engine::kColorWhite;
};

TEST_F(TweenTest, FadeAndColourThroughAGetterAndSetter) {
  auto* g = GameObject::create("panel")->addComponent<Group>();
  tween::fade(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, 2.0).setEase(Ease::linear);
  tween::color(g, [g] { return g->tint; }, [g](engine::Color c) { g->tint = c; }, engine::Color(1, 0, 0, 0.5f), 1.0)
      .setEase(Ease::linear);
  // After 60 frames the two-second fade is half way and the one-second colour change has ended; y
  // is green and w is alpha.
  frames(60);
  EXPECT_NEAR(g->alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(g->tint.y, 0.0f, 1e-5f);
  EXPECT_NEAR(g->tint.w, 0.5f, 1e-5f);
  // Destroys the component alone, not its object, while the fade still has a second to go.
  engine::destroy(g);
  frames(60);
  EXPECT_EQ(tween::activeCount(), 0u) << "a destroyed component ends its tweens";

  float v = 0.0f;
  tween::value(nullptr, 10.0f, 20.0f, 1.0, [&](float f) { v = f; }).setEase(Ease::linear);
  frames(30);
  EXPECT_NEAR(v, 15.0f, 1e-3f);
}

// The interface's widgets plug in through their own accessors: a canvas group's alpha and an
// image's colour, on real time while the game is paused, as menus animate.
TEST_F(TweenTest, InterfaceWidgetsFadeAndChangeColour) {
  GameObject* panel = GameObject::create("panel");
  auto* group = panel->addComponent<engine::ui::CanvasGroup>();
  auto* image = panel->addComponent<engine::ui::Image>();
  tween::fade(group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f, 1.0)
      .setEase(Ease::linear)
      .setUnscaled();
  tween::color(image, [image] { return image->color(); }, [image](engine::Color c) { image->setColor(c); },
               engine::Color(1.0f, 0.85f, 0.55f, 1.0f), 0.35)
      .setEase(Ease::outQuad)
      .setUnscaled();
  engine::Time::setTimeScale(0.0f);
  frames(30);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
  // 0.35 s are 21 frames, so the colour has already reached its end while the fade is half way.
  EXPECT_NEAR(image->color().y, 0.85f, 1e-5f);
  frames(30);
  EXPECT_NEAR(group->alpha(), 0.0f, 1e-6f);
}

const engine::SceneRegistration kEmptyScene(-1, "test.tween", [] {});

TEST_F(TweenTest, ASceneLoadEndsEveryTween) {
  w().loadSceneNow("test.tween");
  float v = 0.0f;
  // With a null target no destroyed object can end this tween, which leaves the load itself to do
  // it. Left alone it would run 300 frames; the load comes after 10, and loading the same scene
  // again is enough.
  tween::value(nullptr, 0.0f, 1.0f, 5.0, [&](float f) { v = f; });
  frames(10);
  const float before = v;
  w().loadSceneNow("test.tween");
  frames(10);
  EXPECT_FLOAT_EQ(v, before);
  EXPECT_EQ(tween::activeCount(), 0u);
}

}  // namespace
