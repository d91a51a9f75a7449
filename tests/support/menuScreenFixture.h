// The main menu loaded with a fake time service and the platform's store, its screens driven
// through their buttons as a player taps them.
#pragma once

#include <string>

#include "support/fakeServices.h"
#include "support/worldFixture.h"

namespace testsupport {

class MenuScreenTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void openMenu();
  // Clicks the named button (it must be active) and runs a frame.
  void tap(const std::string& name);
  bool active(const std::string& name) const;
  bool interactable(const std::string& name) const;
  std::string text(const std::string& name) const;

  FakeHttp* http = nullptr;
};

}  // namespace testsupport
