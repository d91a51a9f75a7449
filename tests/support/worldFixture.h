// Test fixture: a fresh world, an empty preference store in a temporary data directory, a
// fixed seed and a quiet log. Tests advance time by running frames, never by sleeping.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace testsupport {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::World& w() { return *world_; }
  // Runs n frames of dt real seconds each.
  void frames(int n, double dt = 1.0 / 60.0);
  // Runs frames of 1/60 s until `seconds` of real (frame) time have passed.
  void runSeconds(double seconds);
  const std::string& dataDir() const { return dataDir_; }
  // Recreates the world, as a restart of the application would (preferences stay).
  void restartWorld();

 private:
  std::unique_ptr<engine::World> world_;
  std::string dataDir_;
};

// Collects lifecycle calls of Probe components as "name:Callback" strings.
std::vector<std::string>& calls();

class Probe : public engine::Component {
 public:
  explicit Probe(std::string label = "probe") : label_(std::move(label)) {}
  void Awake() override { calls().push_back(label_ + ":Awake"); }
  void OnEnable() override { calls().push_back(label_ + ":OnEnable"); }
  void Start() override { calls().push_back(label_ + ":Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (recordFrames) calls().push_back(label_ + ":FixedUpdate");
  }
  void Update() override {
    ++updates;
    if (recordFrames) calls().push_back(label_ + ":Update");
  }
  void LateUpdate() override {
    ++lateUpdates;
    if (recordFrames) calls().push_back(label_ + ":LateUpdate");
  }
  void OnDisable() override { calls().push_back(label_ + ":OnDisable"); }
  void OnDestroy() override { calls().push_back(label_ + ":OnDestroy"); }

  bool recordFrames = false;
  int fixedUpdates = 0;
  int updates = 0;
  int lateUpdates = 0;

 private:
  std::string label_;
};

}  // namespace testsupport
