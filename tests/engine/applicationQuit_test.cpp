// The application's end reaches every live component once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "support/worldFixture.h"

namespace {

// All Keepers write here in the order they are told to quit. It outlives the test body, so the
// test empties it first.
std::vector<std::string> heard;

class Keeper : public engine::Component {
 public:
  std::string label;
  bool spawn = false;
  void OnApplicationQuit() override {
    heard.push_back(label);
    // What is made on the way out is not asked again.
    if (spawn) engine::GameObject::create("Late")->addComponent<Keeper>()->label = "late";
  }
};

using ApplicationQuit = testsupport::WorldTest;

// The object is switched off before the component is added, so with active false the Keeper has
// had no chance to wake.
Keeper* keeper(const char* label, bool active = true) {
  engine::GameObject* go = engine::GameObject::create(label);
  go->setActive(active);
  auto* k = go->addComponent<Keeper>();
  k->label = label;
  return k;
}

}  // namespace

TEST_F(ApplicationQuit, EveryAwakeComponentNotBeingDestroyedHearsItOnceInCreationOrder) {
  heard.clear();
  keeper("first")->spawn = true;
  keeper("disabled")->setEnabled(false);
  keeper("never awake", false);
  // No frame runs between this call and the quit, so the object is still waiting to be removed
  // when the quit comes.
  engine::destroy(keeper("destroyed")->gameObject());
  keeper("last");
  w().applicationQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "disabled", "last"}));
}
