/*
 * Gives each test its own world over static engine state: SetUp resets log, calls, preferences,
 * seed and platform before building the world, and TearDown destroys it before clearing
 * preferences.
 */
#include "support/worldFixture.h"

#include <cmath>
#include <unistd.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"

namespace testsupport {

std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

void WorldTest::SetUp() {
  engine::Log::setEcho(false);
  engine::Log::clear();
  calls().clear();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Process id, suite and test name keep parallel runs out of each other's directory.
  dataDir_ = (std::filesystem::temp_directory_path() /
              ("bastion-test-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name()))
                 .string();
  std::filesystem::remove_all(dataDir_);
  engine::Files::setDataDirectory(dataDir_);
  engine::Prefs::load(dataDir_ + "/prefs.json");
  engine::Random::seed(12345);
  engine::Platform::setCurrent(engine::PlatformKind::pc);
  engine::Platform::clearQuitRequest();
  world_ = std::make_unique<engine::World>();
}

void WorldTest::TearDown() {
  world_.reset();
  engine::Prefs::deleteAll();
  engine::Prefs::load("");
  // With an error_code, a failed removal does not throw.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void WorldTest::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world_->frame(dt);
}

// Rounds to whole frames: 0.5 s runs 30, 0.01 s runs 1.
void WorldTest::runSeconds(double seconds) { frames(static_cast<int>(std::llround(seconds * 60.0))); }

void WorldTest::restartWorld() {
  // Without this, make_unique would build the new world while the old one still existed.
  world_.reset();
  world_ = std::make_unique<engine::World>();
}

}  // namespace testsupport
