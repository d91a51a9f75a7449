/*
 * Pins down when routines and delayed calls run, stop and release their locals, by stepping a test
 * world frame by frame. Waiter holds coroutine bodies that record their progress in its fields; a
 * test hands one to startRoutine, advances time with frames or runSeconds, then reads the fields
 * back. A plain frame is 1/60 s, and several tests compare absolute frame numbers from
 * Time::frameCount. The Invokes tests use Waiter merely as a component to hang named timers on.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/worldFixture.h"

using engine::GameObject;
using engine::Routine;

namespace {

// Shows whether a routine's locals have been destroyed: the destructor writes through the pointer,
// so the bool must outlive the routine holding the Flag.
struct Flag {
  explicit Flag(bool* f) : flag(f) {}
  ~Flag() { *flag = true; }
  bool* flag;
};

class Waiter : public engine::Component {
 public:
  Routine waitScaled(double s) {
    ++phase;
    co_await engine::wait(s);
    ++phase;
    resumedAtFrame = engine::Time::frameCount();
  }
  Routine waitUnscaled(double s) {
    co_await engine::waitRealtime(s);
    ++phase;
    resumedAtFrame = engine::Time::frameCount();
  }
  Routine loopForever(bool* destroyedLocal) {
    Flag f(destroyedLocal);
    for (;;) {
      ++ticks;
      co_await engine::nextFrame();
    }
  }
  Routine child() {
    order.push_back("child start");
    co_await engine::wait(0.5);
    order.push_back("child end");
  }
  Routine parent() {
    order.push_back("parent start");
    co_await child();
    order.push_back("parent end");
  }
  Routine fixedSteps() {
    for (;;) {
      co_await engine::waitFixed();
      ++ticks;
    }
  }
  Routine untilFlag() {
    co_await engine::waitUntil([this] { return go; });
    ++phase;
  }
  Routine stopsItself() {
    ++phase;
    // The routine is running while it gets stopped, and a coroutine may be destroyed only when
    // suspended, so the stop can take hold no earlier than the next co_await.
    stopAllRoutines();
    co_await engine::nextFrame();
    ++phase;  // never reached
  }

  int phase = 0;
  int ticks = 0;
  bool go = false;
  std::int64_t resumedAtFrame = -1;
  std::vector<std::string> order;
};

}  // namespace

class Routines : public testsupport::WorldTest {
 protected:
  Waiter* make() { return GameObject::create("waiter")->addComponent<Waiter>(); }
};

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  Waiter* w = make();
  w->startRoutine(w->waitScaled(1.0));
  EXPECT_EQ(w->phase, 1);
}

// At scale 4 a wait of 2 s takes 2 / 4 = 0.5 s of real time, or 30 frames; at scale 0 game time
// stands still and the wait does not end.
TEST_F(Routines, GameTimeWaitsFollowTheTimeScale) {
  struct Case {
    double scale;
    double wait;
    std::int64_t frame;  // frame in which the routine resumes (-1: never in 600 frames)
  };
  for (const Case c : {Case{1.0, 2.0, 120}, Case{4.0, 2.0, 30}, Case{0.0, 2.0, -1}, Case{1.0, 0.5, 30}}) {
    // A new world per case puts the frame count back to zero, since resumedAtFrame is compared as
    // an absolute number.
    restartWorld();
    w().time().timeScale = c.scale;
    Waiter* waiter = make();
    waiter->startRoutine(waiter->waitScaled(c.wait));
    frames(600);
    EXPECT_EQ(waiter->resumedAtFrame, c.frame) << "scale " << c.scale << " wait " << c.wait;
  }
}

TEST_F(Routines, RealtimeWaitsRunWhilePaused) {
  w().time().timeScale = 0.0;
  Waiter* waiter = make();
  waiter->startRoutine(waiter->waitUnscaled(0.5));
  frames(29);
  EXPECT_EQ(waiter->phase, 0);
  frames(1);
  EXPECT_EQ(waiter->phase, 1);
  EXPECT_EQ(waiter->resumedAtFrame, 30);
}

// The loop ticks once at its start and once per frame: 4 after three frames, 7 after three more
// while disabled. setActive(false) ends the routine inside the call, with no frame before the
// check, and activating again does not bring it back.
TEST_F(Routines, DeactivationEndsThemButDisablingDoesNot) {
  Waiter* waiter = make();
  bool destroyedLocal = false;
  waiter->startRoutine(waiter->loopForever(&destroyedLocal));
  frames(3);
  const int before = waiter->ticks;
  waiter->setEnabled(false);
  frames(3);
  EXPECT_EQ(waiter->ticks, before + 3);
  waiter->gameObject()->setActive(false);
  EXPECT_TRUE(destroyedLocal);  // the routine's locals are gone with it
  waiter->gameObject()->setActive(true);
  frames(3);
  EXPECT_EQ(waiter->ticks, before + 3);
}

TEST_F(Routines, DestroyingTheObjectEndsThem) {
  Waiter* waiter = make();
  bool destroyedLocal = false;
  waiter->startRoutine(waiter->loopForever(&destroyedLocal));
  engine::destroy(waiter->gameObject());
  frames(1);
  EXPECT_TRUE(destroyedLocal);
  EXPECT_EQ(w().liveRoutineCount(), 0u);
}

TEST_F(Routines, StopOneOrAll) {
  Waiter* waiter = make();
  bool a = false, b = false;
  const auto first = waiter->startRoutine(waiter->loopForever(&a));
  waiter->startRoutine(waiter->loopForever(&b));
  waiter->stopRoutine(first);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  waiter->stopAllRoutines();
  EXPECT_TRUE(b);
  frames(2);
  EXPECT_EQ(waiter->ticks, 2);  // each ran once, at its start
}

TEST_F(Routines, StopFindsItsRoutineAmongManyThatCameAndWent) {
  Waiter* waiter = make();
  bool gone[6] = {};
  engine::RoutineHandle handles[6];
  for (int i = 0; i < 6; ++i) handles[i] = waiter->startRoutine(waiter->loopForever(&gone[i]));
  // Some end and leave the list; the handles of the others still find theirs.
  waiter->stopRoutine(handles[1]);
  waiter->stopRoutine(handles[3]);
  frames(1);
  waiter->stopRoutine(handles[4]);
  waiter->stopRoutine(handles[3]);  // already gone: nothing happens
  // Routines 1, 3 and 4 are gone, which leaves 0, 2 and 5 to add one tick each in the next frame.
  // The repeated stop of 3 must not hit another routine instead.
  EXPECT_EQ((std::vector<bool>(gone, gone + 6)), (std::vector<bool>{false, true, false, true, true, false}));
  const int before = waiter->ticks;
  frames(1);
  EXPECT_EQ(waiter->ticks - before, 3) << "the three left still run";
  // Ends the last three while gone still exists, because their Flags write into it.
  waiter->stopAllRoutines();
}

TEST_F(Routines, ARoutineCanStopItself) {
  Waiter* waiter = make();
  waiter->startRoutine(waiter->stopsItself());
  frames(3);
  EXPECT_EQ(waiter->phase, 1);
  EXPECT_EQ(w().liveRoutineCount(), 0u);
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEnd) {
  Waiter* waiter = make();
  waiter->startRoutine(waiter->parent());
  EXPECT_EQ(waiter->order, (std::vector<std::string>{"parent start", "child start"}));
  runSeconds(0.5);
  EXPECT_EQ(waiter->order, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

// 50 ticks in one second mean a fixed step of 0.02 s, independent of the 60 frames stepped in that
// time.
TEST_F(Routines, FixedWaitsResumeAfterEachFixedStep) {
  Waiter* waiter = make();
  waiter->startRoutine(waiter->fixedSteps());
  runSeconds(1.0);
  EXPECT_EQ(waiter->ticks, 50);
}

TEST_F(Routines, WaitUntilChecksEveryFrame) {
  Waiter* waiter = make();
  waiter->startRoutine(waiter->untilFlag());
  frames(5);
  EXPECT_EQ(waiter->phase, 0);
  waiter->go = true;
  frames(1);
  EXPECT_EQ(waiter->phase, 1);
}

// Calling waitScaled only creates the routine; its body first runs inside startRoutine. On an
// inactive object the returned handle is false and phase stays 0.
TEST_F(Routines, InactiveObjectCannotStartOne) {
  Waiter* waiter = make();
  waiter->gameObject()->setActive(false);
  EXPECT_FALSE(waiter->startRoutine(waiter->waitScaled(1.0)));
  EXPECT_EQ(waiter->phase, 0);
}

class Invokes : public testsupport::WorldTest {};

// A delay of 5 s and a period of 10 s give frames 300, 900 and 1500; 26 s end at frame 1560. The
// 20 s after the cancel would have covered 2100 and 2700.
TEST_F(Invokes, RepeatingTimerFiresOnItsSchedule) {
  auto* c = GameObject::create("timer")->addComponent<Waiter>();
  std::vector<std::int64_t> firedAt;
  c->invokeRepeating("xpAdd", 5, 10, [&] { firedAt.push_back(engine::Time::frameCount()); });
  runSeconds(26);
  EXPECT_EQ(firedAt, (std::vector<std::int64_t>{300, 900, 1500}));
  EXPECT_TRUE(c->isInvoking("xpAdd"));
  c->cancelInvoke("xpAdd");
  EXPECT_FALSE(c->isInvoking("xpAdd"));
  runSeconds(20);
  EXPECT_EQ(firedAt.size(), 3u);
}

TEST_F(Invokes, DelayedCallsKeepRunningWhenDisabledOrInactiveAndEndWithTheComponent) {
  auto* c = GameObject::create("timer")->addComponent<Waiter>();
  int fired = 0;
  c->invoke("setup", 1.0, [&] { ++fired; });
  c->setEnabled(false);
  c->gameObject()->setActive(false);
  runSeconds(1.0);
  EXPECT_EQ(fired, 1);
  c->gameObject()->setActive(true);
  c->invokeRepeating("tick", 0.1, 0.1, [&] { ++fired; });
  engine::destroy(c->gameObject());
  runSeconds(1.0);
  EXPECT_EQ(fired, 1);
}

// After one frame of 1/3 s neither call is due; after the second, at 0.667 s, both are. They then
// go by due time, 0.49 before 0.5, though "late" was added first.
TEST_F(Invokes, DueCallsFireInOrderOfTheirDueTime) {
  auto* c = GameObject::create("timer")->addComponent<Waiter>();
  std::vector<std::string> order;
  c->invoke("late", 0.5, [&] { order.push_back("late"); });
  c->invoke("early", 0.49, [&] { order.push_back("early"); });
  frames(1, 1.0 / 3.0);
  frames(1, 1.0 / 3.0);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

// The spawner runs at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Each batch of 50 is due 0.08 s later, so four
// batches fire by 0.48 s and the fifth would at 0.58 s, past the end of the run. The batches are
// added while the spawner's own callback is executing, so that entry has to survive the growth.
TEST_F(Invokes, ARepeatingCallKeepsRepeatingWhileTheCallsItMakesGrowTheList) {
  auto* c = GameObject::create("timer")->addComponent<Waiter>();
  int repeats = 0, made = 0;
  c->invokeRepeating("spawner", 0.1, 0.1, [&] {
    ++repeats;
    for (int i = 0; i < 50; ++i) c->invoke("spawned", 0.08, [&] { ++made; });
  });
  runSeconds(0.55);
  EXPECT_EQ(repeats, 5);
  EXPECT_EQ(made, 200) << "the last fifty are still due";
  EXPECT_TRUE(c->isInvoking("spawner"));
}

TEST_F(Invokes, PausedGameHoldsThem) {
  auto* c = GameObject::create("timer")->addComponent<Waiter>();
  int fired = 0;
  c->invoke("x", 0.5, [&] { ++fired; });
  w().time().timeScale = 0.0;
  runSeconds(5.0);
  EXPECT_EQ(fired, 0);
  w().time().timeScale = 1.0;
  runSeconds(0.5);
  EXPECT_EQ(fired, 1);
}
