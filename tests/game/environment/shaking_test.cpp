/*
 * Exercises the shaking component that map blocks carry, running the world frame by frame and
 * reading back the block's position and the fate of what stands on it. The first tests follow the
 * motion: each start adds a loop that moves the block around startPosition, and a stop puts it
 * back there. The others place towers, a base and special towers on blocks and look at engine::Ref
 * handles, which turn false once the object is destroyed. Blocks must be created by a running
 * battle first, and restartWorld() discards everything built before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/generation/blockTemplates.h"
#include "content/towers/towerTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/environment/shaking.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/trainingBase.h"
#include "game/gadgets/weatherControl.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "support/environmentFixture.h"
#include "support/towerHelpers.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::shaking;
namespace blocks = content::blockTemplates;

class ShakingTest : public envtest::EnvironmentTest {
 protected:
  // The offsets from rest the block takes in `seconds`, each counted once.
  int positionsIn(shaking& s, double seconds, float& largest) {
    // An offset is stored as text, so frames in which the block did not move add nothing and the
    // size approximates the number of moves.
    std::set<std::string> seen;
    // Two seconds give 120 single-frame samples, six for each move when the block moves twenty
    // times a second.
    const int frames60 = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames60; ++i) {
      frames(1);
      const Vec3 d = s.transform()->position() - s.startPosition;
      // Measured per axis, not as the length of the offset. The value only grows, so the caller
      // sets it to 0 before the first call.
      largest = std::max({largest, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
      seen.insert(std::to_string(d.x) + std::to_string(d.y) + std::to_string(d.z));
    }
    return static_cast<int>(seen.size());
  }
};

}  // namespace

TEST_F(ShakingTest, EveryStartShakesTwentyTimesASecondAndTheStopPutsTheBlockExactlyBack) {
  battle(envtest::kLunar);
  GameObject* b = block(blocks::kGround, 3, 3);
  auto* s = b->getComponent<shaking>();
  ASSERT_NE(s, nullptr);
  const Vec3 rest = b->transform()->position();
  EXPECT_EQ(s->startPosition, rest) << "taken at its start";
  s->startShake();
  float largest = 0.0f;
  const int once = positionsIn(*s, 2.0, largest);
  // Twenty moves a second for 2 s make 40; the margin of 3 allows for moves at either end of the
  // window.
  EXPECT_NEAR(once, 40, 3);
  EXPECT_LE(largest, 0.07f);
  EXPECT_GT(largest, 0.04f);
  // Out of step with the first loop by a frame, so their moves fall on different frames.
  frames(1);
  // No stop came in between, so this adds a second loop beside the first. Two loops make about 80
  // moves, and the bound of 70 leaves room for some that share a frame.
  s->startShake();
  const int twice = positionsIn(*s, 2.0, largest);
  EXPECT_GT(twice, 70) << "two loops move it twice as often";
  s->stopShake();
  EXPECT_EQ(b->transform()->position(), rest);
  // Half a second is many turns of a loop, so a loop that moved the block after the stop would
  // show here.
  runSeconds(0.5);
  EXPECT_EQ(b->transform()->position(), rest) << "both loops end at their next turn";
  EXPECT_FALSE(s->isShaking);
}

TEST_F(ShakingTest, AContinuedRunKeepsTheRestPositionTheMapLoaderGaveTheBlock) {
  battle(envtest::kLunar, -1, true);
  // Differs from the place of creation only in height, 0.03 against 0.5, so the checks can tell
  // which of the two was kept.
  const Vec3 saved{2.0f, 0.03f, -4.0f};
  w().beginBatch();
  GameObject* b = engine::instantiate(blocks::kMountain, {2.0f, 0.5f, -4.0f}, engine::kQuatIdentity);
  // Written inside the batch, before any frame runs, so the check after the first frame shows that
  // the block's start did not replace it.
  b->getComponent<shaking>()->startPosition = saved;
  w().endBatch();
  frames(1);
  auto* s = b->getComponent<shaking>();
  EXPECT_EQ(s->startPosition, saved);
  s->startShake();
  runSeconds(0.3);
  s->stopShake();
  EXPECT_EQ(b->transform()->position(), saved);
}

TEST_F(ShakingTest, AShakingBlockThrowsDownThePlacedTowersOnItAndSparesTheRest) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> make;
    bool gone;
  };
  // Each make changes an ordinary placed gun into the tower under test, and gone tells whether the
  // shaking must destroy it.
  const Case cases[] = {
      {"a placed gun", [](GameObject&) {}, true},
      {"a weather-control tower", [](GameObject& t) { t.addComponent<game::weatherControl>(); }, true},
      {"the earthquake tower that shakes it", [](GameObject& t) { t.addComponent<game::earthquake>(); }, false},
      {"a tower in hand",
       [](GameObject& t) {
         // A tower in hand differs in both layer and isPlaced. The next case clears isPlaced
         // alone, which shows that the flag by itself is enough to spare a tower.
         t.setLayer(engine::kIgnoreRaycastLayer);
         t.getComponent<game::TowerBehaviour>()->isPlaced = false;
       },
       false},
      {"a tower lifted off its spot", [](GameObject& t) { t.getComponent<game::TowerBehaviour>()->isPlaced = false; },
       false},
  };
  for (const bool before : {true, false}) {
    for (const Case& c : cases) {
      restartWorld();
      battle(envtest::kLunar);
      GameObject* b = block(blocks::kGround, 5, 2);
      auto* s = b->getComponent<shaking>();
      // A tower standing there when the shaking starts, or one that comes while it shakes.
      if (!before) s->startShake();
      GameObject* tower = testsupport::placeTower(content::towers::kSoldier, middleOf(b));
      c.make(*tower);
      // The raw pointer dangles once the tower is destroyed, so from here on only the handle is
      // asked.
      const engine::Ref<GameObject> ref(tower);
      frames(4);
      if (before) {
        EXPECT_TRUE(ref) << "at rest, the block harms nobody";
        s->startShake();
        frames(3);
      }
      EXPECT_EQ(!ref, c.gone) << c.what << (before ? " standing there" : " coming meanwhile");
    }
  }
}

TEST_F(ShakingTest, TheBaseStandsOnAShakingPathPiece) {
  battle(envtest::kLunar);
  GameObject* piece = block(blocks::kPath, 5, 2);
  GameObject* base = GameObject::create("Base");
  base->setTag("base");
  // It shares the tower layer but has no TowerBehaviour, so layer and collider alone must not get
  // it thrown down.
  base->setLayer(engine::Layers::nameToLayer("tower"));
  base->transform()->setPosition(piece->transform()->position());
  auto* box = base->addComponent<engine::BoxCollider>();
  box->setSize({1.8f, 2.2f, 1.8f});
  // Half the height of 2.2 puts the bottom of the box at the base's own position, on the piece.
  box->setCenter({0.0f, 1.1f, 0.0f});
  const engine::Ref<GameObject> ref(base);
  piece->getComponent<shaking>()->startShake();
  runSeconds(0.5);
  EXPECT_TRUE(ref);
}

TEST_F(ShakingTest, AShakenTrainingBaseGoesHalfASecondLaterAndFreesNoButtonItDoesNotHold) {
  battle(envtest::kLunar);
  auto* shop = GameObject::create("Shop")->addComponent<game::Shop>();
  shop->setEnabled(false);
  shop->weatherCross = GameObject::create("Weather Cross");
  frames(1);
  GameObject* b = block(blocks::kGround, 5, 2);
  GameObject* training = towerOn(content::towers::kSoldier, b);
  training->addComponent<game::trainingBase>();
  GameObject* b2 = block(blocks::kGround, 6, 2);
  GameObject* other = towerOn(content::towers::kSoldier, b2);
  other->addComponent<game::weatherControl>();
  const engine::Ref<GameObject> trainingRef(training), otherRef(other);
  b->getComponent<shaking>()->startShake();
  // Still inside the half second of delay: the tower is marked toSell but stands. The 0.2 s that
  // follow bring the total to 0.6 s and past it.
  runSeconds(0.4);
  ASSERT_TRUE(trainingRef) << "its next tick must take its boosts back";
  EXPECT_TRUE(training->getComponent<game::trainingBase>()->toSell);
  EXPECT_TRUE(shop->weatherCross->activeSelf()) << "the weather tower stands on another block";
  runSeconds(0.2);
  EXPECT_FALSE(trainingRef);
  EXPECT_TRUE(otherRef);

  // Unlike the training base, the weather tower goes within three frames, and its going switches
  // off the shop's cross.
  b2->getComponent<shaking>()->startShake();
  frames(3);
  EXPECT_FALSE(otherRef);
  EXPECT_FALSE(shop->weatherCross->activeSelf()) << "the weather tower can be bought again";
}
