/*
 * Creates the objects that keep a battle's progress and ties them to the rest of it.
 * addSaveSystem() fills the saving system with the names of tower and block templates, links the
 * waves and the laboratory, and gives it a hidden screen whose button calls back into it. The base
 * is passed in separately through handBase(), which needs the system that addSaveSystem() returns.
 */
#include "content/battle/saveControls.h"

#include "content/battle/panels.h"
#include "content/generation/blockTemplates.h"
#include "content/towers/evolutionTrees.h"
#include "content/towers/earthquakeTower.h"
#include "content/towers/guardTowers.h"
#include "content/towers/specialTowers.h"
#include "content/towers/towerTemplates.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/Base.h"

namespace content {
namespace {

namespace ui = engine::ui;

// Laid out for 1280 x 720: the message over the button in the middle of the screen.
engine::GameObject* corruptedSaveScreen(game::savingSystem& save) {
  engine::GameObject* canvas = ui::createCanvas("Corrupted Save Screen", style::kCorruptedSaveOrder);
  ui::Image* panel = modal(canvas, {720.0f, 300.0f});
  ui::Text* text = ui::createText("Corrupted Save Text", panel->transform(),
                                  "This saved run is damaged and cannot be continued.", 30.0f,
                                  ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(text->gameObject())->place({0.5f, 0.5f}, {640.0f, 130.0f}, {0.0f, 50.0f});
  translate(text, {"Táto uložená výprava je poškodená a nedá sa v nej pokračovať.",
                   "Tato uložená výprava je poškozená a nelze v ní pokračovat.",
                   "Этот сохранённый забег повреждён, продолжить его нельзя."});
  ui::Button* restart = labelledButton("Corrupted Restart Button", panel->transform(), "Main Menu", style::kAccent,
                                       style::kPanel, {"Hlavné menu", "Hlavní menu", "Главное меню"});
  ui::rectOf(restart->gameObject())->place({0.5f, 0.0f}, {260.0f, 64.0f}, {0.0f, 36.0f});
  // The button may outlive the saving system, so it holds a Ref and does nothing once its owner is
  // gone.
  engine::Ref<game::savingSystem> owner(&save);
  restart->onClick.addListener([owner] {
    if (owner) owner->corruptedRestart();
  });
  canvas->setActive(false);
  return canvas;
}

}  // namespace

game::savingSystem* addSaveSystem(bool continuedRun, game::waveGenerator* waves, game::laboratory* lab) {
  // Kinds the scene does not list are added a second into the battle with nothing owned.
  engine::GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
  auto* save = engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
  save->levelForLoading = continuedRun;
  // Starts the list afresh; the loops below append to it. Nothing filters duplicates, so a name
  // found in two sources would be listed twice.
  save->allTowers.assign(towers::kGunTowers.begin(), towers::kGunTowers.end());
  for (const char* special : {towers::kBarricade, towers::kFighterPost, towers::kBarracks, towers::kEarthquakeTower}) {
    save->allTowers.emplace_back(special);
  }
  for (const char* special : towers::kSpecialTowers) save->allTowers.emplace_back(special);
  // Moves the strings out, which relies on evolutionTemplates() returning a list made for this
  // call; a shared one would lose its names.
  for (std::string& evolved : towers::evolutionTemplates()) save->allTowers.push_back(std::move(evolved));
  save->blockTemplates.assign(blockTemplates::kMapBlocks.begin(), blockTemplates::kMapBlocks.end());
  save->WaveGenerator = waves;
  save->_lab = lab;
  // Comes after the component exists, because the screen's button needs it as owner.
  save->corruptedSaveScreen = corruptedSaveScreen(*save);
  return save;
}

// Sets the component and its object together, so that both refer to the same base.
void handBase(game::savingSystem& save, game::Base& base) {
  save.__base = &base;
  save.Base = base.gameObject();
}

}  // namespace content
