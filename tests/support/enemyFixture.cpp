// The enemy tests' battle and the templates they share.
#include "support/enemyFixture.h"

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/laboratory.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/ui/effectDestroyer.h"
#include "game/ui/floatingNumbers.h"

namespace enemytest {
namespace {

engine::GameObject* walker(const char* name, float maxHealth) {
  engine::GameObject* go = engine::GameObject::create(name);
  go->setTag("Enemy");
  go->addComponent<game::EnemyMovement>();
  go->addComponent<game::EnemyHealth>()->maxHealth = maxHealth;
  return go;
}

// These registrations are namespace-scope constants, so they are made during static initialization
// and the names exist before a test body runs.
const engine::TemplateRegistration kLower(kLowerForm, [] { return walker(kLowerForm, 40.0f); });
const engine::TemplateRegistration kA(kMinionA, [] { return walker(kMinionA, 10.0f); });
const engine::TemplateRegistration kB(kMinionB, [] { return walker(kMinionB, 10.0f); });
const engine::TemplateRegistration kBurstTemplate(kBurst, [] {
  engine::GameObject* go = engine::GameObject::create(kBurst);
  go->addComponent<game::effectDestroyer>()->timerToDestroy = 5.0f;
  return go;
});
// createText returns the Text component, while a template must hand back the object that owns it.
const engine::TemplateRegistration kNumberTemplate(kNumber, [] {
  engine::ui::Text* text = engine::ui::createText(kNumber, nullptr, "", 20.0f);
  text->gameObject()->addComponent<game::floatingNumber>();
  return text->gameObject();
});

}  // namespace

void EnemyTest::SetUp() {
  WorldTest::SetUp();
  // The money is static and outlives the world, so without this reset a test would start with what
  // the previous one earned.
  game::playerStats::money = 0;
}

// Builds each manager by hand and sets its fields before the single frame at the end. The level
// and wave generators are disabled before that frame, so the wave given by the test stays in
// place.
void EnemyTest::battle(Battle b) {
  engine::Prefs::setInt("selectedPlanet", b.planet);
  // Debuff 0 is a real choice, hence the comparison with >= 0. A debuff of 0 gives hardcore 1 and
  // selection 0, while -1 gives hardcore 0 and also selection 0, so only this preference tells the
  // two apart.
  engine::Prefs::setInt("hardcore", b.debuff >= 0 ? 1 : 0);
  auto* map = engine::GameObject::create("Level")->addComponent<game::levelGenerator>();
  map->setEnabled(false);
  auto* waves = engine::GameObject::create("Wave Generator")->addComponent<game::waveGenerator>();
  waves->setEnabled(false);
  waves->wave = b.wave;
  auto* debuff = engine::GameObject::create("Debuffs")->addComponent<game::debuffs>();
  debuff->DEBUGDisableRandom = true;
  debuff->selectedDebuff = b.debuff >= 0 ? b.debuff : 0;
  engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
  auto* xp = engine::GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
  xp->towersXp = {{"Soldier", 0}, {"Flamethrower", 0}, {"Weather", 0}, {"Laser", 0}};
  engine::GameObject::create("Laboratory")->addComponent<game::laboratory>();
  frames(1);
}

// SetUp runs once per test, so the money has to be reset here again. The preferences need no
// clearing because battle writes both of them each time.
void EnemyTest::rebattle(Battle b) {
  restartWorld();
  game::playerStats::money = 0;
  battle(b);
}

// The batch brackets the whole construction, so the callbacks have written their values before it
// closes and the frame runs.
game::EnemyHealth* EnemyTest::enemy(float maxHealth, const Parts& parts) {
  w().beginBatch();
  engine::GameObject* go = engine::GameObject::create("Enemy");
  go->setTag("Enemy");
  auto* health = go->addComponent<game::EnemyHealth>();
  health->maxHealth = maxHealth;
  health->chanceToSpawn = 0;
  if (parts.hasAbilities) {
    auto* a = go->addComponent<game::EnemyAbilities>();
    if (parts.setAbilities) parts.setAbilities(*a);
  }
  if (parts.hasMovement) go->addComponent<game::EnemyMovement>();
  // Runs after the other components are added and after the defaults above, so a test's callback
  // can override maxHealth or chanceToSpawn.
  if (parts.setHealth) parts.setHealth(*health);
  w().endBatch();
  frames(1);
  return health;
}

// Measures the change in currentHealth and not the damage asked for, so whatever takeDamage does
// to the amount shows in the result. A target that gains health gives a negative number.
float EnemyTest::dealt(game::EnemyHealth* target, float damage, const char* sourceOfDamage, const char* kind,
                       float dps) {
  const float before = target->currentHealth;
  target->takeDamage(damage, sourceOfDamage, kind, dps);
  return before - target->currentHealth;
}

}  // namespace enemytest
