/*
 * Checks which pairs of colliders report a contact, when it begins, carries on and ends, and in
 * what order the two sides are told. Listener components append a line of text for each callback
 * to one shared list; a test builds its objects, runs fixed steps with step() and compares what
 * take() returns. Contacts are tested before the objects move in a step, so a Mover's shift counts
 * from the next step on. Tests that loop over cases destroy their objects, run one more step and
 * take() again, so nothing carries over into the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physicsSystem.h"
#include "support/worldFixture.h"

using engine::Body;
using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::SphereCollider;
using engine::Vec3;

namespace {

// A function-local static is made on first use and shared by all the listeners and the tests
// through this one reference.
std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}

// Writes "<object>:<callback>:<other object>" for every contact it hears.
class Recorder : public engine::Component {
 public:
  void OnTriggerEnter(Collider& o) override { note("TriggerEnter", o.gameObject()); }
  void OnTriggerStay(Collider& o) override { note("TriggerStay", o.gameObject()); }
  void OnTriggerExit(Collider& o) override { note("TriggerExit", o.gameObject()); }
  void OnCollisionEnter(Collision& c) override { note("CollisionEnter", c.gameObject()); }
  void OnCollisionStay(Collision& c) override { note("CollisionStay", c.gameObject()); }
  void OnCollisionExit(Collision& c) override { note("CollisionExit", c.gameObject()); }

 private:
  // The listener's name comes first, so a contact between two objects with a Recorder each leaves
  // two lines, and their order shows which side was told first.
  void note(const char* what, GameObject* other) {
    events().push_back(gameObject()->name() + ":" + what + ":" + other->name());
  }
};

// Moves its object along +x by `step` every fixed step, after the contacts of that step.
class Mover : public engine::Component {
 public:
  void FixedUpdate() override { transform()->translate({step, 0, 0}, true); }
  float step = 0.5f;
};

// Hears only the end of a contact.
class ExitNote : public engine::Component {
 public:
  void OnTriggerExit(Collider& o) override {
    events().push_back(gameObject()->name() + ":TriggerExit only:" + o.gameObject()->name());
  }
};

// Takes part in nothing; an object of these and colliders hears no contact at all.
class Quiet : public engine::Component {};

// Destroys whatever enters it.
class Shield : public engine::Component {
 public:
  // This runs while contacts are still being handed out, so pairs that come later in the same step
  // must notice that the object is on its way out.
  void OnTriggerEnter(Collider& o) override { engine::destroy(o.gameObject()); }
};

class ContactsTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The list outlives each test, so what an earlier one left unread is dropped here.
    events().clear();
  }
  GameObject* gate(const std::string& name, Vec3 pos, bool trigger) {
    GameObject* go = box(name, pos, trigger);
    go->addComponent<Recorder>();
    return go;
  }
  // A gate that hears nothing until a listener comes.
  static GameObject* quietGate(const std::string& name, Vec3 pos, bool trigger) {
    GameObject* go = box(name, pos, trigger);
    go->addComponent<Quiet>();
    return go;
  }
  // The box reaches 1 unit from its position along each axis. Two of them overlap while their
  // centres are less than 2 apart on every axis, and a runner of radius 0.5 overlaps one while
  // less than 1.5 from its centre along x.
  static GameObject* box(const std::string& name, Vec3 pos, bool trigger) {
    GameObject* go = GameObject::create(name);
    go->transform()->setPosition(pos);
    auto* c = go->addComponent<BoxCollider>();
    c->setSize({2, 2, 2});
    c->setTrigger(trigger);
    return go;
  }
  // With a step of 0 the runner is a body that rests where it was placed.
  GameObject* runner(const std::string& name, Vec3 pos, float step = 0.5f) {
    GameObject* go = GameObject::create(name);
    go->transform()->setPosition(pos);
    go->addComponent<SphereCollider>()->setRadius(0.5f);
    go->addComponent<Body>();
    go->addComponent<Recorder>();
    go->addComponent<Mover>()->step = step;
    return go;
  }
  // One frame of exactly one fixed step.
  void step(int n = 1) { frames(n, 0.02); }
  // Swapping empties the shared list as it is read, so each comparison covers just the callbacks
  // since the last take().
  static std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(events());
    return out;
  }
};

TEST_F(ContactsTest, BodyCrossingATriggerEntersStaysAndExitsOnce) {
  gate("gate", {0, 0, 0}, true);
  runner("runner", {-5, 0, 0});
  // The runner is tested at x = -5, -4.5, ...; it overlaps the gate at -1, -0.5, 0, 0.5, 1.
  std::vector<std::vector<std::string>> perStep;
  // Taking the list after each single step ties entry i to the test at x = -5 + 0.5 * i.
  for (int i = 0; i < 16; ++i) {
    step();
    perStep.push_back(take());
  }
  const std::vector<std::string> none;
  // Step 7 tests x = -1.5, where the sphere's edge at -1 only meets the face of the box. Touching
  // is not yet a contact, so the enter comes at step 8.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(perStep[i], none) << "step " << i;
  EXPECT_EQ(perStep[8], (std::vector<std::string>{"gate:TriggerEnter:runner", "runner:TriggerEnter:gate"}));
  for (int i = 9; i < 13; ++i) {
    EXPECT_EQ(perStep[i], (std::vector<std::string>{"gate:TriggerStay:runner", "runner:TriggerStay:gate"})) << i;
  }
  // At step 13 the runner is at x = 1.5 and touches the far face only, which ends the contact.
  EXPECT_EQ(perStep[13], (std::vector<std::string>{"gate:TriggerExit:runner", "runner:TriggerExit:gate"}));
  EXPECT_EQ(perStep[14], none);
}

TEST_F(ContactsTest, SolidPairsWithABodyCollide) {
  gate("wall", {0, 0, 0}, false);
  runner("runner", {-2, 0, 0});
  step(3);  // x = -2 (apart), -1.5 (touching only), -1 (overlapping)
  EXPECT_EQ(take(), (std::vector<std::string>{"wall:CollisionEnter:runner", "runner:CollisionEnter:wall"}));
  step(5);
  const auto e = take();
  // The five steps test x = -0.5, 0, 0.5 and 1, which give four stays, and 1.5, which gives the
  // exit. Each is heard by both sides: 5 * 2 = 10.
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[0], "wall:CollisionStay:runner");
  EXPECT_EQ(e[8], "wall:CollisionExit:runner");
  EXPECT_EQ(e[9], "runner:CollisionExit:wall");
}

TEST_F(ContactsTest, WhichPairsReport) {
  struct Case {
    const char* what;
    bool aTrigger, aBody, bTrigger, bBody;
    float gap;  // distance between the two 2-unit boxes' centres
    bool reports;
  };
  // The first box stands at the origin, so the gap is the second one's x, and they overlap by 2 -
  // gap: 1.0 gives 1, 2.0 gives nothing, and 1.99995 gives 0.00005, which is too little to count.
  // Without a trigger or a body on either side even a deep overlap stays unreported.
  const Case cases[] = {
      {"two static solids never", false, false, false, false, 1.0f, false},
      {"a static trigger on a static solid (a ground anchor on a path piece)", true, false, false, false, 1.0f, true},
      {"two static triggers", true, false, true, false, 1.0f, true},
      {"a body on a static solid", false, true, false, false, 1.0f, true},
      {"blocks laid edge to edge do not touch", true, false, false, false, 2.0f, false},
      {"a hair of overlap is not yet a contact", true, false, false, true, 1.99995f, false},
  };
  for (const Case& c : cases) {
    GameObject* a = GameObject::create("a");
    auto* ca = a->addComponent<BoxCollider>();
    ca->setSize({2, 2, 2});
    ca->setTrigger(c.aTrigger);
    if (c.aBody) a->addComponent<Body>();
    a->addComponent<Recorder>();
    GameObject* b = GameObject::create("b");
    b->transform()->setPosition({c.gap, 0, 0});
    auto* cb = b->addComponent<BoxCollider>();
    cb->setSize({2, 2, 2});
    cb->setTrigger(c.bTrigger);
    if (c.bBody) b->addComponent<Body>();
    step(2);
    const auto e = take();
    EXPECT_EQ(!e.empty(), c.reports) << c.what;
    engine::destroy(a);
    engine::destroy(b);
    step();
    take();
  }
}

TEST_F(ContactsTest, AGoneColliderEndsItsContactsWithoutExit) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*remove)(GameObject* runner);
    bool comesBack;
  };
  const Case cases[] = {
      {"destroyed", [](GameObject* r) { engine::destroy(r); }, false},
      {"deactivated", [](GameObject* r) { r->setActive(false); }, true},
      {"collider disabled", [](GameObject* r) { r->getComponent<Collider>()->setEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    GameObject* g = gate("gate", {0, 0, 0}, true);
    // The Ref turns empty once its object is destroyed, so the cleanup below can tell whether
    // there is still a runner to destroy.
    engine::Ref<GameObject> r = runner("runner", {0, 0, 0}, 0.0f);
    step(2);
    take();
    c.remove(r.get());
    step(3);
    EXPECT_EQ(take(), std::vector<std::string>{}) << c.what << ": no exit, no stay";
    if (c.comesBack) {
      // Both switches are turned back on whichever case ran; the one that was never off is left as
      // it was.
      r->setActive(true);
      r->getComponent<Collider>()->setEnabled(true);
      step();
      // The contact was dropped while the collider was gone, so it starts over with an enter and
      // does not resume with a stay.
      EXPECT_EQ(take(), (std::vector<std::string>{"gate:TriggerEnter:runner", "runner:TriggerEnter:gate"})) << c.what;
    }
    engine::destroy(g);
    if (r) engine::destroy(r.get());
    step();
    take();
  }
}

TEST_F(ContactsTest, DisabledComponentsStillHear) {
  GameObject* g = gate("gate", {0, 0, 0}, true);
  // Only the listener is disabled. The gate's collider stays on, so the pair is still found and
  // both sides are told.
  g->getComponent<Recorder>()->setEnabled(false);
  runner("runner", {0, 0, 0}, 0.0f);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"gate:TriggerEnter:runner", "runner:TriggerEnter:gate"}));
}

TEST_F(ContactsTest, PairsAreHandledInCreationOrder) {
  GameObject* r = runner("runner", {0, 0, 0}, 0.0f);
  gate("c", {0.5f, 0, 0}, true);
  gate("a", {-0.5f, 0, 0}, true);
  gate("b", {0, 0.5f, 0}, true);
  step();
  // The runner is the oldest collider: its pairs with c, a and b come in their creation order,
  // then the gates' own pairs with each other.
  const auto e = take();
  const std::vector<std::string> head(e.begin(), e.begin() + 6);
  EXPECT_EQ(head, (std::vector<std::string>{"runner:TriggerEnter:c", "c:TriggerEnter:runner", "runner:TriggerEnter:a",
                                            "a:TriggerEnter:runner", "runner:TriggerEnter:b", "b:TriggerEnter:runner"}));
  // The runner meets three gates and the gates form three pairs among themselves; six pairs told
  // to two sides each make 12.
  EXPECT_EQ(e.size(), 12u) << "three gates overlap each other too";
  (void)r;
}

TEST_F(ContactsTest, AnObjectDestroyedByAContactHearsNoMore) {
  GameObject* s = gate("shield", {0, 0, 0}, true);
  // The gate's Recorder was added before the Shield, so the enter is written down before the
  // bullet is destroyed.
  s->addComponent<Shield>();
  // The bullet spans x = 0.7 to 1.7, so it reaches into both the shield, which ends at 1, and the
  // later gate, which begins at 1.2.
  runner("bullet", {1.2f, 0, 0}, 0.0f);
  gate("later", {2.2f, 0, 0}, true);  // overlaps the bullet, not the shield
  step();
  EXPECT_EQ(take(), std::vector<std::string>{"shield:TriggerEnter:bullet"})
      << "the bullet hears nothing once destroyed, and the later gate is not told about it";
  step();
  EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ContactsTest, ABodyAddedLaterStartsContacts) {
  gate("wall", {0, 0, 0}, false);
  GameObject* tower = GameObject::create("tower");
  tower->addComponent<BoxCollider>();
  tower->addComponent<Recorder>();
  step(2);
  EXPECT_EQ(take(), std::vector<std::string>{});
  // The boxes have overlapped all along without a report, as neither was a trigger or had a body.
  // Nothing moves here, so adding the body must by itself get the pair tested again.
  tower->addComponent<Body>();
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"wall:CollisionEnter:tower", "tower:CollisionEnter:wall"}));
  engine::destroy(tower->getComponent<Body>());
  step(2);
  EXPECT_EQ(take(), (std::vector<std::string>{"wall:CollisionStay:tower", "tower:CollisionStay:wall",
                                              "wall:CollisionExit:tower", "tower:CollisionExit:wall"}))
      << "the body goes at the end of the frame; both colliders stay, so the contact ends with an exit";
}

TEST_F(ContactsTest, AnObjectNeverTouchesItsOwnParts) {
  GameObject* tower = GameObject::create("tower");
  tower->addComponent<BoxCollider>();
  tower->addComponent<Body>();
  tower->addComponent<Recorder>();
  GameObject* cannot = GameObject::create("cannot", tower->transform());
  cannot->addComponent<BoxCollider>()->setTrigger(true);
  // The grip sits two levels below the tower, so the rule has to hold for the whole hierarchy and
  // not just between a parent and its direct child.
  GameObject* grip = GameObject::create("grip", cannot->transform());
  grip->addComponent<SphereCollider>();
  gate("block", {0, 0, 0}, true);
  step(2);
  // The two parts have no Recorder and their contacts are not passed up to the tower, so those
  // show from the block's side only.
  EXPECT_EQ(take(), (std::vector<std::string>{"tower:TriggerEnter:block", "block:TriggerEnter:tower",
                                              "block:TriggerEnter:cannot", "block:TriggerEnter:grip",
                                              "tower:TriggerStay:block", "block:TriggerStay:tower",
                                              "block:TriggerStay:cannot", "block:TriggerStay:grip"}))
      << "the tower and each of its parts meet the block, but never each other";
}

// A trigger and a solid block that overlap and stay put keep their contact without a new test;
// every change that can part them or bring them together is still heard at the next step.
TEST_F(ContactsTest, StillPairsKeepTheirContactUntilSomethingAboutThemChanges) {
  using Events = std::vector<std::string>;
  const Events stay{"gate:TriggerStay:block", "block:TriggerStay:gate"};
  const Events exit{"gate:TriggerExit:block", "block:TriggerExit:gate"};
  struct Case {
    const char* what;
    void (*change)(GameObject* gate, GameObject* block);
    Events next;  // the step after the change
  };
  // Each change parts the pair in its own way. A centre of 2 puts the block's box at x = 2 to 4,
  // clear of the gate's end at 1, while without the trigger two solids without a body remain. The
  // exit is still a trigger's exit then, as it ends the contact that had begun. A body added to
  // the block leaves the pair as it was.
  const Case cases[] = {
      {"nothing", [](GameObject*, GameObject*) {}, stay},
      {"the block moves away", [](GameObject*, GameObject* b) { b->transform()->setPosition({5, 0, 0}); }, exit},
      {"the gate moves away", [](GameObject* g, GameObject*) { g->transform()->setPosition({-5, 0, 0}); }, exit},
      {"the block's box moves off its object",
       [](GameObject*, GameObject* b) { b->getComponent<BoxCollider>()->setCenter({2, 0, 0}); }, exit},
      {"the gate stops being a trigger", [](GameObject* g, GameObject*) { g->getComponent<BoxCollider>()->setTrigger(false); },
       exit},
      {"the block becomes part of the gate",
       [](GameObject* g, GameObject* b) { b->transform()->setParent(g->transform(), true); }, exit},
      {"the block gets a body",
       [](GameObject*, GameObject* b) { b->addComponent<Body>(); }, stay},
  };
  for (const Case& c : cases) {
    GameObject* g = gate("gate", {0, 0, 0}, true);
    GameObject* b = gate("block", {1, 0, 0}, false);
    step(3);
    take();
    step(4);
    Events kept;
    // Four steps without any change must give four full rounds of stays: a contact that is not
    // tested again is still told every step.
    for (int i = 0; i < 4; ++i) kept.insert(kept.end(), stay.begin(), stay.end());
    EXPECT_EQ(take(), kept) << c.what;
    c.change(g, b);
    step();
    EXPECT_EQ(take(), c.next) << c.what;
    engine::destroy(g);
    engine::destroy(b);
    step();
    take();
  }
}

TEST_F(ContactsTest, AColliderPlacedOnStillOnesMeetsThem) {
  gate("gate", {0, 0, 0}, true);
  gate("other gate", {0.5f, 0, 0}, true);
  step(3);
  take();
  // At x = 1 the block overlaps both gates. The gates' own contact only carries on, yet it comes
  // first, as both of its colliders are older than the block.
  gate("block", {1, 0, 0}, false);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"gate:TriggerStay:other gate", "other gate:TriggerStay:gate",
                                              "gate:TriggerEnter:block", "block:TriggerEnter:gate",
                                              "other gate:TriggerEnter:block", "block:TriggerEnter:other gate"}));
}

// A contact callback that no component of either side takes is no longer called, yet whoever
// comes to take one hears the contact as it stands.
TEST_F(ContactsTest, ContactsReachEveryComponentThatTakesThemWheneverItComes) {
  using Events = std::vector<std::string>;
  GameObject* gate = quietGate("gate", {0, 0, 0}, true);
  GameObject* block = quietGate("block", {1, 0, 0}, false);
  step(3);
  EXPECT_EQ(take(), Events{});
  block->addComponent<Recorder>();
  step();
  // The enter passed with nobody to hear it and is not made up for: the newcomer's first news is a
  // stay.
  EXPECT_EQ(take(), Events{"block:TriggerStay:gate"}) << "a listener added during the contact";
  engine::destroy(block->getComponent<Recorder>());
  step(2);
  EXPECT_EQ(take(), Events{}) << "a destroyed listener hears no more";
  gate->addComponent<ExitNote>();
  // The contact goes on, but the only listener takes no stays, so silence here does not mean that
  // the contact has ended.
  step();
  EXPECT_EQ(take(), Events{});
  gate->addComponent<Recorder>();
  block->transform()->setPosition({5, 0, 0});
  step();
  // The ExitNote was added before the Recorder on the same object and is told first.
  EXPECT_EQ(take(), (Events{"gate:TriggerExit only:block", "gate:TriggerExit:block"}))
      << "each component on its own: the one taking only exits kept it while the others dropped theirs";
}

// The grid lists a cell's triggers and bodies apart from its plain colliders, and a plain
// collider that moves looks only among the former: a collider that comes to look for contacts
// must be found there from then on.
TEST_F(ContactsTest, AMovingPlainColliderMeetsWhatCameToLookForContacts) {
  using Events = std::vector<std::string>;
  // Enough colliders nearby for the grid to be laid out.
  for (int i = 0; i < 24; ++i) gate("filler", {-12.0f + static_cast<float>(i), 0, 12}, false);
  struct Case {
    const char* what;
    void (*change)(GameObject* box);
    Events first, later;
  };
  const Case cases[] = {
      {"a solid box becomes a trigger", [](GameObject* b) { b->getComponent<BoxCollider>()->setTrigger(true); },
       {"box:TriggerEnter:drifter", "drifter:TriggerEnter:box"},
       {"box:TriggerStay:drifter", "drifter:TriggerStay:box"}},
      {"a solid box gets a body", [](GameObject* b) { b->addComponent<Body>(); },
       {"box:CollisionEnter:drifter", "drifter:CollisionEnter:box"},
       {"box:CollisionStay:drifter", "drifter:CollisionStay:box"}},
  };
  for (const Case& c : cases) {
    GameObject* box = gate("box", {0, 0, 0}, false);
    GameObject* drifter = GameObject::create("drifter");
    drifter->transform()->setPosition({-0.5f, 0, 0});
    drifter->addComponent<SphereCollider>()->setRadius(0.5f);
    drifter->addComponent<Recorder>();
    // The drifter has no body and is no trigger, so it is a plain collider that moves. Over the
    // six steps of a case it gets from x = -0.5 to about -0.4, well inside the box throughout.
    drifter->addComponent<Mover>()->step = 0.02f;
    step(2);
    // With no collider left out of the grid, the case really goes through the grid's lists.
    EXPECT_EQ(engine::world().system<engine::PhysicsSystem>().unbinnedCount(), 0u);
    EXPECT_EQ(take(), Events{}) << c.what << ": two plain colliders never meet";
    c.change(box);
    // Only the drifter moves in this step, so the box must be found from the drifter's side.
    step();
    EXPECT_EQ(take(), c.first) << c.what;
    step(3);
    Events kept;
    for (int i = 0; i < 3; ++i) kept.insert(kept.end(), c.later.begin(), c.later.end());
    EXPECT_EQ(take(), kept) << c.what << ": the box stays put while the drifter moves on";
    engine::destroy(box);
    engine::destroy(drifter);
    step();
    take();
  }
}

// Gives the object it is told of a listener the first time it hears a stay.
class Lender : public engine::Component {
 public:
  void OnTriggerStay(Collider&) override {
    if (!to) return;
    // The listener is added while contacts are being handed out, so a pair that comes later in the
    // same step must already reach it.
    to->addComponent<Recorder>();
    to = nullptr;
  }
  GameObject* to = nullptr;
};

// Steps in which nothing moves and steps in which something far off does must tell a still
// contact the same: a listener that comes, goes, or sits on either side hears its stays, and
// one whose contact paused hears it begin again.
TEST_F(ContactsTest, StillContactsReachWhoeverListensAsBusyOnesDo) {
  using Events = std::vector<std::string>;
  using Change = void (*)(GameObject* gate, GameObject* block, GameObject* post);
  const Events blockStay{"block:TriggerStay:gate"};
  const Events bothStay{"gate:TriggerStay:block", "block:TriggerStay:gate"};
  struct Case {
    const char* what;
    bool gateTrigger, blockBody;
    Change change;
    Events next;
    Change then;  // before the step after that, when set
    // What the second step after the change hears. It holds an enter where the contact was broken
    // off for one step and began again.
    Events later;
  };
  // Contacts are looked at once a step. A collider or object that is off during a step loses its
  // contact without an exit and comes back with an enter, while one switched off and on between
  // two steps was never seen as off and goes on with a stay.
  const Case cases[] = {
      {"a listener comes to the block", true, false,
       [](GameObject*, GameObject* b, GameObject*) { b->addComponent<Recorder>(); }, blockStay, nullptr, blockStay},
      {"a listener comes to the gate", true, false,
       [](GameObject* g, GameObject*, GameObject*) { g->addComponent<Recorder>(); }, Events{"gate:TriggerStay:block"},
       nullptr, Events{"gate:TriggerStay:block"}},
      {"listeners come to both sides", true, false,
       [](GameObject* g, GameObject* b, GameObject*) {
         b->addComponent<Recorder>();
         g->addComponent<Recorder>();
       },
       bothStay, nullptr, bothStay},
      {"a listener taking only exits hears no stay", true, false,
       [](GameObject* g, GameObject*, GameObject*) { g->addComponent<ExitNote>(); }, Events{}, nullptr, Events{}},
      {"a listener comes and is destroyed in one frame", true, false,
       [](GameObject*, GameObject* b, GameObject*) { engine::destroy(b->addComponent<Recorder>()); }, Events{},
       nullptr, Events{}},
      {"a disabled listener still hears", true, false,
       [](GameObject*, GameObject* b, GameObject*) { b->addComponent<Recorder>()->setEnabled(false); }, blockStay,
       nullptr, blockStay},
      {"a listener comes while the other side's collider is off a step", true, false,
       [](GameObject* g, GameObject* b, GameObject*) {
         b->addComponent<Recorder>();
         // The listener is on the block but the gate's collider goes, so losing either side must
         // silence the contact.
         g->getComponent<Collider>()->setEnabled(false);
       },
       Events{}, [](GameObject* g, GameObject*, GameObject*) { g->getComponent<Collider>()->setEnabled(true); },
       Events{"block:TriggerEnter:gate"}},
      {"a listener comes while its object sleeps a step", true, false,
       [](GameObject*, GameObject* b, GameObject*) {
         b->addComponent<Recorder>();
         b->setActive(false);
       },
       Events{}, [](GameObject*, GameObject* b, GameObject*) { b->setActive(true); }, Events{"block:TriggerEnter:gate"}},
      {"a collider turned off and on in one frame keeps its contact", true, false,
       [](GameObject*, GameObject* b, GameObject*) {
         b->addComponent<Recorder>();
         b->getComponent<Collider>()->setEnabled(false);
         b->getComponent<Collider>()->setEnabled(true);
       },
       blockStay, nullptr, blockStay},
      {"a body resting in a trigger", true, true,
       [](GameObject*, GameObject* b, GameObject*) { b->addComponent<Recorder>(); }, blockStay, nullptr, blockStay},
      {"a body resting on a solid", false, true,
       [](GameObject* g, GameObject* b, GameObject*) {
         g->addComponent<Recorder>();
         b->addComponent<Recorder>();
       },
       Events{"gate:CollisionStay:block", "block:CollisionStay:gate"}, nullptr,
       Events{"gate:CollisionStay:block", "block:CollisionStay:gate"}},
      {"a stay gives a later contact its listener", true, false,
       [](GameObject* g, GameObject*, GameObject* p) { g->addComponent<Lender>()->to = p; },
       Events{"post:TriggerStay:stone"}, nullptr, Events{"post:TriggerStay:stone"}},
  };
  // Each case runs twice with the same expected events, once with the whole scene at rest and once
  // with a moving body in it, so both ways through a step must agree.
  for (const bool busy : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (busy ? ", something moving far off" : ", all still");
      GameObject* g = quietGate("gate", {0, 0, 0}, c.gateTrigger);
      GameObject* b = quietGate("block", {1, 0, 0}, false);
      if (c.blockBody) b->addComponent<Body>();
      // A contact of its own, apart from theirs and after it in order.
      GameObject* p = quietGate("post", {10, 0, 0}, true);
      GameObject* stone = quietGate("stone", {11, 0, 0}, false);
      GameObject* far = nullptr;
      if (busy) {
        far = GameObject::create("far");
        // At 40 units along z it meets nothing, and its small shift in each step keeps the scene
        // from being wholly at rest.
        far->transform()->setPosition({0, 0, 40});
        far->addComponent<SphereCollider>();
        far->addComponent<Body>();
        far->addComponent<Mover>()->step = 0.01f;
      }
      step(3);
      // Once each quiet side has been asked, a step that tests again (the post moves a little)
      // and still ones after it, which find nobody listening.
      p->transform()->setPosition({10.5f, 0, 0});
      // At 10.5 the post still overlaps the stone at 11, so the move causes a new test but does
      // not end their contact.
      step(2);
      EXPECT_EQ(take(), Events{}) << what;
      c.change(g, b, p);
      step();
      EXPECT_EQ(take(), c.next) << what;
      // This runs between the two checks, so the collider or object has been off for exactly one
      // step.
      if (c.then) c.then(g, b, p);
      step();
      Events afterThat = c.later;
      // A contact begun again carries on.
      for (std::string& e : afterThat) {
        // A case that begins again expects an enter just once, so the third step expects
        // "block:TriggerStay:gate" where the second had "block:TriggerEnter:gate". Cases that
        // already list stays are left unchanged.
        if (auto at = e.find("Enter"); at != std::string::npos) e.replace(at, 5, "Stay");
      }
      EXPECT_EQ(take(), c.later) << what;
      step();
      EXPECT_EQ(take(), afterThat) << what << ": the step after";
      for (GameObject* go : {g, b, p, stone, far}) {
        // The far object exists only in the busy round and is null otherwise.
        if (go) engine::destroy(go);
      }
      step();
      take();
    }
  }
}

// Contacts that carry on unchanged and ones that begin are told together in one order.
TEST_F(ContactsTest, KeptAndNewContactsComeInTheOrderOfTheirColliders) {
  GameObject* first = gate("first", {-8, 0, 0}, true);
  gate("second", {5, 0, 0}, true);
  gate("third", {5.5f, 0, 0}, true);
  // The second and third gates already overlap, at 5 and 5.5, so their contact is an old one by
  // the time the first arrives.
  step(2);
  take();
  // The first gate now overlaps both others. It has the oldest collider, so its two new contacts
  // come before the one that was already running.
  first->transform()->setPosition({5.25f, 0, 0});
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"first:TriggerEnter:second", "second:TriggerEnter:first",
                                              "first:TriggerEnter:third", "third:TriggerEnter:first",
                                              "second:TriggerStay:third", "third:TriggerStay:second"}));
}

TEST_F(ContactsTest, NoContactsWhilePaused) {
  gate("gate", {0, 0, 0}, true);
  runner("runner", {0, 0, 0}, 0.0f);
  // At a time scale of 0 the frames pass without a fixed step, and contacts are tested only in
  // fixed steps, so even a full overlap goes unheard.
  engine::Time::setTimeScale(0.0f);
  frames(10);
  EXPECT_EQ(take(), std::vector<std::string>{});
  engine::Time::setTimeScale(1.0f);
  step();
  // Two lines are one enter told to both sides. The paused frames left no fixed steps to catch up
  // on, which would have added stays.
  EXPECT_EQ(take().size(), 2u);
}

}  // namespace
