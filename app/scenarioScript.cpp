/*
 * Reads a scenario script and plays it into the world's input queue. parseScript checks each line,
 * gathers a message for every bad one and returns the good ones sorted by time; the application
 * refuses a script with any message, so start() can rely on checked arguments. beforeFrame must be
 * called once ahead of each frame, because it counts calls to time the later steps of a gesture.
 * start() carries out the first step at once and leaves the rest in followUps_, counted in frames,
 * or releases_, due at a time. The first action that fails sets failed_, which stops further
 * actions and ends the run.
 */
#include "app/scenarioScript.h"

#include <algorithm>
#include <sstream>

#include "app/options.h"
#include "engine/core/dump.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "engine/ui/rectTransform.h"

namespace app {
namespace {

// Moves per drag, one a frame. The press and the release take frames of their own around them.
constexpr int kDragFrames = 10;

struct ArgSpec {
  const char* action;
  std::size_t count;
};
// Counts hold after multi-word names have been joined, so a click on "Level Selector" still has
// one argument.
constexpr ArgSpec kArgs[] = {{"click", 1}, {"key", 1},  {"hold", 2},  {"tap", 2},   {"drag", 4},
                             {"rdrag", 4}, {"touch", 4}, {"wheel", 1}, {"dump", 1}, {"scene", 1},
                             {"move", 2},  {"hover", 1}};

// Leaves out untouched when the name matches no phase; matching is exact, so "Began" is refused.
bool touchPhaseFromName(std::string_view name, engine::TouchPhase& out) {
  constexpr std::pair<std::string_view, engine::TouchPhase> kPhases[] = {{"began", engine::TouchPhase::began},
                                                                         {"moved", engine::TouchPhase::moved},
                                                                         {"ended", engine::TouchPhase::ended},
                                                                         {"cancelled", engine::TouchPhase::cancelled}};
  for (const auto& [n, p] : kPhases) {
    if (n == name) {
      out = p;
      return true;
    }
  }
  return false;
}

// Script points are top-left based; the engine's screen origin is the bottom left.
engine::Vec2 toScreen(engine::World& world, double x, double y) {
  // With a screen 720 high, a script y of 100 becomes 620.
  const engine::Vec2 size = world.input().screenSize();
  return {static_cast<float>(x), size.y - static_cast<float>(y)};
}

// The three pointer helpers give one script two meanings: finger 0 when posing as Android, the
// left mouse button otherwise. The mouse position is queued ahead of the button so that the press
// lands on the new point.
void pointerDown(engine::World& w, engine::Vec2 p) {
  if (engine::Platform::isAndroid()) {
    w.input().queueTouch(0, engine::TouchPhase::began, p);
  } else {
    w.input().queueMousePosition(p);
    w.input().queueMouseButton(0, true);
  }
}

void pointerMove(engine::World& w, engine::Vec2 p) {
  if (engine::Platform::isAndroid()) {
    w.input().queueTouch(0, engine::TouchPhase::moved, p);
  } else {
    w.input().queueMousePosition(p);
  }
}

void pointerUp(engine::World& w, engine::Vec2 p) {
  if (engine::Platform::isAndroid()) {
    w.input().queueTouch(0, engine::TouchPhase::ended, p);
  } else {
    w.input().queueMousePosition(p);
    w.input().queueMouseButton(0, false);
  }
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
  ScriptParse result;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The comment is cut before the line is split, so a '#' cannot be part of a name either.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string timeText;
    // Blank and comment-only lines are skipped after being counted, which keeps the numbers in
    // messages equal to those in the script file.
    if (!(words >> timeText)) continue;
    ScriptAction a;
    a.line = number;
    if (!parseDecimal(timeText, a.time) || a.time < 0) {
      result.errors.push_back("line " + std::to_string(number) + ": '" + timeText + "' is not a time");
      continue;
    }
    if (!(words >> a.action)) {
      result.errors.push_back("line " + std::to_string(number) + ": missing action");
      continue;
    }
    for (std::string w; words >> w;) a.args.push_back(w);
    // Object and scene names may hold blanks ("Confirm Placement Button", "Level Selector"):
    // the rest of the line is the one name.
    if ((a.action == "click" || a.action == "scene" || a.action == "hover") && a.args.size() > 1) {
      // The words are joined by single blanks, so a run of several blanks in the script shrinks to
      // one. A dump path is not joined: one with a blank in it fails the argument count.
      std::string name = a.args[0];
      for (std::size_t i = 1; i < a.args.size(); ++i) name += " " + a.args[i];
      a.args = {name};
    }
    // A held object's name runs up to the seconds at the end of the line.
    if (a.action == "hold" && a.args.size() > 2) {
      // "hold Fire Button 1.5" becomes {"Fire Button", "1.5"}: the loop stops short of the last
      // word, which stays the duration.
      std::string name = a.args[0];
      for (std::size_t i = 1; i + 1 < a.args.size(); ++i) name += " " + a.args[i];
      a.args = {name, a.args.back()};
    }
    const ArgSpec* shape = nullptr;
    for (const ArgSpec& s : kArgs) {
      if (a.action == s.action) shape = &s;
    }
    if (!shape) {
      result.errors.push_back("line " + std::to_string(number) + ": unknown action '" + a.action + "'");
      continue;
    }
    // start() indexes the arguments without testing their number, so an exact match is required
    // here.
    if (a.args.size() != shape->count) {
      result.errors.push_back("line " + std::to_string(number) + ": '" + a.action + "' takes " +
                              std::to_string(shape->count) + " argument(s)");
      continue;
    }
    // Keys are checked here; a hold whose first word names no key presses the pointer on the
    // interface object of that name, looked up when it is due.
    if (a.action == "key" && engine::keyFromName(a.args[0]) == engine::Key::none) {
      result.errors.push_back("line " + std::to_string(number) + ": unknown key '" + a.args[0] + "'");
      continue;
    }
    // Used for the check alone; start() looks the phase up again from the name.
    engine::TouchPhase phase{};
    if (a.action == "touch" && !touchPhaseFromName(a.args[1], phase)) {
      result.errors.push_back("line " + std::to_string(number) + ": unknown touch phase '" + a.args[1] + "'");
      continue;
    }
    // Which arguments are numbers: all of them, or all but the first (a key) or the second (a phase).
    const bool numeric = a.action == "tap" || a.action == "drag" || a.action == "rdrag" || a.action == "wheel" ||
                         a.action == "hold" || a.action == "touch" || a.action == "move";
    // The parsed values are dropped, since the action keeps its arguments as text. For actions
    // that take names, allNumbers is worked out too but has no effect.
    double dummy = 0;
    bool allNumbers = true;
    for (std::size_t i = 0; i < a.args.size(); ++i) {
      if ((a.action == "hold" && i == 0) || (a.action == "touch" && i == 1)) continue;
      if (!parseDecimal(a.args[i], dummy)) allNumbers = false;
    }
    if (numeric && !allNumbers) {
      result.errors.push_back("line " + std::to_string(number) + ": '" + a.action + "' needs numbers");
      continue;
    }
    result.actions.push_back(std::move(a));
  }
  // beforeFrame stops at the first action that is not yet due, so an unsorted list would hold back
  // due actions behind a later one.
  std::stable_sort(result.actions.begin(), result.actions.end(),
                   [](const ScriptAction& x, const ScriptAction& y) { return x.time < y.time; });
  return result;
}

// Earlier gestures go before new actions: a follow-up added by start() in this call is first
// counted down in the next, so a count of 1 means one frame later.
void ScenarioRunner::beforeFrame(engine::World& world, double now) {
  // Follow-ups first: a release queued one frame after its press.
  std::vector<FollowUp> due;
  // Due entries are moved out and erased before any of them runs, and they run in the order they
  // were added.
  for (auto it = followUps_.begin(); it != followUps_.end();) {
    if (--it->framesLeft <= 0) {
      due.push_back(std::move(*it));
      it = followUps_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& f : due) f.run(world);
  for (auto it = releases_.begin(); it != releases_.end();) {
    // The small tolerance absorbs rounding in the summed frame time: a release due at 1 s still
    // goes out when now is 0.9999999999.
    if (it->first <= now + 1e-9) {
      it->second(world);
      it = releases_.erase(it);
    } else {
      ++it;
    }
  }
  // A failure also stops the remaining actions due in this same frame.
  while (!failed_ && next_ < actions_.size() && actions_[next_].time <= now + 1e-9) {
    start(world, actions_[next_], now);
    ++next_;
  }
}

void ScenarioRunner::start(engine::World& world, const ScriptAction& a, double now) {
  // Slots match argument positions. One that is not a number, such as a name or a touch phase,
  // leaves its slot at 0, so touch finds its point in n[2] and n[3].
  double n[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < a.args.size() && i < 4; ++i) parseDecimal(a.args[i], n[i]);
  if (a.action == "click") {
    engine::GameObject* go = world.findObjectByName(a.args[0]);
    engine::ScriptClickable* target = nullptr;
    if (go) {
      // The first component that implements ScriptClickable takes the click; a missing object and
      // one without such a component fail with the same message.
      for (const auto& c : go->components()) {
        if (auto* s = dynamic_cast<engine::ScriptClickable*>(c.get())) {
          target = s;
          break;
        }
      }
    }
    if (!target) {
      fail(a, engine::cat("no active clickable object named '", a.args[0], "'"));
    } else if (!target->scriptClick()) {
      fail(a, engine::cat("'", a.args[0], "' is not interactable"));
    }
  } else if (a.action == "key") {
    const engine::Key key = engine::keyFromName(a.args[0]);
    world.input().queueKey(key, true);
    followUps_.push_back({1, [key](engine::World& w) { w.input().queueKey(key, false); }});
  } else if (a.action == "hold") {
    const engine::Key key = engine::keyFromName(a.args[0]);
    if (key != engine::Key::none) {
      world.input().queueKey(key, true);
      // Counted from the frame that pressed the key, not from the scripted time. Due releases were
      // already handled in this call, so even a hold of 0 seconds lasts until the next frame.
      releases_.emplace_back(now + n[1], [key](engine::World& w) { w.input().queueKey(key, false); });
      return;
    }
    engine::GameObject* go = world.findObjectByName(a.args[0]);
    auto* rect = go ? go->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) {
      fail(a, engine::cat("no active interface object named '", a.args[0], "'"));
      return;
    }
    // The point is fixed at the press; the release goes to the same place even if the object has
    // moved meanwhile.
    const engine::Vec2 p = rect->screenRect().center();
    pointerDown(world, p);
    releases_.emplace_back(now + n[1], [p](engine::World& w) { pointerUp(w, p); });
  } else if (a.action == "rdrag") {
    const engine::Vec2 from = toScreen(world, n[0], n[1]);
    const engine::Vec2 to = toScreen(world, n[2], n[3]);
    // The pointer stands at the start a frame before the press, so the press itself moves nothing.
    world.input().queueMousePosition(from);
    followUps_.push_back({1, [](engine::World& w) { w.input().queueMouseButton(1, true); }});
    // With the press one frame from now, move i falls on frame i + 1: the moves fill frames 2 to
    // 11 and the release follows on frame 12.
    for (int i = 1; i <= kDragFrames; ++i) {
      const float t = static_cast<float>(i) / kDragFrames;
      const engine::Vec2 p = from + (to - from) * t;
      followUps_.push_back({i + 1, [p](engine::World& w) { w.input().queueMousePosition(p); }});
    }
    followUps_.push_back({kDragFrames + 2, [](engine::World& w) { w.input().queueMouseButton(1, false); }});
  } else if (a.action == "touch") {
    engine::TouchPhase phase{};
    touchPhaseFromName(a.args[1], phase);
    const double x = n[2], y = n[3];
    world.input().queueTouch(static_cast<int>(n[0]), phase, toScreen(world, x, y));
  } else if (a.action == "tap") {
    const engine::Vec2 p = toScreen(world, n[0], n[1]);
    pointerDown(world, p);
    followUps_.push_back({1, [p](engine::World& w) { pointerUp(w, p); }});
  } else if (a.action == "drag") {
    const engine::Vec2 from = toScreen(world, n[0], n[1]);
    const engine::Vec2 to = toScreen(world, n[2], n[3]);
    pointerDown(world, from);
    // Evenly spaced points that end exactly on the target: from x 100 to 200, the third move is at
    // 130. The moves fill frames 1 to 10 and the release comes on frame 11.
    for (int i = 1; i <= kDragFrames; ++i) {
      const float t = static_cast<float>(i) / kDragFrames;
      const engine::Vec2 p = from + (to - from) * t;
      followUps_.push_back({i, [p](engine::World& w) { pointerMove(w, p); }});
    }
    followUps_.push_back({kDragFrames + 1, [to](engine::World& w) { pointerUp(w, to); }});
  } else if (a.action == "move") {
    pointerMove(world, toScreen(world, n[0], n[1]));
  } else if (a.action == "hover") {
    engine::GameObject* go = world.findObjectByName(a.args[0]);
    auto* rect = go ? go->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) {
      fail(a, engine::cat("no active interface object named '", a.args[0], "'"));
    } else {
      pointerMove(world, rect->screenRect().center());
    }
  } else if (a.action == "wheel") {
    world.input().queueScroll(static_cast<float>(n[0]));
  } else if (a.action == "dump") {
    if (!writeDump(world, a.args[0])) fail(a, engine::cat("the dump '", a.args[0], "' could not be written"));
  } else if (a.action == "scene") {
    // Scene names are checked when the action is due, not while parsing, so a misspelt one ends
    // the run partway through.
    if (!engine::Scenes::find(a.args[0])) fail(a, engine::cat("there is no scene '", a.args[0], "'"));
    else world.loadScene(a.args[0]);
  }
}

void ScenarioRunner::fail(const ScriptAction& a, const std::string& why) {
  engine::logError(engine::cat("script line ", a.line, ": ", a.action, " cannot be carried out: ", why));
  failed_ = true;
}

// Serves both the script's dump action and the --dump flag; the caller turns false into a failed
// run.
bool writeDump(const engine::World& world, const std::string& path) {
  if (!engine::Files::write(path, engine::dumpWorldText(world))) {
    engine::logError(engine::cat("Could not write the dump to '", path, "'"));
    return false;
  }
  return true;
}

}  // namespace app
