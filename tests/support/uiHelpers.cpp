/*
 * Looks up scene objects by name for tests; a missing one fails clickButton but only makes shown
 * return false.
 */
#include "support/uiHelpers.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/selectable.h"

namespace testsupport {

void clickButton(const char* name) {
  engine::GameObject* go = engine::findObjectByName(name);
  // A failed ASSERT leaves only this function, so the calling test runs on.
  ASSERT_NE(go, nullptr) << name;
  auto* button = go->getComponent<engine::ui::Button>();
  ASSERT_NE(button, nullptr) << name;
  EXPECT_TRUE(button->scriptClick()) << name;
}

bool shown(const char* name) {
  engine::GameObject* go = engine::findObjectByName(name, true);
  return go && go->activeInHierarchy();
}

}  // namespace testsupport
