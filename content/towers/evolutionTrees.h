// The towers' evolution trees: per kind the nodes its upgrade tree holds, each an evolved
// tower whose template is named after its basic tower and node code ("Soldier Tower A1"), with
// its name in the four languages. Prices, stats and sell values rise by tier.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content::towers {

using Names = std::array<const char*, 4>;

struct EvolutionNode {
  const char* code;
  Names name;
};

struct EvolutionTree {
  // The tower kind key and the basic tower's template.
  const char* kind;
  const char* basicTemplate;
  // The basic tower's shop price, from which every node's price and sell value follow.
  int basicCost;
  std::vector<EvolutionNode> nodes;
  // Radioactivity above 90 removes the kind's evolved towers.
  bool destroyedByRadiation = false;
};

const std::vector<EvolutionTree>& evolutionTrees();
const EvolutionTree* treeOf(std::string_view basicTemplate);
const EvolutionNode* nodeOf(const EvolutionTree& tree, std::string_view code);

// "A1" and "A2" have none.
std::string_view parentCode(std::string_view code);
// 1 for A .. 4 for D; 0 for anything else.
int tierOf(std::string_view code);
// The nodes under A1 make their tower hit harder, those under A2 reach farther and fire faster.
bool hitsHarder(std::string_view code);
std::string evolutionTemplate(std::string_view basicTemplate, std::string_view code);
// The price of evolving into the node from its parent.
int evolutionPrice(const EvolutionTree& tree, std::string_view code);
// What reaching the node costs from the shop on: the basic tower and every evolution on the way.
int reachCost(const EvolutionTree& tree, std::string_view code);

// How the node's tower differs from the basic one: its damage and seconds between shots as
// factors, its range as an addition.
struct StatChange {
  float damage = 1.0f;
  float fireRate = 1.0f;
  float range = 0.0f;
};
StatChange statChange(std::string_view code);

// The two sentences the evolved towers describe themselves with, by lineage.
const Names& descriptionOf(std::string_view code);
// The same for the node of `tree`: the towers that hold the path say what their line adds.
const Names& descriptionOf(const EvolutionTree& tree, std::string_view code);

// Every evolved tower's template name, for the run save's list of towers.
std::vector<std::string> evolutionTemplates();

}  // namespace content::towers
