/*
 * Checks what a scene load destroys, rebuilds and keeps. Two small scenes are registered during
 * static initialisation, and their lambdas build the objects when a test loads them by name.
 * loadSceneNow switches inside the call, while loadScene and reloadActiveScene need a frame to
 * take effect. TestManager::Instance and g_builds are static state that outlives a single test.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/worldFixture.h"

using engine::GameObject;

namespace {

// Lives for one scene, as the game's managers do.
class TestManager : public engine::Component {
 public:
  static TestManager* Instance;
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    // Keeps an older manager's destruction from clearing the pointer a newer one has already set.
    if (Instance == this) Instance = nullptr;
  }
  int generation = 0;
};
TestManager* TestManager::Instance = nullptr;

int g_builds = 0;

const engine::SceneRegistration kSceneA(-1, "test.A", [] {
  ++g_builds;
  GameObject::create("managerA")->addComponent<TestManager>()->generation = g_builds;
  GameObject::create("a1");
});
const engine::SceneRegistration kSceneB(-1, "test.B", [] { GameObject::create("b1"); });

}  // namespace

class ScenesTest : public testsupport::WorldTest {};

TEST_F(ScenesTest, LoadHappensAtTheEndOfTheFrameAndClearsObjectsAndSingletons) {
  w().loadSceneNow("test.A");
  EXPECT_EQ(w().activeSceneName(), "test.A");
  ASSERT_NE(TestManager::Instance, nullptr);
  GameObject* extra = GameObject::create("extra");
  engine::Ref<GameObject> ref(extra);

  engine::SceneManager::loadScene("test.B");
  EXPECT_EQ(w().activeSceneName(), "test.A");  // still the old scene during the frame
  frames(1);
  EXPECT_EQ(w().activeSceneName(), "test.B");
  EXPECT_EQ(TestManager::Instance, nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(w().findObjectByName("a1"), nullptr);
  EXPECT_NE(w().findObjectByName("b1"), nullptr);
}

TEST_F(ScenesTest, ReloadBuildsAFreshScene) {
  // g_builds carries over between tests, so it starts from 0 here: the first load gives generation
  // 1, the reload 2.
  g_builds = 0;
  w().loadSceneNow("test.A");
  // The id is copied because the manager itself is destroyed by the reload.
  const int firstId = TestManager::Instance->instanceId();
  engine::SceneManager::reloadActiveScene();
  frames(1);
  ASSERT_NE(TestManager::Instance, nullptr);
  EXPECT_EQ(TestManager::Instance->generation, 2);
  EXPECT_NE(TestManager::Instance->instanceId(), firstId);
  // These are managerA and a1 of the second build; nothing of the first is left.
  EXPECT_EQ(w().objects().size(), 2u);
}

TEST_F(ScenesTest, UnknownSceneIsLoggedAndChangesNothing) {
  w().loadSceneNow("test.A");
  engine::SceneManager::loadScene("no such scene");
  engine::SceneManager::loadScene(4242);
  frames(1);
  EXPECT_EQ(w().activeSceneName(), "test.A");
  EXPECT_TRUE(engine::Log::contains("Scene 'no such scene' couldn't be loaded"));
  EXPECT_TRUE(engine::Log::contains("build index 4242"));
}

TEST_F(ScenesTest, GameScenesAreRegisteredWithTheirBuildIndexes) {
  w().loadScene(0);
  frames(1);
  EXPECT_EQ(w().activeSceneBuildIndex(), 0);
  for (const char* name : {"Level Selector", "SampleScene", "Loaded level"}) {
    w().loadScene(name);
    frames(1);
    EXPECT_EQ(w().activeSceneName(), name);
  }
}

TEST_F(ScenesTest, TimeSurvivesASceneLoad) {
  w().loadSceneNow("test.A");
  runSeconds(1.0);
  w().loadSceneNow("test.B");
  EXPECT_NEAR(w().time().time, 1.0, 1e-6);
  // No frame has run since the load, so the per-scene clock is exactly zero while the total time
  // keeps its second.
  EXPECT_DOUBLE_EQ(w().time().timeSinceSceneLoad, 0.0);
}
