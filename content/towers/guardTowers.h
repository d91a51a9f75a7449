// The towers that hold the path rather than shoot: the barricade and the fighter post standing on
// it, the barracks beside it with the squad it keeps there; and the trench's area on which only a
// blockade may stand.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace content::towers {

struct EvolutionTree;

inline constexpr const char* kBarricade = "Barricade";
inline constexpr const char* kFighterPost = "Fighter Post";
inline constexpr const char* kBarracks = "Barracks";
// The unit a spawn-mode barracks keeps on the path; no shop sells it.
inline constexpr const char* kBarracksSquad = "Barracks Squad";

bool isGuardTower(std::string_view basicTemplate);
// The tower of `tree` named `name`: its basic form for an empty `code`, else that node's.
engine::GameObject* guardTower(const EvolutionTree& tree, const char* name, std::string_view code);
// The trench's area: a thin trigger `top` above the trench's feet.
void addTrenchArea(engine::GameObject* trench, float top);

}  // namespace content::towers
