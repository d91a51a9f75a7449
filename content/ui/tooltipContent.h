// Tooltips: the two templates, one manager per scene on its own canvas over the interface, and
// each scene's table of the controls that explain themselves.
#pragma once

#include <span>

namespace game {
class tooltipManager;
}

namespace content {

inline constexpr const char* kBasicTooltip = "Basic Tooltip";
inline constexpr const char* kTowerTooltip = "Tower Tooltip";

// A control that explains itself while pointed at, in the four languages joined by '|'.
struct TooltipHint {
  // A '#' in it stands for one word, and the hint goes on every control named so (the tiles).
  const char* control;
  const char* text;
  // The screen whose closing takes the tooltip with it (the control's own name: each control
  // itself, for one that hides on its own click); none when the control stays until the pointer
  // leaves.
  const char* closesWith = nullptr;
};

std::span<const TooltipHint> battleHints();
std::span<const TooltipHint> mainMenuHints();
std::span<const TooltipHint> levelSelectorHints();

// After the scene's controls exist: the scene's manager and a basic tooltip on each hinted
// control. A hinted control the scene lacks is logged.
game::tooltipManager* addTooltips(std::span<const TooltipHint> hints);

// The battle's: its hints, and tower tooltips on the panel's evolution buttons.
void addBattleTooltips();

}  // namespace content
