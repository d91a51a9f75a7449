// The battle's hero button, its nine icons and reloads, the frozen-screen overlay and the hero
// units: the shuttle, the flight, the parcel carrier, the tank and the strike device.
#pragma once

#include <array>

#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::heroes {

// The reload each hero's button waits in the scene, in seconds, by hero index; the hero
// collection shows the same figures.
const std::array<float, 9>& sceneReloads();
// The white picture of a hero by index: the hero button's icon, and the hero collection's.
engine::ui::SpriteRef heroIcon(int hero);
// The model of the unit a hero's ability brings into battle (the shuttle, the flight, the tank,
// the parcel carrier, the strike device) under `parent`, unmoving; null for the heroes whose
// ability brings none.
engine::GameObject* heroModel(int hero, engine::Transform* parent);

inline constexpr const char* kTank = "Tank";
inline constexpr const char* kStrikeDevice = "Strike Device";
inline constexpr const char* kAirBomb = "Air Bomb";

// Adds the button beside the next-wave button and the units to the battle being built.
void addHeroes();

}  // namespace content::heroes
