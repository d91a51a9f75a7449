// The game's scenes and the preference keys that carry the player's choices from one to the next.
#pragma once

#include <string_view>

namespace game::scenes {

// The menu is loaded by its build index: at application start and whenever a battle is left.
inline constexpr int kMainMenuIndex = 0;
inline constexpr std::string_view kMainMenu = "Main Menu";
inline constexpr int kLevelSelectorIndex = 1;
inline constexpr std::string_view kLevelSelector = "Level Selector";
// The battle of a new run, and of the tutorial run.
inline constexpr int kNewRunIndex = 2;
inline constexpr std::string_view kNewRun = "SampleScene";
// The battle that resumes the run save.
inline constexpr int kContinuedRunIndex = 3;
inline constexpr std::string_view kContinuedRun = "Loaded level";

}  // namespace game::scenes

namespace game::handOver {

// Written before a battle loads, read by the battle. The level selector writes them all; the
// menu's tutorial run writes only the planet and leaves the others as they were.
inline constexpr std::string_view kSelectedPlanet = "selectedPlanet";
inline constexpr std::string_view kHardcore = "hardcore";
inline constexpr std::string_view kInflation = "inflation";
inline constexpr std::string_view kDoubleSided = "doubleSided";
inline constexpr std::string_view kSelectedLevel = "selectedLevel";
// The run rewards string: lunarium/emberstone/hydrolith/vandix.
inline constexpr std::string_view kRewards = "rewards";

// The planet of the tutorial run: lunar.
inline constexpr int kTutorialPlanet = 1;

}  // namespace game::handOver
