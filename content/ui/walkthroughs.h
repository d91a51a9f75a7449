// The menu screens' walkthroughs: each screen's steps in its own table, and the one builder that
// lays a table out as overlays over its screen.
#pragma once

#include <string>
#include <vector>

#include "content/progression/screenParts.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}
namespace game {
class screenTutorial;
}

namespace content {

struct walkthroughStep {
  // The control lifted above the dim, looked up by name under the screen; empty for none.
  std::string lift;
  progression::Words text;
  // Where the text box sits on the canvas: its anchor and pivot, then its offset from there.
  engine::Vec2 anchor;
  engine::Vec2 at;
  // The dim lets every tap through to what lies under it (the globe's points).
  bool passTaps = false;
};

// The walkthrough names, each also the preference that holds its done flag.
inline constexpr const char* kHeroesWalkthrough = "Heroes";
inline constexpr const char* kEnhancementsWalkthrough = "Enhancements";
inline constexpr const char* kLevelingWalkthrough = "Leveling";
inline constexpr const char* kLevelingPopUpWalkthrough = "Leveling Pop-up";
inline constexpr const char* kLevelSelectorWalkthrough = "Level Selector";

// The steps of the walkthrough `name`; empty (and logged) for a name without a table.
const std::vector<walkthroughStep>& walkthroughSteps(const std::string& name);

// "<name> Walkthrough" as the last child of `parent` (so its overlays cover the screen), one
// hidden step per table entry, each with its text and its "Walkthrough Next Button". Lifted
// controls are looked up under `controls`. It begins at once when `parent` is shown, and at every
// later showing of `parent`.
game::screenTutorial* addWalkthrough(const std::string& name, engine::Transform* parent, engine::Transform* controls);

}  // namespace content
