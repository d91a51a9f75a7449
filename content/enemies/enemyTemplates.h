// The enemy templates by name: the ten levels in order, the mini bosses and the bosses, and the
// effect and number templates they use.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace game {
class healthBar;
}

namespace content::enemies {

// Level 0 first.
const std::array<std::string, 10>& levelTemplates();
const std::vector<std::string>& miniBossTemplates();
const std::vector<std::string>& bossTemplates();

// The floating damage number of enemies and the base.
inline constexpr const char* kDamageNumber = "Damage Number";
// The burst where a recurring enemy falls apart, and where minions come out.
inline constexpr const char* kSplitBurst = "Enemy Split Burst";
inline constexpr const char* kMinionBurst = "Minion Burst";

// A bar `top` above `root`'s origin, `width` wide, that faces the camera; it starts hidden.
// Enemies and the base wear it.
game::healthBar* addHealthBar(engine::GameObject* root, float top, float width);

}  // namespace content::enemies
