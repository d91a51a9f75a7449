/*
 * Keeps a block's taken flag from trigger arrivals: an entering tower sets it, and since no exit
 * is handled here, only the repeating prune clears it, once no listed tower is left.
 */
#include "game/placement/isBlockTaken.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/physics/collider.h"

namespace game {

void isBlockTaken::Start() {
  towersInBlock.reserve(4);
  invokeRepeating("prune", kFirstPrune, kPruneEvery, [this] { prune(); });
}

void isBlockTaken::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (!go->compareTag("tower")) return;
  isTaken = true;
  // A tower that enters again is not listed twice.
  if (std::find(towersInBlock.begin(), towersInBlock.end(), go) == towersInBlock.end()) towersInBlock.emplace_back(go);
}

void isBlockTaken::prune() {
  std::erase_if(towersInBlock, [](const engine::Ref<engine::GameObject>& t) { return !t || t->isDestroyed(); });
  if (towersInBlock.empty()) isTaken = false;
}

void isBlockTaken::dumpFields(engine::Json& out) const {
  out["isTaken"] = isTaken;
  out["type"] = type;
}

}  // namespace game
