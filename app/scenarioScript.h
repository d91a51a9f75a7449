// Timed inputs for the headless scenario runner: one action per line,
//   <seconds> <action> <args>
// with actions click NAME, key NAME, hold KEY SECONDS (or hold NAME SECONDS: the pointer pressed on
// an interface object's centre and released SECONDS later), tap X Y, drag X1 Y1 X2 Y2, rdrag X1 Y1 X2 Y2
// (the right mouse button), touch FINGER PHASE X Y (PHASE began, moved, ended or cancelled),
// wheel DY, dump FILE, scene NAME, move X Y (the pointer to a point) and hover NAME (the pointer to
// an interface object's centre). Lines due at one time act in one frame, in their order, so
// that gestures are scripted finger by finger.
// Seconds are frame time from the start of the run; screen points are pixels of the 1280 x 720
// view with the origin at the top left, as in a screenshot. The name of a click or a scene is
// the rest of its line, blanks included (also for hover). '#' starts a comment. Times and numbers are plain
// decimals. An action that cannot be carried out when its time comes (no such object or scene, a
// dump that cannot be written) fails the run, so a broken scripted test cannot pass.
#pragma once

#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"

namespace engine {
class World;
}

namespace app {

struct ScriptAction {
  double time = 0.0;
  std::string action;
  std::vector<std::string> args;
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptAction> actions;  // sorted by time; equal times keep their line order
  std::vector<std::string> errors;
};

ScriptParse parseScript(std::string_view text);

class ScenarioRunner {
 public:
  explicit ScenarioRunner(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
  // Runs, before a frame, every action due at `now` (the frame's start in frame time), and the
  // later halves of taps, drags and key presses begun in earlier frames.
  void beforeFrame(engine::World& world, double now);
  bool done() const { return next_ >= actions_.size() && followUps_.empty() && releases_.empty(); }
  // Some action could not be carried out (logged); the run ends and exits with status 1.
  bool failed() const { return failed_; }

 private:
  struct FollowUp {
    int framesLeft;
    std::function<void(engine::World&)> run;
  };
  void start(engine::World& world, const ScriptAction& a, double now);
  void fail(const ScriptAction& a, const std::string& why);

  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  std::vector<FollowUp> followUps_;
  // Key releases of holds, due at a frame time.
  // Releases due at a frame time: keys and pointers held.
  std::vector<std::pair<double, std::function<void(engine::World&)>>> releases_;
  bool failed_ = false;
};

// Writes the world's dump to `path`; false (and a log line) when the file cannot be written.
bool writeDump(const engine::World& world, const std::string& path);

}  // namespace app
