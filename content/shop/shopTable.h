// The shop's authored records: each field's tower template, base price, shop button and the card
// that unlocks it; the placement and card texts in the four languages.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace content::shop {

struct Record {
  const char* field;
  // Empty while the tower's template does not exist yet: the record stays, without a button.
  const char* towerTemplate;
  int cost;
  // The card tower name that unlocks the button, and the button's label.
  const char* cardName;
  const char* label;
  // The card's icon colour.
  engine::Vec4 color;
};

const std::vector<Record>& records();

using FourTexts = std::array<std::string, 4>;
// What the tower in hand needs, per terrain kind 0..6.
const std::array<FourTexts, 7>& whereToPlaceTexts();
// A card's terrain row: kinds 0..4, then the path for any other.
const std::array<FourTexts, 6>& cardTerrainTexts();
const std::vector<std::string>& notEnoughCredits();

// The display data of a tower kind: its sell value and its name and text in the four languages.
struct TowerText {
  const char* towerTemplate;
  int sellCost;
  FourTexts header, description;
};
const std::vector<TowerText>& towerTexts();
// The display data of a tower template; null for a template that has none.
const TowerText* towerTextOf(std::string_view towerTemplate);

// Gives a tower template its display data (its `evolutions`), when it has any, the occupation of
// the block it is placed on, and the name of its shop record.
void addTowerData(engine::GameObject* root, const char* towerTemplate);

// Created under every tower the moment it is placed.
inline constexpr const char* kPlaceEffectTemplate = "Place Effect";

}  // namespace content::shop
