/*
 * Checks how a path piece starts: in a new run it switches its markers on, hides its removers and
 * records the level as its parent, while in a continued run it leaves all three as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "game/generation/pathCreator.h"
#include "game/progression/savingSystem.h"
#include "support/worldFixture.h"

class PathCreatorTest : public testsupport::WorldTest {};

TEST_F(PathCreatorTest, ANewRunSwitchesOnThePiecesMarkersAndAContinuedRunLeavesThePieceAsRebuilt) {
  for (const bool restoring : {false, true}) {
    engine::GameObject* level = engine::GameObject::create("Level");
    engine::GameObject::create("Saving System")->addComponent<game::savingSystem>()->load = restoring;
    auto* piece = engine::GameObject::create("Piece")->addComponent<game::pathCreator>();
    engine::GameObject* marker = engine::GameObject::create("Marker", piece->transform());
    marker->setActive(false);
    // The null entry stands for a gap in the list, which the piece has to skip.
    piece->pathPoints = {marker, nullptr};
    piece->pathPointRemovers = engine::GameObject::create("Removers", piece->transform());
    frames(1);
    EXPECT_EQ(marker->activeSelf(), !restoring);
    EXPECT_EQ(piece->pathPointRemovers->activeSelf(), restoring);
    EXPECT_EQ(piece->parent, restoring ? nullptr : level->transform());
    restartWorld();
  }
}
