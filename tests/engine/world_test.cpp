/*
 * Pins down the life of objects and components: when Awake, OnEnable, Start, the per-frame
 * callbacks, OnDisable and OnDestroy run, and in which order. Small probe components write
 * "<name>:<callback>" into one shared log, and two registered templates supply a single object and
 * a small tree. Tests create or change objects, run frames of a chosen length and compare the log,
 * clearing it where the earlier calls are of no interest. Further tests cover destruction, weak
 * handles, lookups, prototypes and fixed time steps.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/worldFixture.h"

using engine::GameObject;
using engine::Ref;
using testsupport::calls;
using testsupport::Probe;

namespace {

using Calls = std::vector<std::string>;

// Makes an object in the middle of the Update phase, to show which callbacks the newcomer still
// gets in that frame.
class Spawner : public engine::Component {
 public:
  void Update() override {
    // Update runs every frame, so without this flag each frame would add another object.
    if (spawned) return;
    spawned = true;
    auto* go = GameObject::create("spawned");
    auto* p = go->addComponent<Probe>("b");
    // A probe logs its per-frame callbacks only with this on; Awake, OnEnable and Start are logged
    // either way.
    p->recordFrames = true;
  }
  bool spawned = false;
};

// Destroys its own object from inside its first Update, while the world is still walking its
// components.
class SelfDestroyer : public engine::Component {
 public:
  void Update() override {
    ++updates;
    if (updates == 1) engine::destroy(gameObject());
  }
  void LateUpdate() override { ++lateUpdates; }
  int updates = 0;
  int lateUpdates = 0;
};

// Records how many children are attached at the moment of Awake; -1 means that Awake has not run.
class ParentReader : public engine::Component {
 public:
  void Awake() override { childCountAtAwake = transform()->childCount(); }
  int childCountAtAwake = -1;
};

// Each takes one of the per-frame callbacks, or none, and writes "<name>:<callback>".
class PhaseComponent : public engine::Component {
 public:
  explicit PhaseComponent(std::string n) : name(std::move(n)) {}
  std::string name;

 protected:
  // Adds to the log shared with the probes, so the order across components can be compared in one
  // list.
  void note(const char* what) { calls().push_back(name + ":" + what); }
};
class FixedOnly : public PhaseComponent {
 public:
  using PhaseComponent::PhaseComponent;
  void FixedUpdate() override { note("FixedUpdate"); }
};
class UpdateOnly : public PhaseComponent {
 public:
  using PhaseComponent::PhaseComponent;
  void Update() override { note("Update"); }
};
class LateOnly : public PhaseComponent {
 public:
  using PhaseComponent::PhaseComponent;
  void LateUpdate() override { note("LateUpdate"); }
};
// Overrides no callback, so it has to leave no trace in the log, even when it sits between
// components that do.
class Quiet : public PhaseComponent {
 public:
  using PhaseComponent::PhaseComponent;
};

// Keeps the delta time as seen from inside a fixed step, which is the step length and not the
// frame's.
class FixedDeltaReader : public engine::Component {
 public:
  void FixedUpdate() override { seen = engine::Time::deltaTime(); }
  float seen = 0.0f;
};

// Registered while static objects are initialised, so the name is known before any test runs.
const engine::TemplateRegistration kProbeTemplate("test.probe", [] {
  auto* go = GameObject::create("test.probe");
  go->addComponent<Probe>("a");
  return go;
});

const engine::TemplateRegistration kTreeTemplate("test.tree", [] {
  auto* root = GameObject::create("test.tree");
  root->addComponent<ParentReader>();
  root->addComponent<Probe>("root");
  auto* child = GameObject::create("child", root->transform());
  child->addComponent<Probe>("child");
  auto* hidden = GameObject::create("hidden", root->transform());
  hidden->addComponent<Probe>("hidden");
  // Switched off after the probe was added, so a clone holds a probe that waits for its first
  // activation.
  hidden->setActive(false);
  return root;
});

}  // namespace

// Adds nothing to the base fixture; it only names the suite.
class WorldLifecycle : public testsupport::WorldTest {};

TEST_F(WorldLifecycle, InstantiateAwakesAtOnceAndStartsBeforeTheFirstUpdate) {
  GameObject* go = w().instantiate("test.probe");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "test.probe(Clone)");
  EXPECT_EQ(calls(), (Calls{"a:Awake", "a:OnEnable"}));
  // Turned on after Awake and OnEnable, so that the coming frame's Update and LateUpdate show up
  // in the log.
  go->getComponent<Probe>()->recordFrames = true;
  frames(1);
  EXPECT_EQ(calls(), (Calls{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(WorldLifecycle, StartRunsBeforeTheFirstFixedUpdate) {
  GameObject* go = w().instantiate("test.probe");
  go->getComponent<Probe>()->recordFrames = true;
  calls().clear();
  // 0.05 holds two whole steps of 0.02, and the remaining 0.01 is too short for a third.
  frames(1, 0.05);  // two fixed steps of 0.02 in this frame
  EXPECT_EQ(calls(), (Calls{"a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(WorldLifecycle, ObjectCreatedDuringUpdateStartsInTheNextPhase) {
  GameObject::create("spawner")->addComponent<Spawner>();
  frames(1);
  // Created in Update: no Update this frame, but started before LateUpdate.
  EXPECT_EQ(calls(), (Calls{"b:Awake", "b:OnEnable", "b:Start", "b:LateUpdate"}));
}

TEST_F(WorldLifecycle, TemplateTreeIsWiredBeforeAwakeAndInactiveChildrenWait) {
  GameObject* root = w().instantiate("test.tree");
  EXPECT_EQ(root->getComponent<ParentReader>()->childCountAtAwake, 2);
  // The parent wakes before its child, each with Awake and OnEnable together; the hidden child
  // stays silent.
  EXPECT_EQ(calls(), (Calls{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
  // Lets the Start calls of the root and the visible child go by before the log is cleared.
  frames(1);
  calls().clear();
  GameObject* hidden = root->transform()->find("hidden")->gameObject();
  // Activation wakes the object inside the call itself; only Start waits for the next frame.
  hidden->setActive(true);
  EXPECT_EQ(calls(), (Calls{"hidden:Awake", "hidden:OnEnable"}));
  frames(1);
  hidden->setActive(false);
  hidden->setActive(true);
  frames(1);
  // Start ran once; reactivation only toggles OnDisable/OnEnable.
  EXPECT_EQ(calls(), (Calls{"hidden:Awake", "hidden:OnEnable", "hidden:Start", "hidden:OnDisable", "hidden:OnEnable"}));
}

TEST_F(WorldLifecycle, DisabledComponentGetsNoUpdatesAndStartsOnlyOnce) {
  GameObject* go = w().instantiate("test.probe");
  auto* p = go->getComponent<Probe>();
  frames(2);
  // The probe counts its updates even while it does not log them.
  EXPECT_EQ(p->updates, 2);
  p->setEnabled(false);
  frames(3);
  EXPECT_EQ(p->updates, 2);
  p->setEnabled(true);
  frames(1);
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(calls(), (Calls{"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(WorldLifecycle, ComponentDisabledBeforeItsStartStartsWhenEnabled) {
  GameObject* go = w().instantiate("test.probe");
  auto* p = go->getComponent<Probe>();
  // Awake already ran in instantiate(), so only Start is still due, and it waits as long as the
  // component is off.
  p->setEnabled(false);
  frames(2);
  EXPECT_FALSE(p->hasStarted());
  p->setEnabled(true);
  frames(1);
  EXPECT_TRUE(p->hasStarted());
  // Start and the first Update fall in the same frame.
  EXPECT_EQ(p->updates, 1);
}

TEST_F(WorldLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* go = GameObject::create("doomed");
  auto* d = go->addComponent<SelfDestroyer>();
  auto* other = GameObject::create("other")->addComponent<Probe>("other");
  // Weak handles to the object and to its component; both have to turn empty once the object is
  // gone.
  Ref<GameObject> ref(go);
  Ref<SelfDestroyer> cref(d);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(ref, nullptr);
  // The other object gets its Update although its neighbour was destroyed during the same phase.
  EXPECT_EQ(other->updates, 1);
  EXPECT_EQ(w().findObjectByName("doomed"), nullptr);
}

TEST_F(WorldLifecycle, DestroyedObjectStaysReadableUntilTheFrameEnds) {
  GameObject* go = w().instantiate("test.probe");
  frames(1);
  calls().clear();
  Ref<GameObject> ref(go);
  engine::destroy(go);
  // destroy() only marks the object: the handle still holds and no callback has run. OnDisable and
  // OnDestroy follow when the frame ends.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(go->isDestroyed());
  EXPECT_TRUE(calls().empty());
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls(), (Calls{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldLifecycle, DestroyingAParentTakesItsChildren) {
  GameObject* root = w().instantiate("test.tree");
  Ref<GameObject> child(root->transform()->find("child")->gameObject());
  Ref<GameObject> hidden(root->transform()->find("hidden")->gameObject());
  calls().clear();
  // The whole tree is disabled first and destroyed afterwards, parent before child in both passes,
  // so each OnDisable runs before the first OnDestroy.
  engine::destroy(root);
  frames(1);
  EXPECT_FALSE(child);
  EXPECT_FALSE(hidden);
  // The hidden child never woke, so it gets no OnDestroy.
  EXPECT_EQ(calls(), (Calls{"root:OnDisable", "child:OnDisable", "root:OnDestroy", "child:OnDestroy"}));
}

TEST_F(WorldLifecycle, DelayedDestroyWaitsInGameTime) {
  GameObject* go = GameObject::create("later");
  Ref<GameObject> ref(go);
  engine::destroy(go, 1.0);
  // 0.9 of the 1.0 seconds have passed, so the object must still be there; the next 0.1 completes
  // the delay.
  runSeconds(0.9);
  EXPECT_TRUE(ref);
  runSeconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(WorldLifecycle, DestroyingAComponentKeepsTheObject) {
  GameObject* go = w().instantiate("test.probe");
  frames(1);
  calls().clear();
  // Given a component, destroy() removes just that one; the object stays and can be found by name.
  engine::destroy(go->getComponent<Probe>());
  frames(1);
  EXPECT_EQ(go->getComponent<Probe>(), nullptr);
  EXPECT_EQ(calls(), (Calls{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_NE(w().findObjectByName("test.probe(Clone)"), nullptr);
}

TEST_F(WorldLifecycle, FindByTagAndChildrenKeepCreationOrder) {
  // The names are out of alphabetical order, so a sorted result would be noticed.
  for (const char* n : {"c", "a", "b"}) GameObject::create(n)->setTag("path");
  GameObject::create("x")->setTag("other");
  GameObject* hidden = GameObject::create("h");
  hidden->setTag("path");
  // Tag searches leave out inactive objects, so "h" must be absent although its tag matches.
  hidden->setActive(false);
  std::vector<std::string> names;
  for (GameObject* go : engine::findObjectsWithTag("path")) names.push_back(go->name());
  EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));

  GameObject* root = w().instantiate("test.tree");
  // Root and child only; passing true adds the inactive one.
  EXPECT_EQ(root->getComponentsInChildren<Probe>().size(), 2u);
  EXPECT_EQ(root->getComponentsInChildren<Probe>(true).size(), 3u);
  // The search begins with the object itself before it goes down to the children.
  EXPECT_EQ(root->getComponentInChildren<Probe>(), root->getComponent<Probe>());
}

TEST_F(WorldLifecycle, UnknownTemplateIsALoggedNull) {
  // An unknown name gives null and a log entry instead of a failure, so callers have to check the
  // result.
  EXPECT_EQ(w().instantiate("no.such.template"), nullptr);
  EXPECT_TRUE(engine::Log::contains("Unknown template: 'no.such.template'"));
}

TEST_F(WorldLifecycle, PrototypeIsReadableButNeverAwakeNorInTheScene) {
  GameObject* proto = w().prototype("test.probe");
  ASSERT_NE(proto, nullptr);
  // No "(Clone)" here: this is the template's own object and not an instance of it.
  EXPECT_EQ(proto->name(), "test.probe");
  EXPECT_FALSE(proto->inScene());
  EXPECT_NE(proto->getComponent<Probe>(), nullptr);
  EXPECT_FALSE(proto->getComponent<Probe>()->wasAwakened());
  // Asking again returns the same object, so a change made to it would be seen by later callers.
  EXPECT_EQ(w().prototype("test.probe"), proto);
  frames(2);
  EXPECT_TRUE(calls().empty());
  // Passing true includes inactive objects, and even then the prototype is not found.
  EXPECT_EQ(w().findObjectByName("test.probe", true), nullptr);
}

TEST_F(WorldLifecycle, FixedStepsFollowGameTime) {
  struct Case {
    double scale;
    int expectedSteps;
  };
  // One second of real time at scale s gives s / 0.02 steps: 50 at normal speed, 200 at 4, 25 at a
  // half and none at 0.
  for (const Case c : {Case{1.0, 50}, Case{4.0, 200}, Case{0.0, 0}, Case{0.5, 25}}) {
    // A fresh world for each case, so no time or objects are carried over from the one before.
    restartWorld();
    auto* reader = GameObject::create("reader")->addComponent<FixedDeltaReader>();
    auto* probe = reader->gameObject()->addComponent<Probe>();
    w().time().timeScale = c.scale;
    runSeconds(1.0);
    EXPECT_EQ(probe->fixedUpdates, c.expectedSteps) << "time scale " << c.scale;
    if (c.expectedSteps > 0) {
      // The time scale changes how many steps run, not how long a step is. At scale 0 no step runs
      // and nothing was read.
      EXPECT_FLOAT_EQ(reader->seen, 0.02f);
    }
  }
}

TEST_F(WorldLifecycle, LongFrameIsCutToTheMaximumDeltaTime) {
  auto* probe = GameObject::create("p")->addComponent<Probe>();
  frames(1, 5.0);
  // The frame is cut to a third of a second, and 0.333 / 0.02 is 16.7. Uncut, five seconds would
  // mean 250 steps.
  EXPECT_LE(probe->fixedUpdates, 17);
  EXPECT_NEAR(w().time().deltaTime, 1.0 / 3.0, 1e-9);
  // Only the scaled delta is cut; the unscaled one keeps the real length of the frame.
  EXPECT_DOUBLE_EQ(w().time().unscaledDeltaTime, 5.0);
}

TEST_F(WorldLifecycle, ActivatingUnderAnInactiveParentWaits) {
  GameObject* parent = GameObject::create("parent");
  parent->setActive(false);
  GameObject* child = GameObject::create("child", parent->transform());
  child->addComponent<Probe>("c");
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is on. It is the parent that keeps it inactive in the hierarchy, so its
  // Awake waits too.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(calls().empty());
  parent->setActive(true);
  EXPECT_EQ(calls(), (Calls{"c:Awake", "c:OnEnable"}));
  // Once detached, the child no longer depends on the parent's state.
  child->transform()->setParent(nullptr);
  parent->setActive(false);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(WorldLifecycle, WeakHandlesInListsTestEmptyAfterDestruction) {
  std::vector<Ref<GameObject>> blocks;
  for (int i = 0; i < 5; ++i) blocks.emplace_back(GameObject::create("block"));
  // destroy() does not touch the list: it keeps its five entries, and those for blocks 1 and 3
  // test empty after the frame.
  engine::destroy(blocks[1].get());
  engine::destroy(blocks[3].get());
  frames(1);
  std::vector<bool> alive;
  for (const auto& b : blocks) alive.push_back(static_cast<bool>(b));
  EXPECT_EQ(alive, (std::vector<bool>{true, false, true, false, true}));
  // A handle that was not given an object behaves like one whose object is gone.
  Ref<Probe> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.get(), nullptr);
}

TEST_F(WorldLifecycle, EachCallbackReachesItsComponentsInCreationOrderAsOthersComeAndGo) {
  GameObject* first = GameObject::create("first");
  auto* u1 = first->addComponent<UpdateOnly>("u1");
  first->addComponent<Quiet>("q1");
  first->addComponent<LateOnly>("l1");
  GameObject* second = GameObject::create("second");
  second->addComponent<FixedOnly>("f2");
  second->addComponent<UpdateOnly>("u2");
  // A frame of 0.02 holds exactly one fixed step, so each callback appears once. The log goes
  // phase by phase and follows creation order within a phase.
  frames(1, 0.02);
  EXPECT_EQ(calls(), (Calls{"f2:FixedUpdate", "u1:Update", "u2:Update", "l1:LateUpdate"}));
  calls().clear();
  engine::destroy(u1);
  GameObject* third = GameObject::create("third");
  third->addComponent<LateOnly>("l3");
  third->addComponent<UpdateOnly>("u3");
  frames(1, 0.02);
  EXPECT_EQ(calls(), (Calls{"f2:FixedUpdate", "u2:Update", "u3:Update", "l1:LateUpdate", "l3:LateUpdate"}))
      << "a destroyed component is skipped in the frame it goes; one made between frames joins at the end";
  calls().clear();
  // The log now spans two frames: the first has only u3, l1 and l3, and the second has f2 and u2
  // back in front of u3.
  second->setActive(false);
  frames(1, 0.02);
  second->setActive(true);
  frames(1, 0.02);
  EXPECT_EQ(calls(), (Calls{"u3:Update", "l1:LateUpdate", "l3:LateUpdate", "f2:FixedUpdate", "u2:Update",
                            "u3:Update", "l1:LateUpdate", "l3:LateUpdate"}))
      << "an object switched off and on keeps its place";
}

TEST_F(WorldLifecycle, ComponentLookupsFollowTheComponentsAddedAndDestroyed) {
  GameObject* go = GameObject::create("holder");
  // Asked before anything is added, so that a remembered null would show up in the next check.
  EXPECT_EQ(go->getComponent<LateOnly>(), nullptr);
  auto* a = go->addComponent<LateOnly>("a");
  EXPECT_EQ(go->getComponent<LateOnly>(), a) << "found once added, though it was asked for before";
  EXPECT_EQ(go->getComponent<PhaseComponent>(), a) << "by its base class too";
  auto* b = go->addComponent<LateOnly>("b");
  // With two of the same type, the one added first is returned.
  EXPECT_EQ(go->getComponent<LateOnly>(), a);
  engine::destroy(a);
  // The lookup skips a component as soon as destroy() is called, even though its removal waits for
  // the end of the frame.
  EXPECT_EQ(go->getComponent<LateOnly>(), b) << "one being destroyed is no longer found";
  frames(1);
  EXPECT_EQ(go->getComponent<LateOnly>(), b);
  EXPECT_EQ(go->getComponents<LateOnly>().size(), 1u);
  engine::destroy(b);
  frames(1);
  // The lookup by base class has to forget the removed components as well.
  EXPECT_EQ(go->getComponent<PhaseComponent>(), nullptr);
}
