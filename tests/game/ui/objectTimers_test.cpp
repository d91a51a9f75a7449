/*
 * Covers small components that act on a timer, a setting, a random draw or a pool. Where a
 * component reads its fields on becoming active, the test adds it to an inactive object, fills the
 * fields and only then activates it. The pool test relies on the same rule from the other side: a
 * sleeping copy runs its creation step only when it is taken out.
 */
#include "game/ui/objectTimers.h"

#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;
using testsupport::WorldTest;

class ObjectTimersTest : public WorldTest {
 protected:
  // The platform outlives a single test, so it goes back to pc before the next one.
  void TearDown() override {
    engine::Platform::setCurrent(engine::PlatformKind::pc);
    WorldTest::TearDown();
  }
};

TEST_F(ObjectTimersTest, TimerRearmsPerShowingAndHidingCancels) {
  GameObject* screen = GameObject::create("Screen");
  screen->setActive(false);
  auto* t = screen->addComponent<game::DestroyTimer>();
  // In this mode the timer hides the object instead of destroying it, and with the start option
  // off it is armed by each showing.
  t->setActive = true;
  t->onStart = false;
  screen->setActive(true);
  runSeconds(4.9);
  EXPECT_TRUE(screen->activeSelf());
  runSeconds(0.2);
  EXPECT_FALSE(screen->activeSelf()) << "hidden 5 s after the first showing";
  screen->setActive(true);
  runSeconds(4.0);
  EXPECT_TRUE(screen->activeSelf());
  runSeconds(1.1);
  EXPECT_FALSE(screen->activeSelf()) << "and again 5 s after the second";

  screen->setActive(true);
  runSeconds(3.0);
  screen->setActive(false);
  EXPECT_FALSE(t->armed()) << "hiding cancels";
  runSeconds(3.0);
  screen->setActive(true);
  // Counted from the latest showing, 4 s is still inside the 5 s. The showing before it was cut
  // off after 3 s and its remaining 2 s have long passed.
  runSeconds(4.0);
  EXPECT_TRUE(screen->activeSelf()) << "the old removal never comes back";
  EXPECT_FALSE(t->isDestroyed);
}

TEST_F(ObjectTimersTest, TimerWithoutSetActiveDestroysOnce) {
  GameObject* effect = GameObject::create("Effect");
  // The reference turns empty once the object is gone, so it can be tested when the plain pointer
  // can no longer be used.
  engine::Ref<GameObject> ref(effect);
  effect->addComponent<game::DestroyTimer>()->time = 1.0f;
  runSeconds(1.1);
  EXPECT_FALSE(ref);
}

// The pc variant needs both the pc platform and a quality of at least 1; android gets the mobile
// one even at quality 2.
TEST_F(ObjectTimersTest, EffectVariantByPlatformAndQuality) {
  struct Case {
    engine::PlatformKind platform;
    int quality;
    const char* variant;
  };
  for (const Case c : {Case{engine::PlatformKind::pc, 0, "mobile"}, Case{engine::PlatformKind::pc, 1, "pc"},
                       Case{engine::PlatformKind::pc, 2, "pc"}, Case{engine::PlatformKind::android, 2, "mobile"}}) {
    SCOPED_TRACE(testing::Message() << engine::Platform::name(c.platform) << " quality " << c.quality);
    engine::Platform::setCurrent(c.platform);
    engine::Prefs::setInt("QualityIndex", c.quality);
    GameObject* effect = GameObject::create("Effect");
    effect->setActive(false);
    auto* s = effect->addComponent<game::effectSwitch>();
    s->pcEffect = GameObject::create("PC", effect->transform());
    s->mobileEffect = GameObject::create("Phone", effect->transform());
    effect->setActive(true);
    frames(1);
    EXPECT_STREQ(s->variant(), c.variant);
    // Exactly one of the two effects may be active.
    EXPECT_NE(s->pcEffect->activeSelf(), s->mobileEffect->activeSelf());
    engine::destroy(effect);
    frames(1);
  }
}

TEST_F(ObjectTimersTest, EasterEggButtonShowsInAboutOneLoadOfTen) {
  int shown = 0;
  constexpr int kLoads = 990;
  for (int seed = 1; seed <= kLoads; ++seed) {
    // One fixed seed per load keeps the count the same in every run.
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    GameObject* root = GameObject::create("Velmor");
    root->setActive(false);
    auto* v = root->addComponent<game::velmor>();
    v->mainBtn = GameObject::create("Velmor Button");
    root->setActive(true);
    frames(1);
    ASSERT_GE(v->draw, 1);
    ASSERT_LE(v->draw, 99);
    EXPECT_EQ(v->mainBtn->activeSelf(), v->draw <= 10);
    if (v->mainBtn->activeSelf()) ++shown;
    // The button was created without a parent, so destroying the root would not remove it.
    engine::destroy(v->mainBtn.get());
    engine::destroy(root);
  }
  // 10 chances in 99: about 100 of 990.
  EXPECT_GT(shown, 70);
  EXPECT_LT(shown, 130);
}

int bulletAwakes = 0;
struct CountsAwake : engine::Component {
  void Awake() override { ++bulletAwakes; }
};
// Registered during static initialization, so the name is known before a test asks the pool to use
// it.
const engine::TemplateRegistration kPooledBullet("Test Pooled Bullet", [] {
  GameObject* go = GameObject::create("Pooled");
  go->addComponent<CountsAwake>();
  return go;
});

TEST_F(ObjectTimersTest, PoolMakesSleepingCopiesSkipsDestroyedOnesAndNeverRunsDry) {
  // The counter is global and would keep counts from an earlier run of the test.
  bulletAwakes = 0;
  auto* pool = GameObject::create("Bullet Pool")->addComponent<game::BulletPool>();
  pool->bulletTemplate = "Test Pooled Bullet";
  pool->poolSize = 3;
  pool->fill();
  EXPECT_EQ(game::BulletPool::Instance, pool);
  EXPECT_EQ(pool->queued(), 3u);
  EXPECT_EQ(bulletAwakes, 0) << "no creation step runs until one is taken";
  GameObject* first = pool->GetBullet();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(bulletAwakes, 1);
  // A queued copy destroyed meanwhile is passed over.
  GameObject* second = pool->GetBullet();
  // Two were taken from three, so the queue now holds the third copy and this one. Once the first
  // is returned it counts 3, with the destroyed copy in the middle.
  pool->ReturnBullet(second);
  engine::destroy(second);
  frames(1);
  pool->ReturnBullet(first);
  EXPECT_EQ(pool->queued(), 3u);
  EXPECT_NE(pool->GetBullet(), nullptr);
  // The previous call took the third copy; this one passes over the destroyed entry and reaches
  // the first, which empties the queue.
  EXPECT_EQ(pool->GetBullet(), first);
  EXPECT_EQ(pool->queued(), 0u);
  EXPECT_NE(pool->GetBullet(), nullptr) << "an empty pool still gives a copy";
}

}  // namespace
