// The scenes' interface animations and object timers: which widget carries which animation, and
// the easter egg of the main menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {
class buttonAnimator;
}

namespace content {

// Tunings of the interface animations, in canvas units of the 1280 x 720 reference screen.
namespace anim {
inline constexpr float kHoverScale = 1.4f;
inline constexpr float kWiggleDegrees = 4.0f;
inline constexpr int kWiggleHalfSwings = 4;
// The placement info's shake at a refused spot: the wiggle alone, twice as wide.
inline constexpr float kRefusalWiggleDegrees = 8.0f;
inline constexpr int kRefusalHalfSwings = 6;
// The shop column slides this far right to leave the screen; the placement controls come up
// from below and the placement info down from above by these.
inline constexpr float kShopSlide = 420.0f;
inline constexpr float kControlsSlide = 180.0f;
inline constexpr float kInfoSlide = 140.0f;
// The upgrade tree's chosen tab slides this far right, inside its highlight, in this time.
inline constexpr float kTreeTabSlide = 8.0f;
inline constexpr float kTreeTabSlideSeconds = 0.2f;
// The reroll button rises from below the screen.
inline constexpr float kRerollSlide = 160.0f;
// The next-wave button's pulse between waves.
inline constexpr float kPulseGrowth = 0.06f;
inline constexpr float kPulseDegrees = 2.0f;
inline constexpr float kPulseHalfPeriod = 0.6f;
// The flash over a shop tower button just clicked.
inline constexpr float kFlashAlpha = 0.45f;
// The tutorial's arrows bob this far toward what they point at, each way in this time.
inline constexpr float kArrowBob = 10.0f;
inline constexpr float kArrowBobSeconds = 0.5f;
// Typed titles and introductions: the cursor behind them and the pause between characters.
inline constexpr char kTypingCursor = '_';
inline constexpr float kTypingSeconds = 0.04f;
// The win panel's "Main Menu Button" shows this long after the panel.
inline constexpr float kWinMenuDelay = 1.0f;
// The easter egg's icon: where it waits and how far ahead of the menu camera it stops.
inline constexpr float kIconAhead = 6.0f;
inline constexpr float kScreenSeconds = 5.0f;
// A phone's particles are this share of the desktop's.
inline constexpr float kPhoneParticleShare = 1.0f / 3.0f;
// The battle's ready tracer copies.
inline constexpr int kBulletPoolSize = 100;
}  // namespace anim

// Zoom and wiggle under the pointer from the button's own rest scale and angle.
game::buttonAnimator* addZoomAnimator(engine::GameObject* button);

// Zoom and wiggle on every button of the scene built so far that has no animation of its own,
// and the scene's navigation manager. Each scene calls it last.
void animateSceneButtons();

// `text` types itself in, in the player's language of `enSkCzRu`, each time its object first starts.
void typeIn(engine::ui::Text* text, std::vector<std::string> enSkCzRu);

// The main menu's easter egg: its corner button, the flying icon and its screen.
void addVelmor();

// An effect object holding its desktop variant (built with share 1) and its phone variant (built
// with a third of the particles); the switch on it shows one at start.
engine::GameObject* effectVariants(const std::string& name,
                                   const std::function<engine::GameObject*(float share)>& build);

}  // namespace content
