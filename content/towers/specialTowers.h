// The towers that do not fight: the mine and the collector pay out, the core, the cataclysm
// collector, the temperature and weather towers change the environment, the reflector and the
// temperature shield protect the towers around them for an upkeep.
#pragma once

#include <array>
#include <string_view>

#include "content/towers/evolutionTrees.h"

namespace engine {
class GameObject;
}

namespace content::towers {

inline constexpr const char* kMine = "Mine";
inline constexpr const char* kCollector = "Collector";
inline constexpr const char* kCoreTower = "Core Tower";
inline constexpr const char* kCataclysmCollector = "Cataclysm Collector";
inline constexpr const char* kCooler = "Cooler";
inline constexpr const char* kWeatherControl = "Weather Control";
// The weather tower the shop offers on hydro and ember once a basic one calmed the weather.
inline constexpr const char* kRainControl = "Rain Control";
inline constexpr const char* kReflector = "Reflector";
inline constexpr const char* kTemperatureShield = "Temperature Shield";
// The support towers.
inline constexpr const char* kCharger = "Energetic Charger";
inline constexpr const char* kSmokeGenerator = "Smoke Generator";
inline constexpr const char* kNanobotTower = "Nanobot Tower";
inline constexpr const char* kSubmarine = "Submarine";

// Every special tower kept by the run save, basic forms only.
inline constexpr std::array<const char*, 13> kSpecialTowers{
    kMine,        kCollector, kCoreTower,        kCataclysmCollector, kCooler,         kWeatherControl, kRainControl,
    kReflector,   kTemperatureShield, kCharger, kSmokeGenerator,     kNanobotTower,   kSubmarine};

// The "+N" labels of a payout: money, lunarium, emberstone, hydrolith.
inline constexpr std::array<const char*, 4> kPayoutNumbers{"Payout Money", "Payout Lunarium", "Payout Emberstone",
                                                           "Payout Hydrolith"};

// Whether the basic template is one of the non-fighting towers that have an evolution tree.
bool isSpecialTower(std::string_view basicTemplate);
// The tower of that tree's kind named `name`: its basic form for an empty `code`, else that node's.
engine::GameObject* specialTower(const EvolutionTree& tree, const char* name, std::string_view code);
// Gives a submarine of that node its hull and, once evolved, its atomic or energetic reach.
void addSubmarineReach(engine::GameObject* root, std::string_view code);
// Gives a core gun its radiation collector and its glowing core.
void addRadiationCollector(engine::GameObject* root, std::string_view code);
// The two sentences of a special tower's node; null for other kinds.
const Names* specialDescription(std::string_view kind, std::string_view code);

}  // namespace content::towers
