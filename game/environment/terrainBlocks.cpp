/*
 * Creates a terrain block and enters it in the level generator's list and its own shaking
 * component, skipping either when absent.
 */
#include "game/environment/terrainBlocks.h"

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "game/environment/shaking.h"
#include "game/generation/levelGenerator.h"

namespace game {

engine::GameObject* addTerrainBlock(std::string_view templateName, const engine::Vec3& position) {
  engine::GameObject* block = engine::instantiate(templateName, position, engine::kQuatIdentity, levelParent());
  if (!block) return nullptr;
  if (levelGenerator::Instance) levelGenerator::Instance->generatedBlocks.emplace_back(block);
  // A shake before the block's own Start would otherwise jitter it around the origin.
  if (shaking* shake = block->getComponent<shaking>()) shake->startPosition = position;
  return block;
}

}  // namespace game
