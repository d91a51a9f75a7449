// Plains blocks learn at their start whether they touch the path: side neighbours do, diagonal
// ones and farther blocks do not.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/placement/nearPathAsigner.h"
#include "game/placement/planeVisualizer.h"
#include "support/worldFixture.h"

namespace {

// A block needs a tagged path collider beside it, a collider of its own on a child, and an asigner
// wired to that child and to the planeVisualizer. The helpers build just that and leave the frames
// to the test.
class NearPathTest : public testsupport::WorldTest {
 protected:
  void pathPiece(float x, float z) {
    engine::GameObject* go = engine::GameObject::create("Path");
    go->setTag("path");
    go->transform()->setPosition({x, 0.0f, z});
    go->addComponent<engine::BoxCollider>()->setSize({2.0f, 0.4f, 2.0f});
  }
  // Returns the child with the collider, because the nearPath tag lands there and not on the root.
  engine::GameObject* plains(float x, float z) {
    engine::GameObject* root = engine::GameObject::create("Plains");
    root->transform()->setPosition({x, 0.0f, z});
    engine::GameObject* placeable = engine::GameObject::create("Placeable", root->transform());
    placeable->addComponent<engine::BoxCollider>()->setSize({2.0f, 0.4f, 2.0f});
    auto* visual = root->addComponent<game::planeVisualizer>();
    auto* asigner = root->addComponent<game::nearPathAsigner>();
    asigner->placeableArea = placeable;
    asigner->planeVisualizerScript = visual;
    return placeable;
  }
};

TEST_F(NearPathTest, SideNeighboursOfThePathAreMarked) {
  pathPiece(0.0f, 0.0f);
  // The path gets a frame to itself, so it is already in place when the blocks look for it at
  // their start.
  frames(1);
  struct Case {
    const char* what;
    float x, z;
    bool marked;
  };
  // The path spans -1 to 1 on both axes. The block at (2, 0) shares its edge x = 1, the one at (2,
  // 2) meets it only in the corner (1, 1), and the one at (4, 0) begins at x = 3.
  const Case cases[] = {
      {"east", 2.0f, 0.0f, true}, {"north", 0.0f, 2.0f, true}, {"diagonal", 2.0f, 2.0f, false},
      {"two away", 4.0f, 0.0f, false},
  };
  engine::GameObject* blocks[4];
  for (int i = 0; i < 4; ++i) blocks[i] = plains(cases[i].x, cases[i].z);
  frames(2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(blocks[i]->compareTag("nearPath"), cases[i].marked) << cases[i].what;
    EXPECT_EQ(blocks[i]->transform()->parent()->gameObject()->getComponent<game::planeVisualizer>()->nearPath,
              cases[i].marked)
        << cases[i].what;
  }
}

}  // namespace
