// The game's interface palette and sorting orders, shared by every screen's content.
#pragma once

#include "engine/core/math.h"

namespace content::style {

inline const engine::Vec4 kPanel{0.07f, 0.09f, 0.15f, 0.92f};
inline const engine::Vec4 kPanelLight{0.14f, 0.17f, 0.26f, 0.95f};
inline const engine::Vec4 kAccent{0.98f, 0.76f, 0.26f, 1.0f};
inline const engine::Vec4 kText{0.96f, 0.97f, 1.0f, 1.0f};
inline const engine::Vec4 kTextDim{0.72f, 0.76f, 0.86f, 1.0f};
inline const engine::Vec4 kBarFill{0.33f, 0.78f, 0.96f, 1.0f};
// Buttons of the battle's panels, what they buy, and prices.
inline const engine::Vec4 kButton{0.18f, 0.22f, 0.34f, 0.95f};
inline const engine::Vec4 kBuy{0.25f, 0.6f, 0.36f, 1.0f};
inline const engine::Vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};

// Canvases further up draw over those below.
inline constexpr int kHudOrder = 100;
inline constexpr int kShopOrder = 150;
// The environment's warnings: over the field's controls, under the card screens.
inline constexpr int kWarningsOrder = 200;
inline constexpr int kCardsOrder = 250;
inline constexpr int kDebuffScreenOrder = 300;
// The win and lost panels.
inline constexpr int kEndScreenOrder = 350;
inline constexpr int kPauseOrder = 400;
// The battle's guidebook: over the pause screen that stays when it closes.
inline constexpr int kGuidebookOrder = kPauseOrder + 10;
// A continued run that cannot be restored: over everything of the battle but the loading overlay.
inline constexpr int kCorruptedSaveOrder = 450;
inline constexpr int kLoadingOrder = 500;
inline constexpr int kToastOrder = 600;

}  // namespace content::style
