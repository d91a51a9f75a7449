// The battle's save system with the profile's tower XP, and the screen a damaged run save shows.
#pragma once

namespace game {
class Base;
class laboratory;
class savingSystem;
class waveGenerator;
}  // namespace game

namespace content {

// Adds the tower XP, the save system and its corrupted-save screen to the battle being built.
// Created after the environment, the wave cycle and the shop, whose values a continued run
// restores over their start, and before the base.
game::savingSystem* addSaveSystem(bool continuedRun, game::waveGenerator* waves, game::laboratory* lab);
// The base the save system saves and restores; a continued run needs it before the base starts.
void handBase(game::savingSystem& save, game::Base& base);

}  // namespace content
