// The battle's environment: the weather, the environment values and the laboratory.
#pragma once

namespace game {
class enviroment;
class laboratory;
class weather;
}  // namespace game

namespace content {

struct EnvironmentObjects {
  // Its light is the battlefield's, handed over once that is built.
  game::weather* weather;
  // The wave cycle's, likewise.
  game::laboratory* lab;
};

// Adds the three managers and their looks to the battle being built. Built after the hardcore
// debuff and before the map builder: the debuff is drawn before the weather and the environment
// start, and the weather's base light is fixed before the map builder's storm tints it.
EnvironmentObjects addEnvironment();
// The environment's authored drift ranges and start bounds.
void authorDrift(game::enviroment& env);

}  // namespace content
