// The battle's tooltips: the two templates, the manager on its own canvas over the interface, and
// which controls explain themselves.
#pragma once

namespace content {

inline constexpr const char* kBasicTooltip = "Basic Tooltip";
inline constexpr const char* kTowerTooltip = "Tower Tooltip";

// After the battle's controls exist: the manager, and the tooltips of the run controls and the
// tower panel.
void addTooltips();

}  // namespace content
