// Names of the gun towers' templates, as the shop's records and the run save name them, and of
// the projectiles and effects they fire.
#pragma once

#include <array>

namespace content::towers {

inline constexpr const char* kSoldier = "Soldier Tower";
inline constexpr const char* kCannon = "Cannon Tower";
inline constexpr const char* kLaser = "Laser Tower";
inline constexpr const char* kFlamethrower = "Flamethrower Tower";
inline constexpr const char* kWaterBase = "Water Base";
inline constexpr const char* kTrench = "Trench";

// Every gun tower, in the shop's order.
inline constexpr std::array<const char*, 6> kGunTowers{kSoldier, kCannon, kLaser, kTrench, kFlamethrower, kWaterBase};

// A cosmetic streak that flies to the target with every main-gun shot.
inline constexpr const char* kTracer = "Tracer";
// The water base's second gun: a homing torpedo that bursts on its target.
inline constexpr const char* kTorpedo = "Torpedo";
inline constexpr const char* kBulletImpact = "Bullet Impact";
inline constexpr const char* kShellBurst = "Shell Burst";

}  // namespace content::towers
